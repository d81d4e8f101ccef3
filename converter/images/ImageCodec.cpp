// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/ImageCodec.h"

#include "converter/images/Bitmap.h"
#include "converter/images/PictureFile.h"

void WriteWithInsert(const QString& path, const QByteArray& file,
                     const std::function<TMetadataInsert(const QByteArray&)>& insertFor) {
    const TMetadataInsert insert = insertFor(file);
    const QByteArrayView all(file);
    // The file goes out in three pieces: the bytes before insert.At, the inserted bytes, then the
    // rest. At 20 in a 100-byte file writes bytes 0–19, the insert, then 20–99.
    WritePictureFile(path, {all.first(insert.At), insert.Bytes, all.sliced(insert.At)});
}

void AssignThroughBitmap(TGraphic& target, const TGraphic& picture, bool throughBitmap) {
    if (!throughBitmap) {
        target.Assign(picture);
        return;
    }
    // The target receives only what TBitmap's Assign kept of the picture.
    TBitmap bitmap;
    bitmap.Assign(picture);
    target.Assign(bitmap);
}
