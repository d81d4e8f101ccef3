// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/BmpRows.h"

#include "converter/engine/ConversionJob.h"
#include "converter/images/BmpCodec.h"
#include "converter/images/PictureFile.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The headers, colour table and masks of any BMP file lie well within this.
constexpr qint64 HeadBytes = 64 * 1024;

} // namespace

// Next counts rows already handed out, from the top. Stored holds a band's raw bytes and Band its
// decoded pixels; both are reused across calls.
struct TBmpRowReader::TState {
    QFile File;
    TBmpHeader Header;
    bool Streams = false;
    int Next = 0;
    QByteArray Stored;
    TRaster Band;
};

// Only the first 64 KiB are read for the headers, so a colour table must lie within them. The area
// limit applies as for whole files.
TBmpRowReader::TBmpRowReader(const QString& path, qint64 pixelLimit) : F(std::make_unique<TState>()) {
    TState& r = *F;
    r.File.setFileName(path);
    if (!r.File.open(QIODevice::ReadOnly))
        throw ConversionError(QStringLiteral("%1: %2").arg(path, r.File.errorString()).toStdString());
    const QByteArray head = r.File.read(HeadBytes);
    r.Header = ReadBmpHeader(head, r.File.size(), pixelLimit);
    const TDibFormat& format = r.Header.Format;
    // A 32-bit file counts as having alpha when it has an alpha mask or is uncompressed, since
    // then its fourth byte is read as alpha. Other depths count only with an alpha mask.
    const bool alpha =
        format.BitCount == 32 ? format.Masks[3] != 0 || r.Header.Compression == BiRgb : format.Masks[3] != 0;
    r.Streams = (r.Header.Compression == BiRgb || r.Header.Compression == BiBitFields ||
                 r.Header.Compression == BiAlphaBitFields) &&
                !alpha && !BmpNamesEmbeddedProfile(head);
    // Only a file that streams is checked here for holding all its rows.
    if (DibStride(format.Width, format.BitCount) * format.Height > r.File.size() - r.Header.PixelsAt &&
        r.Streams)
        throw ConversionError("BMP: the pixel rows are cut short");
}

TBmpRowReader::~TBmpRowReader() = default;

bool TBmpRowReader::Streams() const {
    return F->Streams;
}

TRowShape TBmpRowReader::Shape() const {
    return {F->Header.Format.Width, F->Header.Format.Height, false};
}

// Bands are taken in order, top to bottom, each starting where the last ended.
void TBmpRowReader::ReadRows(std::uint8_t* rows, int count) {
    TState& r = *F;
    const TDibFormat& whole = r.Header.Format;
    const qint64 stride = DibStride(whole.Width, whole.BitCount);
    // Bottom-up files hold a band of rows together too, last row first.
    const qint64 first = whole.BottomUp ? whole.Height - r.Next - count : r.Next;
    if (!r.File.seek(r.Header.PixelsAt + first * stride))
        throw ConversionError("BMP: the pixel rows are cut short");
    r.Stored.resize(stride * count);
    if (r.File.read(r.Stored.data(), r.Stored.size()) != r.Stored.size())
        throw ConversionError("BMP: the pixel rows are cut short");
    // The band raster grows only when a larger band is asked for. A taller one is reused, and only
    // its first `count` rows are copied out.
    if (r.Band.Height() < count) r.Band = TRaster(whole.Width, count, false);
    TDibFormat band = whole;
    band.Height = count;
    DecodeDibPixels(band, r.Stored, r.Band);
    // `rows` must have room for `count` rows at the band raster's stride.
    std::memcpy(rows, r.Band.Bits(), std::size_t(r.Band.Stride() * count));
    r.Next += count;
}

// Written counts rows received so far, from the top.
struct TBmpRowWriter::TState {
    TPictureFileWriter File;
    TRowShape Shape;
    qint64 Stride = 0;
    qint64 PixelsAt = 0;
    int Written = 0;
    std::vector<std::uint8_t> Stored;
    explicit TState(const QString& path) : File(path) {}
};

TBmpRowWriter::TBmpRowWriter(const QString& path, const TRowShape& shape)
    : F(std::make_unique<TState>(path)) {
    TState& w = *F;
    w.Shape = shape;
    // Always 24 bits; the fourth byte of each pixel is dropped.
    w.Stride = DibStride(shape.Width, 24);
    const QByteArray header = BmpFileHeader(shape.Width, shape.Height, false);
    w.PixelsAt = header.size();
    // The header, with the full height, goes out first; rows are then written at their own
    // offsets.
    w.File.Write(header);
}

TBmpRowWriter::~TBmpRowWriter() = default;

// Rows arrive as four bytes per pixel, red first, Width * 4 bytes each. The first three bytes are
// reordered to blue, green, red, and padding stays zero from the fill.
void TBmpRowWriter::WriteRows(const std::uint8_t* rows, int count) {
    TState& w = *F;
    w.Stored.assign(std::size_t(w.Stride * count), 0);
    for (int i = 0; i < count; ++i) {
        // The band's last row comes first in the file.
        const std::uint8_t* s = rows + qsizetype(count - 1 - i) * w.Shape.Width * 4;
        std::uint8_t* p = w.Stored.data() + w.Stride * i;
        for (int x = 0; x < w.Shape.Width; ++x, s += 4, p += 3) {
            p[0] = s[2];
            p[1] = s[1];
            p[2] = s[0];
        }
    }
    // Bands arrive top to bottom but the file is bottom-up: with 10 rows, none written and a band
    // of 4, the band lands at stored rows 6 to 9.
    const qint64 first = w.Shape.Height - w.Written - count;
    w.File.WriteAt(
        w.PixelsAt + first * w.Stride,
        QByteArrayView(reinterpret_cast<const char*>(w.Stored.data()), qsizetype(w.Stored.size())));
    w.Written += count;
}

void TBmpRowWriter::Finish() {
    TState& w = *F;
    // A picture missing rows is refused instead of finished with gaps.
    if (w.Written != w.Shape.Height) throw ConversionError("BMP: the picture ended before its last row");
    w.File.Finish();
}
