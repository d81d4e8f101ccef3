// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SessionBusDesktop.h"

#include <QEventLoop>
#include <QTimer>

TSessionBusDesktop::TSessionBusDesktop(const QString& appName, const QString& desktopEntry,
                                       QDBusConnection session, QDBusConnection system)
    : FNotices(appName, desktopEntry, session), FInhibitor(appName, session, system) {}

// Returns at once when no notice is open. Otherwise it runs a local event loop until the notices
// report Settled or the timeout elapses, so D-Bus answers keep arriving while it waits.
void TSessionBusDesktop::WaitWhileNoticesOpen(int milliseconds) {
    if (!FNotices.Open()) return;
    QEventLoop loop;
    QObject::connect(&FNotices, &TDesktopNotices::Settled, &loop, &QEventLoop::quit);
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
