// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysutil/TitleBarColors.h"

#include <QObject>

int ColorBrightness(const QColor& color) {
    // Converting first means a colour given as HSV or CMYK is measured by its red, green and blue;
    // integer division truncates, so pure red (255,0,0) gives 85 and counts as dark.
    const QColor rgb = color.toRgb();
    return (rgb.red() + rgb.green() + rgb.blue()) / 3;
}

QColor ShiftLightness(const QColor& color, int amount) {
    const QColor rgb = color.toRgb();
    // Channels are clamped one by one, so a channel near a limit moves less than the others:
    // (240,100,100) shifted by 30 becomes (255,130,130).
    const auto shift = [amount](int channel) { return qBound(0, channel + amount, 255); };
    return QColor(shift(rgb.red()), shift(rgb.green()), shift(rgb.blue()), rgb.alpha());
}

TitleBarColors TitleBarColorsFor(const QColor& background, const QColor& foreground) {
    const int backgroundShift = ColorBrightness(background) >= 100 ? -30 : 30;
    const int foregroundShift = ColorBrightness(foreground) >= 100 ? -30 : 30;
    // Integer division gives ±15. Example: background (30,30,30) lightens by 30 to an inactive
    // (60,60,60); foreground (220,220,220) darkens by 30 to (190,190,190).
    const int hoverShift = foregroundShift / 2;
    TitleBarColors colors;
    colors.Background = colors.ButtonBackground = background;
    colors.InactiveBackground = colors.ButtonInactiveBackground = colors.ButtonPressedBackground =
        ShiftLightness(background, backgroundShift);
    // The hover shift takes its sign from the foreground, so in that example the dark background
    // darkens further to (15,15,15) on hover.
    colors.ButtonHoverBackground = ShiftLightness(background, hoverShift);
    colors.Foreground = colors.ButtonForeground = foreground;
    colors.ButtonHoverForeground = ShiftLightness(foreground, hoverShift);
    colors.InactiveForeground = colors.ButtonInactiveForeground = colors.ButtonPressedForeground =
        ShiftLightness(foreground, foregroundShift);
    return colors;
}

bool ApplyTitleBarColors(QObject* form, const QColor& background, const QColor& foreground) {
    // A cross-cast from QObject to an unrelated polymorphic interface; it succeeds only when the
    // form's dynamic type derives from both, and a null form also gives null.
    auto* target = dynamic_cast<TitleBarColorTarget*>(form);
    if (target == nullptr) return false;
    target->SetCustomTitleBarColors(TitleBarColorsFor(background, foreground));
    return true;
}
