// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colour profiles through Little CMS: formats that hold no profile get their pixels in
// sRGB, which is what viewers assume for them, so colours look as they did.
#include "converter/images/Raster.h"

#include <QByteArrayView>
#include <cstdint>

// Whether the profile parses and describes RGB pixels, as our decoders deliver them.
bool IsRgbProfile(QByteArrayView icc);
// Whether the profile's colours are sRGB's already, whatever it is called.
bool IsSrgbProfile(QByteArrayView icc);
// Converts the colours from the profile to sRGB; alpha stays. Throws ConversionError
// when the profile cannot be used.
void ConvertToSrgb(TRaster& raster, QByteArrayView icc);
// The same for `count` red, green, blue triples.
void ConvertToSrgb(std::uint8_t* rgb, int count, QByteArrayView icc);
// A conversion from one profile to sRGB kept for many rows, as ConvertToSrgb does it.
class TSrgbConversion {
  public:
    // Throws ConversionError when the profile cannot be used.
    explicit TSrgbConversion(QByteArrayView icc);
    ~TSrgbConversion();
    TSrgbConversion(const TSrgbConversion&) = delete;
    TSrgbConversion& operator=(const TSrgbConversion&) = delete;
    // Converts `width` RGBA pixels in place; alpha stays. May run on several threads at once.
    void ConvertRow(std::uint8_t* rgba, int width) const;

  private:
    void* FTransform = nullptr;
};

// Fills the raster from float RGBA samples in linear sRGB (values beyond 0..1 allowed, as
// wide colours come), converted into the profile's colours; alpha is copied. Throws
// ConversionError when the profile cannot be used.
void LinearSrgbToProfile(const float* rgba, TRaster& raster, QByteArrayView icc);
