// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/JpegCodec.h"

#include "converter/engine/ConversionJob.h"
#include "converter/images/JpegLib.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace JpegLib;

// Per-call libjpeg reading state, kept on the heap by its callers. Created is set only after
// jpeg_create_decompress, so a jump before that point never destroys an uncreated struct. OnError
// reads info->err as a TJpegErrors pointer, so Manager must stay the first member of TJpegErrors.
struct TDecoder {
    jpeg_decompress_struct Info{};
    TJpegErrors Errors;
    jpeg_progress_mgr Progress{};
    bool Created = false;
    TRaster Raster;
    // One row of four ink samples, used only when ChooseOutputColours picks CMYK output.
    std::vector<std::uint8_t> CmykRow;
    ~TDecoder() {
        if (Created) jpeg_destroy_decompress(&Info);
    }
};

// jpeg_mem_dest allocates Buffer and updates Size. The destructor frees Buffer with std::free, so
// the result must be copied out before the state is dropped.
struct TEncoder {
    jpeg_compress_struct Info{};
    TJpegErrors Errors;
    bool Created = false;
    unsigned char* Buffer = nullptr;
    unsigned long Size = 0;
    ~TEncoder() {
        if (Created) jpeg_destroy_compress(&Info);
        std::free(Buffer);
    }
};

} // namespace

// Three bytes are required, though only the start-of-image marker FF D8 is compared.
bool LooksLikeJpeg(QByteArrayView data) {
    return data.size() >= 3 && std::uint8_t(data[0]) == 0xFF && std::uint8_t(data[1]) == 0xD8;
}

// Segments are walked from offset 2, just past the start-of-image marker, and each step needs the
// marker's two bytes and its two length bytes. For example, APP0 at offset 2 with length 16 moves
// the walk to offset 20.
std::optional<TJpegFrame> ReadJpegFrame(QByteArrayView head) {
    const auto* d = reinterpret_cast<const quint8*>(head.data());
    const qsizetype n = head.size();
    for (qsizetype at = 2; at + 4 <= n;) {
        if (d[at] != 0xFF) return std::nullopt;
        const quint8 marker = d[at + 1];
        if (marker == 0xFF) {
            ++at; // fill bytes before a marker
            continue;
        }
        // An end-of-image or start-of-scan marker reached before any frame header means there is
        // no frame to report.
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;
        const qsizetype length = qsizetype(d[at + 2]) << 8 | d[at + 3];
        // Start-of-frame markers, less the DHT, JPG and DAC ones that share the range.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // The walk needs the component count at offset at + 9.
            if (at + 9 >= n) return std::nullopt;
            TJpegFrame frame;
            frame.Marker = marker;
            frame.Precision = d[at + 4];
            frame.Height = d[at + 5] << 8 | d[at + 6];
            frame.Width = d[at + 7] << 8 | d[at + 8];
            const int count = d[at + 9];
            // Sampling is read only when the length covers 3 bytes per component and the whole
            // segment lies within head. Three components need a length of at least 17. Otherwise
            // the frame is returned with an empty Components list.
            if (length >= 8 + 3 * count && at + 2 + length <= n)
                for (int i = 0; i < count; ++i) {
                    // The high nibble is the horizontal factor and the low one the vertical; 0x22
                    // gives 2 and 2.
                    const quint8 sampling = d[at + 11 + 3 * i];
                    frame.Components.push_back({sampling >> 4, sampling & 15});
                }
            return frame;
        }
        // A length below 2 would not move the walk past its own bytes.
        if (length < 2 || at + 2 + length > n) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

TRaster DecodeJpeg(QByteArrayView file) {
    return DecodeJpegReduced(file, nullptr);
}

QSize CheckJpegWhole(QByteArrayView file) {
    const auto fail = [](const char* why) { throw ConversionError(std::string("JPEG: ") + why); };
    if (!LooksLikeJpeg(file)) fail("not a JPEG file");
    const auto* d = reinterpret_cast<const unsigned char*>(file.data());
    const qsizetype n = file.size();
    QSize size;
    bool scanned = false;
    for (qsizetype at = 2;;) {
        if (n - at < 2) fail("the file ends before its end marker");
        if (d[at] != 0xFF) fail("a marker is damaged");
        const unsigned marker = d[at + 1];
        if (marker == 0xFF) {
            ++at; // fill bytes before a marker
            continue;
        }
        if (marker == 0xD9) {
            if (!scanned || size.isEmpty()) fail("the file ends before its picture");
            return size;
        }
        // Restart markers and TEM consist of two bytes only, with no length field.
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        if (n - at < 4) fail("a segment is cut short");
        const qsizetype length = (qsizetype(d[at + 2]) << 8) | d[at + 3];
        // Writing the test as n - at - 2 < length keeps it from overflowing, as adding at + 2 +
        // length could.
        if (length < 2 || n - at - 2 < length) fail("a segment is cut short");
        // Start of frame: every kind but the Huffman, arithmetic-conditioning and JPG markers.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC &&
            length >= 7)
            size = QSize((int(d[at + 7]) << 8) | d[at + 8], (int(d[at + 5]) << 8) | d[at + 6]);
        at += 2 + length;
        if (marker != 0xDA) continue;
        // The entropy-coded data runs to the next marker that is neither a stuffed byte
        // nor a restart.
        scanned = true;
        // After a start of scan, the check jumps from one 0xFF byte to the next. FF 00 (stuffed)
        // and restart markers are skipped. Any other marker, including FF FF fill, ends the loop,
        // and the outer loop reads it.
        for (;;) {
            const void* found = std::memchr(d + at, 0xFF, size_t(n - at));
            if (!found) fail("the file ends inside its picture data");
            at = static_cast<const unsigned char*>(found) - d;
            if (n - at < 2) fail("the file ends inside its picture data");
            const unsigned next = d[at + 1];
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
                at += 2;
                continue;
            }
            break;
        }
    }
}

