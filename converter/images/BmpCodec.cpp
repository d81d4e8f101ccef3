// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/BmpCodec.h"

#include "converter/engine/ConversionJob.h"
#include "converter/images/ByteIo.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Every decoding error goes through here, so its message starts with "BMP: ". Because the function
// is noreturn, a call can end a switch case or branch with no break or return after it.
[[noreturn]] void Fail(const char* what) {
    throw ConversionError(std::string("BMP: ") + what);
}

// Turns a masked field into an 8-bit value; fields wider than 8 bits keep their top 8.
struct TChannel {
    // The field's bits within a pixel, rebuilt at construction as one contiguous run; zero means
    // the channel is absent.
    std::uint32_t Mask = 0;
    // Position of the field's lowest bit, so (pixel & Mask) >> Shift gives the field's value.
    int Shift = 0;
    // Width of the field in bits, from 1 to 32 once a mask is set.
    int Bits = 0;

    // For 0x7C00, Shift is 10, Bits is 5 and Mask stays 0x7C00. For 0x0D (binary 1101), the hole
    // leaves Bits at 1 and Mask at 0x01.
    explicit TChannel(std::uint32_t mask) : Mask(mask) {
        if (!mask) return;
        Shift = std::countr_zero(mask);
        Bits = std::popcount(mask >> Shift);
        // A mask with holes counts as its lowest contiguous run.
        if (Bits > 0 && ((mask >> Shift) & ((mask >> Shift) + 1)) != 0) Bits = std::countr_one(mask >> Shift);
        // A full 32-bit field is built by shifting all ones, since 1u << 32 is undefined in C++.
        Mask = Bits >= 32 ? 0xFFFFFFFFu << Shift : ((1u << Bits) - 1) << Shift;
    }
    // Returns `absent` when the channel has no field, so the caller chooses what a missing colour
    // or alpha reads as.
    std::uint8_t Value(std::uint32_t pixel, std::uint8_t absent) const {
        if (!Mask) return absent;
        const std::uint32_t v = (pixel & Mask) >> Shift;
        // Wider fields drop their low bits: a 10-bit value of 1023 shifted right by 2 gives 255.
        if (Bits >= 8) return std::uint8_t(v >> (Bits - 8));
        // Narrow fields are scaled so their largest value maps to 255: a 5-bit value of 16 becomes
        // 16 * 255 / 31 = 131.
        return std::uint8_t(v * 255 / ((1u << Bits) - 1));
    }
};

// Takes a 0x00RRGGBB entry and writes four bytes in the raster's order: red, green, blue, then
// alpha at 255.
void StorePaletteColour(const TDibFormat& format, std::uint32_t index, std::uint8_t* out) {
    const std::uint32_t c = index < format.Palette.size() ? format.Palette[index] : 0;
    out[0] = std::uint8_t(c >> 16);
    out[1] = std::uint8_t(c >> 8);
    out[2] = std::uint8_t(c);
    out[3] = 255;
}

} // namespace

// Rounds the row's bits up to whole 32-bit words. For example, 3 pixels at 24 bits are 72 bits,
// hence 12 bytes, and 5 pixels at 1 bit give 4 bytes.
qint64 DibStride(qint64 width, int bitCount) {
    return (width * bitCount + 31) / 32 * 4;
}

