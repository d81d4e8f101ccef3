// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/AvifImageCodec.h"

#include "converter/images/Orientation.h"
#include "converter/images/Parallel.h"
#include "converter/images/PictureFile.h"
#include "converter/images/PngImage.h"

#include <avif/avif.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

// One deleter with an overload per libavif type lets TAvifPtr own decoders, encoders and images
// alike.
struct TAvifFree {
    void operator()(avifDecoder* decoder) const { avifDecoderDestroy(decoder); }
    void operator()(avifEncoder* encoder) const { avifEncoderDestroy(encoder); }
    void operator()(avifImage* image) const { avifImageDestroy(image); }
};
template <typename T> using TAvifPtr = std::unique_ptr<T, TAvifFree>;

// Starts empty and frees whatever buffer libavif put in it on destruction, so encoded output is
// released even when a later step throws.
struct TRWData : avifRWData {
    TRWData() : avifRWData(AVIF_DATA_EMPTY) {}
    ~TRWData() { avifRWDataFree(this); }
};

QString Reason(avifResult result, const avifDiagnostics& diagnostics) {
    const QString text = QString::fromUtf8(avifResultToString(result));
    // libavif's result name comes first. Its diagnostic text is appended only when its first byte
    // is non-zero.
    return diagnostics.error[0] ? text + QStringLiteral(" (%1)").arg(QString::fromUtf8(diagnostics.error))
                                : text;
}

[[noreturn]] void Damaged(avifResult result, const avifDiagnostics& diagnostics) {
    throw ConversionError(
        QStringLiteral("damaged AVIF file: %1").arg(Reason(result, diagnostics)).toStdString());
}

// The EXIF orientation that turns the stored picture as its rotation (anti-clockwise, then)
// and mirroring properties do.
int OrientationOf(const avifImage& image) {
    // irot counts quarter turns anti-clockwise. Without the rotation flag the angle is 0. E.g.
    // angle 2 with no mirroring picks 3 from the first table.
    const int angle = image.transformFlags & AVIF_TRANSFORM_IROT ? image.irot.angle % 4 : 0;
    const bool mirrored = image.transformFlags & AVIF_TRANSFORM_IMIR;
    // Each table is indexed by the quarter turns. E.g. angle 1 unmirrored gives 8, and angle 1
    // with mode 0 mirroring gives 5.
    if (!mirrored) return std::array{1, 8, 3, 6}[angle];
    // Mode 1 exchanges left and right, mode 0 top and bottom.
    if (image.imir.mode == 1) return std::array{2, 7, 4, 5}[angle];
    return std::array{4, 5, 2, 7}[angle];
}

// The clean aperture is the part of the coded picture meant to be seen: encoders code
// whole blocks and crop with it. One that describes no rectangle inside is ignored.
TRaster CleanAperture(const TRaster& raster, const avifImage& image, const LossReport& reportLoss) {
    // Without the clean-aperture flag the raster is returned whole.
    if (!(image.transformFlags & AVIF_TRANSFORM_CLAP)) return raster;
    avifCropRect crop;
    avifDiagnostics diagnostics;
    avifDiagnosticsClearError(&diagnostics);
    // Turns the box's fractional rectangle into whole pixels, checked against the picture size and
    // chroma layout. On failure the loss is reported and the raster kept uncropped.
    if (!avifCropRectConvertCleanApertureBox(&crop, &image.clap, image.width, image.height, image.yuvFormat,
                                             &diagnostics)) {
        reportLoss(QStringLiteral("its crop (clean aperture) describes no part of the picture and was "
                                  "not applied"));
        return raster;
    }
    return raster.Cropped(int(crop.x), int(crop.y), int(crop.width), int(crop.height));
}

// Wraps libavif's buffer without copying. The view is only good while that buffer lives.
QByteArrayView View(const avifRWData& data) {
    return QByteArrayView(reinterpret_cast<const char*>(data.data), qsizetype(data.size));
}

} // namespace

// Quality is clamped to 1..100 first, then rounded to the nearest step. E.g. quality 50 gives
// (50·63+50)/100 = 32; quality 1 gives 62; quality 100 gives 0.
int AvifQuantizer(int quality) {
    return ((100 - std::clamp(quality, 1, 100)) * 63 + 50) / 100;
}

