// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A D-Bus daemon of the test's own, run with a configuration in a temporary
// folder: no service of the machine can be started on it, so nothing but the
// test's stand-ins answers there.
#include "tests/support/Eventually.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

class PrivateBus {
  public:
    PrivateBus() {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
            FProblem = QStringLiteral("no dbus-daemon to run a private bus (Debian: dbus-daemon)");
            return;
        }
        const QString config = FFolder.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!FFolder.isValid() || !file.open(QIODevice::WriteOnly)) {
            FProblem = QStringLiteral("cannot write the bus configuration into %1").arg(FFolder.path());
            return;
        }
        file.write(
            QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)")
                .arg(FFolder.filePath(QStringLiteral("bus")))
                .toUtf8());
        file.close();
        FDaemon.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                       QStringLiteral("--print-address")});
        if (!FDaemon.waitForStarted(ScaledLimit(10000))) {
            FProblem = QStringLiteral("dbus-daemon did not start: ") + FDaemon.errorString();
            return;
        }
        // The limit only guards against a daemon that hangs.
        while (!FDaemon.canReadLine() && FDaemon.waitForReadyRead(ScaledLimit(10000))) {
        }
        if (!FDaemon.canReadLine()) {
            FProblem = QStringLiteral("dbus-daemon named no address: ") +
                       QString::fromLocal8Bit(FDaemon.readAllStandardError());
            return;
        }
        FAddress = QString::fromUtf8(FDaemon.readLine()).trimmed();
    }
    ~PrivateBus() {
        if (FDaemon.state() == QProcess::NotRunning) return;
        FDaemon.kill();
        FDaemon.waitForFinished();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when the bus could not be started; Problem() then says why.
    const QString& Address() const { return FAddress; }
    const QString& Problem() const { return FProblem; }

  private:
    QTemporaryDir FFolder;
    QProcess FDaemon;
    QString FAddress;
    QString FProblem;
};
