// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keeps the machine from suspending and the session from going idle: the Inhibit
// portal on the session bus (the desktop's own power management, also from a
// sandbox), else logind's inhibitor lock on the system bus. The calls never
// block; a release that comes before the desktop answered is carried out when
// the answer comes. Either lock also ends with this process's bus connection.
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QObject>

class TSleepInhibitor : public QObject {
    Q_OBJECT

  public:
    explicit TSleepInhibitor(const QString& appName, QDBusConnection session = QDBusConnection::sessionBus(),
                             QDBusConnection system = QDBusConnection::systemBus(),
                             QObject* parent = nullptr);
    ~TSleepInhibitor() override;

    void Inhibit(const QString& reason);
    void Release();

    enum class Holder { Nobody, Portal, Logind };
    // Who holds the lock now, for tests and the log.
    Holder HeldBy() const;

  signals:
    // The lock was taken, released, or could be taken by nobody.
    void Changed();

  private:
    void AskPortal(const QString& reason, int generation);
    void AskLogind(const QString& reason, int generation);
    void ClosePortalRequest(const QDBusObjectPath& handle);
    void Drop();

    QString FAppName;
    QDBusConnection FSession;
    QDBusConnection FSystem;
    // Counts Inhibit and Release calls, so that an answer to an older request is dropped.
    int FGeneration = 0;
    QDBusObjectPath FPortalHandle;
    QDBusUnixFileDescriptor FLogindLock;
};
