// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/forms/FXHintPopup.h"

#include "uilib/forms/FXCustomTooltip.h"
#include "uilib/theme/FXCompleteColorSets.h"
#include "uilib/theme/FXThemeManager.h"

#include <QTimer>

// The tooltip window is held by the unique_ptr and freed with this object, while the timer is a Qt
// child of this object. The timer is single-shot, so each start gives at most one TimerTick.
FXHintPopup::FXHintPopup(QObject* parent) : QObject(parent), FTooltip(std::make_unique<FXCustomTooltip>()) {
    FTimer = new QTimer(this);
    FTimer->setSingleShot(true);
    FTimer->setInterval(FDuration);
    connect(FTimer, &QTimer::timeout, this, &FXHintPopup::TimerTick);
}

FXHintPopup::~FXHintPopup() = default;

// Restarting an active timer counts the whole new interval from now, not from when the hint
// appeared. For example, 600 ms into a 1000 ms countdown, setting 2000 hides the hint 2000 ms
// later, so 2600 ms after it showed.
void FXHintPopup::setDuration(int value) {
    FDuration = value;
    FTimer->setInterval(value);
    if (FTimer->isActive()) FTimer->start();
}

// Turning AutoHide off does not stop a running countdown. TimerTick then finds it off and leaves
// the hint showing.
void FXHintPopup::setAutoHide(bool value) {
    FAutoHide = value;
    if (value && FIsVisible) FTimer->start();
}

// Each call restarts the countdown from the full Duration. Calling it again and again, as while a
// slider moves, keeps the hint up until the calls stop.
void FXHintPopup::Show() {
    FTimer->stop();
    FTimer->setInterval(FDuration);
    if (FAutoHide) FTimer->start();
    if (ThemeManager != nullptr) {
        const FXCompleteColorSets& colours = *ThemeManager->SystemToolTip();
        const bool dark = ThemeManager->DarkTheme();
        FTooltip->setBackColor(dark ? colours.DarkBackGround() : colours.LightBackGround());
        FTooltip->setBorderColor(dark ? colours.DarkBackGroundInterior() : colours.LightBackGroundInterior());
    }
    FIsVisible = true;
    const QSize size = FTooltip->CalcHintRect(FMaxWidth, FText);
    QPoint topLeft = FPosition;
    // With centring, Position is the hint's middle. For example, a 120×30 hint at (500, 300) gets
    // its top-left at (440, 285).
    if (FCenterToPosition) topLeft -= QPoint(size.width() / 2, size.height() / 2);
    FTooltip->ActivateHint(topLeft, FText);
}

void FXHintPopup::ShowAtPoint(const QPoint& p) {
    FPosition = p;
    Show();
}

void FXHintPopup::Hide() {
    FIsVisible = false;
    FTimer->stop();
    FTooltip->hide();
}

QFont FXHintPopup::GetFont() const {
    return FTooltip->font();
}

void FXHintPopup::SetFont(const QFont& font) {
    FTooltip->setFont(font);
}

// AutoHide is checked again because it may have been turned off after the countdown began.
void FXHintPopup::TimerTick() {
    if (FAutoHide) Hide();
    FTimer->stop();
}
