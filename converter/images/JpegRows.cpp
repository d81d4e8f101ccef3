// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/JpegRows.h"

#include "converter/images/JpegCodec.h"
#include "converter/images/JpegLib.h"
#include "converter/images/PictureFile.h"

#include <QFile>
#include <algorithm>
#include <vector>

using namespace JpegLib;

namespace {

// Each read from the source file and each write to the output moves at most 256 KiB, so the memory
// held stays the same whatever the size of the picture.
constexpr qint64 IoBytes = 256 * 1024;

// Hands libjpeg the file a buffer at a time. At the end of the file it gets an end-of-image
// marker and the warning that the file was cut short, as libjpeg's own sources do, which
// the error handlers turn into a failure.
struct TFileSource {
    // Must stay the first member: info->src points at it, and the callbacks cast that pointer back
    // into the whole struct.
    jpeg_source_mgr Manager{};
    QFile File;
    std::vector<JOCTET> Buffer = std::vector<JOCTET>(std::size_t(IoBytes));

    // Nothing to prepare: the zero-initialised manager holds no bytes, so libjpeg calls Fill
    // before it reads anything.
    static void Init(j_decompress_ptr) {}
    static boolean Fill(j_decompress_ptr info) {
        auto* self = reinterpret_cast<TFileSource*>(info->src);
        // A read error (-1) and the end of the file (0) are both treated as the file being cut
        // short.
        const qint64 got = self->File.read(reinterpret_cast<char*>(self->Buffer.data()), IoBytes);
        if (got <= 0) {
            // Static, because libjpeg goes on reading these two bytes after Fill has returned.
            static const JOCTET End[] = {0xFF, JPEG_EOI};
            WARNMS(info, JWRN_JPEG_EOF);
            self->Manager.next_input_byte = End;
            self->Manager.bytes_in_buffer = 2;
            return TRUE;
        }
        self->Manager.next_input_byte = self->Buffer.data();
        self->Manager.bytes_in_buffer = std::size_t(got);
        return TRUE;
    }
    // Skips buffer by buffer. For example, with 100 bytes buffered and 300 to skip, 100 are
    // dropped, a new buffer is read, and the pointer moves 200 into it.
    static void Skip(j_decompress_ptr info, long bytes) {
        auto* self = reinterpret_cast<TFileSource*>(info->src);
        while (bytes > long(self->Manager.bytes_in_buffer)) {
            bytes -= long(self->Manager.bytes_in_buffer);
            Fill(info);
        }
        self->Manager.next_input_byte += bytes;
        self->Manager.bytes_in_buffer -= std::size_t(bytes);
    }
    static void Term(j_decompress_ptr) {}
};

// Keeps the first buffer of output back until the headers are in it, so the metadata can go
// in where JpegMetadataInsert puts it; from then on every full buffer goes to the file.
struct TFileDestination {
    // Must stay the first member, for the same cast from info->dest as in TFileSource.
    jpeg_destination_mgr Manager{};
    TPictureFileWriter File;
    std::vector<JOCTET> Buffer = std::vector<JOCTET>(std::size_t(IoBytes));
    bool HeadWritten = false;
    TImageMetadata Metadata;
    LossReport ReportLoss;

    explicit TFileDestination(const QString& path) : File(path) {}

    // The first call, from a full buffer or from Term when the whole file is smaller than one
    // buffer, splits the bytes at the offset JpegMetadataInsert gives and writes the metadata
    // between the two parts. Every later call writes its bytes unchanged.
    void Flush(std::size_t bytes) {
        const QByteArrayView data(reinterpret_cast<const char*>(Buffer.data()), qsizetype(bytes));
        if (!HeadWritten) {
            HeadWritten = true;
            const TMetadataInsert insert = JpegMetadataInsert(data.toByteArray(), Metadata, ReportLoss);
            File.Write(data.first(insert.At));
            File.Write(insert.Bytes);
            File.Write(data.sliced(insert.At));
            return;
        }
        File.Write(data);
    }
    // Gives libjpeg the whole buffer again. It must run after each flush, or libjpeg would write
    // past the end.
    void Reset() {
        Manager.next_output_byte = Buffer.data();
        Manager.free_in_buffer = Buffer.size();
    }

