// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

// The size is cut first so the clamp's upper bound never falls below its lower one. Bounds
// (1800,100,400,300) in area (0,0,1920,1040) keep their size, and left becomes
// clamp(1800,0,1520)=1520.
QRect FitIntoArea(const QRect& bounds, const QRect& area) {
    // An empty area leaves the bounds unchanged.
    if (area.isEmpty()) return bounds;
    const int width = std::min(bounds.width(), area.width());
    const int height = std::min(bounds.height(), area.height());
    const int left = std::clamp(bounds.x(), area.x(), area.x() + area.width() - width);
    const int top = std::clamp(bounds.y(), area.y(), area.y() + area.height() - height);
    return {left, top, width, height};
}

void FitOntoScreen(QWidget* window) {
    // A maximized or full-screen window is skipped, and so is a null pointer.
    if (window == nullptr || window->isMaximized() || window->isFullScreen()) return;
    const QRect bounds = window->geometry();
    // The screen holding the window's centre is used, else the primary screen; with neither,
    // nothing changes.
    QScreen* screen = QGuiApplication::screenAt(bounds.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect fitted = FitIntoArea(bounds, screen->availableGeometry());
    // Geometry is set only when fitting changed it.
    if (fitted != bounds) window->setGeometry(fitted);
}
