// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/Icon.h"

#include "converter/images/IcoReader.h"
#include "converter/images/PngCodec.h"
#include "converter/images/PngToIcon.h"

void TIcon::LoadFromMemory(QByteArrayView data) {
    FRaster = DecodeIco(data);
}

QByteArray TIcon::SaveToMemory() const {
    // The copy is marked as having alpha, so the PNG samples carry an alpha channel even for an
    // opaque raster, while FRaster stays as it was.
    TRaster withAlpha = FRaster;
    withAlpha.SetHasAlpha(true);
    return IcoFileBytes(CreateIconFromPng(PngSamplesFromRaster(withAlpha)));
}
