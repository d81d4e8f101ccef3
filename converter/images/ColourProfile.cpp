// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/ColourProfile.h"

#include "converter/engine/ConversionJob.h"
#include "converter/images/Parallel.h"

#include <algorithm>
#include <cstdlib>
#include <lcms2.h>
#include <memory>
#include <vector>

namespace {

// Lets a unique_ptr release Little CMS profiles on every path, throws included.
struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using ProfilePtr = std::unique_ptr<void, ProfileCloser>;

struct TransformDeleter {
    void operator()(void* transform) const { cmsDeleteTransform(transform); }
};
using TransformPtr = std::unique_ptr<void, TransformDeleter>;

// Yields a null pointer when Little CMS cannot parse the bytes; callers test for it.
ProfilePtr OpenProfile(QByteArrayView icc) {
    return ProfilePtr(cmsOpenProfileFromMem(icc.data(), cmsUInt32Number(icc.size())));
}

// From packed 8-bit RGB, the layout Little CMS has its fastest path for. Without its
// one-colour cache the transform may run on several threads at once.
TransformPtr ToSrgb(QByteArrayView icc) {
    // Both profiles are closed on return; the transform made from them does not depend on them
    // afterwards.
    const ProfilePtr source = OpenProfile(icc);
    const ProfilePtr srgb(cmsCreate_sRGBProfile());
    if (!source || !srgb) throw ConversionError("the colour profile cannot be read");
    // Perceptual, as viewers render pictures with a profile on an sRGB screen.
    TransformPtr transform(cmsCreateTransform(source.get(), TYPE_RGB_8, srgb.get(), TYPE_RGB_8,
                                              INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE));
    if (!transform) throw ConversionError("the colour profile cannot be converted to sRGB");
    return transform;
}

} // namespace

// Builds a profile with sRGB's primaries, a 6504 K white and linear curves, so `rgba` is taken as
// linear-light floats, four per pixel and width * 4 per row. These are converted into the target
// profile as 8-bit RGBA, with alpha copied across.
void LinearSrgbToProfile(const float* rgba, TRaster& raster, QByteArrayView icc) {
    const ProfilePtr target = OpenProfile(icc);
    cmsCIExyY white;
    cmsWhitePointFromTemp(&white, 6504);
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}};
    cmsToneCurve* linear = cmsBuildGamma(nullptr, 1.0);
    cmsToneCurve* curves[3] = {linear, linear, linear};
    const ProfilePtr source(cmsCreateRGBProfile(&white, &primaries, curves));
    // The profile keeps its own copy of the curve, so the curve can be freed at once.
    cmsFreeToneCurve(linear);
    if (!target || !source) throw ConversionError("the colour profile cannot be read");
    const TransformPtr transform(cmsCreateTransform(source.get(), TYPE_RGBA_FLT, target.get(), TYPE_RGBA_8,
                                                    INTENT_RELATIVE_COLORIMETRIC,
                                                    cmsFLAGS_NOCACHE | cmsFLAGS_COPY_ALPHA));
    if (!transform) throw ConversionError("the colour profile cannot take the picture's colours");
    const int height = raster.Height(), width = raster.Width();
    std::uint8_t* const pixels = raster.Bits();
    // One part per worker, but never more parts than rows and never fewer than one.
    const int parts = std::max(1, std::min(WorkerCount(), height));
    RunParts(parts, [&](int part) {
        // Part p takes rows from height * p / parts up to the next part's start: 10 rows in 3
        // parts give rows 0 to 2, 3 to 5 and 6 to 9.
        for (int y = height * part / parts; y < height * (part + 1) / parts; ++y)
            cmsDoTransform(transform.get(), rgba + qsizetype(y) * width * 4, pixels + raster.Stride() * y,
                           cmsUInt32Number(width));
    });
}

// True only for a readable RGB profile that is not a device link.
bool IsRgbProfile(QByteArrayView icc) {
    const ProfilePtr profile = OpenProfile(icc);
    return profile && cmsGetColorSpace(profile.get()) == cmsSigRgbData &&
           cmsGetDeviceClass(profile.get()) != cmsSigLinkClass;
}

bool IsSrgbProfile(QByteArrayView icc) {
    // Judged by what it does, not by its name: a grid of colours through the transform
    // to sRGB comes back within a level of where it started.
    std::vector<std::uint8_t> grid;
    // Six levels per channel, 0 to 255 in steps of 51, give 216 colours.
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 51)
                grid.insert(grid.end(), {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b)});
    std::vector<std::uint8_t> converted = grid;
    try {
        // A profile that cannot be read or turned into an sRGB transform counts as not sRGB.
        ConvertToSrgb(converted.data(), int(converted.size() / 3), icc);
    } catch (const ConversionError&) {
        return false;
    }
    // Any channel that moves by more than one level means the profile is not sRGB.
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (std::abs(int(converted[i]) - int(grid[i])) > 1) return false;
    return true;
}

// Converts `count` packed RGB triples in place, building a new transform for each call.
void ConvertToSrgb(std::uint8_t* rgb, int count, QByteArrayView icc) {
    const TransformPtr transform = ToSrgb(icc);
    cmsDoTransform(transform.get(), rgb, rgb, cmsUInt32Number(count));
}

// Takes ownership of the raw transform, which the destructor releases.
TSrgbConversion::TSrgbConversion(QByteArrayView icc) : FTransform(ToSrgb(icc).release()) {}

TSrgbConversion::~TSrgbConversion() {
    cmsDeleteTransform(FTransform);
}

// Each call has its own buffer, so concurrent calls on one conversion share only the transform.
// The fourth byte of each pixel is left as it is.
void TSrgbConversion::ConvertRow(std::uint8_t* row, int width) const {
    // Packed triples take Little CMS's fastest path.
    std::vector<std::uint8_t> rgb(std::size_t(width) * 3);
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c)
            rgb[std::size_t(x) * 3 + c] = row[x * 4 + c];
    cmsDoTransform(FTransform, rgb.data(), rgb.data(), cmsUInt32Number(width));
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c)
            row[x * 4 + c] = rgb[std::size_t(x) * 3 + c];
}

void ConvertToSrgb(TRaster& raster, QByteArrayView icc) {
    const TSrgbConversion conversion(icc);
    const int w = raster.Width(), h = raster.Height();
    std::uint8_t* const bits = raster.Bits();
    // Pictures under 262,144 pixels (2^18) stay on one thread; a 512 by 512 picture reaches that
    // limit and is split by rows.
    const int parts = qint64(w) * h < (1 << 18) ? 1 : std::min(WorkerCount(), h);
    RunParts(parts, [&](int part) {
        // Row bounds are computed in 64 bits, so h * part cannot overflow.
        for (int y = int(qint64(h) * part / parts), end = int(qint64(h) * (part + 1) / parts); y < end; ++y)
            conversion.ConvertRow(bits + qsizetype(y) * raster.Stride(), w);
    });
}
