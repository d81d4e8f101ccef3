// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/JxlImageCodec.h"

#include "converter/images/ColourProfile.h"
#include "converter/images/JpegCodec.h"
#include "converter/images/Parallel.h"
#include "converter/images/PictureFile.h"
#include "converter/images/PngImage.h"

#include <jxl/decode_cxx.h>
#include <jxl/encode_cxx.h>
#include <jxl/thread_parallel_runner_cxx.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// EXIF and XMP blocks beyond this are not metadata but a way to make us allocate.
constexpr std::size_t MaxMetadataBox = std::size_t(64) << 20;

// Every decoding failure goes out through this function with the same prefix.
[[noreturn]] void Damaged(const char* why) {
    throw ConversionError(std::string("damaged JPEG XL file: ") + why);
}

// All four fields must match. For example, sRGB's transfer function with other primaries fails,
// and the profile is fetched instead.
bool IsSrgb(const JxlColorEncoding& colour) {
    return colour.color_space == JXL_COLOR_SPACE_RGB && colour.white_point == JXL_WHITE_POINT_D65 &&
           colour.primaries == JXL_PRIMARIES_SRGB && colour.transfer_function == JXL_TRANSFER_FUNCTION_SRGB;
}

// A box being read into a buffer that grows as the decoder asks for room.
struct TBox {
    // Null whenever no Exif or XMP box is being collected. FinishBox and GrowBox both leave it
    // null when they are done.
    QByteArray* Target = nullptr;
    std::vector<uint8_t> Bytes;
};

// Runs when the next box begins and once more after the loop. The decoder's count of unused bytes
// trims the buffer: 65536 bytes with 1200 unused keep 64336.
void FinishBox(JxlDecoder* decoder, TBox& box) {
    if (!box.Target) return;
    const std::size_t unused = JxlDecoderReleaseBoxBuffer(decoder);
    *box.Target =
        QByteArray(reinterpret_cast<const char*>(box.Bytes.data()), qsizetype(box.Bytes.size() - unused));
    box.Target = nullptr;
    box.Bytes.clear();
}

// Doubles the buffer from 64 KiB. A 32 MiB buffer may still become 64 MiB, but going past 64 MiB
// drops the block and names the loss.
void GrowBox(JxlDecoder* decoder, TBox& box, const LossReport& reportLoss) {
    const std::size_t unused = JxlDecoderReleaseBoxBuffer(decoder);
    const std::size_t used = box.Bytes.size() - unused;
    if (box.Bytes.size() * 2 > MaxMetadataBox) {
        reportLoss(QStringLiteral("metadata block of more than 64 MB dropped"));
        box.Target = nullptr;
        box.Bytes.clear();
        return;
    }
    box.Bytes.resize(box.Bytes.size() * 2);
    // The new room begins after the bytes already written, so the decoder continues the block
    // where it stopped.
    JxlDecoderSetBoxBuffer(decoder, box.Bytes.data() + used, box.Bytes.size() - used);
}

// Starts at 64 KiB and doubles while the encoder asks for more room. It returns empty on any other
// status, and callers treat that as a failure.
QByteArray Encoded(JxlEncoder* encoder) {
    std::vector<uint8_t> out(std::size_t(1) << 16);
    uint8_t* next = out.data();
    std::size_t left = out.size();
    for (;;) {
        const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder, &next, &left);
        if (status == JXL_ENC_SUCCESS) break;
        if (status != JXL_ENC_NEED_MORE_OUTPUT) return {};
        // resize may move the storage, so the write position is kept as an offset and rebuilt from
        // it.
        const std::size_t used = std::size_t(next - out.data());
        out.resize(out.size() * 2);
        next = out.data() + used;
        left = out.size() - used;
    }
    return QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(next - out.data()));
}

