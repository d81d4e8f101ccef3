// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// Notices and the inhibitor lock against stand-ins for the notification server,
// the Inhibit portal and logind on a private bus.
#include "platform/SessionBusDesktop.h"
#include "tests/support/Eventually.h"
#include "tests/support/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QTimer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const char* const StandInConnection = "stand-in";

// This holds the arguments of one Notify call, kept so the tests can check what the server
// received.
struct ShownNotice {
    uint Id = 0;
    QString App, Icon, Summary, Body;
    QStringList Actions;
    QVariantMap Hints;
};

} // namespace

// GetCapabilities returns the Capabilities list, which tests may change before a call. Shown keeps
// every notice in arrival order, and each notice's id is its index plus one.
class StandInNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
  public:
    QStringList Capabilities{QStringLiteral("actions"), QStringLiteral("body")};
    QList<ShownNotice> Shown;
    // Closes each notice right after showing it, as a server whose user dismissed it.
    bool CloseAtOnce = false;

    void Emit(const char* name, const QVariantList& arguments) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QString::fromLatin1(name));
        signal.setArguments(arguments);
        QDBusConnection(QString::fromLatin1(StandInConnection)).send(signal);
    }

  public slots:
    QStringList GetCapabilities() { return Capabilities; }
    uint Notify(const QString& app, uint /*replaces*/, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int /*timeout*/) {
        const uint id = uint(Shown.size()) + 1;
        Shown.append({id, app, icon, summary, body, actions, hints});
        // The zero-delay timer defers the close until Notify has returned, so the program learns
        // the id before it sees the closed signal. Reason 2 is the specification's "dismissed by
        // the user".
        if (CloseAtOnce) QTimer::singleShot(0, this, [this, id] { Emit("NotificationClosed", {id, 2u}); });
        return id;
    }
    // Reason 3 is the specification's "closed by a CloseNotification call". The signal is sent
    // right away.
    void CloseNotification(uint id) { Emit("NotificationClosed", {id, 3u}); }
};

class StandInRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
  public:
    bool Closed = false;
  public slots:
    void Close() { Closed = true; }
};

class StandInInhibitPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")
  public:
    struct Lock {
        uint Flags = 0;
        QString Reason;
        StandInRequest* Request = nullptr;
    };
    QList<Lock> Locks;

  public slots:
    // Each call exports a new request object at lockN, where N is the number of earlier locks, so
    // the first is lock0. Parenting the request to the portal frees it together with the portal.
    // The reason comes from the "reason" entry of the options map.
    QDBusObjectPath Inhibit(const QString& /*window*/, uint flags, const QVariantMap& options) {
        const QString path =
            QStringLiteral("/org/freedesktop/portal/desktop/request/lock%1").arg(Locks.size());
        auto* request = new StandInRequest;
        request->setParent(this);
        QDBusConnection(QString::fromLatin1(StandInConnection))
            .registerObject(path, request, QDBusConnection::ExportAllSlots);
        Locks.append({flags, options.value(QStringLiteral("reason")).toString(), request});
        return QDBusObjectPath(path);
    }
};

class StandInLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
  public:
    struct Lock {
        QString What, Who, Why, Mode;
        int ReadEnd = -1; // reads end of file once every copy of the lock is closed
    };
    QList<Lock> Locks;
    // Only the read ends are closed here, since the write ends left with the replies.
    ~StandInLogind() override {
        for (const Lock& lock : Locks)
            close(lock.ReadEnd);
    }
    // The read end is non-blocking. While any write end is open, read returns -1 (EAGAIN) and this
    // gives false; only end of file, 0, gives true.
    bool Released(int index) const {
        char byte = 0;
        return read(Locks[index].ReadEnd, &byte, 1) == 0;
    }

  public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why,
                                    const QString& mode) {
        int ends[2];
        // Without O_NONBLOCK, Released would block while the lock is held. On failure an invalid
        // descriptor is returned.
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return {};
        Locks.append({what, who, why, mode, ends[0]});
        const QDBusUnixFileDescriptor lock(ends[1]); // a copy of its own
        // After this close, the only write ends left are the one held by `lock` and those made
        // from it for the reply, so Released turns true once the program closes its copy.
        close(ends[1]);
        return lock;
    }
};