// The state lives on the heap, so Created and Errors keep their values when libjpeg longjmps back
// to the setjmp here. Throwing then destroys the decompressor through the unique_ptr.
TRaster DecodeJpegReduced(QByteArrayView file, const std::function<QSize(QSize stored)>& needed) {
    const auto state = std::make_unique<TDecoder>();
    TDecoder& d = *state;
    RouteErrors(d);
    if (setjmp(d.Errors.Jump)) throw ConversionError("JPEG: " + d.Errors.Message);
    if (!LooksLikeJpeg(file)) throw ConversionError("JPEG: not a JPEG file");

    jpeg_create_decompress(&d.Info);
    d.Created = true;
    d.Progress.progress_monitor = OnProgress;
    d.Info.progress = &d.Progress;
    jpeg_mem_src(&d.Info, reinterpret_cast<const unsigned char*>(file.data()), (unsigned long)file.size());
    jpeg_read_header(&d.Info, TRUE);
    // Size and pixel limits are checked before jpeg_start_decompress allocates anything.
    CheckDeclaredSize(d.Info, file.size());

    const bool cmyk = ChooseOutputColours(d.Info);
    if (needed) {
        // The reduction happens in the transform itself, so a large photograph made small
        // is never held, nor even decoded, at its full size.
        const QSize least = needed(QSize(int(d.Info.image_width), int(d.Info.image_height)));
        // The reductions are tried as 1/8, then 1/4, then 1/2, and the first that meets least is
        // kept. For a stored 4000 × 3000 picture with least 600 × 400: 1/8 gives 500 × 375, which
        // is too small, while 1/4 gives 1000 × 750, which is kept.
        for (unsigned denominator : {8u, 4u, 2u}) {
            d.Info.scale_num = 1;
            d.Info.scale_denom = denominator;
            jpeg_calc_output_dimensions(&d.Info);
            if (int(d.Info.output_width) >= least.width() && int(d.Info.output_height) >= least.height())
                break;
            // A failed reduction is undone, so when none fits, the picture decodes at full size.
            d.Info.scale_denom = 1;
        }
    }
    jpeg_start_decompress(&d.Info);
    d.Raster = TRaster(int(d.Info.output_width), int(d.Info.output_height), false);
    const int w = d.Raster.Width();
    if (cmyk) d.CmykRow.resize(std::size_t(w) * 4);
    while (d.Info.output_scanline < d.Info.output_height) {
        const int y = int(d.Info.output_scanline);
        // RGBA output is written straight into the raster row; inks go through CmykRow and are
        // then converted.
        JSAMPROW row = cmyk ? d.CmykRow.data() : d.Raster.Row(y);
        if (jpeg_read_scanlines(&d.Info, &row, 1) != 1) break;
        if (cmyk) InksToRgba(d.CmykRow.data(), d.Raster.Row(y), w, d.Info.saw_Adobe_marker);
        if (d.Errors.CutShort) break;
    }
    // A file that ends early makes libjpeg warn with JWRN_JPEG_EOF, setting CutShort. So does a
    // loop that stopped short of the last row.
    if (d.Errors.CutShort || d.Info.output_scanline < d.Info.output_height)
        throw ConversionError("JPEG: the file is cut short");
    jpeg_finish_decompress(&d.Info);
    // The end-of-file warning can also come while libjpeg reads past the last row.
    if (d.Errors.CutShort) throw ConversionError("JPEG: the file is cut short");
    return std::move(d.Raster);
}

