// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// AVIF files of any shape through libavif and our handling of what it gives (frames, rotation,
// EXIF, XMP, profile): a picture within the limit, or ConversionError.
#include "converter/engine/ConversionJob.h"
#include "converter/images/AvifImageCodec.h"
#include "converter/images/MemoryEstimate.h"
#include "fuzz/images/FuzzLimits.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView file(data, qsizetype(size));
    (void)DeclaredSize(file, FormatTag::AVIF);
    try {
        const TDecodedPicture decoded = DecodeAvif(file, [](const QString&) {});
        const TRaster& raster = decoded.Picture->Raster();
        if (raster.IsEmpty() || qint64(raster.Width()) * raster.Height() > MaxPicturePixels()) std::abort();
    } catch (const ConversionError&) {
    }
    return 0;
}
