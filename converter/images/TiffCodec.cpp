// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/TiffCodec.h"

#include "converter/engine/ConversionJob.h"
#include "converter/images/PictureFile.h"
#include "converter/images/TiffExifTags.h"

#include <QFile>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <string>
#include <tiffio.h>
#include <vector>

namespace {

// The file libtiff reads or writes, in memory: libtiff seeks back to link directories.
struct TMemoryFile {
    // In the read-only memory mode these hold the caller's bytes; the handle reads them but does
    // not own them.
    const char* Data = nullptr;
    qint64 Size = 0;
    // The position that every callback shares in the memory and stream modes. In the disk mode the
    // QFile keeps its own position instead.
    qint64 At = 0;
    // When it is set, writes grow this array, and reads and seeks see the bytes written so far.
    QByteArray* Out = nullptr; // set when writing
    // Set when a file too large to hold is read where it lies, a strip at a time.
    QFile* Disk = nullptr;
    // Set when a file is written straight to its output, a strip at a time; it is never read.
    TPictureFileWriter* Stream = nullptr;
    // How many bytes have reached the stream so far. At may lie beyond it after a forward seek,
    // until the next write fills the gap.
    qint64 StreamSize = 0;
    // The first failure that the output itself reported. Fail prefers it to libtiff's message
    // about the failed write.
    std::string WriteFailure; // the output's own reason, such as a full disk
    // The first message from libtiff's error handler, without the file-name prefix.
    std::string Error;
};

// libtiff seeks back to link its directories, and forward past a byte to align them.
tmsize_t WriteToStream(TMemoryFile& file, const char* buffer, tmsize_t size) {
    // Example: with At at 40, StreamSize at 100 and 80 bytes to write, 60 bytes overwrite offsets
    // 40 to 99 through WriteAt and the other 20 are appended. With At at 120 and StreamSize at
    // 100, 20 zero bytes are appended first.
    try {
        if (file.At > file.StreamSize) {
            file.Stream->Write(QByteArray(file.At - file.StreamSize, '\0'));
            file.StreamSize = file.At;
        }
        const QByteArrayView data(buffer, size);
        // Here over is negative or zero when At is at or past the end. In that case the whole
        // buffer goes through the appending Write.
        const qint64 over = std::min<qint64>(size, file.StreamSize - file.At);
        if (over > 0) file.Stream->WriteAt(file.At, data.first(over));
        if (over < size) file.Stream->Write(data.sliced(std::max<qint64>(over, 0)));
    } catch (const ConversionError& error) {
        // Exceptions must not cross libtiff's frames; libtiff fails the call instead.
        if (file.WriteFailure.empty()) file.WriteFailure = error.what();
        // libtiff sees the write fail and returns an error to its own caller. The reason from the
        // output stays in WriteFailure.
        return -1;
    }
    // The position moves only after a write succeeds, so a failed write leaves At where libtiff
    // last put it.
    file.At += size;
    file.StreamSize = std::max(file.StreamSize, file.At);
    return size;
}

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size) {
    auto* file = static_cast<TMemoryFile*>(handle);
    // A streamed output is write-only, so any read back sees no bytes.
    if (file->Stream) return 0;
    // QFile::read returns -1 on failure, and that is passed to libtiff as 0 bytes.
    if (file->Disk) return tmsize_t(std::max<qint64>(0, file->Disk->read(static_cast<char*>(buffer), size)));
    const qint64 size64 = file->Out ? file->Out->size() : file->Size;
    const char* data = file->Out ? file->Out->constData() : file->Data;
    // The count is clamped so that a read at or past the end gives 0 bytes rather than a negative
    // count.
    const qint64 n = std::clamp<qint64>(size64 - file->At, 0, size);
    if (n > 0) std::memcpy(buffer, data + file->At, size_t(n));
    file->At += n;
    return tmsize_t(n);
}

// Writes go to the stream, or to the growing array. A read-only memory file has neither, so its
// writes return -1.
tmsize_t WriteProc(thandle_t handle, void* buffer, tmsize_t size) {
    auto* file = static_cast<TMemoryFile*>(handle);
    if (file->Stream) return WriteToStream(*file, static_cast<const char*>(buffer), size);
    if (!file->Out) return -1;
    const qint64 end = file->At + size;
    // The array grows to cover the write, including any gap left by a forward seek.
    if (end > file->Out->size()) file->Out->resize(end);
    std::memcpy(file->Out->data() + file->At, buffer, size_t(size));
    file->At = end;
    return size;
}