// Each row is read from its own stride-sized slot, so padding bytes are skipped. `out` must hold
// at least Width by Height pixels, written four bytes each.
bool DecodeDibPixels(const TDibFormat& format, QByteArrayView pixels, TRaster& out) {
    const int w = format.Width, h = format.Height, bits = format.BitCount;
    const qint64 stride = DibStride(w, bits);
    // Checked before any row is touched, so no read runs past the view's end.
    if (stride * h > pixels.size()) Fail("the pixel rows are cut short");
    const auto* base = reinterpret_cast<const std::uint8_t*>(pixels.data());

    std::array<std::uint32_t, 4> masks = format.Masks;
    const bool noMasks = masks == std::array<std::uint32_t, 4>{0, 0, 0, 0};
    // 16-bit files without masks use five bits each for red, green and blue, with the top bit
    // unused. The zero alpha mask makes them opaque.
    if (bits == 16 && noMasks) masks = {0x7C00, 0x03E0, 0x001F, 0};
    const TChannel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
    // 16- and 32-bit pixels with bit fields; a missing alpha field means opaque.
    const auto StoreMasked = [&](std::uint32_t p, std::uint8_t* to) {
        to[0] = red.Value(p, 0);
        to[1] = green.Value(p, 0);
        to[2] = blue.Value(p, 0);
        to[3] = alpha.Value(p, 255);
    };
    bool alphaBytes = false;

    for (int y = 0; y < h; ++y) {
        // Bottom-up files keep the picture's last row first, so output row y comes from stored row
        // h - 1 - y.
        const std::uint8_t* src = base + stride * (format.BottomUp ? h - 1 - y : y);
        std::uint8_t* dst = out.Row(y);
        switch (bits) {
        case 1:
        case 2:
        case 4:
        case 8: {
            // Indices are packed most significant first. At 4 bits, pixel 0 is the high nibble
            // (shift 4) and pixel 1 the low one (shift 0); at 2 bits, pixel 5 sits at shift 8 - 2
            // * 2 = 4.
            const int perByte = 8 / bits;
            const std::uint32_t valueMask = (1u << bits) - 1;
            for (int x = 0; x < w; ++x) {
                const int shift = 8 - bits * (x % perByte + 1);
                StorePaletteColour(format, (src[x / perByte] >> shift) & valueMask, dst + x * 4);
            }
            break;
        }
        case 16:
            for (int x = 0; x < w; ++x, dst += 4) {
                StoreMasked(ReadU16(src + x * 2), dst);
                // Without an alpha field the 255 filled in never counts; only a real field with a
                // non-zero value sets the flag.
                alphaBytes |= alpha.Mask && dst[3] != 0;
            }
            break;
        case 24:
            for (int x = 0; x < w; ++x, src += 3, dst += 4) {
                // Stored order is blue, green, red, while the raster takes red first. 24-bit
                // pixels have no alpha to report.
                dst[0] = src[2];
                dst[1] = src[1];
                dst[2] = src[0];
                dst[3] = 255;
            }
            break;
        case 32:
            if (noMasks) {
                for (int x = 0; x < w; ++x, src += 4, dst += 4) {
                    // Same blue-first to red-first swap as 24 bits, with four stored bytes per
                    // pixel.
                    dst[0] = src[2];
                    dst[1] = src[1];
                    dst[2] = src[0];
                    dst[3] = src[3];
                    alphaBytes |= src[3] != 0;
                }
            } else {
                for (int x = 0; x < w; ++x, dst += 4) {
                    // With masks, each pixel is one little-endian 32-bit word split by the
                    // channels built above.
                    StoreMasked(ReadU32(src + x * 4), dst);
                    alphaBytes |= alpha.Mask && dst[3] != 0;
                }
            }
            break;
        // An unknown bit count throws on the first row, before any pixel is written.
        default:
            Fail("unsupported bit count");
        }
    }
    return alphaBytes;
}

