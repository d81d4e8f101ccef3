#include "converter/app/DropHandling.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

QStringList DroppedPaths(const TFileCatcher& catcher) {
    QStringList paths;
    for (int i = 0; i < catcher.FileCount(); ++i)
        paths << catcher.Files(i);
    return paths;
}

QColor DropFlashColor(const QColor& current) {
    const auto toward = [](int c, int target) { return c + 25 * (target - c) / 255; };
    return QColor(toward(current.red(), 255), toward(current.green(), 128), toward(current.blue(), 64));
}

TDropZoneFlash::TDropZoneFlash(std::function<void(const QColor&)> paint, std::function<QColor()> normal,
                               QObject* parent)
    : QObject(parent), FPaint(std::move(paint)), FNormal(std::move(normal)) {
    FTimer.setInterval(400);
    connect(&FTimer, &QTimer::timeout, this, &TDropZoneFlash::Tick);
}

void TDropZoneFlash::Start(const QColor& current) {
    FFlashColor = DropFlashColor(current);
    FPaint(FFlashColor);
    FTicks = 0;
    FTimer.start();
}

void TDropZoneFlash::Tick() {
    const int before = FTicks;
    FPaint(before % 2 == 1 ? FFlashColor : FNormal());
    ++FTicks;
    if (before >= 4) {
        FPaint(FNormal());
        FTimer.stop();
    }
}

TDropZone::TDropZone(QWidget* zone, QWidget* centre, const QList<QWidget*>& openers,
                     std::function<QColor()> normal, QObject* parent)
    : QObject(parent), FZone(zone), FCentre(centre), FOpeners(openers), FNormal(std::move(normal)),
      FFlash([this](const QColor& colour) { Paint(colour); }, [this] { return FNormal(); }, this) {
    FZone->installEventFilter(this);
    // The centre is a Tab stop; without a ring the keyboard's place vanished there.
    const QString name =
        FCentre->objectName().isEmpty() ? QStringLiteral("DropZoneCentre") : FCentre->objectName();
    FCentre->setObjectName(name);
    FCentre->setStyleSheet(QStringLiteral("#%1 { border: 2px solid transparent; border-radius: 8px; }"
                                          "#%1:focus { border: 2px dashed palette(window-text); }")
                               .arg(name));
    for (QWidget* opener : FOpeners)
        opener->installEventFilter(this);
}

void TDropZone::ShowNormal() {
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
    if (watched == FZone && event->type() == QEvent::Resize) {
        // Each half is rounded towards zero on its own.
        FCentre->move(FZone->width() / 2 - FCentre->width() / 2, FZone->height() / 2 - FCentre->height() / 2);
    } else if (watched == FCentre && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit OpenRequested();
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
