// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Desktop notifications through org.freedesktop.Notifications, which every
// desktop answers and the notification portal of a sandbox forwards. Nothing
// blocks: a missing or slow notification server costs the caller nothing.
#include "platform/DesktopSession.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <functional>

class QDBusPendingCallWatcher;

class TDesktopNotices : public QObject {
    Q_OBJECT

  public:
    // `desktopEntry` names the program's menu entry without ".desktop", which
    // also names its icon ("com.brenvale.Formshift").
    TDesktopNotices(const QString& appName, const QString& desktopEntry,
                    QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    void Show(const TDesktopNotice& notice);
    // Whether a notice is on its way to the server or waits there for its action.
    bool Open() const { return FInFlight > 0 || !FWaiting.isEmpty(); }

    // What "Open folder" does with the folder; xdg-open unless replaced.
    std::function<void(const QString&)> OpenFolder;

  signals:
    // Every notice shown so far was answered, closed or could not be shown.
    void Settled();

  private slots:
    void ActionInvoked(uint id, const QString& action);
    void NotificationClosed(uint id, uint reason);

  private:
    void Send(const TDesktopNotice& notice, bool markup);
    void Finish(uint id);
    void Landed(QDBusPendingCallWatcher* call, const TDesktopNotice& notice);

    QString FAppName;
    QString FDesktopEntry;
    QDBusConnection FBus;
    int FInFlight = 0;
    // Notices with an action, by the server's number, and the folder each opens.
    QHash<uint, QString> FWaiting;
};
