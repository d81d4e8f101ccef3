// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/theme/FXCompleteColorSet.h"

#include "uilib/theme/FXCompleteColorSets.h"

FXCompleteColorSet::FXCompleteColorSet(QObject* AOwner) : FXColorSet(AOwner) {}

// Delegates with no owner, so this set has no parent and is freed by whoever holds it.
FXCompleteColorSet::FXCompleteColorSet(const FXCompleteColorSets& Colors, bool DarkColor)
    : FXCompleteColorSet(nullptr, Colors, DarkColor) {}

FXCompleteColorSet::FXCompleteColorSet(QObject* AOwner, const FXCompleteColorSets& Colors, bool DarkColor)
    : FXColorSet(AOwner) {
    // Loads only after the base is built, so the inherited colours and the interior colour come
    // from the same palette and theme.
    LoadFrom(Colors, DarkColor);
}

void FXCompleteColorSet::setBackGroundInterior(TColor value) {
    FBackGroundInterior = value;
}

void FXCompleteColorSet::LoadFrom(const FXCompleteColorSets& Colors, bool DarkColor) {
    // The base fills the shared surface colours first; only the interior background is added here.
    FXColorSet::LoadFrom(Colors, DarkColor);
    FBackGroundInterior = DarkColor ? Colors.DarkBackGroundInterior() : Colors.LightBackGroundInterior();
}
