// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/heic/ToolOutputCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

// Seeks to an absolute offset on every call, so reads need not follow one another; a short read
// counts as failure, so no caller looks at bytes the file does not hold.
bool ReadExactly(QFile& file, qint64 offset, char* buffer, qint64 size) {
    return file.seek(offset) && file.read(buffer, size) == size;
}

// Box and chunk sizes are stored most significant byte first.
quint32 BigEndian32(const char* bytes) {
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(bytes));
}

quint64 BigEndian64(const char* bytes) {
    return qFromBigEndian<quint64>(reinterpret_cast<const uchar*>(bytes));
}

// A brand matches only when its four bytes equal one of the listed codes exactly; any other brand
// leaves the file counted as not HEIF.
bool IsHeifBrand(const QByteArray& brand) {
    static const char* const Brands[] = {"heic", "heix", "heim", "heis", "hevc", "hevx",
                                         "hevm", "hevs", "mif1", "msf1", "mif2", "avif"};
    for (const char* known : Brands)
        if (brand == known) return true;
    return false;
}

// `ftypSize` is the whole box, header included. A body under 8 bytes cannot hold a major brand and
// minor version. The 4096 cap keeps a claimed size from making this allocate much.
bool HasHeifBrand(QFile& file, quint64 ftypSize, qint64 headerSize) {
    // Major brand, minor version, then compatible brands of four bytes each.
    if (ftypSize < quint64(headerSize) + 8 || ftypSize > 4096) return false;
    QByteArray body(qsizetype(ftypSize) - headerSize, Qt::Uninitialized);
    if (!ReadExactly(file, headerSize, body.data(), body.size())) return false;
    if (IsHeifBrand(body.left(4))) return true;
    // Compatible brands start at 8, after the minor version. A tail of fewer than four bytes is
    // not read; e.g. a 14-byte body is checked at 0 and 8 only.
    for (qsizetype at = 8; at + 4 <= body.size(); at += 4)
        if (IsHeifBrand(body.mid(at, 4))) return true;
    return false;
}

} // namespace

// Walks the top-level boxes from offset 0. Each header holds a 32-bit size and a four-byte type.
bool IsCompleteHeifFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const quint64 end = quint64(file.size());
    quint64 offset = 0;
    bool sawMeta = false, sawData = false;
    while (offset < end) {
        char header[16];
        // Fewer than 8 bytes left cannot hold a box header, so the file was cut inside one.
        if (end - offset < 8 || !ReadExactly(file, qint64(offset), header, 8)) return false;
        quint64 size = BigEndian32(header);
        const QByteArray type(header + 4, 4);
        qint64 headerSize = 8;
        // A size of 1 means a 64-bit size follows the type, making the header 16 bytes.
        if (size == 1) {
            if (end - offset < 16 || !ReadExactly(file, qint64(offset) + 8, header + 8, 8)) return false;
            size = BigEndian64(header + 8);
            headerSize = 16;
        } else if (size == 0) {
            // "To the end of the file" cannot tell a cut file from a whole one.
            return false;
        }
        // A size below its own header would stall or turn the walk back. One past the remaining
        // bytes means truncation. Since each step stays within `end`, the loop ends only with the
        // last box closing exactly at the end.
        if (size < quint64(headerSize) || size > end - offset) return false;
        // Only the first box must be ftyp; later boxes may come in any order.
        if (offset == 0 && (type != "ftyp" || !HasHeifBrand(file, size, headerSize))) return false;
        sawMeta = sawMeta || type == "meta";
        sawData = sawData || type == "mdat";
        offset += size;
    }
    // A box of each kind anywhere at the top level is enough.
    return sawMeta && sawData;
}

// A chunk is length, type, data and CRC, so its header and CRC take 12 bytes beyond the data.
bool IsCompletePngFile(const QString& path) {
    static const char Signature[] = "\x89PNG\r\n\x1a\n";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 end = file.size();
    char header[8];
    if (!ReadExactly(file, 0, header, 8) || QByteArray(header, 8) != QByteArray(Signature, 8)) return false;
    qint64 offset = 8;
    // When fewer than 12 bytes remain before IEND was found, no chunk fits, and the loop falls
    // through to false.
    while (end - offset >= 12) {
        if (!ReadExactly(file, offset, header, 8)) return false;
        // The length is a 32-bit value added in 64 bits, so it cannot wrap.
        const qint64 chunkEnd = offset + 12 + qint64(BigEndian32(header));
        if (chunkEnd > end) return false;
        // IEND must close the file exactly. E.g. an empty IEND at offset 100 gives chunkEnd 112,
        // which must equal the size; any trailing byte rejects the file.
        if (QByteArray(header + 4, 4) == "IEND") return chunkEnd == end;
        offset = chunkEnd;
    }
    return false;
}

bool IsCompleteJpegFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 end = file.size();
    char start[2], last[2];
    // Only the first two and last two bytes are read. `end >= 4` keeps the two markers from
    // overlapping.
    return end >= 4 && ReadExactly(file, 0, start, 2) && ReadExactly(file, end - 2, last, 2) &&
           uchar(start[0]) == 0xFF && uchar(start[1]) == 0xD8 && uchar(last[0]) == 0xFF &&
           uchar(last[1]) == 0xD9;
}

bool IsCompleteToolOutput(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0) return false;
    const QString suffix = info.suffix().toLower();
    // The suffix is compared in lower case, so ".HEIC" and ".Png" pick the same checks. An unknown
    // suffix passes on being a non-empty file.
    if (suffix == QLatin1String("heic") || suffix == QLatin1String("heif")) return IsCompleteHeifFile(path);
    if (suffix == QLatin1String("png")) return IsCompletePngFile(path);
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return IsCompleteJpegFile(path);
    return true;
}
