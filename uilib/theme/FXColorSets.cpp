// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/theme/FXColorSets.h"

FXColorSets::FXColorSets(bool FocusControl) : FXColorSets(nullptr, FocusControl) {}

// The initialiser follows the Index order: accent, light background (0xFBFBFB with FocusControl,
// else 0xF3F3F3), light foreground, dark background (0x2B2B2B or 0x202020), dark foreground. The u
// suffixes keep both arms of each conditional unsigned.
FXColorSets::FXColorSets(QObject* AOwner, bool FocusControl)
    : FXPersistentColor(AOwner), FColors{0xD47800, FocusControl ? 0xFBFBFBu : 0xF3F3F3u, 0x1B1B1A,
                                         FocusControl ? 0x2B2B2Bu : 0x202020u, 0xFFFFFF} {}

void FXColorSets::setAccent(TColor value) {
    SetColor(AccentIndex, value);
}
void FXColorSets::setLightBackGround(TColor value) {
    SetColor(LightBackGroundIndex, value);
}
void FXColorSets::setLightForeGround(TColor value) {
    SetColor(LightForeGroundIndex, value);
}
void FXColorSets::setDarkBackGround(TColor value) {
    SetColor(DarkBackGroundIndex, value);
}
void FXColorSets::setDarkForeGround(TColor value) {
    SetColor(DarkForeGroundIndex, value);
}

// The const ColorSlot forwards to the virtual one, so indices added by a derived palette read here
// as well.
TColor FXColorSets::GetColor(int Index) const {
    const TColor* slot = ColorSlot(Index);
    return slot != nullptr ? *slot : 0;
}

void FXColorSets::SetColor(int Index, TColor Value) {
    TColor* slot = ColorSlot(Index);
    // An out-of-range index, such as -1 or 5 on the base class, returns before UpdateSource, so an
    // ignored write notifies nothing.
    if (slot == nullptr) return;
    *slot = Value;
    // Notifies after every accepted store, even when the new value equals the old one.
    UpdateSource();
}

TColor* FXColorSets::ColorSlot(int Index) {
    // The base palette accepts only 0..4; overrides add their own slots above that.
    return Index >= 0 && Index < int(FColors.size()) ? &FColors[Index] : nullptr;
}