namespace {

// Run-length data: the picture starts as palette entry 0, as if drawn into zeroed memory,
// and runs, literal groups and jumps paint over it. Data past the rows is ignored.
void DecodeRle(const TDibFormat& format, bool four, QByteArrayView data, TRaster& out) {
    // `p` walks the data two bytes at a time; every read first checks the bytes left against
    // `end`.
    const auto* p = reinterpret_cast<const std::uint8_t*>(data.data());
    const auto* end = p + data.size();
    std::uint8_t background[4];
    StorePaletteColour(format, 0, background);
    out.Fill(background[0], background[1], background[2], 255);

    const int w = format.Width, h = format.Height;
    // The header check demands a bottom-up picture, so row 0 here is output row h - 1.
    int x = 0, row = 0; // row counts from the bottom
    // Pixels outside the picture are not stored, but x still advances so later pixels of the same
    // run stay in place.
    auto put = [&](std::uint32_t index) {
        if (x < w && row < h) StorePaletteColour(format, index, out.Row(h - 1 - row) + x * 4);
        ++x;
    };
    while (row < h) {
        if (end - p < 2) Fail("the run-length data is cut short");
        // A non-zero first byte is a run of that many pixels of one value. A zero one makes the
        // second byte an escape: 0 ends the line, 1 ends the picture, 2 is a jump, and any larger
        // value is a group of that many literal pixels.
        const int count = p[0], value = p[1];
        p += 2;
        if (count > 0) {
            // In RLE4 a run alternates the byte's two nibbles, high first: count 3 with value 0x12
            // gives indices 1, 2, 1.
            for (int i = 0; i < count; ++i)
                put(four ? (i % 2 ? value & 15 : value >> 4) : value);
        } else if (value == 0) {
            // Moves to the start of the next row up; rows never reached keep the background
            // colour.
            x = 0;
            ++row;
        } else if (value == 1) {
            // Stops at once, even with rows left.
            return;
        } else if (value == 2) {
            if (end - p < 2) Fail("the run-length data is cut short");
            // Moves right by the first byte and up by the second; moving past the top row ends the
            // loop.
            x += p[0];
            row += p[1];
            p += 2;
        } else {
            // A literal group's bytes are padded to an even count. RLE4 with 5 pixels takes 3
            // bytes plus 1 of padding; RLE8 with 3 pixels takes 3 bytes plus 1 of padding.
            const int bytes = four ? (value + 1) / 2 : value;
            const int padded = (bytes + 1) & ~1;
            if (end - p < padded) Fail("the run-length data is cut short");
            // Each RLE4 byte holds two indices, high nibble first, so pixel i comes from byte i /
            // 2.
            for (int i = 0; i < value; ++i)
                put(four ? (i % 2 ? p[i / 2] & 15 : p[i / 2] >> 4) : p[i]);
            p += padded;
        }
        // Each step adds at most 255 to x, so x never exceeds w + 511 and cannot overflow however
        // long the data runs.
        x = std::min(x, w + 256); // pixels past the row's end are dropped; keeps the count in range
    }
}

} // namespace