QString EncoderFailure(JxlEncoder* encoder) {
    switch (JxlEncoderGetError(encoder)) {
    case JXL_ENC_ERR_OOM:
        return QStringLiteral("out of memory");
    case JXL_ENC_ERR_JBRD:
        return QStringLiteral("the JPEG cannot be kept for rebuilding");
    case JXL_ENC_ERR_BAD_INPUT:
        return QStringLiteral("the picture was refused");
    default:
        return QStringLiteral("error %1").arg(int(JxlEncoderGetError(encoder)));
    }
}

[[noreturn]] void EncoderFailed(JxlEncoder* encoder) {
    throw ConversionError(
        QStringLiteral("the JPEG XL encoder failed: %1").arg(EncoderFailure(encoder)).toStdString());
}

// The JPEG file itself as a JPEG XL one, from which the same bytes come back; empty when
// the encoder cannot take that JPEG as it is.
QByteArray RecompressJpeg(const QByteArray& jpeg) {
    // The container and stored JPEG metadata are what let a decoder rebuild the same JPEG bytes.
    // Settings the encoder refuses return empty so the caller stores pixels instead, while missing
    // memory throws.
    JxlEncoderPtr encoder = JxlEncoderMake(nullptr);
    JxlThreadParallelRunnerPtr runner = JxlThreadParallelRunnerMake(nullptr, std::size_t(WorkerCount()));
    if (!encoder || !runner) throw ConversionError("no memory for the JPEG XL encoder");
    JxlEncoderSetParallelRunner(encoder.get(), JxlThreadParallelRunner, runner.get());
    if (JxlEncoderUseContainer(encoder.get(), JXL_TRUE) != JXL_ENC_SUCCESS ||
        JxlEncoderStoreJPEGMetadata(encoder.get(), JXL_TRUE) != JXL_ENC_SUCCESS)
        return {};
    // nullptr gives the frame the encoder's default settings.
    JxlEncoderFrameSettings* settings = JxlEncoderFrameSettingsCreate(encoder.get(), nullptr);
    if (JxlEncoderAddJPEGFrame(settings, reinterpret_cast<const uint8_t*>(jpeg.constData()),
                               std::size_t(jpeg.size())) != JXL_ENC_SUCCESS)
        return {};
    // Input must be closed before the output is drained, or the encoder would wait for more
    // frames.
    JxlEncoderCloseInput(encoder.get());
    return Encoded(encoder.get());
}

