// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/PngCodec.h"

#include "converter/engine/ConversionJob.h"
#include "converter/images/ByteIo.h"
#include "converter/images/LargeBlocks.h"
#include "converter/images/Parallel.h"
#include "converter/images/RunDeflate.h"

#include <algorithm>
#include <array>
#include <climits>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <optional>
#include <png.h>
#include <string>

namespace {

// ---- reading --------------------------------------------------------------------------

struct TPngReader {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    const std::uint8_t* Data = nullptr;
    std::size_t Size = 0;
    std::size_t Pos = 0;
    std::string Message;

    // The reader passes itself to libpng as both its error pointer and its I/O pointer, so OnError
    // and OnRead reach this object. A failed creation frees whatever was made and throws before
    // any setjmp exists.
    explicit TPngReader(QByteArrayView file)
        : Data(reinterpret_cast<const std::uint8_t*>(file.data())), Size(std::size_t(file.size())) {
        Png =
            png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &TPngReader::OnError, &TPngReader::OnWarning);
        if (!Png) throw ConversionError("PNG: out of memory");
        Info = png_create_info_struct(Png);
        if (!Info) {
            png_destroy_read_struct(&Png, nullptr, nullptr);
            throw ConversionError("PNG: out of memory");
        }
        png_set_read_fn(Png, this, &TPngReader::OnRead);
        // Our own pixel limit is checked after the header; libpng's only guards its row buffers.
        png_set_user_limits(Png, 0x7FFFFFFF, 0x7FFFFFFF);
    }
    // Both structs are released together; png_destroy_read_struct takes their addresses so it can
    // null them.
    ~TPngReader() { png_destroy_read_struct(&Png, &Info, nullptr); }
    // libpng holds `this` as its I/O and error pointer, so a copy would leave those pointers aimed
    // at the original.
    TPngReader(const TPngReader&) = delete;
    TPngReader& operator=(const TPngReader&) = delete;

    // A read past the end goes through png_error, hence OnError and its longjmp, so a file cut
    // short ends the decode with that message. Comparing length against Size − Pos cannot overflow
    // because Pos never passes Size.
    static void OnRead(png_structp png, png_bytep out, png_size_t length) {
        auto* self = static_cast<TPngReader*>(png_get_io_ptr(png));
        if (length > self->Size - self->Pos) png_error(png, "the file is cut short");
        std::memcpy(out, self->Data + self->Pos, length);
        self->Pos += length;
    }
    // libpng's error handler must not return. The message is kept and control jumps back to the
    // setjmp in DecodePng or DecodePngSamples, where FailWith turns it into a ConversionError.
    static void OnError(png_structp png, png_const_charp message) {
        static_cast<TPngReader*>(png_get_error_ptr(png))->Message = message;
        png_longjmp(png, 1);
    }
    // Warnings are dropped; only errors end a decode.
    static void OnWarning(png_structp, png_const_charp) {}
};

// A jump made without a message, such as one libpng took with no text, is reported as a damaged
// file.
[[noreturn]] void FailWith(const TPngReader& reader) {
    throw ConversionError("PNG: " + (reader.Message.empty() ? std::string("damaged file") : reader.Message));
}

// Reads the header and checks the size against our limit.
void ReadHeader(TPngReader& r) {
    // The signature is compared in our own buffer first, so a file that is not a PNG gets its own
    // message instead of libpng's.
    if (r.Size < 8 || png_sig_cmp(r.Data, 0, 8) != 0) {
        r.Message = "not a PNG file";
        png_longjmp(r.Png, 1);
    }
    png_read_info(r.Png, r.Info);
    const png_uint_32 w = png_get_image_width(r.Png, r.Info), h = png_get_image_height(r.Png, r.Info);
    // Comparing w against MaxPicturePixels() / h tests whether w × h exceeds the limit without
    // computing a product that could overflow.
    if (w == 0 || h == 0 || qint64(w) > MaxPicturePixels() / qint64(h)) {
        r.Message = "the picture is too large";
        png_longjmp(r.Png, 1);
    }
}

// 16-bit samples become 8-bit the way png_set_scale_16 rounds them.
std::uint8_t Scale16(unsigned v) {
    // Rounds v × 255 / 65535 to the nearest integer. For example, 65535 maps to 255, 257 maps to 1
    // (98430 >> 16), and 0 maps to 0.
    return std::uint8_t((v * 255 + 32895) >> 16);
}

// The raster and its row pointers are kept in one heap object, so a longjmp out of libpng skips no
// destructor that owns memory.
struct TDecodedRaster {
    TRaster Raster;
    std::vector<png_bytep> Rows;
};

