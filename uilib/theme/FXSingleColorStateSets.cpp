// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/theme/FXSingleColorStateSets.h"

// The owner is both the Qt parent and the object that UpdateSource notifies.
FXSingleColorStateSets::FXSingleColorStateSets(QObject* AOwner) : FXPersistentColor(AOwner) {}

void FXSingleColorStateSets::setAccent(TColor value) {
    FAccent = value;
}

// The setters map to the fixed slots 0..5 through SetColor, which checks the bounds and notifies.
void FXSingleColorStateSets::setLightNone(TColor value) {
    SetColor(0, value);
}
void FXSingleColorStateSets::setLightHover(TColor value) {
    SetColor(1, value);
}
void FXSingleColorStateSets::setLightPress(TColor value) {
    SetColor(2, value);
}
void FXSingleColorStateSets::setDarkNone(TColor value) {
    SetColor(3, value);
}
void FXSingleColorStateSets::setDarkHover(TColor value) {
    SetColor(4, value);
}
void FXSingleColorStateSets::setDarkPress(TColor value) {
    SetColor(5, value);
}

TColor FXSingleColorStateSets::GetColor(int Index) const {
    return Index >= 0 && Index < int(FColors.size()) ? FColors[Index] : 0;
}

void FXSingleColorStateSets::SetColor(int Index, TColor Value) {
    if (Index < 0 || Index >= int(FColors.size())) return;
    FColors[Index] = Value;
    // Notifies after every store, even one that leaves the colour unchanged.
    UpdateSource();
}

// Writes all three light slots before a single UpdateSource, so the owner updates once where three
// separate setters would update it three times.
void FXSingleColorStateSets::SetLightColor(TColor None, TColor Hover, TColor Press) {
    FColors[0] = None;
    FColors[1] = Hover;
    FColors[2] = Press;
    UpdateSource();
}

// The same for the dark slots 3..5.
void FXSingleColorStateSets::SetDarkColor(TColor None, TColor Hover, TColor Press) {
    FColors[3] = None;
    FColors[4] = Hover;
    FColors[5] = Press;
    UpdateSource();
}

TColor FXSingleColorStateSets::GetColor(bool DarkTheme, FXControlState State) const {
    const int state = int(State);
    // State values outside 0..2 return 0 before indexing. For example, state value 2 in the dark
    // theme reads index 2 + 3 = 5, the dark press slot.
    if (state < 0 || state > 2) return 0;
    return FColors[state + (DarkTheme ? 3 : 0)];
}
