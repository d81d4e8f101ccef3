// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysutil/TitleBarColors.h"

#include <gtest/gtest.h>

namespace {

TEST(TitleBarColorsTest, LightBackgroundWithDarkText) {
    // A white background counts as bright, so the inactive and pressed backgrounds are 30 levels
    // darker (225). Black text shifts toward light: 15 for the hover caption and 30 for inactive
    // captions.
    const TitleBarColors colors = TitleBarColorsFor(QColor(255, 255, 255), QColor(0, 0, 0));
    EXPECT_EQ(colors.Background, QColor(255, 255, 255));
    EXPECT_EQ(colors.ButtonBackground, QColor(255, 255, 255));
    EXPECT_EQ(colors.InactiveBackground, QColor(225, 225, 225));
    EXPECT_EQ(colors.ButtonPressedBackground, QColor(225, 225, 225));
    // The hover shift follows the foreground: dark text gives +15, clamped on white.
    EXPECT_EQ(colors.ButtonHoverBackground, QColor(255, 255, 255));
    EXPECT_EQ(colors.ButtonHoverForeground, QColor(15, 15, 15));
    EXPECT_EQ(colors.InactiveForeground, QColor(30, 30, 30));
    EXPECT_EQ(colors.ButtonInactiveForeground, QColor(30, 30, 30));
    EXPECT_EQ(colors.Foreground, QColor(0, 0, 0));
}

TEST(TitleBarColorsTest, DarkBackgroundWithLightText) {
    // With a dark background and white text the shifts turn around: the inactive background gains
    // 30 (62), the hover background loses 15 (17), and the white caption drops to 240 on hover and
    // 225 when pressed.
    const TitleBarColors colors = TitleBarColorsFor(QColor(32, 32, 32), QColor(255, 255, 255));
    EXPECT_EQ(colors.InactiveBackground, QColor(62, 62, 62));
    EXPECT_EQ(colors.ButtonHoverBackground, QColor(17, 17, 17));
    EXPECT_EQ(colors.ButtonHoverForeground, QColor(240, 240, 240));
    EXPECT_EQ(colors.ButtonPressedForeground, QColor(225, 225, 225));
}

TEST(TitleBarColorsTest, BrightnessOfOneHundredCountsAsBright) {
    EXPECT_EQ(ColorBrightness(QColor(100, 100, 101)), 100);
    // A brightness of exactly 100 darkens by 30 to (70, 70, 71), while 99 lightens by 30 to (129,
    // 129, 130), so 100 is the lowest bright value.
    EXPECT_EQ(TitleBarColorsFor(QColor(100, 100, 101), Qt::black).InactiveBackground, QColor(70, 70, 71));
    EXPECT_EQ(TitleBarColorsFor(QColor(99, 99, 100), Qt::black).InactiveBackground, QColor(129, 129, 130));
    // Each channel is shifted and clamped on its own (250 + 10 stops at 255), and the alpha of 77
    // is carried over unchanged.
    EXPECT_EQ(ShiftLightness(QColor(250, 5, 128, 77), 10), QColor(255, 15, 138, 77));
}

} // namespace