// Every field read is checked against the length of `head`, while `fileSize` bounds only where the
// pixels may start.
TBmpHeader ReadBmpHeader(QByteArrayView head, qint64 fileSize, qint64 pixelLimit) {
    const auto* d = reinterpret_cast<const std::uint8_t*>(head.data());
    const qint64 size = head.size();
    // Needs 14 bytes of file header plus the 12 of the smallest information header, and the first
    // two bytes must be 'B' then 'M'.
    if (size < 14 + 12 || d[0] != 'B' || d[1] != 'M') Fail("not a BMP file");
    // Offset 10 holds where the pixels start, counted from the file's start. The information
    // header begins at 14, and its first field is its own size.
    const std::uint32_t pixelOffset = ReadU32(d + 10);
    const std::uint32_t headerSize = ReadU32(d + 14);
    // The whole information header must lie within `head`, so every later read through h stays in
    // range.
    if (headerSize < 12 || headerSize > size - 14) Fail("bad header size");
    const std::uint8_t* h = d + 14;

    TDibFormat format;
    qint64 width, height;
    int planes;
    std::uint32_t compression = BiRgb, coloursUsed = 0;
    // A 12-byte header stores width and height as 16-bit fields; the height is read as signed,
    // like the longer headers' height.
    const bool core = headerSize == 12;
    if (core) {
        width = ReadU16(h + 4);
        height = std::int16_t(ReadU16(h + 6));
        planes = ReadU16(h + 8);
        format.BitCount = ReadU16(h + 10);
    } else {
        // Longer headers need at least 16 bytes to reach the bit count. Compression and colours
        // used are read only when the header is long enough to hold them; otherwise they stay
        // uncompressed and 0.
        if (headerSize < 16) Fail("bad header size");
        width = ReadI32(h + 4);
        height = ReadI32(h + 8);
        planes = ReadU16(h + 12);
        format.BitCount = ReadU16(h + 14);
        if (headerSize >= 20) compression = ReadU32(h + 16);
        if (headerSize >= 36) coloursUsed = ReadU32(h + 32);
    }
    (void)planes; // some writers store 0; nothing depends on it
    // OS/2 headers reuse compression 3 and 4 for Huffman and RLE24, which we do not read.
    const bool os2 = headerSize == 16 || headerSize == 64;
    if (os2 && compression > BiRle4) Fail("unsupported OS/2 compression");

    // A positive height means bottom-up rows. The sign is dropped in 64 bits, so -2147483648
    // becomes positive without overflow.
    format.BottomUp = height > 0;
    height = height < 0 ? -height : height;
    if (width <= 0 || height <= 0) throw ConversionError("the picture has no pixels");
    // Dividing instead of multiplying keeps the test free of overflow: with a limit of 100 and a
    // height of 30, widths up to 3 pass.
    if (width > pixelLimit / height) throw ConversionError("the picture is too large");
    format.Width = int(width);
    format.Height = int(height);

    const int bits = format.BitCount;
    // Only these pairs of compression and bit count pass. Run-length data must also be bottom-up.
    switch (compression) {
    case BiRgb:
        if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
            Fail("unsupported bit count");
        break;
    case BiRle8:
        if (bits != 8 || !format.BottomUp) Fail("bad RLE8 layout");
        break;
    case BiRle4:
        if (bits != 4 || !format.BottomUp) Fail("bad RLE4 layout");
        break;
    case BiBitFields:
    case BiAlphaBitFields:
        if (bits != 16 && bits != 32) Fail("bit fields need 16 or 32 bits");
        break;
    default:
        Fail("unsupported compression");
    }

    // Masks or a colour table, when present, follow the information header directly.
    qint64 tableAt = 14 + headerSize;
    if (compression == BiBitFields || compression == BiAlphaBitFields) {
        const int count = compression == BiAlphaBitFields ? 4 : 3;
        // Headers of at least 52 bytes hold the red, green and blue masks at offset 40, and those
        // of 56 bytes hold alpha at 52. Shorter headers are followed by 3 masks, or 4 for the
        // alpha kind.
        if (headerSize >= 52) {
            // V2 and later headers hold the masks themselves.
            for (int i = 0; i < 3; ++i)
                format.Masks[i] = ReadU32(h + 40 + 4 * i);
            if (headerSize >= 56) format.Masks[3] = ReadU32(h + 52);
        } else {
            if (tableAt + 4 * count > size) Fail("the colour masks are cut short");
            for (int i = 0; i < count; ++i)
                format.Masks[i] = ReadU32(d + tableAt + 4 * i);
            // Masks stored after the header push the colour table's start past them.
            tableAt += 4 * count;
        }
        // Masks are read only for bit-field compression, so an uncompressed 16- or 32-bit file
        // keeps all-zero masks and the default layout.
        if (!format.Masks[0] && !format.Masks[1] && !format.Masks[2]) Fail("empty colour masks");
    }

    if (bits <= 8) {
        // Core headers store entries as three bytes (blue, green, red); others add a fourth byte
        // that is ignored.
        const qint64 entrySize = core ? 3 : 4;
        // A count of 0, or one above 2^bits, means the full 2^bits: an 8-bit file declaring 0 gets
        // 256 entries, and one declaring 16 gets 16.
        qint64 entries = coloursUsed == 0 || coloursUsed > (1u << bits) ? (1 << bits) : coloursUsed;
        // Files that declare more entries than fit before their pixels keep the ones that fit.
        if (pixelOffset > tableAt && tableAt + entries * entrySize > pixelOffset)
            entries = (pixelOffset - tableAt) / entrySize;
        // For example, a table at 54 with pixels at 118 is trimmed to (118 - 54) / 4 = 16 entries.
        // What remains must still lie within `head`.
        if (tableAt + entries * entrySize > size) Fail("the colour table is cut short");
        format.Palette.resize(std::size_t(entries));
        for (qint64 i = 0; i < entries; ++i) {
            const std::uint8_t* e = d + tableAt + i * entrySize;
            // Entries are stored blue first; this packs them as 0x00RRGGBB.
            format.Palette[std::size_t(i)] = (std::uint32_t(e[2]) << 16) | (std::uint32_t(e[1]) << 8) | e[0];
        }
        tableAt += entries * entrySize;
    }

    // A zero or impossible offset is taken to mean "right after the colour table".
    const qint64 pixelsAt = pixelOffset >= 14 + 12 && pixelOffset < fileSize ? pixelOffset : tableAt;
    // A stored offset of 0, or one at or past the file's end, falls back to tableAt, which must
    // then lie inside the file itself.
    if (pixelsAt >= fileSize) Fail("no pixel data");
    return {format, compression, pixelsAt};
}

