// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/theme/FXColorSet.h"

#include "uilib/theme/FXColorSets.h"

// Only the owner is set; the colours keep their member defaults, accent 0xD47800 and background
// and foreground 0.
FXColorSet::FXColorSet(QObject* AOwner) : FXPersistentColor(AOwner) {}

// Delegates with no owner.
FXColorSet::FXColorSet(const FXColorSets& Colors, bool DarkColor) : FXColorSet(nullptr, Colors, DarkColor) {}

FXColorSet::FXColorSet(QObject* AOwner, const FXColorSets& Colors, bool DarkColor)
    : FXPersistentColor(AOwner) {
    // Copies three values once and keeps no link to Colors, so later palette changes only arrive
    // if LoadFrom is called again.
    LoadFrom(Colors, DarkColor);
}

// The setters only store the value; nothing is notified, and UpdateSource is empty here.
void FXColorSet::setAccent(TColor value) {
    FAccent = value;
}
void FXColorSet::setBackGround(TColor value) {
    FBackGround = value;
}
void FXColorSet::setForeGround(TColor value) {
    FForeGround = value;
}

void FXColorSet::LoadFrom(const FXColorSets& Colors, bool DarkColor) {
    FAccent = Colors.Accent();
    FBackGround = DarkColor ? Colors.DarkBackGround() : Colors.LightBackGround();
    FForeGround = DarkColor ? Colors.DarkForeGround() : Colors.LightForeGround();
}

void FXColorSet::UpdateSource() {}
