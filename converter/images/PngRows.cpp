// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/PngRows.h"

#include "converter/engine/ConversionJob.h"
#include "converter/images/ByteIo.h"
#include "converter/images/Parallel.h"
#include "converter/images/PictureFile.h"
#include "converter/images/PngCodec.h"
#include "converter/images/RunDeflate.h"

#include <QFile>
#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <libdeflate.h>
#include <png.h>
#include <string>
#include <vector>

namespace {

// Metadata chunks beyond this are not read into memory; such a file goes the whole way.
constexpr qint64 MaxSkeletonBytes = 64 * 1024 * 1024;
// Below this many bytes of a band one thread compresses it.
constexpr qsizetype ParallelBand = 1 << 20;

// Big-endian, as PNG stores chunk lengths: bytes 00 00 00 0D give 13.
std::uint32_t ReadU32BE(const char* p) {
    const auto* u = reinterpret_cast<const std::uint8_t*>(p);
    return std::uint32_t(u[0]) << 24 | std::uint32_t(u[1]) << 16 | std::uint32_t(u[2]) << 8 | u[3];
}

} // namespace

// Collects the signature and every chunk other than IDAT (head, body and checksum) into Chunks,
// and only counts the bytes of IDAT data without reading them. Whole is set only when IEND is
// reached.
TPngSkeleton ReadPngSkeleton(const QString& path) {
    TPngSkeleton skeleton;
    QFile file(path);
    // Unbuffered: between the chunks' heads lie megabytes of image data, skipped, not read.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return skeleton;
    // Chunks starts with the 8-byte signature, so it reads like a PNG file with its image data
    // left out.
    QByteArray chunks = file.read(8);
    if (!LooksLikePng(chunks)) return skeleton;
    const qint64 size = file.size();
    for (;;) {
        const QByteArray head = file.read(8);
        if (head.size() < 8) break;
        // The 32-bit length is held in a qint64, so the sums and seeks below cannot overflow for
        // lengths up to 4 GiB.
        const qint64 length = ReadU32BE(head.constData());
        const QByteArrayView type = QByteArrayView(head).sliced(4);
        if (type == "IDAT") {
            // Clamped to what remains of the file: an IDAT that claims 1000 bytes with 600 left
            // counts 600.
            skeleton.DataBytes += std::min(length, size - file.pos());
            // The extra 4 skips the chunk's checksum; a failed seek, or a short read of the next
            // head, ends the walk with Whole still false.
            if (!file.seek(file.pos() + length + 4)) break;
            continue;
        }
        // Returns a default skeleton, dropping the chunks and data count gathered so far.
        if (chunks.size() + length > MaxSkeletonBytes) return {};
        const QByteArray body = file.read(length + 4);
        chunks += head;
        chunks += body;
        // A cut-short chunk is kept in Chunks, but the walk stops with Whole false.
        if (body.size() < length + 4) break;
        if (type == "IEND") {
            skeleton.Whole = true;
            break;
        }
    }
    skeleton.Chunks = chunks;
    return skeleton;
}

// Holds the libpng structures, the open file and the last error message; the destructor frees
// whichever libpng structures were created.
struct TPngRowReader::TState {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    QFile File;
    std::string Message;
    bool Interlaced = false;
    TRowShape Shape;
    ~TState() { png_destroy_read_struct(&Png, &Info, nullptr); }

    // A short read raises png_error, which goes through OnError and so ends in Fail.
    static void OnRead(png_structp png, png_bytep out, png_size_t length) {
        auto* self = static_cast<TState*>(png_get_io_ptr(png));
        if (self->File.read(reinterpret_cast<char*>(out), qint64(length)) != qint64(length))
            png_error(png, "the file is cut short");
    }
    // The message is kept and control jumps to the most recent setjmp, so every method that calls
    // libpng sets its own jump point first.
    static void OnError(png_structp png, png_const_charp message) {
        static_cast<TState*>(png_get_error_ptr(png))->Message = message;
        png_longjmp(png, 1);
    }
    static void OnWarning(png_structp, png_const_charp) {}
    // An error that left no message is reported as a damaged file.
    [[noreturn]] void Fail() const {
        throw ConversionError("PNG: " + (Message.empty() ? std::string("damaged file") : Message));
    }
};

