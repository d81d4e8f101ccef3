// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a drop on the main window brings, and the drop zone's flash when a drop
// misses it.
#include "converter/app/FileCatching.h"

#include <QColor>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

// The paths a drop offers for the list, in the catcher's order. Folders among them
// are listed by the file intake, to the depth of "Sub-folder levels"; whether each
// names an existing file is the list's own check.
QStringList DroppedPaths(const TFileCatcher& catcher);

// The flash colour: each of red, green and blue moved 25/255 of the way from
// `current` towards orange (255, 128, 64), rounded towards zero.
QColor DropFlashColor(const QColor& current);

// Flashes the drop zone three times over two seconds (five ticks of 400 ms)
// and leaves it in its normal colour.
class TDropZoneFlash : public QObject {
    Q_OBJECT

  public:
    // `paint` colours the zone; `normal` tells its normal colour at each tick,
    // so a theme change during the flash is followed.
    TDropZoneFlash(std::function<void(const QColor&)> paint, std::function<QColor()> normal,
                   QObject* parent = nullptr);

    void Start(const QColor& current);
    bool Active() const { return FTimer.isActive(); }
    void Tick();

  private:
    std::function<void(const QColor&)> FPaint;
    std::function<QColor()> FNormal;
    QTimer FTimer;
    QColor FFlashColor;
    int FTicks = 0;
};

// A dashed ring over its owner while the owner has the keyboard focus; it lets
// the pointer through.
class TFocusRing : public QWidget {
  public:
    explicit TFocusRing(QWidget* owner);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The empty list's drop zone: its call to action stays centred, a left click on
// it or Space or Enter on its focusable centre asks for the open dialog, and it
// flashes when a drop misses it.
class TDropZone : public QObject {
    Q_OBJECT

  public:
    // `normal` tells the zone's normal colour, which changes with the theme.
    TDropZone(QWidget* zone, QWidget* centre, const QList<QWidget*>& openers, std::function<QColor()> normal,
              QObject* parent = nullptr);

    void ShowNormal();
    void FlashMissed();
    TDropZoneFlash& Flash() { return FFlash; }

  signals:
    void OpenRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Paint(const QColor& colour);

    QWidget* FZone;
    QWidget* FCentre;
    QList<QWidget*> FOpeners;
    std::function<QColor()> FNormal;
    TDropZoneFlash FFlash;
    TFocusRing* FFocusRing = nullptr;
};
