// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXBufferGraphicControl.h"

FXBufferGraphicControl::FXBufferGraphicControl(QWidget* parent) : FXBufferedControl(parent) {
    // Neither Tab nor a click gives the control keyboard focus.
    setFocusPolicy(Qt::NoFocus);
}

void FXBufferGraphicControl::enterEvent(QEnterEvent* event) {
    FXBufferedControl::enterEvent(event);
    // The base class sets the Hover state first, so handlers of the signal already see it.
    emit OnMouseEnter();
}

void FXBufferGraphicControl::leaveEvent(QEvent* event) {
    FXBufferedControl::leaveEvent(event);
    emit OnMouseLeave();
}
