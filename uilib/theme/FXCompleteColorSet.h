// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Resolved surface colours with the interior background.
#include "uilib/theme/FXColorSet.h"

class FXCompleteColorSets;

// Adds one resolved colour, the interior background, to FXColorSet; the theme manager keeps one of
// these as its resolved system colours.
class FXCompleteColorSet : public FXColorSet {
    Q_OBJECT
    Q_PROPERTY(TColor BackGroundInterior READ BackGroundInterior WRITE setBackGroundInterior)

  public:
    explicit FXCompleteColorSet(QObject* AOwner = nullptr);
    FXCompleteColorSet(const FXCompleteColorSets& Colors, bool DarkColor);
    FXCompleteColorSet(QObject* AOwner, const FXCompleteColorSets& Colors, bool DarkColor);

    TColor BackGroundInterior() const { return FBackGroundInterior; }
    void setBackGroundInterior(TColor value);

    using FXColorSet::LoadFrom;
    // The using declaration keeps the base LoadFrom overloads visible beside this one, which would
    // otherwise hide them.
    void LoadFrom(const FXCompleteColorSets& Colors, bool DarkColor);

  private:
    // Zero until LoadFrom or the setter runs.
    TColor FBackGroundInterior = 0;
};
