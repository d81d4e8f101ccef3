// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopNotices.h"

#include "platform/ShellLaunch.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QVariantMap>

// Messages below warning level are off by default, so the qCInfo lines about a missing bus or
// server stay silent unless this category is enabled.
Q_LOGGING_CATEGORY(LogNotices, "platform.notices", QtWarningMsg)

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
// The action key that Send puts into the Notify action list and that ActionInvoked compares
// against; the visible label is translated separately in Send.
const QString OpenFolderAction = QStringLiteral("open-folder");

} // namespace

TDesktopNotices::TDesktopNotices(const QString& appName, const QString& desktopEntry, QDBusConnection bus,
                                 QObject* parent)
    : QObject(parent), OpenFolder([](const QString& folder) { OpenWithDesktop(folder); }), FAppName(appName),
      FDesktopEntry(desktopEntry), FBus(std::move(bus)) {
    // Without a connected bus nothing is subscribed, and Show returns before touching FInFlight or
    // FWaiting, so Open stays false and Settled is never emitted.
    if (!FBus.isConnected()) return;
    FBus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                 SLOT(ActionInvoked(uint, QString)));
    FBus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                 SLOT(NotificationClosed(uint, uint)));
}

void TDesktopNotices::Show(const TDesktopNotice& notice) {
    if (!FBus.isConnected()) {
        qCInfo(LogNotices) << "no session bus; not shown:" << notice.Summary;
        return;
    }
    // A server that reads markup in the body would take "&" or "<" of a folder's
    // name for markup, so it is asked first.
    ++FInFlight;
    auto* call =
        new QDBusPendingCallWatcher(FBus.asyncCall(QDBusMessage::createMethodCall(
                                        Service, Path, Interface, QStringLiteral("GetCapabilities"))),
                                    this);
    // The notice is captured by value because Show returns long before the reply. Using `this` as
    // the context drops the call if the object is destroyed first.
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, notice](QDBusPendingCallWatcher* answer) {
        answer->deleteLater();
        const QDBusPendingReply<QStringList> reply = *answer;
        if (reply.isError()) {
            qCInfo(LogNotices) << "no notification server:" << reply.error().message();
            --FInFlight;
            // Settled is emitted only if no other notice is in flight or waiting; a failed query
            // for one notice must not settle while another is pending.
            if (!Open()) emit Settled();
            return;
        }
        // FInFlight is left raised here; Landed lowers it once the Notify reply arrives.
        Send(notice, reply.value().contains(QStringLiteral("body-markup")));
    });
}

void TDesktopNotices::Send(const TDesktopNotice& notice, bool markup) {
    QStringList actions;
    // Actions come as key/label pairs. Without a folder the list stays empty, the server shows no
    // button, and Landed never records the notice in FWaiting.
    if (!notice.Folder.isEmpty()) actions << OpenFolderAction << tr("Open folder");
    const QVariantMap hints{
        {QStringLiteral("desktop-entry"), FDesktopEntry},
        {QStringLiteral("category"),
         notice.Failed ? QStringLiteral("transfer.error") : QStringLiteral("transfer.complete")},
        {QStringLiteral("urgency"), QVariant::fromValue(uchar(1))},
    };
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    // The arguments are: app name, replaces-id 0 for a new notice, icon, summary, body, actions,
    // hints, and expire timeout -1 for the server's default. For example, a folder named "R&D" in
    // the body is sent as "R&amp;D" only when the server reads markup.
    call << FAppName << 0u << FDesktopEntry << notice.Summary
         << (markup ? notice.Body.toHtmlEscaped() : notice.Body) << actions << hints << -1;
    auto* watcher = new QDBusPendingCallWatcher(FBus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, notice](QDBusPendingCallWatcher* answer) { Landed(answer, notice); });
}

void TDesktopNotices::Landed(QDBusPendingCallWatcher* answer, const TDesktopNotice& notice) {
    answer->deleteLater();
    // The count is lowered whatever the reply, which balances the increment in Show.
    --FInFlight;
    const QDBusPendingReply<uint> reply = *answer;
    if (reply.isError()) {
        qCWarning(LogNotices) << "the notification server refused a notice:" << reply.error().message();
    } else if (!notice.Folder.isEmpty()) {
        // Only notices that offer a folder are kept, keyed by the id the server returned. A
        // repeated id replaces the stored folder.
        FWaiting.insert(reply.value(), notice.Folder);
    }
    if (!Open()) emit Settled();
}

void TDesktopNotices::ActionInvoked(uint id, const QString& action) {
    // The server tells every listener; the notices of other programs are theirs.
    const auto waiting = FWaiting.constFind(id);
    if (waiting == FWaiting.cend()) return;
    // Any action on a tracked notice finishes it, even an action other than open-folder.
    // OpenFolder may have been cleared by the caller, hence the check.
    if (action == OpenFolderAction && OpenFolder) OpenFolder(waiting.value());
    Finish(id);
}

void TDesktopNotices::NotificationClosed(uint id, uint /*reason*/) {
    // A close for any reason ends the wait, but only for ids this object recorded.
    if (FWaiting.contains(id)) Finish(id);
}

void TDesktopNotices::Finish(uint id) {
    FWaiting.remove(id);
    // Settled fires once the last tracked notice is gone and no call is in flight.
    if (!Open()) emit Settled();
}