// Only the header is read, with no size checks, and any libjpeg error gives false.
bool JpegStoresInks(QByteArrayView file) {
    if (!LooksLikeJpeg(file)) return false;
    const auto state = std::make_unique<TDecoder>();
    TDecoder& d = *state;
    RouteErrors(d);
    if (setjmp(d.Errors.Jump)) return false;
    jpeg_create_decompress(&d.Info);
    d.Created = true;
    jpeg_mem_src(&d.Info, reinterpret_cast<const unsigned char*>(file.data()), (unsigned long)file.size());
    jpeg_read_header(&d.Info, TRUE);
    return d.Info.jpeg_color_space == JCS_CMYK || d.Info.jpeg_color_space == JCS_YCCK;
}

// From quality 90 on, 4:2:0 smears the edges of graphics, palettes and text far more than the
// quality says; keeping every pixel's colour costs there what the user asked to spend.
bool FullChromaAt(int quality, JpegChroma chroma) {
    // With Automatic chroma, the default quality of 90 keeps full chroma and 89 does not.
    if (chroma == JpegChroma::Full) return true;
    if (chroma == JpegChroma::Quarter) return false;
    return quality >= 90;
}

QByteArray EncodeJpeg(const TRaster& raster, int quality, JpegChroma chroma) {
    // This limit is checked before libjpeg starts, so the message is ours.
    if (raster.Width() > JPEG_MAX_DIMENSION || raster.Height() > JPEG_MAX_DIMENSION)
        throw ConversionError("JPEG: the picture is too large for a JPEG file");
    const auto state = std::make_unique<TEncoder>();
    TEncoder& e = *state;
    RouteErrors(e);
    if (setjmp(e.Errors.Jump)) throw ConversionError("JPEG: " + e.Errors.Message);

    jpeg_create_compress(&e.Info);
    e.Created = true;
    jpeg_mem_dest(&e.Info, &e.Buffer, &e.Size);
    e.Info.image_width = JDIMENSION(raster.Width());
    e.Info.image_height = JDIMENSION(raster.Height());
    e.Info.input_components = 4;
    // JCS_EXT_RGBX reads four bytes per pixel and skips the fourth, so raster rows go in unchanged
    // and their alpha is dropped.
    e.Info.in_color_space = JCS_EXT_RGBX;
    jpeg_set_defaults(&e.Info);
    jpeg_set_quality(&e.Info, quality, TRUE);
    // jpeg_set_defaults gives luminance 2 × 2 sampling, which is 4:2:0. Setting it to 1 × 1
    // matches the chroma components, giving 4:4:4.
    if (FullChromaAt(quality, chroma)) {
        e.Info.comp_info[0].h_samp_factor = 1;
        e.Info.comp_info[0].v_samp_factor = 1;
    }
    jpeg_start_compress(&e.Info, TRUE);
    while (e.Info.next_scanline < e.Info.image_height) {
        // libjpeg's row type is not const, but it only reads input rows.
        auto row = const_cast<JSAMPROW>(raster.Row(int(e.Info.next_scanline)));
        jpeg_write_scanlines(&e.Info, &row, 1);
    }
    jpeg_finish_compress(&e.Info);
    // The bytes are copied here because TEncoder's destructor frees Buffer.
    return QByteArray(reinterpret_cast<const char*>(e.Buffer), qsizetype(e.Size));
}

qint64 DeclaredJpegPixels(QByteArrayView file) {
    const auto state = std::make_unique<TDecoder>();
    TDecoder& d = *state;
    RouteErrors(d);
    if (setjmp(d.Errors.Jump)) throw ConversionError("JPEG: " + d.Errors.Message);
    if (!LooksLikeJpeg(file)) throw ConversionError("JPEG: not a JPEG file");
    jpeg_create_decompress(&d.Info);
    d.Created = true;
    jpeg_mem_src(&d.Info, reinterpret_cast<const unsigned char*>(file.data()), (unsigned long)file.size());
    jpeg_read_header(&d.Info, TRUE);
    CheckDeclaredSize(d.Info, file.size());
    // The product is taken in qint64, so even 65535 × 65535 cannot overflow.
    return qint64(d.Info.image_width) * d.Info.image_height;
}
