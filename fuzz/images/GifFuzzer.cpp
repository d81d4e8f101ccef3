// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// GIF files of any shape through the whole decoding path: giflib and our frame and
// screen checks either give a picture or throw ConversionError, and the picture
// survives our writer and reads back at the same size. Only pictures of up to a
// quarter of a megapixel go through the writer: quantising and dithering the largest
// the limit allows takes a second under the sanitizers, and a few such inputs would
// make most of the time. Counting the frames and copying them as stored (what GIF to GIF
// does with an animation) either works, giving a file that decodes again, or throws.
#include "converter/engine/ConversionJob.h"
#include "converter/images/GifCodec.h"
#include "fuzz/images/FuzzLimits.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView file(data, qsizetype(size));
    (void)GifFrameCount(file);
    try {
        const QByteArray copy = CopyGifFrames(file);
        if (GifFrameCount(copy) < 1) std::abort();
    } catch (const ConversionError&) {
    }
    try {
        const TRaster raster = DecodeGif(file);
        if (qint64(raster.Width()) * raster.Height() > (1 << 18)) return 0;
        const TRaster again = DecodeGif(EncodeGif(raster));
        if (again.Width() != raster.Width() || again.Height() != raster.Height()) std::abort();
    } catch (const ConversionError&) {
    }
    return 0;
}