QByteArray EncodePixels(const TDecodedPicture& decoded, const ConversionJob& job, bool lossless) {
    const TRaster& raster = decoded.Picture->Raster();
    const TImageMetadata& metadata = decoded.Metadata;
    JxlEncoderPtr encoder = JxlEncoderMake(nullptr);
    JxlThreadParallelRunnerPtr runner = JxlThreadParallelRunnerMake(nullptr, std::size_t(WorkerCount()));
    if (!encoder || !runner) throw ConversionError("no memory for the JPEG XL encoder");
    JxlEncoderSetParallelRunner(encoder.get(), JxlThreadParallelRunner, runner.get());
    // Exif and XMP go in boxes, which need the container format and must be enabled before the
    // first box is added.
    const bool boxes = !metadata.Exif.isEmpty() || !metadata.Xmp.isEmpty();
    if (boxes && (JxlEncoderUseContainer(encoder.get(), JXL_TRUE) != JXL_ENC_SUCCESS ||
                  JxlEncoderUseBoxes(encoder.get()) != JXL_ENC_SUCCESS))
        EncoderFailed(encoder.get());

    const bool alpha = raster.HasAlpha();
    JxlBasicInfo info;
    JxlEncoderInitBasicInfo(&info);
    info.xsize = quint32(raster.Width());
    info.ysize = quint32(raster.Height());
    info.bits_per_sample = 8;
    info.num_color_channels = 3;
    info.alpha_bits = alpha ? 8 : 0;
    // Alpha is declared both as alpha bits and as the single extra channel.
    info.num_extra_channels = alpha ? 1 : 0;
    // Lossless keeps the samples as they are; lossy works in the encoder's own colour space.
    info.uses_original_profile = lossless ? JXL_TRUE : JXL_FALSE;
    // The pixels are written as they lie, so the file asks viewers for no turn.
    info.orientation = JXL_ORIENT_IDENTITY;
    if (JxlEncoderSetBasicInfo(encoder.get(), &info) != JXL_ENC_SUCCESS) EncoderFailed(encoder.get());
    // The source's own profile goes in when there is one. Otherwise the pixels are declared sRGB.
    if (!metadata.Icc.isEmpty()) {
        if (JxlEncoderSetICCProfile(encoder.get(), reinterpret_cast<const uint8_t*>(metadata.Icc.constData()),
                                    std::size_t(metadata.Icc.size())) != JXL_ENC_SUCCESS)
            EncoderFailed(encoder.get());
    } else {
        JxlColorEncoding srgb;
        JxlColorEncodingSetToSRGB(&srgb, JXL_FALSE);
        if (JxlEncoderSetColorEncoding(encoder.get(), &srgb) != JXL_ENC_SUCCESS) EncoderFailed(encoder.get());
    }
    if (!metadata.Exif.isEmpty()) {
        // The box begins with the offset of the TIFF header, which follows at once.
        const QByteArray exif = QByteArray(4, '\0') + metadata.Exif;
        if (JxlEncoderAddBox(encoder.get(), "Exif", reinterpret_cast<const uint8_t*>(exif.constData()),
                             std::size_t(exif.size()), JXL_FALSE) != JXL_ENC_SUCCESS)
            EncoderFailed(encoder.get());
    }
    if (!metadata.Xmp.isEmpty() &&
        JxlEncoderAddBox(encoder.get(), "xml ", reinterpret_cast<const uint8_t*>(metadata.Xmp.constData()),
                         std::size_t(metadata.Xmp.size()), JXL_FALSE) != JXL_ENC_SUCCESS)
        EncoderFailed(encoder.get());
    // Closed after the last box, so the encoder expects no more.
    if (boxes) JxlEncoderCloseBoxes(encoder.get());

    JxlEncoderFrameSettings* settings = JxlEncoderFrameSettingsCreate(encoder.get(), nullptr);
    if (lossless) {
        JxlEncoderSetFrameLossless(settings, JXL_TRUE);
    } else {
        JxlEncoderSetFrameDistance(settings, JxlDistance(job.Settings.JxlQuality));
    }
    // Three or four 8-bit channels, native byte order, and no row alignment (0).
    const JxlPixelFormat format{alpha ? 4u : 3u, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    JxlEncoderStatus added;
    if (alpha) {
        // With alpha, the raster's four-byte pixels go in as they are.
        added = JxlEncoderAddImageFrame(settings, &format, raster.Bits(), std::size_t(raster.ByteCount()));
    } else {
        // Without alpha, the first three of each four bytes are copied into a packed RGB buffer,
        // which costs three more bytes a pixel while it lives.
        std::vector<uint8_t> rgb(std::size_t(raster.Width()) * 3 * std::size_t(raster.Height()));
        const std::size_t pixels = rgb.size() / 3;
        const uint8_t* from = raster.Bits();
        for (std::size_t i = 0; i < pixels; ++i)
            std::memcpy(&rgb[i * 3], from + i * 4, 3);
        added = JxlEncoderAddImageFrame(settings, &format, rgb.data(), rgb.size());
    }
    if (added != JXL_ENC_SUCCESS) EncoderFailed(encoder.get());
    JxlEncoderCloseInput(encoder.get());
    const QByteArray file = Encoded(encoder.get());
    if (file.isEmpty()) EncoderFailed(encoder.get());
    return file;
}

// Why a JPEG is not kept bit for bit, or an empty text when it can be.
QString NotRecompressible(const TDecodedPicture& decoded) {
    // Only an upright, unresized JPEG is offered for bit-for-bit recompression.
    if (decoded.Metadata.Orientation != 1) return QStringLiteral("it is turned by its EXIF orientation");
    if (decoded.Resized) return QStringLiteral("it is resized");
    return {};
}

} // namespace