// Each mode resolves SEEK_SET, SEEK_CUR and SEEK_END against its own size. Example: SEEK_END with
// offset 0 gives the current size.
toff_t SeekProc(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<TMemoryFile*>(handle);
    if (file->Disk) {
        qint64 to = qint64(offset);
        if (whence == SEEK_CUR) to += file->Disk->pos();
        if (whence == SEEK_END) to += file->Disk->size();
        // In the disk mode a seek before 0 or past the file's end fails with -1.
        return to >= 0 && to <= file->Disk->size() && file->Disk->seek(to) ? toff_t(to) : toff_t(-1);
    }
    const qint64 size = file->Stream ? file->StreamSize : file->Out ? file->Out->size() : file->Size;
    qint64 to = qint64(offset);
    if (whence == SEEK_CUR) to += file->At;
    if (whence == SEEK_END) to += size;
    // Only the read-only memory mode refuses a seek past its end. The writing modes allow it, and
    // the next write fills the gap.
    if (to < 0 || (!file->Out && !file->Stream && to > size)) return toff_t(-1);
    file->At = to;
    return toff_t(to);
}

// The QFile, the array and the output writer are all owned by whoever made the TMemoryFile, so
// nothing is released here.
int CloseProc(thandle_t) {
    return 0;
}

// In the stream mode this is the number of bytes written so far, not a size on disk.
toff_t SizeProc(thandle_t handle) {
    auto* file = static_cast<TMemoryFile*>(handle);
    if (file->Disk) return toff_t(file->Disk->size());
    if (file->Stream) return toff_t(file->StreamSize);
    return toff_t(file->Out ? file->Out->size() : file->Size);
}

// Reading maps the bytes where they are; no copy.
int MapProc(thandle_t handle, void** base, toff_t* size) {
    auto* file = static_cast<TMemoryFile*>(handle);
    // Only the read-only memory mode offers its bytes. For any other mode 0 is returned, and
    // libtiff reads through ReadProc instead.
    if (file->Out || file->Disk || file->Stream) return 0;
    *base = const_cast<char*>(file->Data);
    *size = toff_t(file->Size);
    return 1;
}

// Nothing to release: MapProc handed out the caller's own bytes.
void UnmapProc(thandle_t, void*, toff_t) {}

// This must match the name given to TIFFClientOpenExt in Open followed by ": ". Otherwise OnError
// leaves the prefix in the message.
constexpr const char* MemoryName = "picture: ";

// libtiff's messages name the reason; the first error is the one that counts, and
// nothing goes to the terminal of a background run.
int OnError(TIFF*, void* user, const char*, const char* format, va_list args) {
    auto* file = static_cast<TMemoryFile*>(user);
    if (file->Error.empty()) {
        char text[512];
        // A message longer than the buffer is cut at 511 characters.
        std::vsnprintf(text, sizeof text, format, args);
        file->Error = text;
        // libtiff names the file first; ours is in memory and named by the caller.
        if (file->Error.rfind(MemoryName, 0) == 0) file->Error.erase(0, std::strlen(MemoryName));
    }
    // The non-zero return tells libtiff the error was handled, so the global handler is not called
    // as well.
    return 1;
}

// Warnings are dropped; only errors decide a failure.
int OnWarning(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

// The deleter lets TTiffHandle call TIFFClose when it goes out of scope, including when an
// exception unwinds.
struct TTiffClose {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TTiffHandle = std::unique_ptr<TIFF, TTiffClose>;

// The TMemoryFile is both the I/O handle and the handler context, so it must outlive the returned
// handle. A null handle means libtiff could not open the file, and its reason is in file.Error.
TTiffHandle Open(TMemoryFile& file, const char* mode) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, OnError, &file);
    TIFFOpenOptionsSetWarningHandlerExtR(options, OnWarning, &file);
    // No single allocation beyond what the largest picture we decode needs.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(MaxPicturePixels()) * 8);
    TTiffHandle tiff(TIFFClientOpenExt("picture", mode, &file, ReadProc, WriteProc, SeekProc, CloseProc,
                                       SizeProc, MapProc, UnmapProc, options));
    // The options are needed only while the file is opened.
    TIFFOpenOptionsFree(options);
    return tiff;
}

// The output's own failure comes first, then libtiff's first error, then the fallback text.
[[noreturn]] void Fail(const TMemoryFile& file, const char* fallback) {
    if (!file.WriteFailure.empty()) throw ConversionError(file.WriteFailure);
    throw ConversionError("TIFF: " + (file.Error.empty() ? std::string(fallback) : file.Error));
}

