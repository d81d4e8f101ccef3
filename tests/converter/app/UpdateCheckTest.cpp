// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/UpdateCheck.h"
#include "converter/app/UpdateBinding.h"
#include "platform/ProgramVersion.h"
#include "tests/converter/update/TestHttpsServer.h"
#include "tests/support/Eventually.h"
#include "uilib/controls/FXButton.h"
#include "uilib/controls/FXTextBox.h"
#include "uilib/forms/FXFormUpdateTemplate.h"
#include "uilib/theme/FXThemeManager.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Records what the window would show.
class RecordingView : public TUpdateView {
  public:
    QStringList Calls;
    QList<TUpdateOffer> Offers;
    void UpdateCheckStarted() override { Calls << QStringLiteral("started"); }
    void UpdateCheckEnded(const QString& text) override { Calls << QStringLiteral("ended ") + text; }
    void OfferUpdate(const TUpdateOffer& offer) override {
        Calls << QStringLiteral("offer");
        Offers << offer;
    }
};

// Each test gets a fresh server, service, view and check. When the local HTTPS server cannot
// start, SetUp skips the test before Check is created, so no test body runs with a null Check.
class UpdateCheckTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!Server.Ready()) GTEST_SKIP() << "no local HTTPS server: " << Server.Problem().toStdString();
        // The service is pointed at the local server, and its CA file is given, so the TLS
        // connection verifies against the test server's own certificate.
        Service.Address = Server.Url();
        Service.CaFile = Server.CaFile();
        // The check is built only after both service fields are filled in, and it reports to View,
        // whose Calls and Offers build up over every check in one test.
        Check = std::make_unique<TUpdateCheck>(View, Service);
    }
    // Replaces the server's handler, so every later request gets this status and body until the
    // next Reply. The body is captured by value, so it outlives this call.
    void Reply(int status, const QByteArray& body) {
        Server.setHandler([=](const TTestRequest&) {
            return TTestResponse{status, "application/json", body};
        });
    }
    // CheckForUpdates returns before the reply arrives, so the helper polls until Checking() turns
    // false. An ASSERT failing inside a helper returns only from the helper, so callers go on to
    // their own checks.
    void RunCheck() {
        Check->CheckForUpdates();
        ASSERT_TRUE(Eventually([this] { return !Check->Checking(); }));
    }
    // A version above this build's, whatever it is.
    static QByteArray Newer() {
        // Builds a version whose major part is one above this build's, so it is newer whatever the
        // minor parts are. For example, for 2.0.0 it gives "3.0.0".
        VersionRec app = TUpdateCheck::AppVersion();
        return QStringLiteral("%1.0.0").arg(app.Major + 1).toUtf8();
    }

    TestHttpsServer Server;
    TUpdateService Service;
    RecordingView View;
    std::unique_ptr<TUpdateCheck> Check;
};

