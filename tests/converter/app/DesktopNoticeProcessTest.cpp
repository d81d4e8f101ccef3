// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// A background run that a file manager starts, as a real process without a
// terminal, against a stand-in notification server on a private bus: the run's
// end reaches the desktop, and the program stays until the notice is closed.
#include "tests/support/Eventually.h"
#include "tests/support/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Answers what the program asks of org.freedesktop.Notifications and keeps the notices.
class NotificationServer : public QDBusVirtualObject {
  public:
    QList<QVariantList> Notices;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() == QLatin1String("GetCapabilities")) {
            connection.send(message.createReply(QVariant(QStringList{"actions", "body"})));
            return true;
        }
        if (message.member() == QLatin1String("Notify")) {
            Notices << message.arguments();
            connection.send(message.createReply(QVariant(uint(Notices.size()))));
            return true;
        }
        return false;
    }
};

TEST(DesktopNoticeProcess, ARunWithoutATerminalEndsInANoticeAndWaitsUntilItCloses) {
    PrivateBus bus;
    if (bus.Address().isEmpty()) GTEST_SKIP() << bus.Problem().toStdString();
    const QString setsid = QStandardPaths::findExecutable("setsid");
    if (setsid.isEmpty()) GTEST_SKIP() << "no setsid to start a program without a terminal";

    QDBusConnection standIn = QDBusConnection::connectToBus(bus.Address(), "notification-server");
    NotificationServer server;
    ASSERT_TRUE(standIn.registerVirtualObject("/org/freedesktop/Notifications", &server));
    ASSERT_TRUE(standIn.registerService("org.freedesktop.Notifications"));

    QTemporaryDir dir;
    QDir(dir.path()).mkpath("out");
    QFile::copy(BRENVALE_SOURCE_DIR "/resources/samples/sunset.png", dir.filePath("sunset.png"));
    QProcess formshift;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dir.filePath("xdg"));
    environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    formshift.setProcessEnvironment(environment);
    // As a desktop starts it: a session of its own, so no controlling terminal.
    formshift.start(setsid, {"--wait", BRENVALE_BINARY_DIR "/bin/formshift", "--background", "--convertnow",
                             "--to", "bmp", "--directory", dir.filePath("out"), dir.filePath("sunset.png")});
    ASSERT_TRUE(formshift.waitForStarted());
    ASSERT_TRUE(Eventually([&] { return !server.Notices.isEmpty(); }, 30000))
        << formshift.readAllStandardError().toStdString();

    const QVariantList notice = server.Notices.front();
    ASSERT_EQ(notice.size(), 8);
    EXPECT_EQ(notice[0].toString(), "Formshift");
    EXPECT_EQ(notice[3].toString(), "1 file converted");
    EXPECT_EQ(notice[4].toString(), "In " + dir.filePath("out"));
    EXPECT_EQ(notice[5].toStringList(), QStringList({"open-folder", "Open folder"}));
    EXPECT_TRUE(QFile::exists(dir.filePath("out/sunset.bmp")));
    // Still there to answer "Open folder"; closing the notice lets it go.
    EXPECT_EQ(formshift.state(), QProcess::Running);
    QDBusMessage closed = QDBusMessage::createSignal("/org/freedesktop/Notifications",
                                                     "org.freedesktop.Notifications", "NotificationClosed");
    closed << 1u << 2u;
    standIn.send(closed);
    ASSERT_TRUE(formshift.waitForFinished(ScaledLimit(30000)));
    EXPECT_EQ(formshift.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(formshift.exitCode(), 0) << formshift.readAllStandardError().toStdString();
    QDBusConnection::disconnectFromBus("notification-server");
}

} // namespace
