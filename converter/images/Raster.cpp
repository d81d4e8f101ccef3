// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/Raster.h"

#include "converter/engine/ConversionJob.h"
#include "converter/images/LargeBlocks.h"

#include <atomic>
#include <cstring>

namespace {

// 256 megapixels: 1 GiB of pixels, beyond any photograph a camera makes today.
std::atomic<qint64> PixelLimit{qint64(1) << 28};

} // namespace

// The limit is atomic, so it may be set and read from different threads.
qint64 MaxPicturePixels() {
    return PixelLimit.load();
}

void SetMaxPicturePixels(qint64 pixels) {
    PixelLimit.store(pixels);
}

void CheckPictureSize(qint64 width, qint64 height) {
    if (width <= 0 || height <= 0) throw ConversionError("the picture has no pixels");
    // Dividing instead of multiplying cannot overflow: with the default limit of 2^28 and a height
    // of 16384, widths up to 16384 pass and 16385 fails.
    if (width > PixelLimit.load() / height) throw ConversionError("the picture is too large");
}

TRaster::TRaster(int width, int height, bool hasAlpha) : FWidth(width), FHeight(height), FHasAlpha(hasAlpha) {
    CheckPictureSize(width, height);
    // Checked before allocating, so an oversized header never reaches the allocation.
    FPixels = AllocateBlock(std::size_t(ByteCount()));
}

std::uint8_t* TRaster::Bits() {
    // Copy on write: while another raster shares the block, this one copies it first, so writes
    // never show through the other copies. An empty raster returns null.
    if (FPixels && FPixels.use_count() > 1) {
        auto own = AllocateBlock(std::size_t(ByteCount()));
        std::memcpy(own.get(), FPixels.get(), std::size_t(ByteCount()));
        FPixels = std::move(own);
    }
    return FPixels.get();
}

void TRaster::Fill(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha) {
    std::uint8_t* p = Bits();
    const std::uint8_t pixel[4] = {red, green, blue, alpha};
    for (qsizetype i = 0, n = qsizetype(FWidth) * FHeight; i < n; ++i, p += 4)
        std::memcpy(p, pixel, 4);
}

void TRaster::MakeOpaque() {
    // Without alpha the bytes are already 255, so nothing is written and shared pixels stay
    // shared.
    if (FHasAlpha) {
        std::uint8_t* p = Bits();
        for (qsizetype i = 0, n = qsizetype(FWidth) * FHeight; i < n; ++i)
            p[i * 4 + 3] = 255;
    }
    FHasAlpha = false;
}

bool TRaster::AnyTransparency() const {
    const std::uint8_t* p = Bits();
    for (qsizetype i = 0, n = qsizetype(FWidth) * FHeight; i < n; ++i)
        if (p[i * 4 + 3] != 255) return true;
    return false;
}

TRaster TRaster::FlattenedOver(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
    // Returns a copy sharing these pixels when there is nothing to composite.
    if (!FHasAlpha || IsEmpty()) return *this;
    TRaster out(FWidth, FHeight, false);
    std::memcpy(out.Bits(), Bits(), std::size_t(ByteCount()));
    FlattenPixelsOver(out.Bits(), qsizetype(FWidth) * FHeight, red, green, blue);
    return out;
}

TRaster TRaster::Cropped(int x, int y, int width, int height) const {
    Q_ASSERT(x >= 0 && y >= 0 && width > 0 && height > 0 && x + width <= FWidth && y + height <= FHeight);
    // A crop of the whole picture shares its pixels.
    if (x == 0 && y == 0 && width == FWidth && height == FHeight) return *this;
    TRaster out(width, height, FHasAlpha);
    for (int row = 0; row < height; ++row)
        std::memcpy(out.Row(row), Row(y + row) + qsizetype(x) * 4, size_t(out.Stride()));
    return out;
}

void FlattenPixelsOver(std::uint8_t* p, qsizetype count, std::uint8_t red, std::uint8_t green,
                       std::uint8_t blue) {
    const int back[3] = {red, green, blue};
    for (qsizetype i = 0; i < count; ++i, p += 4) {
        const int a = p[3];
        for (int c = 0; c < 3; ++c) {
            // Rounded (s·a + b·(255−a)) / 255.
            const int v = p[c] * a + back[c] * (255 - a) + 128;
            // Adding v >> 8 stands in for division by 255: s = 200, a = 128 over black gives v =
            // 25728 and (25728 + 100) >> 8 = 100, as 200 × 128 / 255 ≈ 100.4 rounds.
            p[c] = std::uint8_t((v + (v >> 8)) >> 8);
        }
        p[3] = 255;
    }
}