TPngRowReader::TPngRowReader(const QString& path, qint64 pixelLimit) : F(std::make_unique<TState>()) {
    TState& r = *F;
    r.File.setFileName(path);
    if (!r.File.open(QIODevice::ReadOnly))
        throw ConversionError(QStringLiteral("%1: %2").arg(path, r.File.errorString()).toStdString());
    r.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, &TState::OnError, &TState::OnWarning);
    if (!r.Png) throw ConversionError("PNG: out of memory");
    r.Info = png_create_info_struct(r.Png);
    if (!r.Info) throw ConversionError("PNG: out of memory");
    png_set_read_fn(r.Png, &r, &TState::OnRead);
    // libpng's own width and height limits are raised to the PNG maximum; the pixel limit below is
    // what bounds the picture.
    png_set_user_limits(r.Png, 0x7FFFFFFF, 0x7FFFFFFF);
    // F is already constructed, so when Fail throws from here its destructor still frees the
    // libpng structures.
    if (setjmp(png_jmpbuf(r.Png))) r.Fail();
    char signature[8] = {};
    if (r.File.read(signature, 8) != 8 || !LooksLikePng(QByteArrayView(signature, 8))) {
        r.Message = "not a PNG file";
        r.Fail();
    }
    png_set_sig_bytes(r.Png, 8);
    png_read_info(r.Png, r.Info);
    const png_uint_32 w = png_get_image_width(r.Png, r.Info), h = png_get_image_height(r.Png, r.Info);
    // Dividing avoids overflow in width times height: with a limit of 100000000 and a height of
    // 10000, widths up to 10000 pass. The zero check comes first, so the division never divides by
    // zero.
    if (w == 0 || h == 0 || qint64(w) > pixelLimit / qint64(h)) {
        r.Message = "the picture is too large";
        r.Fail();
    }
    const int colorType = png_get_color_type(r.Png, r.Info);
    r.Interlaced = png_get_interlace_type(r.Png, r.Info) != PNG_INTERLACE_NONE;
    // Alpha is reported for an alpha channel or for tRNS transparency; either way every row is
    // four bytes a pixel.
    const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(r.Png, r.Info, PNG_INFO_tRNS);
    // Palette, low-depth grey and tRNS are expanded to 8-bit samples, 16-bit samples are scaled to
    // eight, grey becomes RGB, and files without an alpha channel get an opaque fourth byte.
    png_set_expand(r.Png);
    png_set_scale_16(r.Png);
    png_set_gray_to_rgb(r.Png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA)) png_set_filler(r.Png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(r.Png, r.Info);
    // Confirms that the transforms leave exactly four bytes per pixel, the layout ReadRows copies.
    if (png_get_rowbytes(r.Png, r.Info) != png_get_image_width(r.Png, r.Info) * 4) {
        r.Message = "unexpected row layout";
        r.Fail();
    }
    r.Shape = {int(w), int(h), alpha};
}

TPngRowReader::~TPngRowReader() = default;

// Interlaced files deliver their rows in passes, not top to bottom.
bool TPngRowReader::Sequential() const {
    return !F->Interlaced;
}

TRowShape TPngRowReader::Shape() const {
    return F->Shape;
}

// rows must hold count rows of width times four bytes. The jump point is set again because the
// constructor's frame has returned.
void TPngRowReader::ReadRows(std::uint8_t* rows, int count) {
    TState& r = *F;
    if (setjmp(png_jmpbuf(r.Png))) r.Fail();
    const qsizetype stride = qsizetype(r.Shape.Width) * 4;
    for (int i = 0; i < count; ++i)
        png_read_row(r.Png, rows + stride * i, nullptr);
}

// Reads the chunks after the image data through the end chunk; errors there throw as well.
void TPngRowReader::Finish() {
    TState& r = *F;
    if (setjmp(png_jmpbuf(r.Png))) r.Fail();
    png_read_end(r.Png, nullptr);
}

// Head holds the bytes due before the first rows; Previous is the last packed row of the preceding
// call; Adler is the running Adler-32 of the filtered bytes, starting at 1.
struct TPngRowWriter::TState {
    TPictureFileWriter File;
    TRowShape Shape;
    QByteArray Head;
    int Step = 3;
    qsizetype RowBytes = 0;
    int Written = 0;
    std::uint32_t Adler = 1;
    std::vector<std::uint8_t> Previous, Current, Filtered;
    explicit TState(const QString& path) : File(path) {}
};

// Builds the signature, header, metadata and zlib header in Head; nothing reaches the file before
// the first WriteRows.
TPngRowWriter::TPngRowWriter(const QString& path, const TRowShape& shape, const TImageMetadata& metadata)
    : F(std::make_unique<TState>(path)) {
    TState& w = *F;
    w.Shape = shape;
    w.Step = shape.HasAlpha ? 4 : 3;
    w.RowBytes = qsizetype(shape.Width) * w.Step;
    w.Previous.assign(std::size_t(w.RowBytes), 0);
    w.Current.resize(std::size_t(w.RowBytes));
    // Header fields: width, height, 8 bits per sample, colour type 6 with alpha or 2 without.
    QByteArray header;
    AppendU32BE(header, std::uint32_t(shape.Width));
    AppendU32BE(header, std::uint32_t(shape.Height));
    header.append(char(8));
    header.append(char(shape.HasAlpha ? 6 : 2));
    header.append(3, '\0'); // deflate, adaptive filtering, not interlaced
    w.Head.append("\x89PNG\r\n\x1a\n", 8);
    AppendPngChunk(w.Head, "IHDR", reinterpret_cast<const std::uint8_t*>(header.constData()), header.size());
    // Head plus IEND is a complete file without image data, so PngMetadataInsert can say where
    // metadata goes; its offset is applied to Head, which holds the same bytes before IEND.
    QByteArray probe = w.Head;
    AppendPngChunk(probe, "IEND", nullptr, 0);
    const TMetadataInsert insert = PngMetadataInsert(probe, metadata);
    w.Head.insert(insert.At, insert.Bytes);
    // The zlib stream's header: deflate with a 32 KiB window, default compression.
    w.Head.append("\x00\x00\x00\x02IDAT\x78\x9C", 10);
    // The checksum covers the chunk's type and data: the last 6 bytes, IDAT and its two data
    // bytes.
    const auto crc = libdeflate_crc32(0, w.Head.constData() + w.Head.size() - 6, 6);
    AppendU32BE(w.Head, crc);
}

