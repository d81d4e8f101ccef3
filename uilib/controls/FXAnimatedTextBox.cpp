// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXAnimatedTextBox.h"

#include "uilib/theme/FXThemeManager.h"

#include <QTimer>

FXAnimatedTextBox::FXAnimatedTextBox(QWidget* parent) : FXTextBox(parent) {
    FTimer = new QTimer(this);
    FTimer->setInterval(FDelay);
    connect(FTimer, &QTimer::timeout, this, &FXAnimatedTextBox::Advance);
    // In a design environment three sample items show the effect; at run time the label reads "No
    // items" until setItems gives it a list.
    if (ThemeManager && ThemeManager->Designing()) {
        FItems = {QStringLiteral("Item 1"), QStringLiteral("Item 2"), QStringLiteral("Item 3")};
        ShowItem(0);
    } else {
        setText(tr("No items"));
    }
}

void FXAnimatedTextBox::UpdateTimer() {
    if (FAnimating && isVisible()) {
        // A timer already running is left alone, so a repeated show does not reset its countdown.
        if (!FTimer->isActive()) FTimer->start();
    } else {
        FTimer->stop();
    }
}

void FXAnimatedTextBox::showEvent(QShowEvent* event) {
    FXTextBox::showEvent(event);
    UpdateTimer();
}

void FXAnimatedTextBox::hideEvent(QHideEvent* event) {
    FXTextBox::hideEvent(event);
    UpdateTimer();
}

void FXAnimatedTextBox::setItems(const QStringList& value) {
    FItems = value;
    FPosition = 0;
    ShowItem(0);
}

void FXAnimatedTextBox::setAnimating(bool value) {
    if (FAnimating == value) return;
    FAnimating = value;
    UpdateTimer();
}

void FXAnimatedTextBox::setDelay(int value) {
    if (FDelay == value) return;
    FDelay = value;
    // QTimer applies a new interval to a running timer by restarting it.
    FTimer->setInterval(value);
}

void FXAnimatedTextBox::setAdderMode(bool value) {
    if (FAdderMode == value) return;
    FAdderMode = value;
    ShowItem(FPosition);
}

void FXAnimatedTextBox::setAdderText(const QString& value) {
    if (FAdderText == value) return;
    FAdderText = value;
    ShowItem(FPosition);
}

void FXAnimatedTextBox::Advance() {
    // A hidden label shows nothing new and keeps its position.
    if (!isVisible()) return;
    ShowItem(FPosition);
    // The item at FPosition is shown before the index moves on: with three items at position 2 the
    // third item shows and the position wraps to 0.
    FPosition = FItems.isEmpty() ? 0 : (FPosition + 1) % int(FItems.size());
}

void FXAnimatedTextBox::ShowItem(int index) {
    // An empty list or an index outside it shows "No items".
    if (FItems.isEmpty() || index < 0 || index >= FItems.size()) {
        setText(tr("No items"));
        return;
    }
    setText(FAdderMode ? FAdderText + FItems[index] : FItems[index]);
}
