// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/theme/FXColorStateSets.h"

// The owner given here becomes both the Qt parent and the object that SetColor's UpdateSource
// notifies.
FXColorStateSets::FXColorStateSets(QObject* AOwner) : FXPersistentColor(AOwner) {}

// Only the accent bypasses SetColor, so changing it triggers no update of the owner.
void FXColorStateSets::setAccent(TColor value) {
    FAccent = value;
}

// Each colour setter forwards to SetColor with its fixed slot, which keeps one bounds-checked path
// that stores and notifies.
void FXColorStateSets::setLightBackgroundNone(TColor value) {
    SetColor(0, value);
}
void FXColorStateSets::setLightBackgroundHover(TColor value) {
    SetColor(1, value);
}
void FXColorStateSets::setLightBackgroundPress(TColor value) {
    SetColor(2, value);
}
void FXColorStateSets::setLightForeGroundNone(TColor value) {
    SetColor(3, value);
}
void FXColorStateSets::setLightForeGroundHover(TColor value) {
    SetColor(4, value);
}
void FXColorStateSets::setLightForeGroundPress(TColor value) {
    SetColor(5, value);
}
void FXColorStateSets::setDarkBackGroundNone(TColor value) {
    SetColor(6, value);
}
void FXColorStateSets::setDarkBackGroundHover(TColor value) {
    SetColor(7, value);
}
void FXColorStateSets::setDarkBackGroundPress(TColor value) {
    SetColor(8, value);
}
void FXColorStateSets::setDarkForeGroundNone(TColor value) {
    SetColor(9, value);
}
void FXColorStateSets::setDarkForeGroundHover(TColor value) {
    SetColor(10, value);
}
void FXColorStateSets::setDarkForeGroundPress(TColor value) {
    SetColor(11, value);
}

TColor FXColorStateSets::GetColor(int Index) const {
    return Index >= 0 && Index < int(FColors.size()) ? FColors[Index] : 0;
}

void FXColorStateSets::SetColor(int Index, TColor Value) {
    // An index outside 0..11 is dropped silently, with no notification.
    if (Index < 0 || Index >= int(FColors.size())) return;
    FColors[Index] = Value;
    // Notifies even when Value equals the stored colour, so every setter call can cause an owner
    // update.
    UpdateSource();
}

TColor FXColorStateSets::GetColor(bool DarkTheme, bool Foreground, FXControlState State) const {
    const int state = int(State);
    // State values outside 0..2 return 0 before indexing, which keeps the computed index within
    // 0..11.
    if (state < 0 || state > 2) return 0;
    // For example, state value 1 with Foreground and DarkTheme reads index 1 + 3 + 6 = 10, the
    // dark foreground hover slot.
    return FColors[state + (Foreground ? 3 : 0) + (DarkTheme ? 6 : 0)];
}
