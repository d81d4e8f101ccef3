// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// PNG files of any shape. Our own fast path reads plain RGB and RGBA files and leaves the
// rest to libpng; either way DecodePng returns a picture or throws ConversionError, and the
// picture survives our writer, in the smallest layout and in the one of eight bits per
// sample, which holds no palette and no tRNS chunk. Reading the chunks that say how a file
// stores its samples never reads past the input. Every input also goes through libpng's full decoder
// (DecodePngSamples, which the icon writer reads with), so plain files reach it too.
#include "converter/engine/ConversionJob.h"
#include "converter/images/PngCodec.h"
#include "fuzz/images/FuzzLimits.h"

#include <cstdlib>
#include <cstring>

namespace {

void CheckRoundTrip(const TRaster& raster, TPngBits bits) {
    const QByteArray file = EncodePng(raster, bits);
    const TRaster again = DecodePng(file);
    if (again.Width() != raster.Width() || again.Height() != raster.Height() ||
        std::memcmp(again.Bits(), raster.Bits(), std::size_t(raster.ByteCount())) != 0)
        std::abort();
    const std::optional<TPngStorage> storage = PngStorageOf(file);
    if (!storage) std::abort();
    if (bits == TPngBits::EightPerSample &&
        (storage->ColorType == 3 || storage->BitDepth != 8 || storage->TransparencyChunk))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)PngStorageOf(QByteArrayView(data, qsizetype(size)));
    try {
        const TRaster raster = DecodePng(QByteArrayView(data, qsizetype(size)));
        CheckRoundTrip(raster, TPngBits::Smallest);
        CheckRoundTrip(raster, TPngBits::EightPerSample);
    } catch (const ConversionError&) {
    }
    try {
        const TPngSamples samples = DecodePngSamples(QByteArrayView(data, qsizetype(size)));
        if (samples.Width <= 0 || samples.Height <= 0) std::abort();
    } catch (const ConversionError&) {
    }
    return 0;
}
