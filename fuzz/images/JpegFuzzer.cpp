// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG files of any shape through the whole decoding path (libjpeg with our error
// handling): a picture or ConversionError, and the picture survives our writer. Asking
// whether a file stores inks reads its header alone and never fails.
#include "converter/engine/ConversionJob.h"
#include "converter/images/JpegCodec.h"
#include "fuzz/images/FuzzLimits.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)JpegStoresInks(QByteArrayView(data, qsizetype(size)));
    try {
        const TRaster raster = DecodeJpeg(QByteArrayView(data, qsizetype(size)));
        const TRaster again = DecodeJpeg(EncodeJpeg(raster));
        if (again.Width() != raster.Width() || again.Height() != raster.Height()) std::abort();
    } catch (const ConversionError&) {
    }
    return 0;
}