// Maps quality 1 to 100 onto a butteraugli distance. For example, 100 gives 0, 90 gives 0.1 + 10 ×
// 0.09 = 1.0, and 30 gives 6.4. Below 30 the curve grows fast: 29 gives about 6.59, and 1 gives
// about 6.4 + 203/6.25 ≈ 38.9.
float JxlDistance(int quality) {
    quality = std::clamp(quality, 1, 100);
    if (quality == 100) return 0.0f;
    if (quality >= 30) return 0.1f + float(100 - quality) * 0.09f;
    return 6.4f + float(std::pow(2.5, (30 - quality) / 5.0) / 6.25);
}

// Reads only the basic header from `head` and returns an empty result on any failure. Closing the
// input makes a short head fail instead of wait. For example, 12000 × 9000 gives an area of
// 108,000,000.
TJxlDeclared DeclaredJxlSize(QByteArrayView head) {
    JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
    if (!decoder || JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO) != JXL_DEC_SUCCESS)
        return {};
    JxlDecoderSetInput(decoder.get(), reinterpret_cast<const uint8_t*>(head.data()),
                       std::size_t(head.size()));
    JxlDecoderCloseInput(decoder.get());
    if (JxlDecoderProcessInput(decoder.get()) != JXL_DEC_BASIC_INFO) return {};
    JxlBasicInfo info;
    if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS) return {};
    return {qint64(info.xsize) * qint64(info.ysize), info.bits_per_sample > 8};
}