// Parses the headers from the whole file under the default area limit, then takes either the
// run-length path or the uncompressed path.
TRaster DecodeBmp(QByteArrayView file) {
    const TBmpHeader header = ReadBmpHeader(file, file.size());
    const TDibFormat& format = header.Format;
    const std::uint32_t compression = header.Compression;
    const qint64 width = format.Width, height = format.Height;
    const int bits = format.BitCount;
    // In range because ReadBmpHeader refuses a PixelsAt at or past the file's end; the view runs
    // to the file's end.
    const QByteArrayView pixels = file.sliced(header.PixelsAt);

    // With 100 bytes of run-length data, the picture may hold up to 100 * 128 + 16,777,216 pixels,
    // checked before the raster is allocated.
    if (compression == BiRle8 || compression == BiRle4) {
        // A pair of bytes paints at most 255 pixels. Jumps and an early end leave
        // pixels that no data pays for, so beyond a modest picture the data must be
        // able to paint it: a few kilobytes must not claim a gigabyte.
        if (width * height > pixels.size() * 128 + (qint64(1) << 24))
            throw ConversionError("BMP: the run-length data is far too short for the picture's size");
        TRaster out(format.Width, format.Height, false);
        // The flag selects nibble indices for RLE4 and byte indices for RLE8.
        DecodeRle(format, compression == BiRle4, pixels, out);
        return out;
    }
    // Checked here as well as in DecodeDibPixels, so a short file fails before the raster's memory
    // is claimed.
    if (DibStride(width, bits) * height > pixels.size()) Fail("the pixel rows are cut short");
    TRaster out(format.Width, format.Height, true);
    const bool alphaBytes = DecodeDibPixels(format, pixels, out);
    // A 32-bit file whose fourth bytes are all 0 does not use them: it is opaque. So is
    // one whose alpha field is 0 throughout; 16-bit files carry alpha in a field of their own.
    const bool alphaField = bits == 32 || format.Masks[3] != 0;
    // When a field exists and was non-zero somewhere, the decoded pixels decide whether the
    // picture is marked as having alpha; every other case is made opaque.
    if (alphaField && alphaBytes)
        out.SetHasAlpha(out.AnyTransparency());
    else
        out.MakeOpaque();
    return out;
}

namespace {

// Value of the V5 header's colour-space field when a profile is embedded in the file.
constexpr std::uint32_t ProfileEmbedded = 0x4D424544; // 'MBED'
// Size of a V5 information header; the profile's offset and size fields sit at 112 and 116 inside
// it.
constexpr qint64 V5HeaderSize = 124;

} // namespace

