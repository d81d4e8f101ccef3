// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/Bitmap.h"

#include "converter/images/BmpCodec.h"
#include "converter/images/PictureFile.h"

void TBitmap::LoadFromMemory(QByteArrayView data) {
    // Replaces the raster with the decoded one.
    FRaster = DecodeBmp(data);
}

QByteArray TBitmap::SaveToMemory() const {
    return EncodeBmp(FRaster);
}

void TBitmap::SaveToFile(const QString& path) const {
    TPictureFileWriter file(path);
    // The encoder hands its output over piece by piece, each written as it comes.
    WriteBmp(FRaster, [&file](QByteArrayView piece) { file.Write(piece); });
    // Completes the writer's output after the last piece.
    file.Finish();
}