TDecodedPicture DecodeAvif(QByteArrayView file, const LossReport& reportLoss) {
    TAvifPtr<avifDecoder> decoder(avifDecoderCreate());
    if (!decoder) throw ConversionError("no memory for the AVIF decoder");
    decoder->maxThreads = WorkerCount();
    // The pixel limit is the smaller of the program's own and libavif's default, so an oversized
    // header fails at parse before any pixels are allocated.
    decoder->imageSizeLimit = quint32(std::min<qint64>(MaxPicturePixels(), AVIF_DEFAULT_IMAGE_SIZE_LIMIT));
    // Files of several encoders lack properties the strict reading asks for; their pictures are sound.
    decoder->strictFlags = AVIF_STRICT_DISABLED;
    avifResult result = avifDecoderSetIOMemory(decoder.get(), reinterpret_cast<const uint8_t*>(file.data()),
                                               size_t(file.size()));
    // Parse runs only if the memory source was set, so one check reports either failure.
    if (result == AVIF_RESULT_OK) result = avifDecoderParse(decoder.get());
    if (result != AVIF_RESULT_OK) Damaged(result, decoder->diag);
    const avifImage& declared = *decoder->image;
    // The declared size is checked before decoding and again once the first frame's pixels are in,
    // before a raster of that size is made.
    CheckPictureSize(declared.width, declared.height);
    result = avifDecoderNextImage(decoder.get());
    if (result != AVIF_RESULT_OK) Damaged(result, decoder->diag);
    const avifImage& image = *decoder->image;
    CheckPictureSize(image.width, image.height);
    // Only the first frame is decoded; the rest are reported as lost.
    if (decoder->imageCount > 1)
        reportLoss(QStringLiteral("only the first of %1 frames was converted").arg(decoder->imageCount));

    // The raster gets an alpha channel only when the file has an alpha plane.
    TRaster raster(int(image.width), int(image.height), image.alphaPlane != nullptr);
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, &image);
    // Conversion writes straight into the raster as 8-bit RGBA, whatever the source depth. The
    // raster's stride sets the row step, so padded rows line up.
    rgb.format = AVIF_RGB_FORMAT_RGBA;
    rgb.depth = 8;
    rgb.pixels = raster.Bits();
    rgb.rowBytes = quint32(raster.Stride());
    result = avifImageYUVToRGB(&image, &rgb);
    if (result != AVIF_RESULT_OK) Damaged(result, decoder->diag);

    TDecodedPicture decoded;
    // The source depth is kept in `SampleBits`, although the pixels are now 8-bit.
    decoded.SampleBits = int(image.depth);
    // The views point into the decoder's image, which lives until this function returns.
    decoded.Metadata = MetadataFromBlocks(View(image.exif), View(image.xmp), View(image.icc), reportLoss);
    // Cropping comes before turning, so the rectangle is taken in the stored picture's
    // coordinates.
    raster = CleanAperture(raster, image, reportLoss);
    // Square pixels are all our targets hold; stretching would invent pixels.
    if ((image.transformFlags & AVIF_TRANSFORM_PASP) && image.pasp.hSpacing != image.pasp.vSpacing &&
        image.pasp.hSpacing && image.pasp.vSpacing)
        reportLoss(QStringLiteral("its pixels are not square (%1:%2) and are written square")
                       .arg(image.pasp.hSpacing)
                       .arg(image.pasp.vSpacing));
    // The file's rotation and mirroring say how to show it; an EXIF orientation beside
    // them only repeats what they say, and viewers leave it alone.
    const int orientation = OrientationOf(image);
    if (orientation != 1) raster = UprightRaster(raster, orientation);
    // The pixels were turned upright above, so the metadata must not ask viewers to turn them
    // again.
    decoded.Metadata.Orientation = 1;
    decoded.Picture = std::make_unique<TPngImage>();
    decoded.Picture->SetRaster(std::move(raster));
    return decoded;
}

TDecodedPicture TAvifImageCodec::Decode(const QString& path, const LossReport& reportLoss) const {
    // The whole file is read into memory before decoding.
    return DecodeAvif(ReadPictureFile(path), reportLoss);
}

