// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An EXIF block as a camera writes it, made byte by byte so that no library's writer shapes
// it: the first directory with Make and the pointers to an EXIF directory (fractions, a
// signed one, a short, undefined bytes) and a GPS directory. The tests and the fuzz seeds
// share it.
#include "converter/images/ByteIo.h"

#include <QByteArray>

namespace imagetest {

// A directory entry of twelve bytes, little-endian.
inline void AppendExifEntry(QByteArray& out, std::uint32_t tag, std::uint32_t type, std::uint32_t count,
                            std::uint32_t value) {
    AppendU16(out, tag);
    AppendU16(out, type);
    AppendU32(out, count);
    AppendU32(out, value);
}

inline QByteArray CameraExifBlock() {
    QByteArray out("II*\0", 4);
    AppendU32(out, 8);
    const auto entry = [&out](std::uint32_t tag, std::uint32_t type, std::uint32_t count,
                              std::uint32_t value) { AppendExifEntry(out, tag, type, count, value); };
    AppendU16(out, 3); // the first directory, at 8
    entry(0x010F, 2, 8, 50);
    entry(0x8769, 4, 1, 58);
    entry(0x8825, 4, 1, 156);
    AppendU32(out, 0);
    out += QByteArray("Formcam\0", 8);
    AppendU16(out, 5); // the EXIF directory, at 58
    entry(0x829A, 5, 1, 124);
    entry(0x8827, 3, 1, 400);
    entry(0x9000, 7, 4, 0x32333230); // "0232"
    entry(0x9204, 10, 1, 132);
    entry(0x9286, 7, 16, 140);
    AppendU32(out, 0);
    for (std::uint32_t v : {1u, 250u, std::uint32_t(-2), 3u})
        AppendU32(out, v);
    out += QByteArray("ASCII\0\0\0Lake at ", 16);
    AppendU16(out, 2); // the GPS directory, at 156
    entry(0x0001, 2, 2, 'N');
    entry(0x0002, 5, 3, 186);
    AppendU32(out, 0);
    for (std::uint32_t v : {48u, 1u, 12u, 1u, 3030u, 100u})
        AppendU32(out, v);
    return out;
}

// A block whose EXIF directory holds the one tag given, its values as stored, beside Make.
inline QByteArray ExifBlockWithTag(std::uint32_t tag, std::uint32_t type, std::uint32_t count,
                                   const QByteArray& values) {
    QByteArray out("II*\0", 4);
    AppendU32(out, 8);
    const auto entry = [&out](std::uint32_t tag, std::uint32_t type, std::uint32_t count,
                              std::uint32_t value) { AppendExifEntry(out, tag, type, count, value); };
    AppendU16(out, 2); // the first directory, at 8
    entry(0x010F, 2, 8, 38);
    entry(0x8769, 4, 1, 46);
    AppendU32(out, 0);
    out += QByteArray("Formcam\0", 8);
    AppendU16(out, 1); // the EXIF directory, at 46
    AppendU16(out, tag);
    AppendU16(out, type);
    AppendU32(out, count);
    if (values.size() <= 4) {
        out += values.leftJustified(4, '\0');
        AppendU32(out, 0);
    } else {
        AppendU32(out, 64);
        AppendU32(out, 0);
        out += values;
    }
    return out;
}

} // namespace imagetest