namespace {

class SessionBusDesktopTest : public ::testing::Test {
  protected:
    // A single QCoreApplication and a single private bus serve the whole suite. argc and argv are
    // static because QCoreApplication keeps referring to them for its whole life.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "platform_session_tests";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
        FBus = new PrivateBus;
    }
    static void TearDownTestSuite() {
        QDBusConnection::disconnectFromBus(QString::fromLatin1(StandInConnection));
        delete FBus;
        FBus = nullptr;
    }

    void SetUp() override {
        if (FBus->Address().isEmpty()) GTEST_SKIP() << FBus->Problem().toStdString();
        QDBusConnection standIn = QDBusConnection::connectToBus(FBus->Address(), StandInConnection);
        ASSERT_TRUE(standIn.isConnected());
        standIn.registerObject("/org/freedesktop/Notifications", &Notifications,
                               QDBusConnection::ExportAllSlots);
        standIn.registerObject("/org/freedesktop/portal/desktop", &Portal, QDBusConnection::ExportAllSlots);
        standIn.registerObject("/org/freedesktop/login1", &Logind, QDBusConnection::ExportAllSlots);
        ASSERT_TRUE(standIn.registerService("org.freedesktop.Notifications"));
        ASSERT_TRUE(standIn.registerService("org.freedesktop.login1"));
        ASSERT_TRUE(standIn.registerService("org.freedesktop.portal.Desktop"));
        // The program's own connection, separate from the stand-ins', so every call crosses the daemon.
        Program =
            std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(FBus->Address(), "program"));
        ASSERT_TRUE(Program->isConnected());
        // The program's connection is passed for both connection arguments. The OpenFolder hook
        // records the folders instead of opening them.
        Desktop =
            std::make_unique<TSessionBusDesktop>("Formshift", "com.brenvale.Formshift", *Program, *Program);
        Desktop->Notices().OpenFolder = [this](const QString& folder) { Opened << folder; };
    }
    void TearDown() override {
        Desktop.reset();
        Program.reset();
        QDBusConnection::disconnectFromBus("program");
        QDBusConnection standIn(QString::fromLatin1(StandInConnection));
        for (const char* service :
             {"org.freedesktop.Notifications", "org.freedesktop.login1", "org.freedesktop.portal.Desktop"})
            standIn.unregisterService(service);
        standIn.unregisterObject("/org/freedesktop/Notifications");
        standIn.unregisterObject("/org/freedesktop/portal/desktop", QDBusConnection::UnregisterTree);
        standIn.unregisterObject("/org/freedesktop/login1");
    }

    static inline PrivateBus* FBus = nullptr;
    StandInNotifications Notifications;
    StandInInhibitPortal Portal;
    StandInLogind Logind;
    std::unique_ptr<QDBusConnection> Program;
    std::unique_ptr<TSessionBusDesktop> Desktop;
    QStringList Opened;
};

// A failed run (last field true) gives category transfer.error. Actions come as identifier-label
// pairs. Settled must not fire while the notice is open. An ActionInvoked signal for another id
// must be ignored; only the matching one opens the folder once and settles.
TEST_F(SessionBusDesktopTest, ANoticeSaysWhatHappenedAndItsButtonOpensTheFolder) {
    bool settled = false;
    QObject::connect(&Desktop->Notices(), &TDesktopNotices::Settled, [&] { settled = true; });
    Desktop->Notify({"12 files converted, 1 failed", "In /home/ada/Pictures", "/home/ada/Pictures", true});
    ASSERT_TRUE(Eventually([&] { return Notifications.Shown.size() == 1 && !settled; }));
    const ShownNotice& shown = Notifications.Shown.front();
    EXPECT_EQ(shown.App, "Formshift");
    EXPECT_EQ(shown.Icon, "com.brenvale.Formshift");
    EXPECT_EQ(shown.Summary, "12 files converted, 1 failed");
    EXPECT_EQ(shown.Body, "In /home/ada/Pictures");
    EXPECT_EQ(shown.Actions, QStringList({"open-folder", "Open folder"}));
    EXPECT_EQ(shown.Hints.value("desktop-entry").toString(), "com.brenvale.Formshift");
    EXPECT_EQ(shown.Hints.value("category").toString(), "transfer.error");
    EXPECT_TRUE(Desktop->Notices().Open());

    // Another program's notice is none of ours.
    Notifications.Emit("ActionInvoked", {shown.Id + 7, QStringLiteral("open-folder")});
    Notifications.Emit("ActionInvoked", {shown.Id, QStringLiteral("open-folder")});
    ASSERT_TRUE(Eventually([&] { return settled; }));
    EXPECT_EQ(Opened, QStringList{"/home/ada/Pictures"});
    EXPECT_FALSE(Desktop->Notices().Open());
}

