// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/theme/FXLegacyAccentCache.h"

#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/SystemTheme.h"

#include <chrono>

TColor FXLegacyAccentCache::Get(CAccentColor Kind) {
    using namespace std::chrono;
    // Whole seconds truncate, so 30.9 s after the last refresh still counts as 30 and the answer
    // comes from the cache.
    if (!FFilled || FRefreshAlways || duration_cast<seconds>(FXClock::Now() - FLastRefresh).count() > 30)
        Refresh();
    switch (Kind) {
    case CAccentColor::Accent:
        return FAccent;
    case CAccentColor::AccentAdjust:
        return FAccentAdjust;
    case CAccentColor::AccentCustom:
        return FCustomAccent;
    default:
        return 0xD47800;
    }
}

void FXLegacyAccentCache::Refresh() {
    FLastRefresh = FXClock::Now();
    FFilled = true;
    FAccent = ReadSystemAccentColor(false);
    // The adjusted accent starts equal to the accent and changes only when its brightness falls
    // outside 110..155.
    FAccentAdjust = FAccent;
    const int brightness = GetBrightness(FAccent);
    // For example, brightness 80 shifts the lightness by 110 - 80 = 30, and brightness 200 shifts
    // it by 155 - 200 = -45.
    if (brightness < 110)
        FAccentAdjust = ChangeLightness(FAccent, 110 - brightness);
    else if (brightness > 155)
        FAccentAdjust = ChangeLightness(FAccent, 155 - brightness);
    // The hook runs on every refresh, whether or not the accent changed.
    if (FOnChange) FOnChange();
}

FXLegacyAccentCache& LegacyAccentCache() {
    // A function-local static, built on first use and shared by every GetLegacyAccentColor call.
    static FXLegacyAccentCache cache;
    return cache;
}

TColor GetLegacyAccentColor(CAccentColor Kind) {
    return LegacyAccentCache().Get(Kind);
}