// TIFFGetFieldDefaulted fills in libtiff's default for tags that have one. For others, or on
// failure, the value stays as `otherwise`. T must be the type libtiff stores for the tag.
template <class T> T Field(TIFF* tiff, ttag_t tag, T otherwise) {
    T value = otherwise;
    return TIFFGetFieldDefaulted(tiff, tag, &value) ? value : otherwise;
}

// The division rounds to nearest, and the result is capped at 255 for a colour above its alpha.
// Example: value 64 with alpha 128 gives (16320 + 64) / 128 = 128. Alpha must not be 0, which
// UnpremultiplyPixels checks.
std::uint8_t Unpremultiplied(int value, int alpha) {
    return std::uint8_t(std::min(255, (value * 255 + alpha / 2) / alpha));
}

// Declared ahead because Unpremultiply uses it before its definition below.
void UnpremultiplyPixels(std::uint8_t* p, qsizetype count);

// This treats the raster's bits as width × height packed RGBA pixels.
void Unpremultiply(TRaster& raster) {
    UnpremultiplyPixels(raster.Bits(), qsizetype(raster.Width()) * raster.Height());
}

// The shape of samples that PlainLayout accepts and PlainRowToRgba reads.
struct TLayout {
    // Either 8 or 16 once PlainLayout accepts the layout.
    int Bits = 8;
    // This counts every sample per pixel, including extra samples that are skipped.
    int Samples = 1;
    int Colours = 1; // 1 grey, 3 RGB
    bool Alpha = false;
    // When set, the colours are stored multiplied by alpha and must be divided back after reading.
    bool Premultiplied = false;
};

// Grey or RGB of 8 or 16 unsigned bits in strips of interleaved samples: read row by
// row. Anything else goes through libtiff's own conversion to RGBA.
bool PlainLayout(TIFF* tiff, TLayout& layout) {
    // 0xFFFF is not a valid photometric value, so a file without the tag fails the test below and
    // goes through libtiff's RGBA conversion.
    const auto photometric = Field<uint16_t>(tiff, TIFFTAG_PHOTOMETRIC, 0xFFFF);
    const auto planar = Field<uint16_t>(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    const auto format = Field<uint16_t>(tiff, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_UINT);
    // The default of 1 bit fails the 8-or-16 test, as do 2-bit and 4-bit samples.
    layout.Bits = Field<uint16_t>(tiff, TIFFTAG_BITSPERSAMPLE, 1);
    layout.Samples = Field<uint16_t>(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
    // Tiled files, float or signed samples and other depths all go through libtiff's RGBA
    // conversion.
    if (TIFFIsTiled(tiff) || format != SAMPLEFORMAT_UINT || (layout.Bits != 8 && layout.Bits != 16))
        return false;
    if (photometric == PHOTOMETRIC_RGB)
        layout.Colours = 3;
    else if (photometric == PHOTOMETRIC_MINISBLACK)
        layout.Colours = 1;
    else
        return false;
    // Separate planes are accepted only when there is one sample, where they are the same as
    // interleaved samples.
    if (layout.Samples < layout.Colours || (layout.Samples > 1 && planar != PLANARCONFIG_CONTIG))
        return false;
    uint16_t extraCount = 0;
    uint16_t* extra = nullptr;
    // Only the first extra sample is looked at, and it is taken as alpha.
    if (layout.Samples > layout.Colours && TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) &&
        extraCount > 0) {
        // As libtiff reads them, an unspecified extra sample is associated alpha.
        layout.Alpha = true;
        layout.Premultiplied = extra[0] != EXTRASAMPLE_UNASSALPHA;
    } else if (layout.Samples > layout.Colours) {
        layout.Alpha = layout.Colours == 3 && layout.Samples == 4;
        layout.Premultiplied = layout.Alpha;
    }
    return true;
}

// One row as read by TIFFReadScanline into RGBA; the most significant byte of a 16-bit
// sample, rounded.
void PlainRowToRgba(const std::uint8_t* in, std::uint8_t* out, int width, const TLayout& layout) {
    // The 8-bit RGB case copies three bytes per pixel directly.
    if (layout.Bits == 8 && layout.Samples == 3 && layout.Colours == 3) {
        // What scanners and cameras write, without a test per sample.
        for (int x = 0; x < width; ++x, out += 4, in += 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 255;
        }
        return;
    }
    const int step = layout.Bits / 8;
    const auto sample = [&](const std::uint8_t* at) -> std::uint8_t {
        if (step == 1) return *at;
        // The sample is read in host byte order, as libtiff's scanline reading delivers it.
        std::uint16_t v;
        std::memcpy(&v, at, 2);
        // This rounds to nearest. Example: 65535 becomes 65663 / 257 = 255, and 32896 becomes
        // 33024 / 257 = 128.
        return std::uint8_t((v + 128) / 257);
    };
    // The input steps over all samples of a pixel, so any extra samples after alpha are skipped.
    for (int x = 0; x < width; ++x, out += 4, in += layout.Samples * step) {
        const std::uint8_t first = sample(in);
        out[0] = first;
        out[1] = layout.Colours == 3 ? sample(in + step) : first;
        out[2] = layout.Colours == 3 ? sample(in + 2 * step) : first;
        // Alpha is the sample right after the colours: index 1 for grey and 3 for RGB.
        out[3] = layout.Alpha ? sample(in + layout.Colours * step) : 255;
    }
}

void UnpremultiplyPixels(std::uint8_t* p, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i, p += 4) {
        const int a = p[3];
        // Opaque pixels need no division.
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c)
            p[c] = a ? Unpremultiplied(p[c], a) : 0;
    }
}