// PNG stores every integer big-endian.
std::uint32_t ReadU32BE(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Reverses one row's filter in place: `row` holds the filtered bytes and receives the
// samples; `prev` is the row above (all zero for the first).
bool Unfilter(int type, std::uint8_t* row, const std::uint8_t* prev, qsizetype n, int bpp) {
    // Types 0 to 4 are None, Sub, Up, Average and Paeth. The bytes left of the first pixel count
    // as zero, so Sub leaves the first bpp bytes alone, Average adds half the byte above, and
    // Paeth adds the byte above. An unknown type returns false, which sends the caller back to
    // libpng.
    switch (type) {
    case 0:
        return true;
    case 1:
        for (qsizetype i = bpp; i < n; ++i)
            row[i] = std::uint8_t(row[i] + row[i - bpp]);
        return true;
    case 2:
        for (qsizetype i = 0; i < n; ++i)
            row[i] = std::uint8_t(row[i] + prev[i]);
        return true;
    case 3:
        for (qsizetype i = 0; i < bpp; ++i)
            row[i] = std::uint8_t(row[i] + (prev[i] >> 1));
        for (qsizetype i = bpp; i < n; ++i)
            row[i] = std::uint8_t(row[i] + ((row[i - bpp] + prev[i]) >> 1));
        return true;
    case 4:
        for (qsizetype i = 0; i < bpp; ++i)
            row[i] = std::uint8_t(row[i] + prev[i]);
        for (qsizetype i = bpp; i < n; ++i) {
            // Paeth predicts from the estimate a + b − c: pa, pb and pc are each neighbour's
            // distance from it, and ties go to a, then b, then c. For example, a = 10, b = 20, c =
            // 15 gives pa = 5, pb = 5, pc = 0, so c is chosen.
            const int a = row[i - bpp], b = prev[i], c = prev[i - bpp];
            const int p = b - c, q = a - c;
            const int pa = std::abs(p), pb = std::abs(q), pc = std::abs(p + q);
            row[i] = std::uint8_t(row[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
        }
        return true;
    default:
        return false;
    }
}

// Called before any decoding, so a file whose data could never fill its rows is refused without
// allocating a raster.
void CheckDataCanFillRows(QByteArrayView file) {
    if (!PngDataCanFillRows(file))
        throw ConversionError("PNG: the image data is far too short for the picture's size");
}

// Non-interlaced 8-bit RGB and RGBA files, the way photographs are saved, decoded with
// libdeflate, which inflates several times faster than zlib. Anything else, and any file
// this finds fault with, is left to libpng (nullopt), which reads every kind and reports
// what is wrong.
std::optional<TRaster> DecodePlainPng(QByteArrayView file) {
    const auto* d = reinterpret_cast<const std::uint8_t*>(file.data());
    const qsizetype size = file.size();
    // The 33 bytes are the 8-byte signature plus a complete IHDR chunk: 4 for length, 4 for type,
    // 13 of data and a 4-byte checksum.
    if (size < 8 + 25 || png_sig_cmp(d, 0, 8) != 0) return std::nullopt;
    // The CRC covers the type and data and sits right after the data. Callers must already have
    // checked that length + 12 bytes fit in the file.
    auto chunkOk = [&](qsizetype at, std::uint32_t length) {
        return ReadU32BE(d + at + 8 + length) == libdeflate_crc32(0, d + at + 4, length + 4);
    };
    // IHDR must be the first chunk, exactly 13 bytes long, with a matching checksum.
    if (ReadU32BE(d + 8) != 13 || std::memcmp(d + 12, "IHDR", 4) != 0 || !chunkOk(8, 13)) return std::nullopt;
    const std::uint32_t w = ReadU32BE(d + 16), h = ReadU32BE(d + 20);
    const int depth = d[24], type = d[25];
    // Byte 24 is the bit depth and 25 the colour type (2 RGB, 6 RGBA). Bytes 26 to 28 are
    // compression, filter and interlace, all of which must be 0.
    if (depth != 8 || (type != 2 && type != 6) || d[26] != 0 || d[27] != 0 || d[28] != 0) return std::nullopt;
    // CheckPictureSize throws rather than returning nullopt, so an oversized picture is refused
    // here and never reaches libpng.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
    CheckPictureSize(w, h);

    std::vector<std::pair<qsizetype, std::uint32_t>> idat;
    qsizetype idatBytes = 0;
    bool ended = false;
    // The walk runs from the first chunk after IHDR up to IEND. Each IDAT and the IEND have their
    // checksums verified, IDAT positions are remembered, and other ancillary chunks are skipped
    // unchecked.
    for (qsizetype at = 33; !ended;) {
        // Each chunk takes at least 12 bytes: length, type and CRC.
        if (size - at < 12) return std::nullopt;
        const std::uint32_t length = ReadU32BE(d + at);
        // This bound keeps every later read of this chunk, its checksum included, inside the file.
        if (length > 0x7FFFFFFF || qsizetype(length) > size - at - 12) return std::nullopt;
        const char* name = reinterpret_cast<const char*>(d + at + 4);
        if (std::memcmp(name, "IDAT", 4) == 0) {
            if (!chunkOk(at, length)) return std::nullopt;
            idat.emplace_back(at + 8, length);
            idatBytes += length;
        } else if (std::memcmp(name, "IEND", 4) == 0) {
            if (!chunkOk(at, length)) return std::nullopt;
            ended = true;
        } else if (std::memcmp(name, "tRNS", 4) == 0 || (name[0] & 0x20) == 0) {
            // A transparent colour, or a critical chunk we do not know (PLTE included,
            // which libpng checks against the colour type).
            return std::nullopt;
        }
        // The step covers the length, type, data and CRC fields.
        at += 12 + qsizetype(length);
    }
    if (idat.empty()) return std::nullopt;

    // The zlib stream may span many IDAT chunks, so their data is joined into one buffer.
    auto compressed = AllocateBlock(std::size_t(idatBytes));
    qsizetype gathered = 0;
    for (const auto& [offset, length] : idat) {
        std::memcpy(compressed.get() + gathered, d + offset, length);
        gathered += length;
    }
    const int bpp = type == 6 ? 4 : 3;
    const qsizetype rowBytes = qsizetype(w) * bpp;
    // Each row inflates to a filter byte plus its samples. For example, 100 RGB pixels wide by 50
    // rows gives 300 bytes per row and (300 + 1) × 50 = 15050 bytes.
    const qsizetype expected = (rowBytes + 1) * qsizetype(h);
    const auto filtered = AllocateBlock(std::size_t(expected));
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (!inflater) throw ConversionError("PNG: out of memory");
    std::size_t got = 0;
    // The output buffer is exactly the expected size, so extra data (libdeflate reports
    // insufficient space), short data or a damaged stream all fall back to libpng.
    const libdeflate_result result = libdeflate_zlib_decompress(
        inflater, compressed.get(), std::size_t(idatBytes), filtered.get(), std::size_t(expected), &got);
    libdeflate_free_decompressor(inflater);
    if (result != LIBDEFLATE_SUCCESS || qsizetype(got) != expected) return std::nullopt;
    // The compressed copy is freed before the raster is allocated, which lowers peak memory.
    compressed.reset();

    // The raster takes four bytes per pixel. RGBA rows are copied as they are, and RGB rows gain
    // an opaque alpha byte of 255.
    TRaster out(int(w), int(h), type == 6);
    std::vector<std::uint8_t> zero(static_cast<std::size_t>(rowBytes), 0);
    const std::uint8_t* prev = zero.data();
    for (qsizetype y = 0; y < qsizetype(h); ++y) {
        std::uint8_t* row = filtered.get() + (rowBytes + 1) * y + 1;
        // row[-1] is the row's filter byte. prev must point to a row that is already unfiltered,
        // so rows are done strictly top to bottom, in place.
        if (!Unfilter(row[-1], row, prev, rowBytes, bpp)) return std::nullopt;
        prev = row;
        std::uint8_t* dst = out.Row(int(y));
        if (type == 6) {
            std::memcpy(dst, row, std::size_t(rowBytes));
        } else {
            for (std::uint32_t x = 0; x < w; ++x, dst += 4) {
                dst[0] = row[x * 3];
                dst[1] = row[x * 3 + 1];
                dst[2] = row[x * 3 + 2];
                dst[3] = 255;
            }
        }
    }
    // An RGBA file whose alpha bytes are all opaque is marked as having no alpha.
    if (type == 6 && !out.AnyTransparency()) out.SetHasAlpha(false);
    return out;
}

} // namespace

// Deflate turns a byte of data into at most 1032 bytes (a 258-byte match in two one-bit
// codes). What it inflates to are the filtered rows, a filter byte and the packed samples
// each, so that is what the data is held to: a 1-bit picture is judged by its bits, not by
// the four bytes a pixel takes once decoded. A file whose chunks cannot be walked is left
// to the decoders to report.
bool PngDataCanFillRows(QByteArrayView file) {
    const auto* d = reinterpret_cast<const std::uint8_t*>(file.data());
    const qsizetype size = file.size();
    // A file too short to hold IHDR, or without it in place, is passed as fillable and left to the
    // decoders to report.
    if (size < 33 || std::memcmp(d + 12, "IHDR", 4) != 0) return true;
    const qint64 w = ReadU32BE(d + 16), h = ReadU32BE(d + 20);
    const int depth = d[24], type = d[25];
    // Sizes beyond the pixel limit are the decoders' to refuse; below it nothing overflows.
    if (w == 0 || h == 0 || depth > 16 || w > MaxPicturePixels() / h) return true;
    qint64 data = 0;
    // The sum stops at IEND or at a chunk claiming more bytes than remain, after counting what
    // that chunk does hold.
    for (qsizetype at = 33; size - at >= 12;) {
        const std::uint32_t length = ReadU32BE(d + at);
        // A chunk cut short counts what the file holds of it, not what its length claims.
        if (std::memcmp(d + at + 4, "IDAT", 4) == 0) data += std::min<qint64>(length, size - at - 8);
        if (std::memcmp(d + at + 4, "IEND", 4) == 0 || qint64(length) > size - at - 12) break;
        at += 12 + qsizetype(length);
    }
    return PngDataCanFill(w, h, depth, type, data);
}

// Colour type 2 has 3 channels, 4 has 2, 6 has 4, and grey, palette or anything else has 1. For
// example, 10000 × 10000 8-bit RGB makes (30000 + 1) × 10000 = 300,010,000 row bytes; divided by
// 1032 that is 290,707, so the IDAT data must hold at least 290,643 bytes after the 64 bytes of
// slack.
bool PngDataCanFill(qint64 width, qint64 height, int depth, int colorType, qint64 dataBytes) {
    const int channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
    if (width <= 0 || height <= 0 || depth > 16 || width > MaxPicturePixels() / height) return true;
    const qint64 rows = ((width * channels * depth + 7) / 8 + 1) * height;
    return rows / 1032 <= dataBytes + 64;
}

// Every chunk from IHDR to IEND is bounds-checked and has its CRC verified, but nothing is
// inflated. The first fault throws, and bytes after IEND are not looked at. The size returned is
// the one the header declares.
QSize CheckPngWhole(QByteArrayView file) {
    const auto fail = [](const char* why) { throw ConversionError(std::string("PNG: ") + why); };
    const auto* d = reinterpret_cast<const std::uint8_t*>(file.data());
    const qsizetype size = file.size();
    if (size < 8 + 25 || png_sig_cmp(d, 0, 8) != 0) fail("not a PNG file");
    if (ReadU32BE(d + 8) != 13 || std::memcmp(d + 12, "IHDR", 4) != 0) fail("no header chunk");
    const std::uint32_t w = ReadU32BE(d + 16), h = ReadU32BE(d + 20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) fail("a picture without size");
    CheckPictureSize(w, h);
    bool idat = false;
    for (qsizetype at = 8;;) {
        if (size - at < 12) fail("the file ends before its end chunk");
        const std::uint32_t length = ReadU32BE(d + at);
        if (length > 0x7FFFFFFF || qsizetype(length) > size - at - 12) fail("a chunk is cut short");
        // The checksum is checked on every chunk, IHDR and IEND included, not only on the image
        // data.
        if (ReadU32BE(d + at + 8 + length) != libdeflate_crc32(0, d + at + 4, length + 4))
            fail("a chunk's checksum does not match");
        const char* name = reinterpret_cast<const char*>(d + at + 4);
        if (std::memcmp(name, "IDAT", 4) == 0) idat = true;
        if (std::memcmp(name, "IEND", 4) == 0) break;
        at += 12 + qsizetype(length);
    }
    if (!idat) fail("no image data");
    // The check of data length against picture size runs only after the chunk walk has succeeded.
    if (!PngDataCanFillRows(file)) fail("the image data is far too short for the picture's size");
    return QSize(int(w), int(h));
}

bool LooksLikePng(QByteArrayView data) {
    return data.size() >= 8 && png_sig_cmp(reinterpret_cast<png_const_bytep>(data.data()), 0, 8) == 0;
}

// Only chunks before the first IDAT are read. The storage comes from IHDR's colour type and bit
// depth, then tRNS, acTL (frame count clamped to INT_MAX) and fcTL seen there set its flags. It is
// nullopt when the data is not a PNG or its first chunk is not a complete IHDR.
std::optional<TPngStorage> PngStorageOf(QByteArrayView file) {
    if (!LooksLikePng(file)) return std::nullopt;
    const auto* d = reinterpret_cast<const std::uint8_t*>(file.data());
    const qsizetype size = file.size();
    std::optional<TPngStorage> storage;
    // Each chunk: length, type, data, checksum.
    for (qsizetype at = 8; at + 8 <= size;) {
        const qsizetype length = ReadU32BE(d + at);
        const QByteArrayView type = file.sliced(at + 4, 4);
        // Only the first chunk is taken as the header, so every later branch finds storage already
        // set.
        if (at == 8) {
            if (type != "IHDR" || length < 13 || at + 8 + 13 > size) return std::nullopt;
            storage = TPngStorage{d[at + 8 + 9], d[at + 8 + 8], false};
        } else if (type == "tRNS") {
            storage->TransparencyChunk = true;
        } else if (type == "acTL" && length >= 8 && at + 12 <= size) {
            storage->AnimationFrames = int(std::min<qint64>(ReadU32BE(d + at + 8), INT_MAX));
        } else if (type == "fcTL") {
            storage->StillIsFirstFrame = true;
        } else if (type == "IDAT") {
            break;
        }
        // A chunk claiming more bytes than remain ends the walk; its type has already been handled
        // above.
        if (length > size - at - 12) break;
        at += 12 + length;
    }
    return storage;
}

// Unlike PngStorageOf, this throws on a missing header, and it applies the same size and data
// checks the decoders do before reporting width × height.
qint64 DeclaredPngPixels(QByteArrayView file) {
    const auto* d = reinterpret_cast<const std::uint8_t*>(file.data());
    if (!LooksLikePng(file) || file.size() < 33 || std::memcmp(d + 12, "IHDR", 4) != 0)
        throw ConversionError("PNG: the file has no header where PNG puts it");
    const qint64 width = ReadU32BE(d + 16), height = ReadU32BE(d + 20);
    // The product is formed only after CheckPictureSize has accepted both sides.
    CheckPictureSize(width, height);
    CheckDataCanFillRows(file);
    return width * height;
}

namespace {

// The file without a transparent colour its bit depth cannot hold, or a null array when
// it has none such. That colour names no pixel: libpng, browsers and image tools ignore
// the chunk, where cutting it to its low bits would make half of a 1-bit picture clear.
QByteArray WithoutImpossibleTransparency(QByteArrayView file) {
    // For grey (0) and RGB (2) below 16 bits, tRNS stores 16-bit samples. For example, a 1-bit
    // grey file allows at most 1, so a stored 2 names no pixel and the chunk is dropped. Only
    // chunks before the first IDAT are examined, and any chunk that overruns the file ends the
    // search.
    const auto* d = reinterpret_cast<const std::uint8_t*>(file.data());
    const qsizetype size = file.size();
    if (size < 33 || std::memcmp(d + 12, "IHDR", 4) != 0) return {};
    const int depth = d[24], type = d[25];
    if (depth >= 16 || (type != 0 && type != 2)) return {};
    // Depths 1 to 8 give ceilings from 1 to 255.
    const unsigned most = (1u << depth) - 1;
    for (qsizetype at = 33; size - at >= 12;) {
        const std::uint32_t length = ReadU32BE(d + at);
        if (length > 0x7FFFFFFF || qsizetype(length) > size - at - 12) return {};
        if (std::memcmp(d + at + 4, "IDAT", 4) == 0) return {};
        if (std::memcmp(d + at + 4, "tRNS", 4) == 0) {
            bool impossible = false;
            // Samples are read in pairs: one for grey and three for RGB. Any one over the ceiling
            // condemns the whole chunk.
            for (std::uint32_t i = 0; i + 1 < length; i += 2)
                impossible |= (unsigned(d[at + 8 + i]) << 8 | d[at + 9 + i]) > most;
            if (!impossible) return {};
            QByteArray repaired(file.data(), size);
            // The whole chunk is removed, with its length, type, data and CRC, and the bytes
            // around it are kept unchanged.
            repaired.remove(at, 12 + qsizetype(length));
            return repaired;
        }
        at += 12 + qsizetype(length);
    }
    return {};
}

} // namespace

// The steps run in this order: refuse data too short for the rows, remove an impossible
// transparent colour, try the fast libdeflate path for plain RGB/RGBA, and otherwise decode every
// other kind with libpng.
TRaster DecodePng(QByteArrayView file) {
    CheckDataCanFillRows(file);
    const QByteArray repaired = WithoutImpossibleTransparency(file);
    // The view now points into `repaired`, which lives until the function returns.
    if (!repaired.isNull()) file = repaired;
    if (std::optional<TRaster> plain = DecodePlainPng(file)) return std::move(*plain);
    // The reader and result live on the heap and are made before setjmp, so the error jump skips
    // no destructor that owns memory.
    const auto reader = std::make_unique<TPngReader>(file);
    const auto out = std::make_unique<TDecodedRaster>();
    TPngReader& r = *reader;
    // setjmp returns nonzero when OnError or a png_longjmp below jumps back. FailWith then throws
    // from this frame, so the unique_ptrs unwind normally.
    if (setjmp(png_jmpbuf(r.Png))) FailWith(r);

    ReadHeader(r);
    const int colorType = png_get_color_type(r.Png, r.Info);
    // A tRNS chunk makes the result carry alpha even for colour types that have none.
    const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(r.Png, r.Info, PNG_INFO_tRNS);
    // The transforms expand palette, low-bit grey and tRNS into 8-bit channels with alpha, scale
    // 16-bit samples to 8, widen grey to RGB, and add an opaque filler where alpha is missing.
    // Interlace handling merges the passes, so every row comes out as four bytes per pixel.
    png_set_expand(r.Png);
    png_set_scale_16(r.Png);
    png_set_gray_to_rgb(r.Png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA)) png_set_filler(r.Png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(r.Png);
    png_read_update_info(r.Png, r.Info);
    // After the transforms every row must be exactly four bytes per pixel, because libpng writes
    // straight into the raster's rows.
    if (png_get_rowbytes(r.Png, r.Info) != png_get_image_width(r.Png, r.Info) * 4) {
        r.Message = "unexpected row layout";
        png_longjmp(r.Png, 1);
    }

    out->Raster =
        TRaster(int(png_get_image_width(r.Png, r.Info)), int(png_get_image_height(r.Png, r.Info)), alpha);
    // libpng fills the raster directly through these pointers, one per row.
    out->Rows.resize(std::size_t(out->Raster.Height()));
    for (int y = 0; y < out->Raster.Height(); ++y)
        out->Rows[std::size_t(y)] = out->Raster.Row(y);
    png_read_image(r.Png, out->Rows.data());
    png_read_end(r.Png, nullptr);
    if (alpha && !out->Raster.AnyTransparency()) out->Raster.SetHasAlpha(false);
    return std::move(out->Raster);
}

// The samples are kept close to the file's own layout: palette indices stay indices, grey stays
// grey, 16 bits become 8, and RGB samples come out as blue, green, red.
TPngSamples DecodePngSamples(QByteArrayView file) {
    CheckDataCanFillRows(file);
    const QByteArray repaired = WithoutImpossibleTransparency(file);
    if (!repaired.isNull()) file = repaired;
    const auto reader = std::make_unique<TPngReader>(file);
    const auto out = std::make_unique<TPngSamples>();
    // Everything that owns memory lives on the heap, made before setjmp: libpng's
    // error jump would skip the destructor of anything made after it.
    const auto rows = std::make_unique<std::vector<std::uint8_t>>();
    const auto rowPointers = std::make_unique<std::vector<png_bytep>>();
    TPngReader& r = *reader;
    TPngSamples& s = *out;
    if (setjmp(png_jmpbuf(r.Png))) FailWith(r);

    ReadHeader(r);
    s.Width = int(png_get_image_width(r.Png, r.Info));
    s.Height = int(png_get_image_height(r.Png, r.Info));
    s.ColorType = png_get_color_type(r.Png, r.Info);
    s.BitDepth = png_get_bit_depth(r.Png, r.Info);
    // SampleBits is 8 for 16-bit files and 4 for 2-bit files, whose samples are widened to nibbles
    // below; depths 1, 4 and 8 are kept as they are.
    const int depth = s.BitDepth == 16 ? 8 : s.BitDepth;
    s.SampleBits = depth == 2 ? 4 : depth;

    if (s.ColorType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        int count = 0;
        if (png_get_PLTE(r.Png, r.Info, &palette, &count) & PNG_INFO_PLTE)
            for (int i = 0; i < count; ++i)
                s.Palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
    }

    png_bytep trnsAlpha = nullptr;
    int trnsCount = 0;
    png_color_16p trnsColour = nullptr;
    const bool trns = png_get_tRNS(r.Png, r.Info, &trnsAlpha, &trnsCount, &trnsColour) & PNG_INFO_tRNS;
    // This maps a sample at the file's depth to 0–255. 16-bit samples go through Scale16; others
    // use v × 255 / (2^depth − 1), so a 4-bit value of 10 becomes 170.
    auto level = [&](unsigned v) -> std::uint8_t {
        if (s.BitDepth == 16) return Scale16(v);
        return std::uint8_t(v * 255 / ((1u << s.BitDepth) - 1));
    };
    switch (s.ColorType) {
    case PNG_COLOR_TYPE_GRAY:
        if (trns && trnsColour) {
            s.Transparency = TPngTransparency::Bit;
            s.HasTransparentColour = true;
            // The grey value is masked to the file's depth before it is scaled.
            const std::uint8_t g = level(trnsColour->gray & ((1u << s.BitDepth) - 1));
            s.TransparentColour = {g, g, g};
        }
        break;
    case PNG_COLOR_TYPE_RGB:
        if (trns && trnsColour) {
            s.Transparency = TPngTransparency::Bit;
            s.HasTransparentColour = true;
            // At 8 bits no component can exceed 255 here, since a colour that did was removed by
            // WithoutImpossibleTransparency.
            s.TransparentColour = {level(trnsColour->red), level(trnsColour->green), level(trnsColour->blue)};
        }
        break;
    case PNG_COLOR_TYPE_PALETTE:
        if (trns && trnsAlpha && trnsCount > 0) {
            s.PaletteAlpha.assign(trnsAlpha, trnsAlpha + trnsCount);
            // The palette counts as Bit when exactly one entry is below 255 and as Partial
            // otherwise.
            const auto partial = std::count_if(s.PaletteAlpha.begin(), s.PaletteAlpha.end(),
                                               [](std::uint8_t a) { return a != 255; });
            s.Transparency = partial == 1 ? TPngTransparency::Bit : TPngTransparency::Partial;
            // The transparent colour is the palette entry of the first fully clear alpha, provided
            // that index lies inside the palette.
            const auto clear = std::find(s.PaletteAlpha.begin(), s.PaletteAlpha.end(), 0);
            if (clear != s.PaletteAlpha.end() &&
                std::size_t(clear - s.PaletteAlpha.begin()) < s.Palette.size())
                s.TransparentColour = s.Palette[std::size_t(clear - s.PaletteAlpha.begin())];
            s.HasTransparentColour = true; // black when no entry is fully transparent
        }
        break;
    default:
        // Grey with alpha and RGBA carry an alpha channel in every pixel.
        s.Transparency = TPngTransparency::Partial;
    }

    // Palette and low-bit grey are not expanded, so rows keep their packed indices or levels.
    if (s.BitDepth == 16) png_set_scale_16(r.Png);
    if (s.ColorType == PNG_COLOR_TYPE_RGB || s.ColorType == PNG_COLOR_TYPE_RGB_ALPHA) png_set_bgr(r.Png);
    png_set_interlace_handling(r.Png);
    png_read_update_info(r.Png, r.Info);

    // The row size is taken after the transforms, so 16-bit rows are already halved.
    const qsizetype rowBytes = qsizetype(png_get_rowbytes(r.Png, r.Info));
    rows->resize(std::size_t(rowBytes * s.Height));
    rowPointers->resize(std::size_t(s.Height));
    for (int y = 0; y < s.Height; ++y)
        (*rowPointers)[std::size_t(y)] = rows->data() + rowBytes * y;
    png_read_image(r.Png, rowPointers->data());
    png_read_end(r.Png, nullptr);

    const int w = s.Width;
    const std::uint8_t* src = rows->data();
    switch (s.ColorType) {
    case PNG_COLOR_TYPE_RGB:
        // RGB rows, already in BGR order, move across whole with no copy.
        s.ColourStride = rowBytes;
        s.Colour = std::move(*rows);
        break;
    case PNG_COLOR_TYPE_RGB_ALPHA:
    case PNG_COLOR_TYPE_GRAY_ALPHA: {
        // Interleaved colour and alpha are split into two planes: one alpha byte per pixel, and
        // one or three colour bytes.
        const int colours = s.ColorType == PNG_COLOR_TYPE_RGB_ALPHA ? 3 : 1;
        s.ColourStride = qsizetype(w) * colours;
        s.Colour.resize(std::size_t(s.ColourStride * s.Height));
        s.Alpha.resize(std::size_t(qsizetype(w) * s.Height));
        std::uint8_t* c = s.Colour.data();
        std::uint8_t* a = s.Alpha.data();
        for (qsizetype i = 0, n = qsizetype(w) * s.Height; i < n; ++i) {
            for (int k = 0; k < colours; ++k)
                *c++ = *src++;
            *a++ = *src++;
        }
        break;
    }
    default:
        // Grey and palette rows at 1, 4 or 8 bits stay packed as libpng delivered them.
        if (s.BitDepth == 2) {
            // Two-bit samples are widened to one per nibble.
            s.ColourStride = (qsizetype(w) + 1) / 2;
            s.Colour.assign(std::size_t(s.ColourStride * s.Height), 0);
            for (int y = 0; y < s.Height; ++y) {
                const std::uint8_t* in = src + rowBytes * y;
                std::uint8_t* o = s.Colour.data() + s.ColourStride * y;
                for (int x = 0; x < w; ++x) {
                    // Pixel x sits in byte x / 4, highest bits first, and goes to nibble x / 2,
                    // high nibble for even x. For example, x = 5 reads bits 5–4 of byte 1 into the
                    // low nibble of o[2].
                    const int v = (in[x / 4] >> (6 - 2 * (x % 4))) & 3;
                    o[x / 2] |= std::uint8_t(x % 2 ? v : v << 4);
                }
            }
        } else {
            s.ColourStride = rowBytes;
            s.Colour = std::move(*rows);
        }
    }
    return std::move(*out);
}

// The raster's bytes run red, green, blue, alpha, and the colour plane is written as blue, green,
// red to match the order DecodePngSamples gives.
TPngSamples PngSamplesFromRaster(const TRaster& raster) {
    TPngSamples s;
    s.Width = raster.Width();
    s.Height = raster.Height();
    s.ColorType = raster.HasAlpha() ? 6 : 2;
    s.Transparency = raster.HasAlpha() ? TPngTransparency::Partial : TPngTransparency::None;
    s.ColourStride = qsizetype(s.Width) * 3;
    s.Colour.resize(std::size_t(s.ColourStride * s.Height));
    if (raster.HasAlpha()) s.Alpha.resize(std::size_t(qsizetype(s.Width) * s.Height));
    std::uint8_t* c = s.Colour.data();
    const std::uint8_t* p = raster.Bits();
    for (qsizetype i = 0, n = qsizetype(s.Width) * s.Height; i < n; ++i, p += 4) {
        *c++ = p[2];
        *c++ = p[1];
        *c++ = p[0];
        if (raster.HasAlpha()) s.Alpha[std::size_t(i)] = p[3];
    }
    return s;
}

// ---- writing --------------------------------------------------------------------------

namespace {

// Below this many bytes of rows one thread does it all.
constexpr qsizetype ParallelThreshold = 1 << 20;
// The zlib stream is cut into IDAT chunks of this size, the last one shorter: a 2.5 MiB stream
// makes chunks of 1, 1 and 0.5 MiB.
constexpr qsizetype IdatChunk = 1 << 20;
// libdeflate's default level, for the pictures that LZ77 matches help.
constexpr int LzCompressionLevel = 6;

// The filters, each over a whole row. The loops have no dependence from one byte to the
// next, so the compiler turns them into vector code.
void FilterSub(const std::uint8_t* __restrict cur, qsizetype n, int bpp, std::uint8_t* __restrict out) {
    // These are the exact inverses of Unfilter's cases. The bytes left of the first pixel count as
    // zero, which is why the first bpp bytes are handled apart.
    for (qsizetype i = 0; i < bpp; ++i)
        out[i] = cur[i];
    for (qsizetype i = bpp; i < n; ++i)
        out[i] = std::uint8_t(cur[i] - cur[i - bpp]);
}

void FilterUp(const std::uint8_t* __restrict cur, const std::uint8_t* __restrict prev, qsizetype n,
              std::uint8_t* __restrict out) {
    for (qsizetype i = 0; i < n; ++i)
        out[i] = std::uint8_t(cur[i] - prev[i]);
}

void FilterAverage(const std::uint8_t* __restrict cur, const std::uint8_t* __restrict prev, qsizetype n,
                   int bpp, std::uint8_t* __restrict out) {
    for (qsizetype i = 0; i < bpp; ++i)
        out[i] = std::uint8_t(cur[i] - (prev[i] >> 1));
    for (qsizetype i = bpp; i < n; ++i)
        out[i] = std::uint8_t(cur[i] - ((cur[i - bpp] + prev[i]) >> 1));
}

void FilterPaeth(const std::uint8_t* __restrict cur, const std::uint8_t* __restrict prev, qsizetype n,
                 int bpp, std::uint8_t* __restrict out) {
    for (qsizetype i = 0; i < bpp; ++i)
        out[i] = std::uint8_t(cur[i] - prev[i]);
    for (qsizetype i = bpp; i < n; ++i) {
        const int a = cur[i - bpp], b = prev[i], c = prev[i - bpp];
        const int p = b - c, q = a - c;
        // The magnitudes are computed inline; the choice matches Unfilter's, so a row decodes back
        // to the same bytes.
        const int pa = p < 0 ? -p : p, pb = q < 0 ? -q : q, pc = p + q < 0 ? -(p + q) : p + q;
        const int predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
        out[i] = std::uint8_t(cur[i] - predicted);
    }
}

// The bytes read as signed values, summed by magnitude: the usual measure of how well a
// filter did, which favours runs of small differences.
std::uint64_t Cost(const std::uint8_t* __restrict bytes, qsizetype n) {
    // min(v, 256 − v) is the byte's magnitude read as signed: 0xFF costs 1 and 0x80 costs 128.
    // Each 64 KiB block is summed in 32 bits, at most 65536 × 128 = 8,388,608, then added to the
    // 64-bit total.
    std::uint64_t total = 0;
    for (qsizetype at = 0; at < n; at += 1 << 16) {
        const qsizetype end = std::min(n, at + (qsizetype(1) << 16));
        std::uint32_t sum = 0;
        for (qsizetype i = at; i < end; ++i) {
            const std::uint8_t v = bytes[i], negative = std::uint8_t(-v);
            sum += v < negative ? v : negative;
        }
        total += sum;
    }
    return total;
}

// Filters one row (`prev` is the row above, all zero for the first) and writes the filter
// type and the filtered bytes to `out`: the type whose bytes cost least.
} // namespace

// out needs n + 1 bytes and scratch n. The row starts as None at the cost of its raw bytes, and
// each filter's result replaces it only when strictly cheaper, so ties keep the earlier type.
void FilterPngRow(const std::uint8_t* cur, const std::uint8_t* prev, qsizetype n, int bpp, std::uint8_t* out,
                  std::uint8_t* scratch) {
    std::uint8_t* row = out + 1;
    std::uint64_t best = Cost(cur, n);
    int bestType = 0;
    std::memcpy(row, cur, std::size_t(n));
    auto consider = [&](int type) {
        const std::uint64_t cost = Cost(scratch, n);
        if (cost < best) {
            best = cost;
            bestType = type;
            std::memcpy(row, scratch, std::size_t(n));
        }
    };
    FilterSub(cur, n, bpp, scratch);
    consider(1);
    FilterUp(cur, prev, n, scratch);
    consider(2);
    FilterAverage(cur, prev, n, bpp, scratch);
    consider(3);
    FilterPaeth(cur, prev, n, bpp, scratch);
    consider(4);
    // The type byte is written last, once the choice is final.
    out[0] = std::uint8_t(bestType);
}

namespace {

// How a picture is stored: the smallest of the lossless layouts that hold it. Pictures of
// at most 256 colours become palette images, of as few bits per pixel as their colours
// allow; grey pictures drop the two colour channels they repeat.
class TPngLayout {
  public:
    // The scan ends as soon as the picture can be neither grey nor paletted. Repeats of the
    // previous pixel skip the lookup. Colours include alpha, so the same RGB at two alphas makes
    // two entries, and a 257th distinct colour ends the palette.
    TPngLayout(const TRaster& raster, TPngBits bits) {
        const bool alpha = raster.HasAlpha();
        const std::uint8_t* p = raster.Bits();
        const qsizetype pixels = qsizetype(raster.Width()) * raster.Height();
        bool grey = true;
        bool fewColours = true;
        std::uint32_t last = 0;
        for (qsizetype i = 0; i < pixels && (grey || fewColours); ++i, p += 4) {
            grey = grey && p[0] == p[1] && p[1] == p[2];
            if (!fewColours) continue;
            const std::uint32_t colour = Pack(p);
            if (i > 0 && colour == last) continue;
            last = colour;
            if (Find(colour) < 0) {
                if (FPalette.size() == 256) {
                    fewColours = false;
                    continue;
                }
                Insert(colour, int(FPalette.size()));
                FPalette.push_back(colour);
            }
        }
        // A palette needs at most 256 colours and a caller not asking for eight bits per sample. A
        // grey picture with 17 to 256 levels stays grey, which costs the same byte per pixel
        // without a PLTE chunk. The depth follows the count: 3 colours give 2 bits and 17 give 8.
        if (fewColours && !(grey && FPalette.size() > 16) && bits != TPngBits::EightPerSample) {
            FColorType = 3;
            FDepth = FPalette.size() <= 2 ? 1 : FPalette.size() <= 4 ? 2 : FPalette.size() <= 16 ? 4 : 8;
            // Transparent entries first, so the transparency chunk stays short.
            std::stable_partition(FPalette.begin(), FPalette.end(),
                                  [](std::uint32_t c) { return (c >> 24) != 255; });
            // Reordering changed every index, so the table is rebuilt from scratch.
            FSlots.fill(Empty);
            FIndex.fill(-1);
            for (std::size_t i = 0; i < FPalette.size(); ++i)
                Insert(FPalette[i], int(i));
        } else {
            // Colour types used here: 0 grey, 4 grey with alpha, 2 RGB, 6 RGBA.
            FColorType = grey ? (alpha ? 4 : 0) : (alpha ? 6 : 2);
            FPalette.clear();
        }
    }

    int ColorType() const { return FColorType; }
    int Depth() const { return FDepth; }
    // Bytes per complete pixel, at least 1: the distance the filters look back.
    int FilterStep() const { return FColorType == 6 ? 4 : FColorType == 2 ? 3 : FColorType == 4 ? 2 : 1; }
    // For example, a 2-bit palette row 10 pixels wide takes (10 × 1 × 2 + 7) / 8 = 3 bytes.
    qsizetype RowBytes(int width) const {
        const int channels = FColorType == 6 ? 4 : FColorType == 2 ? 3 : FColorType == 4 ? 2 : 1;
        return (qsizetype(width) * channels * FDepth + 7) / 8;
    }
    // Palette entries as red, green, blue, alpha from the low byte up.
    const std::vector<std::uint32_t>& Palette() const { return FPalette; }

    // out must hold RowBytes(width) bytes. Grey types take the red byte, which equals green and
    // blue in such pictures.
    void PackRow(const TRaster& raster, int y, std::uint8_t* out) const {
        const std::uint8_t* src = raster.Row(y);
        const int w = raster.Width();
        switch (FColorType) {
        case 6:
            std::memcpy(out, src, std::size_t(w) * 4);
            break;
        case 2:
            for (int x = 0; x < w; ++x, src += 4, out += 3) {
                out[0] = src[0];
                out[1] = src[1];
                out[2] = src[2];
            }
            break;
        case 4:
            for (int x = 0; x < w; ++x, src += 4, out += 2) {
                out[0] = src[0];
                out[1] = src[3];
            }
            break;
        case 0:
            for (int x = 0; x < w; ++x, src += 4)
                *out++ = src[0];
            break;
        default: {
            // Packed indices are ORed in, so the row is cleared first. The first pixel takes the
            // highest bits: at depth 2, x = 1 shifts by 4.
            std::memset(out, 0, std::size_t(RowBytes(w)));
            const int perByte = 8 / FDepth;
            for (int x = 0; x < w; ++x, src += 4) {
                const int index = Find(Pack(src));
                out[x / perByte] |= std::uint8_t(index << (8 - FDepth * (x % perByte + 1)));
            }
        }
        }
    }

  private:
    // This value is also opaque white's packed colour, so a slot counts as free only when its
    // index is −1 as well.
    static constexpr std::uint32_t Empty = 0xFFFFFFFF;
    static std::uint32_t Pack(const std::uint8_t* p) {
        std::uint32_t c;
        std::memcpy(&c, p, 4);
        return c;
    }
    // The multiplicative hash keeps the top 10 bits of the 32-bit product, one of 1024 slots.
    static std::size_t Slot(std::uint32_t colour) { return std::size_t((colour * 2654435761u) >> 22); }
    // Open addressing over 1024 slots of colour and index; the index sits in a parallel array.
    int Find(std::uint32_t colour) const {
        // Linear probing wraps at 1024. At most 256 colours are stored in 1024 slots, so a free
        // slot always ends the search.
        for (std::size_t s = Slot(colour);; s = (s + 1) & 1023) {
            if (FSlots[s] == Empty && FIndex[s] < 0) return -1;
            if (FSlots[s] == colour && FIndex[s] >= 0) return FIndex[s];
        }
    }
    // A slot already holding the same colour is overwritten; otherwise the first slot without an
    // index is taken.
    void Insert(std::uint32_t colour, int index) {
        std::size_t s = Slot(colour);
        while (FIndex[s] >= 0 && FSlots[s] != colour)
            s = (s + 1) & 1023;
        FSlots[s] = colour;
        FIndex[s] = index;
    }

    int FColorType = 2;
    int FDepth = 8;
    std::vector<std::uint32_t> FPalette;
    // std::array has no fill constructor, so static helpers supply the initial contents.
    std::array<std::uint32_t, 1024> FSlots = MakeEmpty();
    std::array<int, 1024> FIndex = MakeUnused();
    static std::array<std::uint32_t, 1024> MakeEmpty() {
        std::array<std::uint32_t, 1024> a;
        a.fill(Empty);
        return a;
    }
    static std::array<int, 1024> MakeUnused() {
        std::array<int, 1024> a;
        a.fill(-1);
        return a;
    }
};

} // namespace

// The CRC is computed over the type and data just appended. A zero size appends no data, so IEND
// can pass null.
void AppendPngChunk(QByteArray& out, const char* type, const std::uint8_t* data, qsizetype size) {
    AppendU32BE(out, std::uint32_t(size));
    const qsizetype start = out.size();
    out.append(type, 4);
    if (size) out.append(reinterpret_cast<const char*>(data), size);
    const auto crc = libdeflate_crc32(0, out.constData() + start, std::size_t(size + 4));
    AppendU32BE(out, crc);
}

// The picture is packed and filtered in parallel parts, each deflated by DeflateRuns. The streams
// are joined under one zlib header and Adler-32, libdeflate's own stream may replace the result,
// and the whole is written as IHDR, an optional PLTE and tRNS, IDATs and IEND.
QByteArray EncodePng(const TRaster& raster, TPngBits bits) {
    const int w = raster.Width(), h = raster.Height();
    const TPngLayout layout(raster, bits);
    const int step = layout.FilterStep();
    const qsizetype rowBytes = layout.RowBytes(w);
    const qsizetype total = (rowBytes + 1) * h;
    // Filters rarely help palette indices; libpng's advice is to leave them unfiltered.
    const bool filter = layout.ColorType() != 3;
    // Under 1 MiB of filtered bytes one part does everything; otherwise there is one part per
    // worker, but never more parts than rows.
    const int parts = total < ParallelThreshold ? 1 : std::min(WorkerCount(), h);

    const auto filteredBlock = AllocateBlock(std::size_t(total));
    std::uint8_t* const filtered = filteredBlock.get();
    std::vector<std::vector<std::uint8_t>> streams(static_cast<std::size_t>(parts));
    RunParts(parts, [&](int k) {
        // Rows are split by integer division: 10 rows in 3 parts give [0,3), [3,6) and [6,10).
        const int first = int(qint64(h) * k / parts), last = int(qint64(h) * (k + 1) / parts);
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(rowBytes * 2), 0);
        std::vector<std::uint8_t> scratch(static_cast<std::size_t>(rowBytes));
        std::uint8_t* prev = rows.data();
        std::uint8_t* cur = rows.data() + rowBytes;
        // A part's first row still filters against the real row above, packed again here, so the
        // bytes match single-threaded filtering.
        if (first > 0) layout.PackRow(raster, first - 1, prev);
        for (int y = first; y < last; ++y) {
            std::uint8_t* out = filtered + (rowBytes + 1) * y;
            layout.PackRow(raster, y, cur);
            if (filter) {
                FilterPngRow(cur, prev, rowBytes, step, out, scratch.data());
            } else {
                out[0] = 0;
                std::memcpy(out + 1, cur, std::size_t(rowBytes));
            }
            // Swapping the two buffers makes the row just packed the next row's prev without a
            // copy.
            std::swap(prev, cur);
        }
        // Each part deflates only its own byte range of `filtered`; the streams are joined in part
        // order below, and only the last part passes true.
        streams[std::size_t(k)] =
            DeflateRuns(filtered, (rowBytes + 1) * first, (rowBytes + 1) * last, k + 1 == parts);
    });

    qsizetype runBytes = 0;
    for (const auto& stream : streams)
        runBytes += qsizetype(stream.size());
    std::vector<std::uint8_t> zlib;
    // The extra 6 bytes are the 2-byte zlib header and the 4-byte checksum.
    zlib.reserve(std::size_t(runBytes + 6));
    // These are the zlib header bytes. The joined deflate data follows, then the Adler-32 of the
    // uncompressed bytes, big-endian.
    zlib.push_back(0x78);
    zlib.push_back(0x9C);
    for (auto& stream : streams) {
        zlib.insert(zlib.end(), stream.begin(), stream.end());
        // Swapping with an empty vector frees each part's stream as soon as it is copied.
        std::vector<std::uint8_t>().swap(stream);
    }
    // The checksum covers all filtered bytes, because the parts' streams form one deflate stream.
    const std::uint32_t adler = libdeflate_adler32(1, filtered, std::size_t(total));
    for (int shift = 24; shift >= 0; shift -= 8)
        zlib.push_back(std::uint8_t(adler >> shift));

    // Runs suit photographs, whose grain defeats longer matches. Smooth or drawn pictures,
    // which the runs already shrink to less than 30 per cent, gain from LZ77 matches as well:
    // libdeflate gets a try on those, and the smaller stream is kept.
    if (runBytes * 10 < total * 3) {
        // For example, 10 MB of filtered rows that the runs cut to 2.5 MB (25 per cent) get a
        // libdeflate try. If no compressor can be allocated, the runs stream stays.
        if (libdeflate_compressor* compressor = libdeflate_alloc_compressor(LzCompressionLevel)) {
            std::vector<std::uint8_t> lz(libdeflate_zlib_compress_bound(compressor, std::size_t(total)));
            const std::size_t size =
                libdeflate_zlib_compress(compressor, filtered, std::size_t(total), lz.data(), lz.size());
            libdeflate_free_compressor(compressor);
            // libdeflate returns 0 when its output does not fit, and its stream is kept only when
            // strictly smaller.
            if (size > 0 && size < zlib.size()) {
                lz.resize(size);
                zlib.swap(lz);
            }
        }
    }
    const qsizetype compressed = qsizetype(zlib.size());

    QByteArray out;
    // Each IDAT adds 12 bytes of overhead; the 64 covers the signature, IHDR and IEND.
    out.reserve(compressed + compressed / IdatChunk * 12 + 64);
    out.append("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    AppendU32BE(header, std::uint32_t(w));
    AppendU32BE(header, std::uint32_t(h));
    header.append(char(layout.Depth()));
    header.append(char(layout.ColorType()));
    header.append(3, '\0'); // deflate, adaptive filtering, not interlaced
    AppendPngChunk(out, "IHDR", reinterpret_cast<const std::uint8_t*>(header.constData()), header.size());
    // PLTE takes each entry's three low bytes. Transparent entries come first in the palette, so
    // the tRNS alphas line up with indices from 0, and the opaque entries after them need none.
    if (layout.ColorType() == 3) {
        std::vector<std::uint8_t> plte, trns;
        for (const std::uint32_t c : layout.Palette()) {
            for (int shift : {0, 8, 16})
                plte.push_back(std::uint8_t(c >> shift));
            if ((c >> 24) != 255) trns.push_back(std::uint8_t(c >> 24));
        }
        AppendPngChunk(out, "PLTE", plte.data(), qsizetype(plte.size()));
        if (!trns.empty()) AppendPngChunk(out, "tRNS", trns.data(), qsizetype(trns.size()));
    }
    // The stream is split into IDAT chunks of IdatChunk bytes, the last one shorter.
    for (qsizetype at = 0; at < qsizetype(zlib.size()); at += IdatChunk)
        AppendPngChunk(out, "IDAT", zlib.data() + at, std::min(IdatChunk, qsizetype(zlib.size()) - at));
    // IEND carries no data and closes the file.
    AppendPngChunk(out, "IEND", nullptr, 0);
    return out;
}
