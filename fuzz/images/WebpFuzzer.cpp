// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// WebP files of any shape through the whole decoding path (libwebp's demuxer and
// decoders, our metadata reading): a picture or ConversionError, and the picture
// survives our writer. The header's declared size is read without failing.
#include "converter/engine/ConversionJob.h"
#include "converter/images/WebpCodec.h"
#include "fuzz/images/FuzzLimits.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView file(data, qsizetype(size));
    (void)DeclaredWebpPixels(file);
    try {
        const TWebpPicture picture = DecodeWebp(file, [](const QString&) {});
        if (picture.Frames < 1 || picture.Metadata.Orientation < 1 || picture.Metadata.Orientation > 8)
            std::abort();
        // Encoding is slow for large pictures; small ones cover the writer.
        if (qint64(picture.Raster.Width()) * picture.Raster.Height() > 64 * 64) return 0;
        const TWebpPicture again = DecodeWebp(
            EncodeWebp(picture.Raster, {50, size % 2 == 0}, picture.Metadata), [](const QString&) {});
        if (again.Raster.Width() != picture.Raster.Width() ||
            again.Raster.Height() != picture.Raster.Height())
            std::abort();
    } catch (const ConversionError&) {
    }
    return 0;
}
