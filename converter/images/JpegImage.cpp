// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/JpegImage.h"

#include <algorithm>

void TJpegImage::LoadFromMemory(QByteArrayView data) {
    FRaster = DecodeJpeg(data);
}

QByteArray TJpegImage::SaveToMemory() const {
    return EncodeJpeg(FRaster, FQuality, FChroma);
}

// JPEG holds no alpha, so any transparency is flattened over white here.
void TJpegImage::Assign(const TGraphic& source) {
    FRaster = source.Raster().FlattenedOver(255, 255, 255);
}

// A value of 0 becomes 1, and 150 becomes 100.
void TJpegImage::setQuality(int value) {
    FQuality = std::clamp(value, 1, 100);
}

void TJpegImage::setChroma(JpegChroma value) {
    FChroma = value;
}
