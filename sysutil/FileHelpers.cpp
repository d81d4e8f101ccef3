// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysutil/FileHelpers.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeDatabase>
#include <QPainter>
#include <QPainterPath>

namespace {

// A plain sheet with a folded corner, for desktops without an icon theme.
QPixmap DrawnPageIcon(int size) {
    // Every coordinate is a fraction of the requested size: at 32 pixels the sheet spans 6.4 to
    // 25.6 across and 2.56 to 29.44 down, with a corner cut of 7.04.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal left = size * 0.2, right = size * 0.8, top = size * 0.08, bottom = size * 0.92;
    const qreal fold = size * 0.22;
    QPainterPath sheet;
    sheet.moveTo(left, top);
    sheet.lineTo(right - fold, top);
    sheet.lineTo(right, top + fold);
    sheet.lineTo(right, bottom);
    sheet.lineTo(left, bottom);
    sheet.closeSubpath();
    // The outline is a sixteenth of the size but never under one pixel, so it is 2 at 32 pixels
    // and 1 at 16.
    painter.setPen(QPen(QColor(0x70, 0x70, 0x70), qMax(1.0, size / 16.0)));
    painter.setBrush(QColor(0xF4, 0xF4, 0xF4));
    painter.drawPath(sheet);
    // These two lines draw the crease of the folded corner over the filled sheet.
    painter.drawLine(QPointF(right - fold, top), QPointF(right - fold, top + fold));
    painter.drawLine(QPointF(right - fold, top + fold), QPointF(right, top + fold));
    return pixmap;
}

} // namespace

QIcon ShellFileIcon(const QString& fileName, bool large) {
    // Theme icons and pixmaps need a GUI application, so a console process gets a null icon before
    // any lookup.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
    // MatchExtension judges by the name only, so the file is never opened.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    QIcon icon;
    for (const QString& name : {type.iconName(), type.genericIconName(), QStringLiteral("text-x-generic"),
                                QStringLiteral("application-x-generic")}) {
        // An empty name is skipped and leaves the icon null, so the loop moves on to the next,
        // more generic name.
        if (!name.isEmpty()) icon = QIcon::fromTheme(name);
        if (!icon.isNull()) break;
    }
    const int size = large ? 32 : 16;
    if (icon.isNull()) return QIcon(DrawnPageIcon(size));
    const QPixmap pixmap = icon.pixmap(size, size);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

qint64 FileByteSize(const QString& fileName) {
    if (fileName.isEmpty()) return -1;
    const QFileInfo info(fileName);
    // QFileInfo::exists follows links, so a link whose target is missing falls through to the next
    // line.
    if (info.exists()) return info.isDir() ? 0 : info.size();
    // A link whose target is gone is still an entry of that name.
    return info.isSymLink() ? 0 : -1;
}