// Looks only at the information header, not at the 'BM' signature, so `head` may be just the
// file's first bytes.
bool BmpNamesEmbeddedProfile(QByteArrayView head) {
    const auto* d = reinterpret_cast<const std::uint8_t*>(head.data());
    return head.size() >= 14 + V5HeaderSize && ReadU32(d + 14) >= V5HeaderSize &&
           ReadU32(d + 14 + 56) == ProfileEmbedded;
}

QByteArray BmpEmbeddedProfile(QByteArrayView file) {
    const auto* d = reinterpret_cast<const std::uint8_t*>(file.data());
    // Returns an empty array rather than throwing for anything that is not a V5 file naming an
    // embedded profile.
    if (file.size() < 14 + V5HeaderSize || d[0] != 'B' || d[1] != 'M') return {};
    const std::uint8_t* h = d + 14;
    if (ReadU32(h) < V5HeaderSize || ReadU32(h + 56) != ProfileEmbedded) return {};
    // The profile's place counts from the start of the information header.
    const qint64 at = 14 + qint64(ReadU32(h + 112)), size = ReadU32(h + 116);
    // Accepts only a non-empty profile that starts after the 138 bytes of headers and ends within
    // the file.
    if (size == 0 || at < 14 + V5HeaderSize || at > file.size() || size > file.size() - at) return {};
    // toByteArray copies the bytes, so the result outlives `file`.
    return file.sliced(at, size).toByteArray();
}

namespace {

// What the writer hands over at a time: large enough that a piece costs one write call,
// small enough that no copy of a gigabyte picture is ever held.
constexpr qsizetype PieceBytes = qsizetype(1) << 20;

// Sizes of a file WriteBmp produces. Members are initialized in declaration order and each reads
// the ones before it, so that order must stay. For example, 3 by 2 pixels without alpha give a
// 12-byte stride, 24 bytes of pixels and a 78-byte file.
struct TBmpLayout {
    TBmpLayout(int width, int height, bool alpha)
        : Alpha(alpha), PixelBytes(Alpha ? 4 : 3), Stride(DibStride(width, PixelBytes * 8)),
          HeaderSize(Alpha ? 108 : 40), ImageSize(Stride * height), FileSize(14 + HeaderSize + ImageSize) {}
    bool Alpha;
    int PixelBytes;
    qint64 Stride;
    // 108 bytes (a V4 header with room for masks and a colour space) when alpha is written, and 40
    // otherwise.
    std::uint32_t HeaderSize;
    qint64 ImageSize;
    qint64 FileSize;
};

} // namespace

// Produces exactly 14 + HeaderSize bytes: 54 without alpha, and 122 with it, where the header ends
// in 48 zero bytes.
QByteArray BmpFileHeader(int w, int h, bool alpha) {
    const TBmpLayout layout(w, h, alpha);
    // The file-size field is 32 bits, so larger files are refused rather than written with a
    // wrapped size.
    if (layout.FileSize > 0xFFFFFFFFLL) throw ConversionError("BMP: the picture is too large for a BMP file");
    QByteArray header;
    header.reserve(14 + layout.HeaderSize);
    header.append("BM", 2);
    AppendU32(header, std::uint32_t(layout.FileSize));
    AppendU32(header, 0);
    // Pixels follow the headers directly, with no colour table.
    AppendU32(header, 14 + layout.HeaderSize);
    AppendU32(header, layout.HeaderSize);
    AppendU32(header, std::uint32_t(w));
    AppendU32(header, std::uint32_t(h)); // bottom-up, the layout every reader knows
    AppendU16(header, 1);
    AppendU16(header, std::uint32_t(layout.PixelBytes * 8));
    // Bit fields make a reader take the masks written below, which put alpha in each pixel's
    // fourth byte.
    AppendU32(header, alpha ? BiBitFields : BiRgb);
    AppendU32(header, std::uint32_t(layout.ImageSize));
    AppendU32(header, 2835); // 72 dots per inch
    AppendU32(header, 2835);
    // Zero colours used and zero important colours.
    AppendU32(header, 0);
    AppendU32(header, 0);
    if (alpha) {
        AppendU32(header, 0x00FF0000);
        AppendU32(header, 0x0000FF00);
        AppendU32(header, 0x000000FF);
        AppendU32(header, 0xFF000000);
        AppendU32(header, 0x73524742); // 'sRGB'
        header.append(36 + 12, '\0');  // endpoints and gamma, unused with sRGB
    }
    return header;
}

