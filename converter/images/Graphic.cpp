// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/Graphic.h"

#include "converter/images/PictureFile.h"

void TGraphic::SaveToFile(const QString& path) const {
    // The subclass's SaveToMemory builds the whole file in memory before it is written in one go.
    WritePictureFile(path, SaveToMemory());
}

void TGraphic::Assign(const TGraphic& source) {
    FRaster = source.Raster();
}
