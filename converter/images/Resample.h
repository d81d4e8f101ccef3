// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Resampling a picture to another size with libswscale's Lanczos filter, which widens
// its kernel with the reduction, so a photograph made six times smaller keeps no
// aliasing, and which Debian keeps up to date with FFmpeg.
#include "converter/images/Raster.h"

// The picture at `width` × `height`; itself at its own size. Transparent pixels lend
// no colour to their neighbours. Throws ConversionError for sizes beyond MaxPicturePixels().
TRaster ResampledRaster(const TRaster& raster, int width, int height);