void WriteBmp(const TRaster& raster, const TByteSink& sink) {
    const TBmpLayout layout(raster.Width(), raster.Height(), raster.HasAlpha());
    const bool alpha = layout.Alpha;
    const int w = raster.Width(), h = raster.Height();
    // BmpFileHeader runs before sink is called, so a picture too large for the format throws
    // before any byte is handed over.
    sink(BmpFileHeader(w, h, alpha));

    // Pieces end anywhere, even inside a row: a picture one pixel high may be a gigabyte wide.
    const int pixelBytes = layout.PixelBytes;
    // From 0 to 3 bytes: 3 pixels at 24 bits fill 9 bytes of a 12-byte stride, leaving 3.
    const qsizetype padding = layout.Stride - qint64(w) * pixelBytes;
    // The buffer is at most a megabyte but never larger than the whole image, and at least one
    // byte so an empty image still gets a buffer.
    QByteArray piece(std::min<qint64>(PieceBytes, std::max<qint64>(layout.ImageSize, 1)), Qt::Uninitialized);
    auto* const base = reinterpret_cast<std::uint8_t*>(piece.data());
    const qsizetype capacity = piece.size();
    qsizetype used = 0;
    // Sinks see a view into the one buffer, which is refilled once the call returns.
    auto handOver = [&] {
        sink(QByteArrayView(piece.constData(), used));
        used = 0;
    };
    // Rows go out bottom-up, to match the positive height in the header.
    for (int y = h - 1; y >= 0; --y) {
        const std::uint8_t* src = raster.Row(y);
        for (qsizetype x = 0; x < w;) {
            // Hands over when not even one pixel fits. With a 1,048,576-byte buffer at 3 bytes per
            // pixel, 349,525 pixels fill 1,048,575 bytes, and the byte left forces the hand-over.
            if (capacity - used < pixelBytes) handOver();
            // Takes as many pixels as fit, never past the row's end.
            const qsizetype n = std::min<qsizetype>(w - x, (capacity - used) / pixelBytes);
            std::uint8_t* p = base + used;
            const std::uint8_t* s = src + x * 4;
            if (alpha) {
                for (qsizetype i = 0; i < n; ++i, s += 4, p += 4) {
                    p[0] = s[2];
                    p[1] = s[1];
                    p[2] = s[0];
                    p[3] = s[3];
                }
            } else {
                for (qsizetype i = 0; i < n; ++i, s += 4, p += 3) {
                    p[0] = s[2];
                    p[1] = s[1];
                    p[2] = s[0];
                }
            }
            used += n * pixelBytes;
            x += n;
        }
        // The padding goes in whole, handing over first when it does not fit.
        if (capacity - used < padding) handOver();
        std::memset(base + used, 0, std::size_t(padding));
        used += padding;
    }
    // The last, partly filled piece; nothing is sent when the rows ended exactly on a hand-over.
    if (used > 0) handOver();
}

// Collects WriteBmp's pieces into one array; append copies each piece before the buffer is reused.
QByteArray EncodeBmp(const TRaster& raster) {
    QByteArray out;
    const qint64 size = TBmpLayout(raster.Width(), raster.Height(), raster.HasAlpha()).FileSize;
    // Reserves the final size only when it fits the format; otherwise WriteBmp throws before
    // anything is appended.
    if (size <= 0xFFFFFFFFLL) out.reserve(size);
    WriteBmp(raster, [&out](QByteArrayView piece) { out.append(piece); });
    return out;
}
