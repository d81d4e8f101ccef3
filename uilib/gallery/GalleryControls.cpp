// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/gallery/GalleryControls.h"

#include "uilib/controls/FXDrawing.h"
#include "uilib/theme/ColorFunctions.h"

#include <QPainter>

GallerySwatch::GallerySwatch(const QString& text, QWidget* parent) : FXWindowsControl(parent), FText(text) {
    setAutoFocusLine(true);
}

void GallerySwatch::PinState(FXControlState state) {
    SetInteractionState(state, true);
}

void GallerySwatch::setFill(TColor value) {
    if (FFill == value) return;
    FFill = value;
    Invalidate();
}

// The background takes the parent's colour so the rounded corners blend into it. The fill shifts
// by +25 on hover and −25 on press, and the text colour is chosen for contrast with the shifted
// fill, not the plain one.
void GallerySwatch::PaintBuffer(QPainter& painter) {
    setColor(GetParentBackgroundColor(Color()));
    DrawBackground(painter);
    const int shift = Interaction() == FXControlState::Hover   ? 25
                      : Interaction() == FXControlState::Press ? -25
                                                               : 0;
    const TColor fill = ChangeLightness(FFill, shift);
    // The half-pixel inset and the 1.5-pixel trim on the right and bottom keep the antialiased
    // outline inside the client area. The fill is drawn with alpha 200.
    DrawRoundRect(painter, QRectF(GetClientRect()).adjusted(0.5, 0.5, -1.5, -1.5), 16, ToQColor(fill, 200));
    painter.setFont(font());
    painter.setPen(ToQColor(GetContrastTextColor(fill)));
    DrawTextRect(painter, GetClientRect(), FText, FXTextFlag::Center | FXTextFlag::VerticalCenter);
    FXWindowsControl::PaintBuffer(painter);
}
