// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/theme/FXColorStateSet.h"

#include "uilib/theme/FXColorStateSets.h"

FXColorStateSet::FXColorStateSet(QObject* AOwner) : FXPersistentColor(AOwner) {}

// Copies all seven colours once through LoadFrom and keeps no reference to AFrom.
FXColorStateSet::FXColorStateSet(const FXColorStateSets& AFrom, bool DarkColor) {
    LoadFrom(AFrom, DarkColor);
}

// The setters store the value without notification, and UpdateSource is empty.
void FXColorStateSet::setAccent(TColor value) {
    FAccent = value;
}
void FXColorStateSet::setBackgroundNone(TColor value) {
    FBackgroundNone = value;
}
void FXColorStateSet::setBackgroundHover(TColor value) {
    FBackgroundHover = value;
}
void FXColorStateSet::setBackgroundPress(TColor value) {
    FBackgroundPress = value;
}
void FXColorStateSet::setForeGroundNone(TColor value) {
    FForeGroundNone = value;
}
void FXColorStateSet::setForeGroundHover(TColor value) {
    FForeGroundHover = value;
}
void FXColorStateSet::setForeGroundPress(TColor value) {
    FForeGroundPress = value;
}

// The second GetColor argument is true for foreground and false for background, giving three
// states of each. A later change to AFrom is not seen until LoadFrom runs again.
void FXColorStateSet::LoadFrom(const FXColorStateSets& AFrom, bool DarkColor) {
    using S = FXControlState;
    FAccent = AFrom.Accent();
    FBackgroundNone = AFrom.GetColor(DarkColor, false, S::None);
    FBackgroundHover = AFrom.GetColor(DarkColor, false, S::Hover);
    FBackgroundPress = AFrom.GetColor(DarkColor, false, S::Press);
    FForeGroundNone = AFrom.GetColor(DarkColor, true, S::None);
    FForeGroundHover = AFrom.GetColor(DarkColor, true, S::Hover);
    FForeGroundPress = AFrom.GetColor(DarkColor, true, S::Press);
}

// Chooses the field first by State, then by Foreground: Hover with Foreground true gives
// FForeGroundHover.
TColor FXColorStateSet::GetColor(bool Foreground, FXControlState State) const {
    switch (State) {
    case FXControlState::None:
        return Foreground ? FForeGroundNone : FBackgroundNone;
    case FXControlState::Hover:
        return Foreground ? FForeGroundHover : FBackgroundHover;
    case FXControlState::Press:
        return Foreground ? FForeGroundPress : FBackgroundPress;
    }
    // Reached only for a State value that none of the three cases names; it reads as 0.
    return 0;
}

// Empty, so changes to this set never reach a source.
void FXColorStateSet::UpdateSource() {}
