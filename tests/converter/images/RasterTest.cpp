// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/Raster.h"
#include "converter/engine/ConversionJob.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

// std::as_const makes sure the pointer comparison reads `a` through its const accessor. The write
// through Row(0) must give `a` storage of its own while `b` keeps the value 1.
TEST(Raster, CopiesShareUntilOneWrites) {
    TRaster a(2, 2, false);
    a.Fill(1, 2, 3, 255);
    const TRaster b = a;
    EXPECT_EQ(std::as_const(a).Bits(), b.Bits());
    a.Row(0)[0] = 9;
    EXPECT_NE(std::as_const(a).Bits(), b.Bits());
    EXPECT_EQ(b.Row(0)[0], 1);
}

// Red at alpha 128 over white gives 255 for red. Green and blue each come to 0·128/255 +
// 255·127/255 = 127. The fourth byte reads 255 even though the result has no alpha.
TEST(Raster, FlattensOverAColour) {
    TRaster a(1, 1, true);
    a.Fill(255, 0, 0, 128);
    const TRaster flat = a.FlattenedOver(255, 255, 255);
    EXPECT_FALSE(flat.HasAlpha());
    EXPECT_EQ(flat.Row(0)[0], 255);
    EXPECT_EQ(flat.Row(0)[1], 127);
    EXPECT_EQ(flat.Row(0)[2], 127);
    EXPECT_EQ(flat.Row(0)[3], 255);
}

// Zero and negative sizes are refused by the constructor itself. CheckPictureSize refuses 2^20 ×
// 2^20 and accepts 8000 × 6000, which is 48 megapixels.
TEST(Raster, SizesOutsideTheLimitAreRefused) {
    EXPECT_THROW(TRaster(0, 5, false), ConversionError);
    EXPECT_THROW(TRaster(5, -1, false), ConversionError);
    EXPECT_THROW(CheckPictureSize(1 << 20, 1 << 20), ConversionError);
    EXPECT_NO_THROW(CheckPictureSize(8000, 6000));
}

} // namespace
