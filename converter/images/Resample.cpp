// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/Resample.h"

#include "converter/engine/ConversionJob.h"

#include <algorithm>
#include <memory>
#include <vector>

extern "C" {
#include <libavutil/mem.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace {

struct TFreeAv {
    void operator()(std::uint8_t* p) const { av_free(p); }
};
struct TFreeSws {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

// One channel of a picture on its own, rows padded so swscale's vector code may read whole blocks.
struct TPlane {
    TPlane(int width, int height)
        : Stride((width + 63) & ~63),
          Bytes(static_cast<std::uint8_t*>(av_malloc(std::size_t(Stride) * height))) {
        if (!Bytes) throw ConversionError("not enough memory to resize the picture");
    }
    std::uint8_t* Row(int y) const { return Bytes.get() + qsizetype(Stride) * y; }
    int Stride;
    std::unique_ptr<std::uint8_t, TFreeAv> Bytes;
};

} // namespace

TRaster ResampledRaster(const TRaster& raster, int width, int height) {
    if (width == raster.Width() && height == raster.Height()) return raster;
    CheckPictureSize(width, height);
    const int w = raster.Width(), h = raster.Height();
    const bool alpha = raster.HasAlpha();
    const int channels = alpha ? 4 : 3;

    // Each channel is scaled as a grey picture: every channel gets the same filter, with
    // no trip through YUV and its rounding or chroma subsampling.
    const std::unique_ptr<SwsContext, TFreeSws> context(
        sws_getContext(w, h, AV_PIX_FMT_GRAY8, width, height, AV_PIX_FMT_GRAY8,
                       SWS_LANCZOS | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr));
    if (!context) throw ConversionError("the picture cannot be resampled to that size");

    std::vector<TPlane> sources, targets;
    for (int c = 0; c < channels; ++c) {
        sources.emplace_back(w, h);
        targets.emplace_back(width, height);
    }
    // Colour is premultiplied by its alpha, so that a transparent pixel's colour, which
    // nobody sees, does not bleed into the visible ones beside it.
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* p = raster.Row(y);
        for (int x = 0; x < w; ++x, p += 4) {
            const unsigned a = p[3];
            for (int c = 0; c < 3; ++c)
                sources[c].Row(y)[x] = alpha ? std::uint8_t((p[c] * a + 127) / 255) : p[c];
            if (alpha) sources[3].Row(y)[x] = p[3];
        }
    }
    for (int c = 0; c < channels; ++c) {
        const std::uint8_t* in[4] = {sources[c].Row(0), nullptr, nullptr, nullptr};
        std::uint8_t* out[4] = {targets[c].Row(0), nullptr, nullptr, nullptr};
        const int inStride[4] = {sources[c].Stride, 0, 0, 0};
        const int outStride[4] = {targets[c].Stride, 0, 0, 0};
        if (sws_scale(context.get(), in, inStride, 0, h, out, outStride) != height)
            throw ConversionError("the picture could not be resampled");
    }

    TRaster result(width, height, alpha);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = result.Row(y);
        for (int x = 0; x < width; ++x, p += 4) {
            const unsigned a = alpha ? targets[3].Row(y)[x] : 255;
            for (int c = 0; c < 3; ++c) {
                const unsigned v = targets[c].Row(y)[x];
                p[c] = !alpha   ? std::uint8_t(v)
                       : a == 0 ? 0
                                : std::uint8_t(std::min(255u, (v * 255 + a / 2) / a));
            }
            p[3] = std::uint8_t(a);
        }
    }
    return result;
}