// A run without failures gives category transfer.complete. Closing the notice settles it without
// opening anything.
TEST_F(SessionBusDesktopTest, AClosedNoticeOpensNothing) {
    bool settled = false;
    QObject::connect(&Desktop->Notices(), &TDesktopNotices::Settled, [&] { settled = true; });
    Desktop->Notify({"3 files converted", "In /srv/out", "/srv/out", false});
    ASSERT_TRUE(Eventually([&] { return Notifications.Shown.size() == 1 && Desktop->Notices().Open(); }));
    EXPECT_EQ(Notifications.Shown.front().Hints.value("category").toString(), "transfer.complete");
    Notifications.CloseNotification(Notifications.Shown.front().Id);
    ASSERT_TRUE(Eventually([&] { return settled; }));
    EXPECT_TRUE(Opened.isEmpty());
}

// If the limit expired first, the notice would still be open. Open() being false shows the wait
// ended because of the closed signal.
TEST_F(SessionBusDesktopTest, WaitingForANoticeEndsWhenItCloses) {
    Notifications.CloseAtOnce = true;
    Desktop->Notify({"1 file converted", "In /srv/out", "/srv/out", false});
    // The limit would leave the notice open: the assertion below tells the two apart.
    Desktop->WaitWhileNoticesOpen(ScaledLimit(60000));
    EXPECT_EQ(Notifications.Shown.size(), 1);
    EXPECT_FALSE(Desktop->Notices().Open());
}

// Without a folder there is no button to press, so the notice carries no actions and is not
// counted as open even right after it is shown.
TEST_F(SessionBusDesktopTest, ANoticeWithoutAFolderOffersNoButtonAndWaitsForNothing) {
    Desktop->Notify({"2 files failed", "", "", true});
    ASSERT_TRUE(Eventually([&] { return Notifications.Shown.size() == 1 && !Desktop->Notices().Open(); }));
    EXPECT_TRUE(Notifications.Shown.front().Actions.isEmpty());
}

// With the service name gone, Notify cannot reach the server. The desktop still emits Settled, and
// nothing is left open or shown.
TEST_F(SessionBusDesktopTest, WithoutANotificationServerNothingWaits) {
    QDBusConnection(QString::fromLatin1(StandInConnection))
        .unregisterService("org.freedesktop.Notifications");
    bool settled = false;
    QObject::connect(&Desktop->Notices(), &TDesktopNotices::Settled, [&] { settled = true; });
    Desktop->Notify({"1 file converted", "In /srv/out", "/srv/out", false});
    ASSERT_TRUE(Eventually([&] { return settled; }));
    EXPECT_FALSE(Desktop->Notices().Open());
    EXPECT_TRUE(Notifications.Shown.isEmpty());
}

struct MarkupCase {
    const char* Name;
    QStringList Capabilities;
    QString Body; // as the server receives it
};

class NoticeBodyTest : public SessionBusDesktopTest, public ::testing::WithParamInterface<MarkupCase> {};

// A folder's name is text, whether or not the server reads markup in the body.
TEST_P(NoticeBodyTest, AFolderNameIsNeverTakenForMarkup) {
    // Without body-markup the body arrives as written. With it, the folder's <, > and & arrive as
    // entities, so the server shows them as text.
    Notifications.Capabilities = GetParam().Capabilities;
    Desktop->Notify({"1 file converted", "In /srv/<b>Tom & Jerry</b>", "/srv/<b>Tom & Jerry</b>", false});
    ASSERT_TRUE(Eventually([&] { return Notifications.Shown.size() == 1; }));
    EXPECT_EQ(Notifications.Shown.front().Body, GetParam().Body);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, NoticeBodyTest,
    ::testing::Values(MarkupCase{"PlainText", {"actions", "body"}, "In /srv/<b>Tom & Jerry</b>"},
                      MarkupCase{"Markup",
                                 {"actions", "body", "body-markup"},
                                 "In /srv/&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;"}),
    [](const auto& info) { return std::string(info.param.Name); });

