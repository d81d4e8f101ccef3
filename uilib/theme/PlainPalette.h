// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plain Qt widgets (tab bars, drop-down lists, labels, message boxes) draw with
// their palette, which the theme manager does not reach; these palettes carry its
// colours to them. The themed controls follow the theme manager by themselves.
#include <QColor>
#include <QPalette>

class QWidget;

// `palette` with the text, surface, highlight and tooltip roles in the theme's
// colours; unchanged while there is no theme manager.
QPalette ThemedPlainPalette(QPalette palette);
// Gives `window` the themed palette, and with it what does not inherit the window's
// palette: the popup lists of its drop-down lists and the program's tooltips.
void ApplyThemedPlainPalette(QWidget& window);
// The colour of a form's interior areas (the working area, a settings panel).
QColor ThemedInteriorColor();
