// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/theme/PlainPalette.h"

#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXThemeManager.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QToolTip>

namespace {

// ColorToRGB comes first so that a system-colour value is turned into plain RGB before its bytes
// are split into red, green and blue.
QColor Rgb(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

QColor Mix(const QColor& a, const QColor& b, double share) {
    // Moves each channel from a toward b by `share` and rounds half up. For example, 0 toward 255
    // at 0.3 gives 76.5, plus 0.5, which truncates to 77.
    const auto mix = [share](int x, int y) { return int(x + (y - x) * share + 0.5); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

} // namespace

QColor ThemedInteriorColor() {
    // Without a theme manager this gives an invalid QColor, not a fallback colour.
    return ThemeManager ? Rgb(ThemeManager->SystemColor()->BackGroundInterior()) : QColor();
}

// Works on a copy of the palette; any role not set below keeps the caller's value.
QPalette ThemedPlainPalette(QPalette palette) {
    if (!ThemeManager) return palette;
    const FXCompleteColorSet& colors = *ThemeManager->SystemColor();
    const QColor interior = Rgb(colors.BackGroundInterior());
    const QColor surface = Rgb(colors.BackGround());
    const QColor text = Rgb(colors.ForeGround());
    const QColor accent = Rgb(ThemeManager->AccentColor());
    palette.setColor(QPalette::Base, interior);
    palette.setColor(QPalette::AlternateBase, interior);
    palette.setColor(QPalette::Button, surface);
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        palette.setColor(role, text);
    // Half-way colours that still read at 4.5:1 on either background.
    palette.setColor(QPalette::PlaceholderText, Mix(text, interior, 0.3));
    palette.setColor(QPalette::Light, Mix(surface, text, 0.08));
    palette.setColor(QPalette::Midlight, Mix(surface, text, 0.15));
    palette.setColor(QPalette::Mid, Mix(surface, text, 0.35));
    palette.setColor(QPalette::Dark, Mix(surface, text, 0.5));
    palette.setColor(QPalette::Shadow, Mix(surface, text, 0.7));
    palette.setColor(QPalette::Highlight, accent);
    // The accent 0xD77800 becomes (0,120,215), whose lightness is (215+0)/2 = 107, so its
    // highlighted text is white.
    palette.setColor(QPalette::HighlightedText, accent.lightness() > 150 ? Qt::black : Qt::white);
    palette.setColor(QPalette::ToolTipBase, surface);
    palette.setColor(QPalette::ToolTipText, text);
    return palette;
}

void ApplyThemedPlainPalette(QWidget& window) {
    if (!ThemeManager) return;
    // The window's palette is set first because the loop below copies the already themed palette.
    window.setPalette(ThemedPlainPalette(window.palette()));
    // A popup is a window of its own, which takes no palette from the window it opens over.
    for (QComboBox* list : window.findChildren<QComboBox*>()) {
        list->view()->window()->setPalette(window.palette());
        list->view()->setPalette(window.palette());
    }
    // QToolTip's palette applies to the whole application, so the most recent call decides it for
    // every window.
    QToolTip::setPalette(ThemedPlainPalette(QToolTip::palette()));
}