// In the Inhibit portal, flag 4 inhibits suspend and 8 inhibits idle. AllowSleep clears the holder
// at once, while the request's Close arrives over the bus later, hence the Eventually.
TEST_F(SessionBusDesktopTest, ThePortalHoldsOffSuspendAndIdleUntilReleased) {
    TSleepInhibitor& inhibitor = Desktop->Inhibitor();
    Desktop->KeepAwake("Converting 1,240 files");
    ASSERT_TRUE(Eventually([&] { return inhibitor.HeldBy() == TSleepInhibitor::Holder::Portal; }));
    ASSERT_EQ(Portal.Locks.size(), 1);
    EXPECT_EQ(Portal.Locks[0].Flags, 4u | 8u);
    EXPECT_EQ(Portal.Locks[0].Reason, "Converting 1,240 files");
    EXPECT_TRUE(Logind.Locks.isEmpty());
    EXPECT_FALSE(Portal.Locks[0].Request->Closed);

    Desktop->AllowSleep();
    EXPECT_EQ(inhibitor.HeldBy(), TSleepInhibitor::Holder::Nobody);
    EXPECT_TRUE(Eventually([&] { return Portal.Locks[0].Request->Closed; }));
}

// With the portal's name gone, the lock falls back to logind with what "sleep:idle" and mode
// "block". The read end sees end of file only after AllowSleep has closed the program's
// descriptor.
TEST_F(SessionBusDesktopTest, WithoutThePortalLogindHoldsTheLock) {
    QDBusConnection(QString::fromLatin1(StandInConnection))
        .unregisterService("org.freedesktop.portal.Desktop");
    TSleepInhibitor& inhibitor = Desktop->Inhibitor();
    Desktop->KeepAwake("Converting 3 files");
    ASSERT_TRUE(Eventually([&] { return inhibitor.HeldBy() == TSleepInhibitor::Holder::Logind; }));
    ASSERT_EQ(Logind.Locks.size(), 1);
    EXPECT_EQ(Logind.Locks[0].What, "sleep:idle");
    EXPECT_EQ(Logind.Locks[0].Who, "Formshift");
    EXPECT_EQ(Logind.Locks[0].Why, "Converting 3 files");
    EXPECT_EQ(Logind.Locks[0].Mode, "block");
    EXPECT_FALSE(Logind.Released(0));

    Desktop->AllowSleep();
    EXPECT_TRUE(Eventually([&] { return Logind.Released(0); }));
}

// AllowSleep comes before the portal's reply, so the request path is not yet known. Once the reply
// arrives, the request is closed and nothing remains held.
TEST_F(SessionBusDesktopTest, AReleaseBeforeThePortalAnswersClosesTheLockWhenItComes) {
    Desktop->KeepAwake("Converting 2 files");
    Desktop->AllowSleep();
    ASSERT_TRUE(Eventually([&] { return Portal.Locks.size() == 1 && Portal.Locks[0].Request->Closed; }));
    EXPECT_EQ(Desktop->Inhibitor().HeldBy(), TSleepInhibitor::Holder::Nobody);
}

// The second KeepAwake takes a new lock and closes the first. The holder ends on the portal, held
// through lock 1 with the newer reason.
TEST_F(SessionBusDesktopTest, ASecondRunsLockReplacesTheFirst) {
    Desktop->KeepAwake("Converting 2 files");
    Desktop->KeepAwake("Converting 5 files");
    ASSERT_TRUE(Eventually([&] {
        return Portal.Locks.size() == 2 && Portal.Locks[0].Request->Closed &&
               Desktop->Inhibitor().HeldBy() == TSleepInhibitor::Holder::Portal;
    }));
    EXPECT_FALSE(Portal.Locks[1].Request->Closed);
    EXPECT_EQ(Portal.Locks[1].Reason, "Converting 5 files");
}

// With neither service present, the attempt still ends with a Changed signal and holder Nobody.
// AllowSleep is then called while nothing is held.
TEST_F(SessionBusDesktopTest, NeitherPortalNorLogindLeavesNothingHeld) {
    QDBusConnection standIn(QString::fromLatin1(StandInConnection));
    standIn.unregisterService("org.freedesktop.portal.Desktop");
    standIn.unregisterService("org.freedesktop.login1");
    bool changed = false;
    QObject::connect(&Desktop->Inhibitor(), &TSleepInhibitor::Changed, [&] { changed = true; });
    Desktop->KeepAwake("Converting 2 files");
    ASSERT_TRUE(Eventually([&] { return changed; }));
    EXPECT_EQ(Desktop->Inhibitor().HeldBy(), TSleepInhibitor::Holder::Nobody);
    Desktop->AllowSleep();
}

} // namespace

#include "SessionBusDesktopTest.moc"