void TAvifImageCodec::Encode(const TDecodedPicture& decoded, const ConversionJob& job) const {
    const TRaster& raster = decoded.Picture->Raster();
    const int quantizer = AvifQuantizer(job.Settings.AvifQuality);
    // At the best quantizer, chroma is kept whole: halving it would undo what it keeps.
    const avifPixelFormat layout = quantizer == 0 ? AVIF_PIXEL_FORMAT_YUV444 : AVIF_PIXEL_FORMAT_YUV420;
    TAvifPtr<avifImage> image(avifImageCreate(quint32(raster.Width()), quint32(raster.Height()), 8, layout));
    if (!image) throw ConversionError("no memory for the AVIF picture");
    // Full range with BT.709 primaries and the sRGB curve describe the 8-bit sRGB pixels. The ICC
    // branch below clears the primaries and curve again.
    image->yuvRange = AVIF_RANGE_FULL;
    image->colorPrimaries = AVIF_COLOR_PRIMARIES_BT709;
    image->transferCharacteristics = AVIF_TRANSFER_CHARACTERISTICS_SRGB;
    image->matrixCoefficients = AVIF_MATRIX_COEFFICIENTS_BT601;

    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, image.get());
    rgb.format = AVIF_RGB_FORMAT_RGBA;
    rgb.depth = 8;
    // An opaque raster's fourth byte is not read as alpha.
    rgb.ignoreAlpha = !raster.HasAlpha();
    rgb.pixels = const_cast<uint8_t*>(raster.Bits());
    rgb.rowBytes = quint32(raster.Stride());
    avifResult result = avifImageRGBToYUV(image.get(), &rgb);
    if (result != AVIF_RESULT_OK)
        throw ConversionError(QStringLiteral("AVIF colour conversion failed: %1")
                                  .arg(QString::fromUtf8(avifResultToString(result)))
                                  .toStdString());

    const TImageMetadata& metadata = decoded.Metadata;
    if (!metadata.Icc.isEmpty()) {
        // The profile says what the colours are; the coded primaries and curve then say nothing.
        image->colorPrimaries = AVIF_COLOR_PRIMARIES_UNSPECIFIED;
        image->transferCharacteristics = AVIF_TRANSFER_CHARACTERISTICS_UNSPECIFIED;
        avifImageSetProfileICC(image.get(), reinterpret_cast<const uint8_t*>(metadata.Icc.constData()),
                               size_t(metadata.Icc.size()));
    }
    if (!metadata.Exif.isEmpty()) {
        avifImageSetMetadataExif(image.get(), reinterpret_cast<const uint8_t*>(metadata.Exif.constData()),
                                 size_t(metadata.Exif.size()));
        // The pixels are upright already; the orientation it reads from the EXIF is 1.
        image->transformFlags = AVIF_TRANSFORM_NONE;
    }
    if (!metadata.Xmp.isEmpty())
        avifImageSetMetadataXMP(image.get(), reinterpret_cast<const uint8_t*>(metadata.Xmp.constData()),
                                size_t(metadata.Xmp.size()));

    TAvifPtr<avifEncoder> encoder(avifEncoderCreate());
    if (!encoder) throw ConversionError("no memory for the AVIF encoder");
    encoder->maxThreads = WorkerCount();
    // The user's speed is held to libavif's range.
    encoder->speed = std::clamp(job.Settings.AvifSpeed, AVIF_SPEED_SLOWEST, AVIF_SPEED_FASTEST);
    // Equal minimum and maximum fix one quantizer for the whole picture, and the same one for
    // alpha.
    encoder->minQuantizer = encoder->maxQuantizer = quantizer;
    encoder->minQuantizerAlpha = encoder->maxQuantizerAlpha = quantizer;
    TRWData output;
    result = avifEncoderWrite(encoder.get(), image.get(), &output);
    if (result != AVIF_RESULT_OK)
        throw ConversionError(
            QStringLiteral("the AVIF encoder failed: %1").arg(Reason(result, encoder->diag)).toStdString());
    // The output is written only after the encoder succeeded, so a failure leaves no file behind.
    WritePictureFile(job.OutputPath, View(output));
}
