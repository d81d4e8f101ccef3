// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG XL files of any shape through libjxl and our handling of what it gives (frames, boxes,
// EXIF, XMP, profile): a picture within the limit, or ConversionError.
#include "converter/engine/ConversionJob.h"
#include "converter/images/JxlImageCodec.h"
#include "fuzz/images/FuzzLimits.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView file(data, qsizetype(size));
    (void)DeclaredJxlSize(file);
    try {
        const TDecodedPicture decoded = DecodeJxl(file, [](const QString&) {});
        const TRaster& raster = decoded.Picture->Raster();
        if (raster.IsEmpty() || qint64(raster.Width()) * raster.Height() > MaxPicturePixels()) std::abort();
    } catch (const ConversionError&) {
    }
    return 0;
}