TDecodedPicture DecodeJxl(QByteArrayView file, const LossReport& reportLoss) {
    switch (JxlSignatureCheck(reinterpret_cast<const uint8_t*>(file.data()), std::size_t(file.size()))) {
    case JXL_SIG_CODESTREAM:
    case JXL_SIG_CONTAINER:
        break;
    case JXL_SIG_NOT_ENOUGH_BYTES:
        Damaged("it ends before its header");
    default:
        Damaged("it does not begin as a JPEG XL file");
    }
    JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
    JxlThreadParallelRunnerPtr runner = JxlThreadParallelRunnerMake(nullptr, std::size_t(WorkerCount()));
    if (!decoder || !runner) throw ConversionError("no memory for the JPEG XL decoder");
    JxlDecoder* const d = decoder.get();
    JxlDecoderSetParallelRunner(d, JxlThreadParallelRunner, runner.get());
    JxlDecoderSubscribeEvents(d, JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING | JXL_DEC_FRAME |
                                     JXL_DEC_FULL_IMAGE | JXL_DEC_BOX);
    // Metadata may be stored compressed; it is read as written.
    JxlDecoderSetDecompressBoxes(d, JXL_TRUE);
    JxlDecoderSetInput(d, reinterpret_cast<const uint8_t*>(file.data()), std::size_t(file.size()));
    // The whole file is given and closed, so a request for more input means the file ends early.
    JxlDecoderCloseInput(d);

    JxlBasicInfo info{};
    // Four channels of 8 bits, RGBA, straight into the raster. A lossy file with its own profile
    // switches this to float below.
    JxlPixelFormat format{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    TRaster raster;
    // Lossy pictures with a profile of their own come as linear sRGB, in floats so that no
    // colour is clipped or banded on the way back into that profile.
    std::vector<float> linear;
    bool intoProfile = false;
    // What the decoder writes frames after the first into.
    TRaster scratch;
    std::vector<float> scratchLinear;
    QByteArray exif, xmp, icc;
    TBox box;
    int frames = 0;
    bool pictureDone = false;
    // Runs until the decoder reports success, an error, or needs more input.
    for (;;) {
        const JxlDecoderStatus status = JxlDecoderProcessInput(d);
        if (status == JXL_DEC_ERROR)
            Damaged(pictureDone ? "its metadata cannot be read" : "its data is cut short or damaged");
        if (status == JXL_DEC_NEED_MORE_INPUT) {
            // Once the picture is complete, a cut in the trailing boxes still gives a picture.
            if (!pictureDone) Damaged("it ends before its picture does");
            break;
        }
        if (status == JXL_DEC_SUCCESS) break;
        switch (status) {
        case JXL_DEC_BASIC_INFO:
            if (JxlDecoderGetBasicInfo(d, &info) != JXL_DEC_SUCCESS) Damaged("its header cannot be read");
            CheckPictureSize(info.xsize, info.ysize);
            break;
        case JXL_DEC_COLOR_ENCODING: {
            JxlColorEncoding colour;
            std::size_t size = 0;
            // Taken only for a lossy RGB file whose colour has no encoded description. Its profile
            // is read and the pixels are asked for in float.
            if (!info.uses_original_profile && info.num_color_channels == 3 &&
                JxlDecoderGetColorAsEncodedProfile(d, nullptr, JXL_COLOR_PROFILE_TARGET_ORIGINAL, &colour) !=
                    JXL_DEC_SUCCESS &&
                JxlDecoderGetICCProfileSize(d, nullptr, JXL_COLOR_PROFILE_TARGET_ORIGINAL, &size) ==
                    JXL_DEC_SUCCESS &&
                size > 0) {
                icc.resize(qsizetype(size));
                if (JxlDecoderGetColorAsICCProfile(d, nullptr, JXL_COLOR_PROFILE_TARGET_ORIGINAL,
                                                   reinterpret_cast<uint8_t*>(icc.data()),
                                                   size) != JXL_DEC_SUCCESS)
                    Damaged("its colour profile cannot be read");
                intoProfile = true;
                format.data_type = JXL_TYPE_FLOAT;
                break;
            }
            // Samples already in sRGB need no profile.
            if (JxlDecoderGetColorAsEncodedProfile(d, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &colour) ==
                    JXL_DEC_SUCCESS &&
                IsSrgb(colour))
                break;
            if (JxlDecoderGetICCProfileSize(d, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &size) ==
                    JXL_DEC_SUCCESS &&
                size > 0) {
                icc.resize(qsizetype(size));
                if (JxlDecoderGetColorAsICCProfile(d, nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                                   reinterpret_cast<uint8_t*>(icc.data()),
                                                   size) != JXL_DEC_SUCCESS)
                    icc.clear();
            }
            break;
        }
        case JXL_DEC_FRAME:
            // Frames after the first are counted, not kept: the decoder goes on writing into the
            // buffer it has, so the first frame moves out of it before the second begins.
            if (++frames == 2) {
                TRaster kept(raster.Width(), raster.Height(), raster.HasAlpha());
                std::memcpy(kept.Bits(), std::as_const(raster).Bits(), std::size_t(raster.ByteCount()));
                scratch = std::move(raster);
                raster = std::move(kept);
                scratchLinear = std::move(linear);
                linear = scratchLinear;
            }
            break;
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
            TRaster& target = frames > 1 ? scratch : raster;
            std::vector<float>& samples = frames > 1 ? scratchLinear : linear;
            // Allocated at the first request, at the header's size, with alpha when the header
            // declares alpha bits.
            if (target.IsEmpty()) target = TRaster(int(info.xsize), int(info.ysize), info.alpha_bits > 0);
            void* buffer = target.Bits();
            std::size_t bytes = std::size_t(target.ByteCount());
            if (intoProfile) {
                // One float per byte of the 8-bit raster, that is four floats a pixel, matching
                // the four-channel float format.
                samples.resize(std::size_t(target.ByteCount()));
                buffer = samples.data();
                bytes = samples.size() * sizeof(float);
            }
            if (JxlDecoderSetImageOutBuffer(d, &format, buffer, bytes) != JXL_DEC_SUCCESS)
                Damaged("its picture cannot be laid out");
            break;
        }
        case JXL_DEC_FULL_IMAGE:
            pictureDone = true;
            break;
        case JXL_DEC_BOX: {
            // The previous box is complete once the next one begins.
            FinishBox(d, box);
            JxlBoxType type;
            // JXL_TRUE reports the type of a compressed box's content, so compressed Exif and XMP
            // are recognised too.
            if (JxlDecoderGetBoxType(d, type, JXL_TRUE) != JXL_DEC_SUCCESS) break;
            QByteArray* target = std::memcmp(type, "Exif", 4) == 0   ? &exif
                                 : std::memcmp(type, "xml ", 4) == 0 ? &xmp
                                                                     : nullptr;
            if (!target) break;
            box.Target = target;
            // Each box starts with 64 KiB. GrowBox doubles it as the decoder asks.
            box.Bytes.resize(std::size_t(1) << 16);
            JxlDecoderSetBoxBuffer(d, box.Bytes.data(), box.Bytes.size());
            break;
        }
        case JXL_DEC_BOX_NEED_MORE_OUTPUT:
            GrowBox(d, box, reportLoss);
            break;
        default:
            break;
        }
    }
    // The last box gets no following BOX event, so it is finished here.
    FinishBox(d, box);
    if (!pictureDone) Damaged("it holds no picture");
    if (intoProfile) {
        // The floats are written into the 8-bit raster through the profile. swap then frees their
        // memory at once, which clear would not.
        LinearSrgbToProfile(linear.data(), raster, icc);
        std::vector<float>().swap(linear);
    }
    // Layers are merged by the decoder; what it reports as frames are those of an animation.
    if (frames > 1) reportLoss(QStringLiteral("only the first of %1 frames was converted").arg(frames));

    TDecodedPicture decoded;
    decoded.SampleBits = int(info.bits_per_sample);
    decoded.Metadata = MetadataFromBlocks(exif, xmp, icc, reportLoss);
    // The decoder turned the picture by the orientation of its header, which is the one that
    // counts; the EXIF one now reads 1.
    decoded.Metadata.Orientation = 1;
    decoded.Picture = std::make_unique<TPngImage>();
    decoded.Picture->SetRaster(std::move(raster));
    return decoded;
}

