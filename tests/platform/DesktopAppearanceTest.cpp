// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DesktopAppearance.h"
#include "tests/support/Eventually.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

// A stand-in for the desktop portal's Settings interface on a private session bus.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
  public:
    // The colour-scheme number the fake reports. The first test expects this 1 to read as
    // PreferDark.
    quint32 FScheme = 1;

  public slots:
    // Serves the portal's ReadOne call, exported through ExportAllSlots. color-scheme returns
    // FScheme, accent-color returns a structure of three doubles, and any other namespace or key
    // returns an unsigned 0.
    QDBusVariant ReadOne(const QString& nameSpace, const QString& key) {
        if (nameSpace == "org.freedesktop.appearance" && key == "color-scheme") return QDBusVariant(FScheme);
        if (nameSpace == "org.freedesktop.appearance" && key == "accent-color") {
            // The accent is a D-Bus structure of three doubles in the range 0..1. The test expects
            // 0, 0.5 and 1 to come back as Rgb{0, 128, 255}, so 0.5 maps to 128.
            QDBusArgument rgb;
            rgb.beginStructure();
            rgb << 0.0 << 0.5 << 1.0;
            rgb.endStructure();
            return QDBusVariant(QVariant::fromValue(rgb));
        }
        return QDBusVariant(QVariant(0u));
    }
};

namespace {

// A single private bus daemon, QCoreApplication and fake portal are shared by every test in the
// suite.
class DesktopAppearanceTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // On any early return, FAddress stays empty and SetUp skips each test.
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty()) return;
        FBus = new QProcess;
        // --nofork keeps the daemon as this process's child, so TearDownTestSuite can kill it.
        // --print-address writes the bus address as the first line of output.
        FBus->start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        if (!FBus->waitForStarted() || !FBus->waitForReadyRead(10000)) return;
        FAddress = QString::fromUtf8(FBus->readLine()).trimmed();
        // The variable is set before the application exists, so session-bus connections made by
        // the code under test reach this private daemon.
        qputenv("DBUS_SESSION_BUS_ADDRESS", FAddress.toUtf8());
        // argc and argv are static because QCoreApplication requires them to stay valid for its
        // whole lifetime.
        static int argc = 1;
        static char name[] = "platform_portal_tests";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);

        // The portal answers from its own thread, so a blocking call from this one
        // is served while it waits.
        FPortalThread = new QThread;
        FPortalThread->start();
        FPortal = new FakePortal;
        FPortal->moveToThread(FPortalThread);
        // The connection is named "portal"; the first test later reuses it by that name to send
        // the change signal.
        QDBusConnection portalBus = QDBusConnection::connectToBus(FAddress, "portal");
        portalBus.registerObject("/org/freedesktop/portal/desktop", FPortal, QDBusConnection::ExportAllSlots);
        // Clients address the portal by this well-known name, so it must be owned on the private
        // bus.
        portalBus.registerService("org.freedesktop.portal.Desktop");
    }
    // The portal thread is stopped first and then the daemon is killed, waiting for each so that
    // nothing is still running when the process exits.
    static void TearDownTestSuite() {
        if (FPortalThread) {
            FPortalThread->quit();
            FPortalThread->wait();
        }
        if (FBus) {
            FBus->kill();
            FBus->waitForFinished();
        }
    }
    void SetUp() override {
        if (FAddress.isEmpty()) GTEST_SKIP() << "no dbus-daemon to run a private session bus";
    }

    static inline QProcess* FBus = nullptr;
    static inline QString FAddress;
    static inline QThread* FPortalThread = nullptr;
    static inline FakePortal* FPortal = nullptr;
};

TEST_F(DesktopAppearanceTest, ReadsSchemeAndAccentAndFollowsChanges) {
    const DesktopAppearance::State state = DesktopAppearance::Current();
    ASSERT_TRUE(state.Scheme.has_value());
    EXPECT_EQ(*state.Scheme, DesktopAppearance::ColorScheme::PreferDark);
    ASSERT_TRUE(state.Accent.has_value());
    EXPECT_EQ(*state.Accent, (DesktopAppearance::Rgb{0, 128, 255}));

    // The flag is set from the AppearanceChanged signal and polled below.
    bool changed = false;
    QObject::connect(DesktopAppearance::Instance(), &DesktopAppearance::AppearanceChanged,
                     [&] { changed = true; });
    // The subscription is made from the event loop.
    QCoreApplication::processEvents();
    // This builds the portal's SettingChanged signal by hand: namespace, key, then the new value
    // wrapped in a variant. The value 2 is expected to read as PreferLight afterwards.
    QDBusMessage signal = QDBusMessage::createSignal("/org/freedesktop/portal/desktop",
                                                     "org.freedesktop.portal.Settings", "SettingChanged");
    signal << QString("org.freedesktop.appearance") << QString("color-scheme")
           << QVariant::fromValue(QDBusVariant(2u));
    // connectToBus with an existing name returns that connection, so the signal is sent from the
    // connection that owns the portal's service name.
    QDBusConnection(QDBusConnection::connectToBus(FAddress, "portal")).send(signal);
    // Delivery is asynchronous, so the check waits until the flag flips rather than testing it
    // once.
    EXPECT_TRUE(Eventually([&] { return changed; }));
    EXPECT_EQ(DesktopAppearance::Current().Scheme, DesktopAppearance::ColorScheme::PreferLight);
}

// An override replaces whatever the portal says, even with an empty State. Passing nullopt removes
// it, and the portal's scheme is visible again. The override is cleared here so that later tests
// see the portal.
TEST_F(DesktopAppearanceTest, AnOverrideReplacesThePortal) {
    DesktopAppearance::SetOverride(DesktopAppearance::State{});
    EXPECT_FALSE(DesktopAppearance::Current().Scheme.has_value());
    DesktopAppearance::SetOverride(std::nullopt);
    EXPECT_TRUE(DesktopAppearance::Current().Scheme.has_value());
}

} // namespace

#include "DesktopAppearanceTest.moc"
