// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/PngImage.h"

// DecodePng runs before either member is set, so a file that throws leaves both the raster and the
// remembered file as they were.
void TPngImage::LoadFromMemory(QByteArrayView data) {
    FRaster = DecodePng(data);
    FFile = data.toByteArray();
}

void TPngImage::LoadFromBytes(const QByteArray& data) {
    FRaster = DecodePng(data);
    FFile = data;
}

QByteArray TPngImage::SaveToMemory() const {
    return EncodePng(FRaster);
}

void TPngImage::Assign(const TGraphic& source) {
    TGraphic::Assign(source);
    // Only a PNG source passes its file on; from any other graphic the file is cleared, so Samples
    // works from the raster.
    const auto* png = dynamic_cast<const TPngImage*>(&source);
    FFile = png ? png->FFile : QByteArray();
}

TPngSamples TPngImage::Samples() const {
    return FFile.isEmpty() ? PngSamplesFromRaster(FRaster) : DecodePngSamples(FFile);
}

void TPngImage::SetRaster(TRaster raster) {
    TGraphic::SetRaster(std::move(raster));
    FFile.clear();
}