// A newer version with an installer URL produces three view calls in this order: the check starts,
// it ends showing the reply's version, and then the update is offered.
TEST_F(UpdateCheckTest, ANewerVersionIsShownAndOffered) {
    Reply(200,
          R"({"version":")" + Newer() + R"(","updateurl":"https://example.invalid/setup","sha256":"ab12"})");
    RunCheck();
    EXPECT_EQ(View.Calls, QStringList({"started", "ended " + QString::fromUtf8(Newer()), "offer"}));
    ASSERT_EQ(View.Offers.size(), 1);
    EXPECT_EQ(View.Offers[0].DownloadURL, QStringLiteral("https://example.invalid/setup"));
    EXPECT_EQ(View.Offers[0].Sha256, QStringLiteral("ab12"));
    // The request is read back from the server's log. Header names are looked up in lower case,
    // and the agent must begin with the program name and a slash.
    EXPECT_TRUE(Server.Requests().value(0).Headers.value("user-agent").startsWith("Formshift/"));
}

TEST_F(UpdateCheckTest, TheSameVersionOrNoInstallerOffersNothing) {
    // The reply carries the text made with the true flag, while the view is expected to show the
    // text made with the false flag.
    Reply(200, R"({"version":")" + VersionToText(TUpdateCheck::AppVersion(), true).toUtf8() + R"("})");
    RunCheck();
    EXPECT_EQ(View.Calls.last(), "ended " + VersionToText(TUpdateCheck::AppVersion(), false));
    // A newer version with no "updateurl" member still ends the check, but nothing is offered.
    Reply(200, R"({"version":")" + Newer() + R"("})");
    RunCheck();
    EXPECT_TRUE(View.Offers.isEmpty());
}

// The version this build carries, as users see it, and the replies that are not newer than it.
TEST_F(UpdateCheckTest, ThisBuildIsVersionTwoAndOlderRepliesOfferNothing) {
    EXPECT_EQ(ProgramVersion(), QStringLiteral("2.0.0"));
    for (const char* version : {"2.0.0", "1.9.9", "2.0.0.0"}) {
        Reply(200,
              QByteArray(R"({"version":")") + version + R"(","updateurl":"https://example.invalid/setup"})");
        RunCheck();
        EXPECT_TRUE(View.Offers.isEmpty()) << version;
    }
}

// The first reply sets 1.2.3 as the shown version. The later replies show which failures fall back
// to it and which show "Unknown".
TEST_F(UpdateCheckTest, AFailedCheckShowsUnknownAndKeepsTheLastVersion) {
    Reply(200, R"({"version":"1.2.3"})");
    RunCheck();
    Reply(500, "{}");
    QString error;
    // Connected after the first check, so `error` can only hold text from the failing checks that
    // follow.
    QObject::connect(Check.get(), &TUpdateCheck::CheckFinished, [&](const QString& text) { error = text; });
    RunCheck();
    EXPECT_EQ(View.Calls.last(), QStringLiteral("ended Unknown"));
    EXPECT_FALSE(error.isEmpty());
    // A version given as a number rather than a string shows the last good version, 1.2.3. The
    // unparseable string "2.x" shows "Unknown" instead.
    Reply(200, R"({"version":3})");
    RunCheck();
    EXPECT_EQ(View.Calls.last(), QStringLiteral("ended 1.2.3"));
    Reply(200, R"({"version":"2.x"})");
    RunCheck();
    EXPECT_EQ(View.Calls.last(), QStringLiteral("ended Unknown"));
}

TEST_F(UpdateCheckTest, TheStartupCheckAsksOnlyWhenItShould) {
    Reply(200, R"({"version":"1.0.0"})");
    // When the first argument is true, no startup timer is started at all.
    Check->ScheduleStartupCheck(
        true, [] { return true; }, 0);
    EXPECT_FALSE(Check->StartupTimer().isActive());

    bool setting = false;
    // A zero delay lets the timer fire at once. The setting then reads false, so no check starts,
    // nothing reaches the view and no request is sent.
    Check->ScheduleStartupCheck(
        false, [&] { return setting; }, 0);
    ASSERT_TRUE(Eventually([this] { return !Check->StartupTimer().isActive(); }));
    EXPECT_TRUE(View.Calls.isEmpty());
    EXPECT_TRUE(Server.Requests().isEmpty());

    setting = true;
    // The timer is armed for a minute, but the check started directly by RunCheck leaves no timer
    // active afterwards. Exactly one request reaches the server.
    Check->ScheduleStartupCheck(
        false, [&] { return setting; }, 60000);
    RunCheck();
    EXPECT_FALSE(Check->StartupTimer().isActive());
    EXPECT_EQ(Server.Requests().size(), 1);
}

// In every case the installer is still offered. A bad checksum only fills Sha256Fault, whose text
// must end with the listed reason.
TEST_F(UpdateCheckTest, AnUnusableChecksumIsOfferedWithWhyItCannotBeUsed) {
    struct Case {
        QByteArray Sum; // the "sha256" member, if any
        const char* Fault;
    };
    // Sixty-four 'a' characters make a well-formed hexadecimal digest.
    const QByteArray valid = QByteArray(64, 'a');
    for (const Case& c : {Case{"", ""}, Case{R"(,"sha256":")" + valid + '"', ""},
                          Case{R"(,"sha256":"")", "is empty."}, Case{R"(,"sha256":7)", "is not a string."},
                          Case{R"(,"sha256":"ab12")", "is not 64 hexadecimal digits."}}) {
        // The view outlives the loop, so its offers are cleared for each case before the size
        // check.
        View.Offers.clear();
        Reply(200,
              R"({"version":")" + Newer() + R"(","updateurl":"https://example.invalid/setup")" + c.Sum + "}");
        RunCheck();
        ASSERT_EQ(View.Offers.size(), 1) << c.Sum.constData();
        const QString fault = View.Offers[0].Sha256Fault;
        // An empty Fault string marks a case that must have no fault; only its first character is
        // tested.
        if (*c.Fault == 0)
            EXPECT_TRUE(fault.isEmpty()) << c.Sum.constData() << ": " << fault.toStdString();
        else
            EXPECT_TRUE(fault.endsWith(QLatin1String(c.Fault)))
                << c.Sum.constData() << ": " << fault.toStdString();
    }
}

// Name labels the generated test, and Caution is whether the page should warn that the download is
// unchecked.
struct UpdatePageCase {
    const char* Name;
    const char* Sha256;
    const char* Fault;
    bool Caution;
};

class UpdatePageChecksumTest : public testing::TestWithParam<UpdatePageCase> {};

// Only an installer that comes without any checksum is offered with a caution; one whose
// checksum is malformed fails on "Download" with the reason, before anything is fetched.
TEST_P(UpdatePageChecksumTest, SaysWhatTheDownloadIsCheckedAgainst) {
    const UpdatePageCase& c = GetParam();
    InitializeUILibrary();
    QWidget window;
    window.resize(800, 600);
    window.show();
    TUpdateOffer offer;
    offer.DownloadURL = QStringLiteral("https://127.0.0.1:1/setup");
    offer.Sha256 = QLatin1String(c.Sha256);
    offer.Sha256Fault = QLatin1String(c.Fault);
    QPointer<FXFormUpdateTemplate> page = ShowUpdatePage(&window, offer, TUpdateService());
    ASSERT_TRUE(page);
    page->setDelays(0, 0, 0);
    // The caution label's visibility and its wording must both follow c.Caution.
    EXPECT_EQ(page->CautionText()->isVisible(), c.Caution);
    EXPECT_EQ(page->Caution().contains(QLatin1String("will not be checked against a checksum")), c.Caution);
    // Only the case with a fault clicks Download, then waits for the Failed stage and expects the
    // error to be exactly the fault text.
    if (*c.Fault) {
        page->DownloadButton()->Click();
        ASSERT_TRUE(Eventually([&] { return page->Stage() == FXUpdateStage::Failed; }));
        EXPECT_EQ(page->LastErrorText(), QLatin1String(c.Fault));
    }
    // The QPointer turns null if the page is destroyed elsewhere, which is why ASSERT_TRUE(page)
    // checks that the page still exists.
    delete page.data();
}

// MalformedChecksum has an empty digest, as NoChecksum does, but it carries a fault. The caution
// therefore depends on the fault being empty as well as the digest.
INSTANTIATE_TEST_SUITE_P(
    Offers, UpdatePageChecksumTest,
    testing::Values(UpdatePageCase{"NoChecksum", "", "", true},
                    UpdatePageCase{"Checksum",
                                   "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", "",
                                   false},
                    UpdatePageCase{"MalformedChecksum", "",
                                   "The update service's reply is malformed: its \"sha256\" is empty.",
                                   false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