TRaster ReadPlain(TIFF* tiff, const TMemoryFile& file, int width, int height, const TLayout& layout) {
    TRaster raster(width, height, layout.Alpha);
    const tmsize_t rowBytes = TIFFScanlineSize(tiff);
    // This ensures the scanline buffer holds every byte PlainRowToRgba reads from a row.
    if (rowBytes < tmsize_t(width) * layout.Samples * (layout.Bits / 8))
        Fail(file, "the rows are shorter than the picture");
    std::vector<std::uint8_t> row(static_cast<size_t>(rowBytes));
    for (int y = 0; y < height; ++y) {
        // Rows are asked for from 0 upwards, the order that scanline reading of compressed strips
        // needs.
        if (TIFFReadScanline(tiff, row.data(), uint32_t(y), 0) < 0) Fail(file, "the picture data is damaged");
        PlainRowToRgba(row.data(), raster.Row(y), width, layout);
    }
    // This runs once over the whole raster, after every row is in place.
    if (layout.Premultiplied) Unpremultiply(raster);
    return raster;
}

TRaster ReadThroughLibtiff(TIFF* tiff, const TMemoryFile& file, int width, int height) {
    char message[1024] = "";
    // TIFFRGBAImageOK refuses layouts the conversion cannot handle and writes the reason into the
    // message.
    if (!TIFFRGBAImageOK(tiff, message)) throw ConversionError(std::string("TIFF: ") + message);
    TIFFRGBAImage image;
    if (!TIFFRGBAImageBegin(&image, tiff, 0, message)) throw ConversionError(std::string("TIFF: ") + message);
    // Rows as stored: the orientation is applied afterwards, turns included.
    image.req_orientation = image.orientation;
    TRaster raster(width, height, image.alpha != 0);
    const bool read = TIFFRGBAImageGet(&image, reinterpret_cast<uint32_t*>(raster.Bits()), uint32_t(width),
                                       uint32_t(height));
    // Alpha is read before TIFFRGBAImageEnd releases the image state.
    const bool alpha = image.alpha != 0;
    TIFFRGBAImageEnd(&image);
    // The image is ended before Fail throws, so its state is not left behind.
    if (!read) Fail(file, "the picture data is damaged");
    // The packed words are R, G, B, A from the lowest byte: our order on little-endian machines.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "RGBA words are read as bytes");
    // libtiff hands alpha out premultiplied whichever way it was stored.
    if (alpha) Unpremultiply(raster);
    return raster;
}

// Where the header says the first directory is; writers often put it after the pixels,
// so a file cut short has lost it.
quint64 FirstDirectoryOffset(QByteArrayView file) {
    // 'I' marks little-endian ("II") and 'M' big-endian. '+' in the version marks BigTIFF, whose
    // offset is eight bytes at position 8 rather than four bytes at position 4.
    const bool little = file[0] == 'I';
    const bool big = file[2] == '+' || file[3] == '+';
    const int at = big ? 8 : 4, bytes = big ? 8 : 4;
    // All ones is never smaller than a file's size, so a header too short for its offset is
    // treated as cut short by the callers.
    if (file.size() < at + bytes) return ~quint64(0);
    quint64 offset = 0;
    for (int i = 0; i < bytes; ++i) {
        // Example: a classic little-endian header with bytes 08 00 00 00 at offset 4 is read high
        // byte first, from index 7 down, giving offset 8.
        const quint64 byte = quint8(file[at + (little ? bytes - 1 - i : i)]);
        offset = offset << 8 | byte;
    }
    return offset;
}

