// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A desktop session that writes down what a run asks of it.
#include "platform/DesktopSession.h"

#include <QList>
#include <QStringList>

class TRecordingDesktop : public TDesktopSession {
  public:
    // "awake REASON", "sleep", "notice SUMMARY" and "wait" in the order they came.
    QStringList Calls;
    QList<TDesktopNotice> Notices;

    void KeepAwake(const QString& reason) override { Calls << QStringLiteral("awake ") + reason; }
    void AllowSleep() override { Calls << QStringLiteral("sleep"); }
    void Notify(const TDesktopNotice& notice) override {
        Calls << QStringLiteral("notice ") + notice.Summary;
        Notices << notice;
    }
    void WaitWhileNoticesOpen(int /*milliseconds*/) override { Calls << QStringLiteral("wait"); }
};
