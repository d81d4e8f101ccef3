// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A look into the boxes of a HEIF file, for what the decoding tool does to its pixels.
#include <QByteArrayView>
#include <QString>

// Whether the properties of the file's primary picture turn or mirror it (irot, imir).
// The decoder applies those, so the EXIF orientation the file also carries must not be
// applied a second time. False for files that cannot be read or parsed.
bool HeifHasTransformations(const QString& path);
// The same for the first bytes of a file, which hold its 'meta' box.
bool HeifHasTransformations(QByteArrayView head);
// The number of pixels the primary picture's size property gives; 0 for files that
// cannot be read or parsed, or that give none or a side beyond 2^31 - 1.
qint64 HeifPrimaryPixels(const QString& path);
qint64 HeifPrimaryPixels(QByteArrayView head);
// The most bits per sample the primary picture's 'pixi' property gives; 8 when it gives none.
int HeifPrimaryBits(const QString& path);
int HeifPrimaryBits(QByteArrayView head);

// The pictures a reader lists as the file's own (not thumbnails, auxiliary pictures, tiles or
// other pictures derived ones are made of, nor hidden ones), counted as libheif counts them,
// in the order of their item numbers, and the place of the primary one among them.
struct THeifPictures {
    int Count = 0; // 0 for files that cannot be parsed
    int PrimaryIndex = -1;
};
THeifPictures HeifTopLevelPictures(const QString& path);
THeifPictures HeifTopLevelPictures(QByteArrayView head);

// The file with every embedded colour profile property (colour boxes of type 'prof' or
// 'rICC') turned into free space, so that a reader takes its pictures as sRGB; empty when
// the file has none or cannot be parsed.
QByteArray HeifWithoutProfiles(QByteArrayView file);