int PageCount(TIFF* tiff) {
    const tdir_t count = TIFFNumberOfDirectories(tiff);
    // A file whose directories cannot be counted still reports one page.
    return std::max(1, int(count));
}

// An 8-bit RGB or RGBA picture as we write it, with its compression; returns the rows of a strip.
int SetPictureFields(TIFF* t, int width, int height, bool alpha, TiffCompression compression) {
    const int samples = alpha ? 4 : 3;
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    if (alpha) {
        // Unassociated alpha: the straight RGBA values are stored as they are.
        const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    switch (compression) {
    case TiffCompression::Lzw:
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        // The horizontal predictor stores differences between neighbouring samples before LZW, as
        // it does for Deflate below.
        TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
        break;
    case TiffCompression::None:
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
        break;
    // Deflate is used for Deflate and for any value not listed.
    default:
        TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
        TIFFSetField(t, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
        break;
    }
    // Strips of about 256 KiB: each compresses with enough history, and readers need
    // not hold the whole picture.
    const qsizetype rowBytes = qsizetype(width) * samples;
    // Example: 4000 pixels of RGB make 12000-byte rows, so 262144 / 12000 = 21 rows a strip. The
    // clamp keeps at least one row for very wide pictures and at most the height for short ones.
    const int rows = int(std::clamp<qsizetype>((256 * 1024) / rowBytes, 1, height));
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, uint32_t(rows));
    return rows;
}

void SetProfileAndXmp(TIFF* t, const QByteArray& icc, const QByteArray& xmp) {
    // Empty profile or XMP data adds no tag.
    if (!icc.isEmpty()) TIFFSetField(t, TIFFTAG_ICCPROFILE, uint32_t(icc.size()), icc.constData());
    if (!xmp.isEmpty()) TIFFSetField(t, TIFFTAG_XMLPACKET, uint32_t(xmp.size()), xmp.constData());
}

// One RGBA row as the file stores it: alpha kept, or left out.
void PackRow(const std::uint8_t* from, int width, int samples, std::uint8_t* to) {
    // With alpha kept, the RGBA row is copied unchanged.
    if (samples == 4) {
        std::memcpy(to, from, size_t(width) * 4);
        return;
    }
    // Without alpha, every fourth byte is dropped.
    for (int x = 0; x < width; ++x, from += 4, to += 3) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
    }
}

} // namespace

bool LooksLikeTiff(QByteArrayView data) {
    // At least 8 bytes, and one of four signatures: classic or BigTIFF in each byte order.
    // FirstDirectoryOffset relies on this for the bytes it reads before its own size check.
    return data.size() >= 8 &&
           (data.first(4) == QByteArrayView("II*\0", 4) || data.first(4) == QByteArrayView("MM\0*", 4) ||
            data.first(4) == QByteArrayView("II+\0", 4) || data.first(4) == QByteArrayView("MM\0+", 4));
}

struct TTiffRowReader::TState {
    // The file stays open for the reader's life; libtiff reads it through the Disk mode of File.
    QFile Disk;
    TMemoryFile File;
    // Declared after Disk and File, so it is destroyed first and closes while they still exist.
    TTiffHandle Tiff;
    TLayout Layout;
    bool Plain = false;
    int Orientation = 1;
    TRowShape Shape;
    // The index of the next row TIFFReadScanline is asked for. It carries on across ReadRows
    // calls.
    int Next = 0;
    std::vector<std::uint8_t> Row;
};

