// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/theme/FXSingleColorStateSet.h"

#include "uilib/theme/FXSingleColorStateSets.h"

FXSingleColorStateSet::FXSingleColorStateSet(QObject* AOwner) : FXPersistentColor(AOwner) {}

// These two constructors pass no owner, so the set has no parent and Owner() is null.
FXSingleColorStateSet::FXSingleColorStateSet(TColor ANone, TColor AHover, TColor APress) {
    LoadColors(ANone, AHover, APress);
}

FXSingleColorStateSet::FXSingleColorStateSet(const FXSingleColorStateSets& Colors, bool DarkTheme) {
    LoadColors(Colors, DarkTheme);
}

// The setters only store the value; nothing is notified.
void FXSingleColorStateSet::setAccent(TColor value) {
    FAccent = value;
}
void FXSingleColorStateSet::setNone(TColor value) {
    FNone = value;
}
void FXSingleColorStateSet::setHover(TColor value) {
    FHover = value;
}
void FXSingleColorStateSet::setPress(TColor value) {
    FPress = value;
}

// Leaves the accent untouched, so a caller that needs it must set it separately.
void FXSingleColorStateSet::LoadColors(TColor ANone, TColor AHover, TColor APress) {
    FNone = ANone;
    FHover = AHover;
    FPress = APress;
}

void FXSingleColorStateSet::LoadColors(const FXSingleColorStateSets& Colors, bool DarkTheme) {
    // Reads the three states through the palette's lookup, which takes indices 0..2 for the light
    // theme and 3..5 for the dark theme.
    LoadColors(Colors.GetColor(DarkTheme, FXControlState::None),
               Colors.GetColor(DarkTheme, FXControlState::Hover),
               Colors.GetColor(DarkTheme, FXControlState::Press));
}

void FXSingleColorStateSet::CopyFrom(const FXSingleColorStateSet& FromSet) {
    // Copies the fields directly instead of using Assign, so Enabled and the owner stay those of
    // this set.
    FAccent = FromSet.FAccent;
    LoadColors(FromSet.FNone, FromSet.FHover, FromSet.FPress);
}

TColor FXSingleColorStateSet::GetColor(FXControlState AState) const {
    switch (AState) {
    case FXControlState::None:
        return FNone;
    case FXControlState::Hover:
        return FHover;
    case FXControlState::Press:
        return FPress;
    }
    // Reached for any state value outside the three cases, such as one cast from an out-of-range
    // integer.
    return 0;
}

// Empty, so the setters and loaders of a resolved set never trigger an owner update.
void FXSingleColorStateSet::UpdateSource() {}
