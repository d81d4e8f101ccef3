// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXPadding.h"

#include "uilib/controls/FXControl.h"
#include "uilib/forms/FXFormReading.h"

FXPadding::FXPadding(QObject* AOwner) : QObject(AOwner), FOwner(AOwner) {}

void FXPadding::setLeft(int value) {
    // Every side setter notifies even when the value is unchanged; only setMargins skips an equal
    // value.
    FLeft = value;
    Changed();
}

void FXPadding::setTop(int value) {
    FTop = value;
    Changed();
}

void FXPadding::setRight(int value) {
    FRight = value;
    Changed();
}

void FXPadding::setBottom(int value) {
    FBottom = value;
    Changed();
}

void FXPadding::setMargins(const QMargins& value) {
    if (value == Margins()) return;
    FLeft = value.left();
    FTop = value.top();
    FRight = value.right();
    FBottom = value.bottom();
    Changed();
}

QRect FXPadding::ApplyTo(const QRect& ARect) const {
    // For example, (0,0,100,50) with padding 5,2,5,2 becomes (5,2,90,46).
    return ARect.adjusted(FLeft, FTop, -FRight, -FBottom);
}

void FXPadding::ScaleChanged(double Scaling) {
    // For example, 3 × 1.5 = 4.5 is stored as 4. There is no Changed call here, so neither the
    // owner nor OnChange hears of the scaling.
    FLeft = int(FLeft * Scaling);
    FTop = int(FTop * Scaling);
    FRight = int(FRight * Scaling);
    FBottom = int(FBottom * Scaling);
}

void FXPadding::Assign(const FXPadding& Source) {
    // Goes through setMargins, so copying equal margins sends no notification.
    setMargins(Source.Margins());
}

void FXPadding::Changed() {
    // UpdateTheme(true) also reaches the owner's children. While a layout is being read, the owner
    // is skipped but OnChange is still emitted.
    if (auto* control = dynamic_cast<FXControl*>(FOwner.data()); control && !FXFormReading::Active())
        control->UpdateTheme(true);
    emit OnChange();
}