// Sizes and damage are checked from the header before any pixel is read. Files that do not stream
// still get a reader, whose Streams() then answers false.
TTiffRowReader::TTiffRowReader(const QString& path, qint64 pixelLimit) : F(std::make_unique<TState>()) {
    TState& r = *F;
    r.Disk.setFileName(path);
    if (!r.Disk.open(QIODevice::ReadOnly))
        throw ConversionError(QStringLiteral("%1: %2").arg(path, r.Disk.errorString()).toStdString());
    // peek leaves the position at 0, where libtiff starts reading.
    const QByteArray head = r.Disk.peek(16);
    if (!LooksLikeTiff(head)) throw ConversionError("TIFF: not a TIFF file");
    // A first directory at or beyond the file's end cannot be read, so the file is refused before
    // libtiff is opened.
    if (FirstDirectoryOffset(head) >= quint64(r.Disk.size()))
        throw ConversionError("TIFF: the file is cut short");
    r.File.Disk = &r.Disk;
    r.Tiff = Open(r.File, "rm");
    if (!r.Tiff) Fail(r.File, "the first directory cannot be read");
    TIFF* tiff = r.Tiff.get();
    const auto width = Field<uint32_t>(tiff, TIFFTAG_IMAGEWIDTH, 0);
    const auto height = Field<uint32_t>(tiff, TIFFTAG_IMAGELENGTH, 0);
    if (width == 0 || height == 0) throw ConversionError("the picture has no pixels");
    // Dividing the limit by the height keeps the product from overflowing.
    if (qint64(width) > pixelLimit / height) throw ConversionError("the picture is too large");
    // Example: 100000 × 100000 pixels need a file of at least 10^10 / 16384, about 610 thousand
    // bytes.
    if (qint64(width) * height / 16384 > r.Disk.size())
        throw ConversionError("TIFF: the file is far too short for the picture's size");
    const auto orientation = Field<uint16_t>(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // Values outside 1 to 8 count as upright.
    r.Orientation = orientation >= 1 && orientation <= 8 ? orientation : 1;
    r.Plain = PlainLayout(tiff, r.Layout);
    r.Shape = {int(width), int(height), r.Layout.Alpha};
    const tmsize_t rowBytes = TIFFScanlineSize(tiff);
    // This is the same guard as in ReadPlain, checked once here because rows are read band by band
    // later.
    if (r.Plain && rowBytes < tmsize_t(width) * r.Layout.Samples * (r.Layout.Bits / 8))
        Fail(r.File, "the rows are shorter than the picture");
    // The row buffer is sized only for plain layouts; ReadRows is used only when Streams() is
    // true.
    if (r.Plain) r.Row.resize(std::size_t(rowBytes));
}

TTiffRowReader::~TTiffRowReader() = default;

bool TTiffRowReader::Streams() const {
    return F->Plain && F->Orientation == 1;
}

// The tag is read again rather than kept from the constructor.
bool TTiffRowReader::SixteenBits() const {
    return Field<uint16_t>(F->Tiff.get(), TIFFTAG_BITSPERSAMPLE, 1) == 16;
}

// The current directory is set back after the count.
int TTiffRowReader::Pages() const {
    TIFF* tiff = F->Tiff.get();
    const tdir_t current = TIFFCurrentDirectory(tiff);
    const int pages = PageCount(tiff);
    TIFFSetDirectory(tiff, current);
    return pages;
}

TRowShape TTiffRowReader::Shape() const {
    return F->Shape;
}

// Rows come in file order, continuing from Next. Asking for more rows than the picture has makes
// TIFFReadScanline fail, and Fail throws.
void TTiffRowReader::ReadRows(std::uint8_t* rows, int count) {
    TState& r = *F;
    for (int i = 0; i < count; ++i, ++r.Next) {
        if (TIFFReadScanline(r.Tiff.get(), r.Row.data(), uint32_t(r.Next), 0) < 0)
            Fail(r.File, "the picture data is damaged");
        PlainRowToRgba(r.Row.data(), rows + qsizetype(i) * r.Shape.Width * 4, r.Shape.Width, r.Layout);
    }
    // Unpremultiplying works on each batch of rows as it is converted.
    if (r.Layout.Premultiplied) UnpremultiplyPixels(rows, qsizetype(count) * r.Shape.Width);
}

TTiffPicture DecodeTiff(QByteArrayView bytes) {
    if (!LooksLikeTiff(bytes)) throw ConversionError("TIFF: not a TIFF file");
    if (FirstDirectoryOffset(bytes) >= quint64(bytes.size()))
        throw ConversionError("TIFF: the file is cut short");
    TMemoryFile file;
    file.Data = bytes.data();
    file.Size = bytes.size();
    const TTiffHandle tiff = Open(file, "rm");
    if (!tiff) Fail(file, "the first directory cannot be read");
    const auto width = Field<uint32_t>(tiff.get(), TIFFTAG_IMAGEWIDTH, 0);
    const auto height = Field<uint32_t>(tiff.get(), TIFFTAG_IMAGELENGTH, 0);
    // For a picture beyond the whole-picture limits, CheckPictureSize throws before anything is
    // allocated.
    CheckPictureSize(width, height);
    // A hostile header would have a few bytes allocate a gigabyte; no compression libtiff
    // reads packs this many pixels into a byte.
    if (qint64(width) * height / 16384 > bytes.size())
        throw ConversionError("TIFF: the file is far too short for the picture's size");
    TTiffPicture picture;
    const auto orientation = Field<uint16_t>(tiff.get(), TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    picture.Orientation = orientation >= 1 && orientation <= 8 ? orientation : 1;
    // This records whether samples were 16 bits, so that the reduction to 8 bits can be named.
    picture.SixteenBits = Field<uint16_t>(tiff.get(), TIFFTAG_BITSPERSAMPLE, 1) == 16;
    TLayout layout;
    picture.Raster = PlainLayout(tiff.get(), layout)
                         ? ReadPlain(tiff.get(), file, int(width), int(height), layout)
                         : ReadThroughLibtiff(tiff.get(), file, int(width), int(height));
    // An alpha channel that is opaque everywhere is dropped, so the target need not store it.
    if (picture.Raster.HasAlpha() && !picture.Raster.AnyTransparency()) picture.Raster.SetHasAlpha(false);
    // Pages are counted after the pixels of the first directory are read.
    picture.Pages = PageCount(tiff.get());
    return picture;
}

// This reads only the header and the first directory, and returns empty on any failure. The first
// value is width × height; the second tells whether samples have more than 8 bits.
TTiffSize DeclaredTiffSize(QByteArrayView head) {
    if (!LooksLikeTiff(head)) return {};
    TMemoryFile file;
    file.Data = head.data();
    file.Size = head.size();
    const TTiffHandle tiff = Open(file, "rm");
    if (!tiff) return {};
    const auto width = Field<uint32_t>(tiff.get(), TIFFTAG_IMAGEWIDTH, 0);
    const auto height = Field<uint32_t>(tiff.get(), TIFFTAG_IMAGELENGTH, 0);
    return {qint64(width) * height, Field<uint16_t>(tiff.get(), TIFFTAG_BITSPERSAMPLE, 1) > 8};
}

TTiffSize DeclaredTiffSize(const QString& path) {
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) return {};
    // Only the header and the first directory are read, wherever in the file that lies.
    uchar* mapped = source.map(0, source.size());
    if (!mapped) return {};
    const TTiffSize size =
        DeclaredTiffSize(QByteArrayView(reinterpret_cast<const char*>(mapped), source.size()));
    // The libtiff handle inside the inner call has closed before the mapping is released.
    source.unmap(mapped);
    return size;
}

QByteArray EncodeTiff(const TRaster& raster, TiffCompression compression, const QByteArray& icc,
                      const QByteArray& xmp) {
    QByteArray out;
    TMemoryFile file;
    // The whole file is built in this array.
    file.Out = &out;
    {
        const TTiffHandle tiff = Open(file, "w");
        if (!tiff) Fail(file, "the file cannot be started");
        TIFF* t = tiff.get();
        const int samples = raster.HasAlpha() ? 4 : 3;
        const int rows = SetPictureFields(t, raster.Width(), raster.Height(), raster.HasAlpha(), compression);
        SetProfileAndXmp(t, icc, xmp);
        const qsizetype rowBytes = qsizetype(raster.Width()) * samples;
        // One strip buffer is reused for every strip.
        std::vector<std::uint8_t> strip(size_t(rowBytes) * rows);
        for (int y = 0, index = 0; y < raster.Height(); y += rows, ++index) {
            const int count = std::min(rows, raster.Height() - y);
            for (int r = 0; r < count; ++r)
                PackRow(raster.Row(y + r), raster.Width(), samples, strip.data() + rowBytes * r);
            // The last strip may hold fewer rows, and only its filled bytes are passed.
            if (TIFFWriteEncodedStrip(t, uint32_t(index), strip.data(), tmsize_t(rowBytes) * count) < 0)
                Fail(file, "the picture cannot be written");
        }
        // The directory is written after every strip, so it records all strip offsets.
        if (!TIFFWriteDirectory(t)) Fail(file, "the directory cannot be written");
    }
    return out;
}

// Everything the writer keeps between WriteRows calls.
struct TTiffRowWriter::TState {
    TPictureFileWriter Output;
    TMemoryFile File;
    TRowShape Shape;
    TiffCompression Compression = TiffCompression::Deflate;
    TImageMetadata Metadata;
    LossReport ReportLoss;
    int Samples = 3;
    // This stays 1 until Start sets it from SetPictureFields.
    int StripRows = 1;
    int Strip = 0;
    // Rows are packed into Rows at this index until a strip is full.
    int Pending = 0; // rows of the strip held back until it is full
    // Rows accepted in total, checked against the height.
    int Written = 0;
    std::vector<std::uint8_t> Rows;
    // Last, so that it goes first, while what it writes to still exists.
    TTiffHandle Tiff;
    explicit TState(const QString& path) : Output(path) {}
    // With Stream null and Out null, WriteProc returns -1, so a handle closed here adds nothing to
    // the output.
    ~TState() {
        // libtiff would write the directory of an unfinished file as it closes; the output is
        // incomplete and is not to be touched again.
        File.Stream = nullptr;
    }
};

// Only the state is prepared here; the file is begun by Start on the first rows.
TTiffRowWriter::TTiffRowWriter(const QString& path, const TRowShape& shape, TiffCompression compression,
                               const TImageMetadata& metadata, const LossReport& reportLoss)
    : F(std::make_unique<TState>(path)) {
    TState& w = *F;
    w.Shape = shape;
    w.Compression = compression;
    w.Metadata = metadata;
    w.ReportLoss = reportLoss;
    w.Samples = shape.HasAlpha ? 4 : 3;
    // Every write of libtiff goes straight to the output through WriteToStream.
    w.File.Stream = &w.Output;
}

TTiffRowWriter::~TTiffRowWriter() = default;

// The file is begun with the first band, so that a picture refused before it leaves nothing.
void TTiffRowWriter::Start() {
    TState& w = *F;
    // Beyond the 4 GiB a classic TIFF file can address, BigTIFF; compression may not save enough.
    const bool big =
        qint64(w.Shape.Width) * w.Shape.Height * w.Samples > (qint64(1) << 32) - (qint64(1) << 28);
    w.Tiff = Open(w.File, big ? "w8" : "w");
    if (!w.Tiff) Fail(w.File, "the file cannot be started");
    TIFF* t = w.Tiff.get();
    TTiffExifTags exif(w.Metadata.Exif, w.ReportLoss);
    // The EXIF sub-directories are written before any picture field is set or any strip written.
    if (!exif.WriteSubDirectories(t)) Fail(w.File, "the EXIF directory cannot be written");
    w.StripRows = SetPictureFields(t, w.Shape.Width, w.Shape.Height, w.Shape.HasAlpha, w.Compression);
    SetProfileAndXmp(t, w.Metadata.Icc, w.Metadata.Xmp);
    // The main-directory EXIF tags go in after the picture fields and the profile.
    exif.SetMainTags(t);
    exif.NameLosses(w.ReportLoss);
    // The buffer holds one strip of packed rows.
    w.Rows.resize(std::size_t(w.Shape.Width) * std::size_t(w.Samples) * std::size_t(w.StripRows));
}

void TTiffRowWriter::WriteStrip() {
    TState& w = *F;
    // This is the byte count of the rows actually pending, which is fewer than a full strip only
    // for the last one.
    const tmsize_t bytes = tmsize_t(w.Shape.Width) * w.Samples * w.Pending;
    if (TIFFWriteEncodedStrip(w.Tiff.get(), uint32_t(w.Strip), w.Rows.data(), bytes) < 0)
        Fail(w.File, "the picture cannot be written");
    ++w.Strip;
    w.Pending = 0;
}

void TTiffRowWriter::WriteRows(const std::uint8_t* rows, int count) {
    TState& w = *F;
    // No rows start no file, so nothing is written yet.
    if (count <= 0) return;
    // Too many rows are refused before Start, so a refused first band leaves no file begun.
    if (count > w.Shape.Height - w.Written) throw ConversionError("TIFF: more rows than the picture has");
    if (!w.Tiff) Start();
    const qsizetype rowBytes = qsizetype(w.Shape.Width) * w.Samples;
    for (int i = 0; i < count; ++i) {
        PackRow(rows + qsizetype(i) * w.Shape.Width * 4, w.Shape.Width, w.Samples,
                w.Rows.data() + rowBytes * w.Pending);
        ++w.Written;
        // Example: with a height of 50 and 21 rows a strip, strips of 21, 21 and 8 rows are
        // written.
        if (++w.Pending == w.StripRows || w.Written == w.Shape.Height) WriteStrip();
    }
}

void TTiffRowWriter::Finish() {
    TState& w = *F;
    // Every row must have been written, and the file must have been begun.
    if (w.Written != w.Shape.Height || !w.Tiff)
        throw ConversionError("TIFF: the picture ended before its last row");
    if (!TIFFWriteDirectory(w.Tiff.get())) Fail(w.File, "the directory cannot be written");
    // Closing while Stream is still set lets anything libtiff writes at close reach the output.
    w.Tiff.reset();
    // A write failure recorded during the directory or the close is raised here, before the output
    // is finished.
    if (!w.File.WriteFailure.empty()) throw ConversionError(w.File.WriteFailure);
    // The output is finished only after libtiff has closed.
    w.Output.Finish();
}