    static void Init(j_compress_ptr info) { reinterpret_cast<TFileDestination*>(info->dest)->Reset(); }
    // Exceptions must not cross libjpeg's frames: a failing write is kept and reported
    // through libjpeg's own error path.
    static boolean Empty(j_compress_ptr info) {
        // libjpeg calls this only when free_in_buffer has reached zero, so the whole buffer is
        // flushed whatever free_in_buffer now says.
        auto* self = reinterpret_cast<TFileDestination*>(info->dest);
        self->Pass(info, self->Buffer.size());
        self->Reset();
        return TRUE;
    }
    static void Term(j_compress_ptr info) {
        auto* self = reinterpret_cast<TFileDestination*>(info->dest);
        // Only the filled part is written. For example, with 1000 bytes still free, 262144 - 1000
        // = 261144 bytes go out.
        self->Pass(info, self->Buffer.size() - self->Manager.free_in_buffer);
    }
    // Non-empty only after a failed write. The setjmp handlers of WriteRows and Finish throw this
    // text in place of libjpeg's message.
    std::string Failure;
    void Pass(j_compress_ptr info, std::size_t bytes) {
        try {
            Flush(bytes);
        } catch (const ConversionError& error) {
            Failure = error.what();
            ERREXIT(info, JERR_FILE_WRITE);
        }
    }
};

} // namespace

// Created guards jpeg_destroy_decompress, so a failure before jpeg_create_decompress destroys
// nothing. Started makes jpeg_start_decompress run once, at the first ReadRows.
struct TJpegRowReader::TState {
    jpeg_decompress_struct Info{};
    TJpegErrors Errors;
    TFileSource Source;
    bool Created = false;
    bool Started = false;
    bool Inks = false;
    // Holds one row of four-byte samples when ChooseOutputColours asks for ink conversion.
    // InksToRgba then writes that row into the caller's buffer.
    std::vector<std::uint8_t> InkRow;
    ~TState() {
        if (Created) jpeg_destroy_decompress(&Info);
    }
};

TJpegRowReader::TJpegRowReader(const QString& path, qint64 pixelLimit) : F(std::make_unique<TState>()) {
    TState& d = *F;
    // Errors are routed before any libjpeg call, so every libjpeg failure ends at a setjmp.
    RouteErrors(d);
    d.Source.File.setFileName(path);
    if (!d.Source.File.open(QIODevice::ReadOnly))
        throw ConversionError(QStringLiteral("%1: %2").arg(path, d.Source.File.errorString()).toStdString());
    const qint64 fileSize = d.Source.File.size();
    char start[3] = {};
    // peek leaves the bytes in the file, so libjpeg still reads from the first byte.
    if (d.Source.File.peek(start, 3) != 3 || !LooksLikeJpeg(QByteArrayView(start, 3)))
        throw ConversionError("JPEG: not a JPEG file");
    // Armed only while the constructor runs. ReadRows and Finish each arm it again, because this
    // frame is gone once the constructor returns.
    if (setjmp(d.Errors.Jump)) throw ConversionError("JPEG: " + d.Errors.Message);
    jpeg_create_decompress(&d.Info);
    d.Created = true;
    d.Source.Manager.init_source = TFileSource::Init;
    d.Source.Manager.fill_input_buffer = TFileSource::Fill;
    d.Source.Manager.skip_input_data = TFileSource::Skip;
    d.Source.Manager.resync_to_restart = jpeg_resync_to_restart;
    d.Source.Manager.term_source = TFileSource::Term;
    d.Info.src = &d.Source.Manager;
    // TRUE makes a file without a picture an error rather than a header-only result.
    jpeg_read_header(&d.Info, TRUE);
    CheckDeclaredSize(d.Info, fileSize, pixelLimit);
    d.Inks = ChooseOutputColours(d.Info);
    if (d.Inks) d.InkRow.resize(std::size_t(d.Info.image_width) * 4);
}

TJpegRowReader::~TJpegRowReader() = default;

bool TJpegRowReader::Sequential() const {
    return !jpeg_has_multiple_scans(&F->Info);
}

TRowShape TJpegRowReader::Shape() const {
    return {int(F->Info.image_width), int(F->Info.image_height), false};
}

void TJpegRowReader::ReadRows(std::uint8_t* rows, int count) {
    TState& d = *F;
    if (setjmp(d.Errors.Jump)) throw ConversionError("JPEG: " + d.Errors.Message);
    if (!d.Started) {
        d.Started = true;
        jpeg_start_decompress(&d.Info);
    }
    const int width = int(d.Info.output_width);
    for (int i = 0; i < count; ++i) {
        // The offset is computed in qsizetype. For example, width 60000 and row 10000 give 2.4e9
        // bytes, which is beyond int.
        std::uint8_t* out = rows + qsizetype(i) * width * 4;
        JSAMPROW row = d.Inks ? d.InkRow.data() : out;
        // The flag is checked as well as the count, because rows made after the end marker that
        // Fill supplies still come back as read.
        if (jpeg_read_scanlines(&d.Info, &row, 1) != 1 || d.Errors.CutShort)
            throw ConversionError("JPEG: the file is cut short");
        if (d.Inks) InksToRgba(d.InkRow.data(), out, width, d.Info.saw_Adobe_marker);
    }
}

