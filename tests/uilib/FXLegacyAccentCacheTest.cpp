// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/theme/FXLegacyAccentCache.h"
#include "uilib/animation/FXClock.h"
#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/SystemTheme.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace {

using namespace std::chrono_literals;

// A stored accent value and a hand-stepped clock.
class FXLegacyAccentCacheTest : public testing::Test {
  protected:
    // Every system value read is counted. Only the AccentColor name under DwmKey returns
    // StoredAccent, which starts empty. The clock returns Now, which tests step by hand.
    // Invalidating the shared cache stops an earlier test's value from being served.
    void SetUp() override {
        SetSystemValueReader([this](const QString& key, const QString& name) -> std::optional<std::uint32_t> {
            ++Reads;
            if (key == QLatin1String(DwmKey) && name == "AccentColor") return StoredAccent;
            return std::nullopt;
        });
        FXClock::SetSource([this] { return Now; });
        LegacyAccentCache().Invalidate();
    }
    // The reader, clock, hook and refresh mode are all reset so the shared cache does not carry
    // one test's settings into the next.
    void TearDown() override {
        SetSystemValueReader({});
        FXClock::SetSource({});
        LegacyAccentCache().Invalidate();
        LegacyAccentCache().setOnChange({});
        LegacyAccentCache().setRefreshAlways(false);
    }

    std::optional<std::uint32_t> StoredAccent;
    int Reads = 0;
    FXClock::TimePoint Now{1000s};
};

TEST_F(FXLegacyAccentCacheTest, MissingValueGivesTheDefaultAccent) {
    EXPECT_EQ(GetLegacyAccentColor(CAccentColor::Accent), 0xD77800u);
    // Brightness 111 lies inside the readable band.
    EXPECT_EQ(GetLegacyAccentColor(CAccentColor::AccentAdjust), 0xD77800u);
    // With nothing stored, AccentCustom and None each fall back to their own value, which differs
    // from the Accent fallback.
    EXPECT_EQ(GetLegacyAccentColor(CAccentColor::AccentCustom), 0xC57517u);
    EXPECT_EQ(GetLegacyAccentColor(CAccentColor::None), 0xD47800u);
}

TEST_F(FXLegacyAccentCacheTest, DarkAccentIsRaisedIntoTheBand) {
    StoredAccent = 0xFF000000u | RGB(90, 100, 110); // brightness 100
    EXPECT_EQ(GetLegacyAccentColor(CAccentColor::Accent), RGB(90, 100, 110));
    // Every channel rises by the same amount: +10 takes the stated brightness of 100 up to 110.
    EXPECT_EQ(GetLegacyAccentColor(CAccentColor::AccentAdjust), RGB(100, 110, 120));
}

TEST_F(FXLegacyAccentCacheTest, BrightAccentIsLoweredIntoTheBand) {
    StoredAccent = 0xFF000000u | RGB(190, 200, 210); // brightness 200
    // Each channel drops by 45, taking the brightness of 200 down to 155.
    EXPECT_EQ(GetLegacyAccentColor(CAccentColor::AccentAdjust), RGB(145, 155, 165));
}

TEST_F(FXLegacyAccentCacheTest, AlphaByteNeverLeaksIntoTheColour) {
    StoredAccent = 0x80102030u;
    // Only the low three bytes are kept, so the 0x80 top byte is dropped.
    EXPECT_EQ(GetLegacyAccentColor(CAccentColor::Accent), 0x102030u);
}

TEST_F(FXLegacyAccentCacheTest, RereadsOnlyAfterMoreThanThirtyWholeSeconds) {
    StoredAccent = 0xFF102030u;
    EXPECT_EQ(GetLegacyAccentColor(CAccentColor::Accent), 0x102030u);
    StoredAccent = 0xFF405060u;
    Now += 30s;
    // Exactly 30 s later, the cached value is still returned even though the stored one has
    // changed.
    EXPECT_EQ(GetLegacyAccentColor(CAccentColor::Accent), 0x102030u);
    Now += 999ms;
    // At 30.999 s it is still cached, so elapsed time is counted in whole seconds.
    EXPECT_EQ(GetLegacyAccentColor(CAccentColor::Accent), 0x102030u);
    Now += 1ms;
    // At 31 s, more than thirty whole seconds, the stored value is read again.
    EXPECT_EQ(GetLegacyAccentColor(CAccentColor::Accent), 0x405060u);
}

TEST_F(FXLegacyAccentCacheTest, RefreshAlwaysRereadsEveryTimeAndCallsTheHook) {
    int changes = 0;
    LegacyAccentCache().setOnChange([&] { ++changes; });
    LegacyAccentCache().setRefreshAlways(true);
    GetLegacyAccentColor(CAccentColor::Accent);
    GetLegacyAccentColor(CAccentColor::Accent);
    // Two calls without any clock step give two reads and two hook calls.
    EXPECT_EQ(Reads, 2);
    EXPECT_EQ(changes, 2);
}

} // namespace
