// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop session over D-Bus: notices through org.freedesktop.Notifications,
// the inhibitor lock through the Inhibit portal or logind.
#include "platform/DesktopNotices.h"
#include "platform/DesktopSession.h"
#include "platform/SleepInhibitor.h"

class TSessionBusDesktop : public TDesktopSession {
  public:
    // `appName` as the desktop shows it ("Formshift"); `desktopEntry` without ".desktop".
    TSessionBusDesktop(const QString& appName, const QString& desktopEntry,
                       QDBusConnection session = QDBusConnection::sessionBus(),
                       QDBusConnection system = QDBusConnection::systemBus());

    void KeepAwake(const QString& reason) override { FInhibitor.Inhibit(reason); }
    void AllowSleep() override { FInhibitor.Release(); }
    void Notify(const TDesktopNotice& notice) override { FNotices.Show(notice); }
    void WaitWhileNoticesOpen(int milliseconds) override;

    TDesktopNotices& Notices() { return FNotices; }
    TSleepInhibitor& Inhibitor() { return FInhibitor; }

  private:
    TDesktopNotices FNotices;
    TSleepInhibitor FInhibitor;
};
