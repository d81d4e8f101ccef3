// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// TIFF files of any shape through the whole decoding path (libtiff with our memory file
// and error handling, Exiv2 for the metadata): a picture or ConversionError, and the
// picture survives our writer. The declared size is read without failing.
#include "converter/engine/ConversionJob.h"
#include "converter/images/ImageMetadata.h"
#include "converter/images/TiffCodec.h"
#include "fuzz/images/FuzzLimits.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView file(data, qsizetype(size));
    (void)DeclaredTiffSize(file);
    const TImageMetadata metadata = ReadTiffMetadata(file, [](const QString&) {});
    if (metadata.Orientation < 1 || metadata.Orientation > 8) std::abort();
    try {
        const TTiffPicture picture = DecodeTiff(file);
        if (picture.Pages < 1 || picture.Orientation < 1 || picture.Orientation > 8) std::abort();
        const auto compression = static_cast<TiffCompression>(size % 3);
        const TTiffPicture again =
            DecodeTiff(EncodeTiff(picture.Raster, compression, metadata.Icc, metadata.Xmp));
        if (again.Raster.Width() != picture.Raster.Width() ||
            again.Raster.Height() != picture.Raster.Height())
            std::abort();
    } catch (const ConversionError&) {
    }
    return 0;
}
