// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/DropHandling.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

// Items that are no local file come through as empty strings at their own place, so the order
// stays that of the catcher.
QStringList DroppedPaths(const TFileCatcher& catcher) {
    QStringList paths;
    for (int i = 0; i < catcher.FileCount(); ++i)
        paths << catcher.Files(i);
    return paths;
}

QColor DropFlashColor(const QColor& current) {
    // Integer division truncates towards zero: from (0, 255, 0), red becomes 0 + 25*255/255 = 25,
    // green 255 + 25*(-127)/255 = 255 - 12 = 243, and blue 0 + 25*64/255 = 6.
    const auto toward = [](int c, int target) { return c + 25 * (target - c) / 255; };
    return QColor(toward(current.red(), 255), toward(current.green(), 128), toward(current.blue(), 64));
}

TDropZoneFlash::TDropZoneFlash(std::function<void(const QColor&)> paint, std::function<QColor()> normal,
                               QObject* parent)
    : QObject(parent), FPaint(std::move(paint)), FNormal(std::move(normal)) {
    FTimer.setInterval(400);
    connect(&FTimer, &QTimer::timeout, this, &TDropZoneFlash::Tick);
}

// Paints the flash colour at once, so the first flash needs no tick; a call during a running flash
// restarts the count.
void TDropZoneFlash::Start(const QColor& current) {
    FFlashColor = DropFlashColor(current);
    FPaint(FFlashColor);
    FTicks = 0;
    FTimer.start();
}

// Ticks 0, 2 and 4 paint the normal colour and ticks 1 and 3 the flash colour, and after tick 4
// the timer stops; with the opening paint from Start, the zone flashes three times.
void TDropZoneFlash::Tick() {
    const int before = FTicks;
    FPaint(before % 2 == 1 ? FFlashColor : FNormal());
    ++FTicks;
    if (before >= 4) {
        FPaint(FNormal());
        FTimer.stop();
    }
}

TFocusRing::TFocusRing(QWidget* owner) : QWidget(owner) {
    // The ring lies over its owner, so it must neither catch clicks nor take the focus itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(owner->rect());
}

void TFocusRing::paintEvent(QPaintEvent*) {
    // Only the owner's focus is checked here; the drop zone's filter repaints the ring whenever
    // that focus changes.
    if (!parentWidget()->hasFocus()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(parentWidget()->palette().color(QPalette::WindowText), 2, Qt::DashLine));
    // Inset by one pixel so that the two-pixel pen is not clipped at the widget's edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
}

TDropZone::TDropZone(QWidget* zone, QWidget* centre, const QList<QWidget*>& openers,
                     std::function<QColor()> normal, QObject* parent)
    : QObject(parent), FZone(zone), FCentre(centre), FOpeners(openers), FNormal(std::move(normal)),
      FFlash([this](const QColor& colour) { Paint(colour); }, [this] { return FNormal(); }, this) {
    FZone->installEventFilter(this);
    // The centre is a Tab stop; without a ring the keyboard's place vanished there.
    // A style sheet would draw it, but would also take the theme's colours from its text.
    FFocusRing = new TFocusRing(FCentre);
    // Watching the centre lets its focus and size changes move and repaint the ring, and lets its
    // keys ask for the open dialog.
    FCentre->installEventFilter(this);
    for (QWidget* opener : FOpeners)
        opener->installEventFilter(this);
}

void TDropZone::ShowNormal() {
    // While a flash runs it is left alone, because the flash ends in the normal colour by itself.
    if (!FFlash.Active()) Paint(FNormal());
}

void TDropZone::FlashMissed() {
    FFlash.Start(FZone->palette().color(QPalette::Window));
}

void TDropZone::Paint(const QColor& colour) {
    QPalette palette = FZone->palette();
    palette.setColor(QPalette::Window, colour);
    FZone->setPalette(palette);
}

bool TDropZone::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FCentre && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut ||
                               event->type() == QEvent::Resize)) {
        // Raised each time so that the ring stays above the centre's own children.
        FFocusRing->setGeometry(FCentre->rect());
        FFocusRing->raise();
        FFocusRing->update();
    }
    // For a zone 300 wide and a centre 101 wide, x = 150 - 50 = 100, where (300 - 101) / 2 would
    // give 99.
    if (watched == FZone && event->type() == QEvent::Resize) {
        // Each half is rounded towards zero on its own.
        FCentre->move(FZone->width() / 2 - FCentre->width() / 2, FZone->height() / 2 - FCentre->height() / 2);
    } else if (watched == FCentre && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit OpenRequested();
            // Consumed, so the key does nothing else on the centre.
            return true;
        }
    } else if (FOpeners.contains(static_cast<QWidget*>(watched)) &&
               event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit OpenRequested();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