void TJpegRowReader::Finish() {
    TState& d = *F;
    if (setjmp(d.Errors.Jump)) throw ConversionError("JPEG: " + d.Errors.Message);
    // Rows left unread count as a file cut short, instead of being passed to
    // jpeg_finish_decompress.
    if (d.Info.output_scanline < d.Info.output_height) throw ConversionError("JPEG: the file is cut short");
    jpeg_finish_decompress(&d.Info);
    // jpeg_finish_decompress reads on to the end marker, so a cut can first show up here.
    if (d.Errors.CutShort) throw ConversionError("JPEG: the file is cut short");
}

struct TJpegRowWriter::TState {
    jpeg_compress_struct Info{};
    TJpegErrors Errors;
    TFileDestination Destination;
    int Quality = 90;
    bool Created = false;
    explicit TState(const QString& path) : Destination(path) {}
    ~TState() {
        if (Created) jpeg_destroy_compress(&Info);
    }
};

TJpegRowWriter::TJpegRowWriter(const QString& path, const TRowShape& shape, int quality, JpegChroma chroma,
                               const TImageMetadata& metadata, const LossReport& reportLoss)
    : F(std::make_unique<TState>(path)) {
    // Checked before the state's libjpeg struct is created, so a picture that is too large costs
    // no libjpeg setup.
    if (shape.Width > JPEG_MAX_DIMENSION || shape.Height > JPEG_MAX_DIMENSION)
        throw ConversionError("JPEG: the picture is too large for a JPEG file");
    TState& e = *F;
    // For example, 0 becomes 1 and 120 becomes 100.
    e.Quality = std::clamp(quality, 1, 100);
    e.Destination.Metadata = metadata;
    e.Destination.ReportLoss = reportLoss;
    RouteErrors(e);
    if (setjmp(e.Errors.Jump)) throw ConversionError("JPEG: " + e.Errors.Message);
    jpeg_create_compress(&e.Info);
    e.Created = true;
    e.Destination.Manager.init_destination = TFileDestination::Init;
    e.Destination.Manager.empty_output_buffer = TFileDestination::Empty;
    e.Destination.Manager.term_destination = TFileDestination::Term;
    e.Info.dest = &e.Destination.Manager;
    e.Info.image_width = JDIMENSION(shape.Width);
    e.Info.image_height = JDIMENSION(shape.Height);
    e.Info.input_components = 4;
    // Four bytes a pixel, and libjpeg ignores the fourth. That is why alpha has no effect here.
    e.Info.in_color_space = JCS_EXT_RGBX;
    // Must follow in_color_space, from which libjpeg's defaults choose the file's colour space and
    // sampling.
    jpeg_set_defaults(&e.Info);
    jpeg_set_quality(&e.Info, e.Quality, TRUE);
    // The defaults sample luma 2x2 (4:2:0). Setting it to 1x1 stores full chroma (4:4:4).
    if (FullChromaAt(e.Quality, chroma)) {
        e.Info.comp_info[0].h_samp_factor = 1;
        e.Info.comp_info[0].v_samp_factor = 1;
    }
    // Calls TFileDestination::Init and writes the headers into the held-back buffer.
    jpeg_start_compress(&e.Info, TRUE);
}

TJpegRowWriter::~TJpegRowWriter() = default;

void TJpegRowWriter::WriteRows(const std::uint8_t* rows, int count) {
    TState& e = *F;
    if (setjmp(e.Errors.Jump))
        throw ConversionError(e.Destination.Failure.empty() ? "JPEG: " + e.Errors.Message
                                                            : e.Destination.Failure);
    // The caller's rows are packed at four bytes a pixel.
    const qsizetype stride = qsizetype(e.Info.image_width) * 4;
    for (int i = 0; i < count; ++i) {
        // JSAMPROW is not const, but libjpeg only reads the rows it is given to compress.
        auto row = const_cast<JSAMPROW>(rows + stride * i);
        jpeg_write_scanlines(&e.Info, &row, 1);
    }
}

void TJpegRowWriter::Finish() {
    TState& e = *F;
    if (setjmp(e.Errors.Jump))
        throw ConversionError(e.Destination.Failure.empty() ? "JPEG: " + e.Errors.Message
                                                            : e.Destination.Failure);
    // Runs Term, which flushes what is left, or the whole file if it never filled one buffer. The
    // output file is finished only after that.
    jpeg_finish_compress(&e.Info);
    e.Destination.File.Finish();
}
