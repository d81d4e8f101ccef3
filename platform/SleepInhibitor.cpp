// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SleepInhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QVariantMap>

// Messages below warning level are off by default in this category, so the qCInfo notes about
// fallbacks show only when the category is enabled.
Q_LOGGING_CATEGORY(LogInhibit, "platform.inhibit", QtWarningMsg)

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
// The portal's flags: 4 suspend, 8 idle.
constexpr uint PortalSuspendAndIdle = 4 | 8;

} // namespace

TSleepInhibitor::TSleepInhibitor(const QString& appName, QDBusConnection session, QDBusConnection system,
                                 QObject* parent)
    : QObject(parent), FAppName(appName), FSession(std::move(session)), FSystem(std::move(system)) {}

// Destruction gives up whatever lock is still held: it closes the portal request or the logind
// descriptor.
TSleepInhibitor::~TSleepInhibitor() {
    Drop();
}

// Both answer handlers store into only one of the two fields, and Inhibit drops both before asking
// again. The portal handle is checked first.
TSleepInhibitor::Holder TSleepInhibitor::HeldBy() const {
    if (!FPortalHandle.path().isEmpty()) return Holder::Portal;
    if (FLogindLock.isValid()) return Holder::Logind;
    return Holder::Nobody;
}

// Any held lock is released first without a Changed signal. The bumped generation makes answers
// still pending for earlier requests be discarded when they arrive. The new lock is taken
// asynchronously, and Changed fires once its outcome is known.
void TSleepInhibitor::Inhibit(const QString& reason) {
    Drop();
    AskPortal(reason, ++FGeneration);
}

void TSleepInhibitor::Release() {
    // Bumping the generation even when nothing is held cancels a request still in flight. Changed
    // is emitted only when a lock was actually given up.
    ++FGeneration;
    if (HeldBy() == Holder::Nobody) return;
    Drop();
    emit Changed();
}

void TSleepInhibitor::AskPortal(const QString& reason, int generation) {
    // Without a session bus the portal is skipped and logind is asked directly.
    if (!FSession.isConnected()) {
        AskLogind(reason, generation);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath,
                                                       QStringLiteral("org.freedesktop.portal.Inhibit"),
                                                       QStringLiteral("Inhibit"));
    // The arguments are an empty parent-window identifier, the flags, and an options map carrying
    // the reason.
    call << QString() << PortalSuspendAndIdle << QVariantMap{{QStringLiteral("reason"), reason}};
    auto* watcher = new QDBusPendingCallWatcher(FSession.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, reason, generation](QDBusPendingCallWatcher* answer) {
                answer->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *answer;
                if (reply.isError()) {
                    qCInfo(LogInhibit) << "no Inhibit portal:" << reply.error().message();
                    // Falls back to logind only when no Inhibit or Release has happened since this
                    // request.
                    if (generation == FGeneration) AskLogind(reason, generation);
                    return;
                }
                // Released or replaced while the portal was answering.
                if (generation != FGeneration) {
                    // The portal granted a lock no one wants any more, so its request is closed
                    // right away instead of being stored.
                    ClosePortalRequest(reply.value());
                    return;
                }
                FPortalHandle = reply.value();
                emit Changed();
            });
}

void TSleepInhibitor::AskLogind(const QString& reason, int generation) {
    if (!FSystem.isConnected()) {
        // Changed is still emitted so listeners learn the attempt ended with nobody holding a
        // lock.
        qCInfo(LogInhibit) << "no system bus; the machine may sleep during the run";
        emit Changed();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    // "sleep:idle" covers the same two things as the portal flags. Mode "block" holds them off for
    // as long as the returned descriptor stays open.
    call << QStringLiteral("sleep:idle") << FAppName << reason << QStringLiteral("block");
    auto* watcher = new QDBusPendingCallWatcher(FSystem.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation](QDBusPendingCallWatcher* answer) {
                answer->deleteLater();
                const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *answer;
                if (reply.isError()) {
                    qCInfo(LogInhibit) << "neither the Inhibit portal nor logind holds off sleep:"
                                       << reply.error().message();
                    // A failure of a superseded request stays silent, since the newer request
                    // reports its own outcome.
                    if (generation == FGeneration) emit Changed();
                    return;
                }
                // An answer to an older request closes its lock as it goes out of scope.
                if (generation != FGeneration) return;
                FLogindLock = reply.value();
                emit Changed();
            });
}

void TSleepInhibitor::ClosePortalRequest(const QDBusObjectPath& handle) {
    // The reply to Close is not awaited.
    FSession.asyncCall(QDBusMessage::createMethodCall(PortalService, handle.path(),
                                                      QStringLiteral("org.freedesktop.portal.Request"),
                                                      QStringLiteral("Close")));
}

void TSleepInhibitor::Drop() {
    // Both holders are cleared without emitting Changed; Release decides whether to notify.
    if (!FPortalHandle.path().isEmpty()) ClosePortalRequest(FPortalHandle);
    FPortalHandle = QDBusObjectPath();
    // Closing the descriptor is what releases logind's lock.
    FLogindLock = QDBusUnixFileDescriptor();
}