TPngRowWriter::~TPngRowWriter() = default;

// Takes rows of four bytes a pixel, packs and filters them, then splits the filtered bytes into
// parts that are deflated separately and written in order, each as its own IDAT chunk.
void TPngRowWriter::WriteRows(const std::uint8_t* rows, int count) {
    TState& w = *F;
    if (count <= 0) return;
    if (!w.Head.isEmpty()) {
        w.File.Write(w.Head);
        w.Head.clear();
    }
    const qsizetype filteredRow = w.RowBytes + 1;
    const qsizetype total = filteredRow * count;
    w.Filtered.resize(std::size_t(total));
    // One part below 1 MiB; above it, no more parts than workers or rows.
    const int parts = total < ParallelBand ? 1 : std::min(WorkerCount(), count);
    // Only the last part of the call that reaches Height marks its deflate data as final; the
    // others must leave the stream open for what follows.
    const bool last = w.Written + count >= w.Shape.Height;
    std::vector<std::vector<std::uint8_t>> streams(static_cast<std::size_t>(parts));
    // Without alpha the fourth byte of each pixel is dropped.
    const auto pack = [&w](const std::uint8_t* src, std::uint8_t* out) {
        if (w.Step == 4) {
            std::memcpy(out, src, std::size_t(w.RowBytes));
            return;
        }
        for (int x = 0; x < w.Shape.Width; ++x, src += 4, out += 3) {
            out[0] = src[0];
            out[1] = src[1];
            out[2] = src[2];
        }
    };
    const qsizetype stride = qsizetype(w.Shape.Width) * 4;
    RunParts(parts, [&](int k) {
        // Rows are split evenly: 10 rows in 3 parts give 0 to 3, 3 to 6 and 6 to 10.
        const int first = int(qint64(count) * k / parts), end = int(qint64(count) * (k + 1) / parts);
        std::vector<std::uint8_t> rowsOf(static_cast<std::size_t>(w.RowBytes * 2));
        std::vector<std::uint8_t> scratch(static_cast<std::size_t>(w.RowBytes));
        std::uint8_t* prev = rowsOf.data();
        std::uint8_t* cur = rowsOf.data() + w.RowBytes;
        // Each part packs the row above its first as its own previous row, so filters see the true
        // row above; the first part uses the last row of the previous call, all zero at the start.
        if (first > 0)
            pack(rows + stride * (first - 1), prev);
        else
            std::memcpy(prev, w.Previous.data(), std::size_t(w.RowBytes));
        for (int y = first; y < end; ++y) {
            pack(rows + stride * y, cur);
            FilterPngRow(cur, prev, w.RowBytes, w.Step, w.Filtered.data() + filteredRow * y, scratch.data());
            std::swap(prev, cur);
        }
        streams[std::size_t(k)] =
            DeflateRuns(w.Filtered.data(), filteredRow * first, filteredRow * end, last && k + 1 == parts);
    });
    // Kept so the next call's first row filters against the true row above it.
    pack(rows + stride * (count - 1), w.Previous.data());
    // Adler-32 runs over the filtered bytes in order, which is the uncompressed content of the
    // zlib stream.
    w.Adler = libdeflate_adler32(w.Adler, w.Filtered.data(), std::size_t(total));
    w.Written += count;
    QByteArray chunk;
    for (const auto& stream : streams) {
        chunk.clear();
        AppendPngChunk(chunk, "IDAT", stream.data(), qsizetype(stream.size()));
        w.File.Write(chunk);
    }
}

void TPngRowWriter::Finish() {
    TState& w = *F;
    // Refuses both too few and too many rows, since the header has already declared the height.
    if (w.Written != w.Shape.Height) throw ConversionError("PNG: the picture ended before its last row");
    QByteArray tail;
    std::uint8_t adler[4];
    // Stored big-endian: 0x11223344 becomes 11 22 33 44, closing the zlib stream in its own IDAT
    // chunk before IEND.
    for (int i = 0; i < 4; ++i)
        adler[i] = std::uint8_t(w.Adler >> (24 - 8 * i));
    AppendPngChunk(tail, "IDAT", adler, 4);
    AppendPngChunk(tail, "IEND", nullptr, 0);
    w.File.Write(tail);
    w.File.Finish();
}
