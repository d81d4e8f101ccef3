// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/MemoryEstimate.h"

#include "converter/heic/HeifBoxes.h"
#include "converter/images/JpegCodec.h"
#include "converter/images/JxlImageCodec.h"
#include "converter/images/StreamedConversion.h"
#include "converter/images/TiffCodec.h"
#include "converter/images/WebpCodec.h"

#include <QFile>

#include <cstdlib>
#include <limits>

namespace {

// Enough for the headers of every format read here, also a JPEG's frame header
// behind large EXIF and ICC segments.
constexpr qint64 HeadBytes = 256 * 1024;
// Decoded, converted and encoding: three rasters at once at most.
constexpr qint64 Stages = 3;
// Where no header tells, compressed pictures rarely hold more than this per byte.
constexpr qint64 BytesPerFileByte = 16;

quint32 BigEndian(QByteArrayView data, qsizetype at) {
    return quint32(quint8(data[at])) << 24 | quint32(quint8(data[at + 1])) << 16 |
           quint32(quint8(data[at + 2])) << 8 | quint32(quint8(data[at + 3]));
}

quint32 LittleEndian(QByteArrayView data, qsizetype at, int bytes) {
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | quint8(data[at + i]);
    return value;
}

TDeclaredSize PngSize(QByteArrayView head) {
    if (head.size() < 26 || head.sliced(12, 4) != QByteArrayView("IHDR")) return {};
    const qint64 width = BigEndian(head, 16), height = BigEndian(head, 20);
    // PNG allows no side beyond 2^31 - 1; two larger ones overflow the product.
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return {};
    return {width * height, quint8(head[24]) == 16};
}

TDeclaredSize JpegSize(QByteArrayView head) {
    const std::optional<TJpegFrame> frame = ReadJpegFrame(head);
    if (!frame) return {};
    return {qint64(frame->Width) * frame->Height, frame->Precision > 8};
}

TDeclaredSize GifSize(QByteArrayView head) {
    if (head.size() < 10) return {};
    return {qint64(LittleEndian(head, 6, 2)) * LittleEndian(head, 8, 2), false};
}

TDeclaredSize BmpSize(QByteArrayView head) {
    // The bit count, the last field read, ends at byte 30.
    if (head.size() < 30) return {};
    const qint64 width = qint32(LittleEndian(head, 18, 4));
    const qint64 height = qint32(LittleEndian(head, 22, 4));
    return {std::abs(width) * std::abs(height), quint16(LittleEndian(head, 28, 2)) > 32};
}

TDeclaredSize IcoSize(QByteArrayView head) {
    if (head.size() < 6) return {};
    // Every picture of the icon may be decoded; none is larger than 256 × 256.
    return {qint64(LittleEndian(head, 4, 2)) * 256 * 256, false};
}

} // namespace

TDeclaredSize DeclaredSize(QByteArrayView head, FormatTag format) {
    switch (format) {
    case FormatTag::PNG:
        return PngSize(head);
    case FormatTag::JPEG:
        return JpegSize(head);
    case FormatTag::GIF:
        return GifSize(head);
    case FormatTag::BMP:
        return BmpSize(head);
    case FormatTag::ICO:
        return IcoSize(head);
    case FormatTag::HEIC:
    // An AVIF file is a HEIF file whose primary picture's size property tells the same.
    case FormatTag::AVIF:
        return {HeifPrimaryPixels(head), false};
    case FormatTag::WEBP:
        return {DeclaredWebpPixels(head), false};
    case FormatTag::TIFF: {
        const TTiffSize size = DeclaredTiffSize(head);
        return {size.Pixels, size.SixteenBits};
    }
    case FormatTag::JXL: {
        const TJxlDeclared declared = DeclaredJxlSize(head);
        return {declared.Pixels, declared.SixteenBits};
    }
    default:
        return {};
    }
}

qint64 EstimateImageMemory(const ConversionJob& job) {
    if (const std::optional<qint64> streamed = StreamedMemory(job)) return *streamed;
    QFile file(job.SourcePath);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray head = file.read(HeadBytes);
    TDeclaredSize size = DeclaredSize(head, job.SourceFormat);
    // A TIFF file's directory often follows its pixels.
    if (size.Pixels <= 0 && job.SourceFormat == FormatTag::TIFF) {
        const TTiffSize tiff = DeclaredTiffSize(job.SourcePath);
        size = {tiff.Pixels, tiff.SixteenBits};
    }
    if (size.Pixels <= 0) return file.size() * BytesPerFileByte;
    const qint64 bytesPerPixel = size.SixteenBits ? 8 : 4;
    // A header may declare more than any memory holds; such a file asks for all there is.
    if (size.Pixels > std::numeric_limits<qint64>::max() / (bytesPerPixel * Stages))
        return std::numeric_limits<qint64>::max();
    return size.Pixels * bytesPerPixel * Stages;
}