TDecodedPicture TJxlImageCodec::Decode(const QString& path, const LossReport& reportLoss) const {
    // The whole file is read into memory before decoding.
    return DecodeJxl(ReadPictureFile(path), reportLoss);
}

void TJxlImageCodec::Encode(const TDecodedPicture& decoded, const ConversionJob& job) const {
    const bool lossless = job.Settings.JxlLossless;
    // For a lossless target from a JPEG, the source file itself is recompressed when it can be.
    // When it cannot, the reason is named and the decoded pixels are stored losslessly.
    if (lossless && job.SourceFormat == FormatTag::JPEG) {
        const QString refused = NotRecompressible(decoded);
        if (refused.isEmpty()) {
            // Recompression works from the file on disk, not from the decoded pixels.
            const QByteArray recompressed = RecompressJpeg(ReadPictureFile(job.SourcePath));
            if (!recompressed.isEmpty()) {
                WritePictureFile(job.OutputPath, recompressed);
                job.ReportLoss(
                    QStringLiteral("JPEG recompressed losslessly: the original can be rebuilt bit for bit"));
                return;
            }
            job.ReportLoss(QStringLiteral("JPEG not kept bit for bit: the encoder cannot take it as it is; "
                                          "its pixels were stored losslessly"));
        } else {
            job.ReportLoss(QStringLiteral("JPEG not kept bit for bit: %1; its pixels were stored losslessly")
                               .arg(refused));
        }
    }
    // Reached for lossy targets, for sources that are not JPEG, and for JPEGs that could not be
    // recompressed.
    WritePictureFile(job.OutputPath, EncodePixels(decoded, job, lossless));
}
