// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/forms/FXFormUpdateTemplate.h"
#include "uilib/controls/FXAnimatedTextBox.h"
#include "uilib/controls/FXButton.h"
#include "uilib/controls/FXProgress.h"
#include "uilib/controls/FXTextBox.h"
#include "uilib/forms/FXForm.h"

#include "tests/uilib/ThemedWidgetTest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <stdexcept>

namespace {

class UpdatePageTest : public ThemedWidgetTest {
  protected:
    // Every test relies on the URL and the "-ad" parameters set here. The page is built over a
    // visible 800 by 600 form, and its three delays are set to zero before it is shown.
    void SetUp() override {
        ThemedWidgetTest::SetUp();
        Window = std::make_unique<FXForm>();
        Window->resize(800, 600);
        Window->show();
        Page = FXFormUpdateTemplate::CreateNew(Window.get());
        Page->setAppName(QStringLiteral("Formshift"));
        Page->setDownloadURL(QStringLiteral("https://example.invalid/setup"));
        Page->setInstallParameters(QStringLiteral("-ad"));
        Page->setDelays(0, 0, 0);
        Page->show();
    }
    // Window owns the form. Page is a QPointer, so a test can tell a destroyed page (isNull) from
    // one that is only hidden.
    std::unique_ptr<FXForm> Window;
    QPointer<FXFormUpdateTemplate> Page;
};

TEST_F(UpdatePageTest, OffersTheUpdateOverTheWindow) {
    // The title is built from the app name given in SetUp.
    EXPECT_EQ(Page->Title()->Text(),
              QStringLiteral("Formshift needs an update. Would you like to download the update now?"));
    // The page fills the form below its title bar. With a title bar of height h, it sits at (0, h)
    // and measures 800 by 600 - h.
    EXPECT_EQ(Page->geometry(),
              QRect(0, Window->GetTitlebarHeight(), 800, 600 - Window->GetTitlebarHeight()));
    EXPECT_TRUE(Page->DownloadButton()->isVisible());
    EXPECT_TRUE(Page->SnoozeButton()->isEnabled());
    EXPECT_FALSE(Page->ErrorPanel()->isVisible());
    Page->setAllowSnooze(false);
    EXPECT_FALSE(Page->SnoozeButton()->isEnabled());
    // The button is re-enabled by hand so the click reaches it. Snoozing then hides the page but
    // does not destroy it.
    Page->SnoozeButton()->setEnabled(true);
    Page->SnoozeButton()->Click();
    EXPECT_FALSE(Page->isVisible());
    EXPECT_FALSE(Page.isNull());
}

TEST_F(UpdatePageTest, ACautionStandsUnderTheNoteOnlyWhenGiven) {
    EXPECT_FALSE(Page->CautionText()->isVisible());
    Page->setCaution(QStringLiteral("The download will not be checked against a checksum."));
    EXPECT_TRUE(Page->CautionText()->isVisible());
    EXPECT_EQ(Page->CautionText()->Text(),
              QStringLiteral("The download will not be checked against a checksum."));
    // An empty string hides the caution again.
    Page->setCaution(QString());
    EXPECT_FALSE(Page->CautionText()->isVisible());
}

TEST_F(UpdatePageTest, DownloadStartsTheInstallerWithItsParametersThenClosesTheProgram) {
    QString startedPath, startedParameters;
    std::atomic<bool> fetchedOffMainThread = false;
    // The fetch records whether it runs on a thread other than the application's main thread. It
    // reports 50 of 200 through the progress callback, then returns the path that must reach the
    // start callback.
    Page->setInstallerFetch([&](const QString& url, const FXFormUpdateTemplate::TProgress& progress) {
        fetchedOffMainThread = QThread::currentThread() != QCoreApplication::instance()->thread();
        EXPECT_EQ(url, QStringLiteral("https://example.invalid/setup"));
        progress(50, 200);
        return QStringLiteral("/tmp/private/updateinstall_abcd1234");
    });
    Page->setInstallerStart([&](const QString& path, const QString& parameters) {
        startedPath = path;
        startedParameters = parameters;
    });
    Page->DownloadButton()->Click();
    // These checks run straight after the click, before Eventually lets the event loop run, so
    // they see the state the click itself set.
    EXPECT_EQ(Page->Stage(), FXUpdateStage::Downloading);
    EXPECT_TRUE(Page->DownloadText()->isVisible());
    EXPECT_TRUE(Page->DownloadText()->Text().startsWith(QStringLiteral("Downloading Updates")));
    // The program closing shows up as the form becoming hidden. By then both callbacks must have
    // run.
    ASSERT_TRUE(Eventually([&] { return !Window->isVisible(); }));
    EXPECT_TRUE(fetchedOffMainThread);
    EXPECT_EQ(startedPath, QStringLiteral("/tmp/private/updateinstall_abcd1234"));
    // The parameters are the ones set in SetUp, passed through unchanged.
    EXPECT_EQ(startedParameters, QStringLiteral("-ad"));
}

TEST_F(UpdatePageTest, ProgressIsRealOnceTheSizeIsKnown) {
    std::atomic<bool> release = false;
    // The fetch reports 25 of 100, then spins until the test releases it and throws. The download
    // therefore ends in Failed instead of finishing, and the worker cannot outlive the test.
    Page->setInstallerFetch([&](const QString&, const FXFormUpdateTemplate::TProgress& progress) {
        progress(25, 100);
        while (!release)
            QThread::msleep(1);
        throw std::runtime_error("stopped by the test");
        return QString();
    });
    Page->StartDownload();
    // Before any progress has arrived, the bar shows the Intermediate kind.
    EXPECT_EQ(Page->DownloadProgress()->ProgressKind(), FXProgressKind::Intermediate);
    ASSERT_TRUE(
        Eventually([&] { return Page->DownloadProgress()->ProgressKind() == FXProgressKind::Normal; }));
    // 25 of 100 shows as a value of 25.
    EXPECT_FLOAT_EQ(Page->DownloadProgress()->Value(), 25.0f);
    release = true;
    ASSERT_TRUE(Eventually([&] { return Page->Stage() == FXUpdateStage::Failed; }));
}

TEST_F(UpdatePageTest, AFailureShowsWhyAndTheErrorCanBeCopied) {
    // Each case pairs a fetch and a start callback with the exact error text the page must show.
    struct Case {
        const char* Name;
        FXFormUpdateTemplate::TInstallerFetch Fetch;
        FXFormUpdateTemplate::TInstallerStart Start;
        QString Expected;
    };
    const auto noStart = [](const QString&, const QString&) {};
    // A fetch exception's message is shown as it stands. An empty path from the fetch gives the
    // page's own message. An exception from the start callback is reported the same way as a fetch
    // error.
    const Case cases[] = {
        {"fetch throws",
         [](const QString&, const FXFormUpdateTemplate::TProgress&) -> QString {
             throw std::runtime_error("https://example.invalid/setup: SSL certificate problem");
         },
         noStart, QStringLiteral("https://example.invalid/setup: SSL certificate problem")},
        {"nothing fetched", [](const QString&, const FXFormUpdateTemplate::TProgress&) { return QString(); },
         noStart, QStringLiteral("The file could not be downloaded.")},
        {"start fails",
         [](const QString&, const FXFormUpdateTemplate::TProgress&) { return QStringLiteral("/x"); },
         [](const QString&, const QString&) { throw std::runtime_error("/x cannot be started"); },
         QStringLiteral("/x cannot be started")},
    };
    for (const Case& c : cases) {
        // Each case builds its own page on the shared form, and the previous case's page is
        // already destroyed by then.
        QPointer<FXFormUpdateTemplate> page = FXFormUpdateTemplate::CreateNew(Window.get());
        page->setDelays(0, 0, 0);
        page->setInstallerFetch(c.Fetch);
        page->setInstallerStart(c.Start);
        page->show();
        page->DownloadButton()->Click();
        ASSERT_TRUE(Eventually([&] { return page->Stage() == FXUpdateStage::Failed; })) << c.Name;
        EXPECT_EQ(page->LastErrorText(), c.Expected) << c.Name;
        EXPECT_TRUE(page->ErrorPanel()->isVisible()) << c.Name;
        EXPECT_EQ(page->ErrorReason()->Text(), c.Expected) << c.Name;
        EXPECT_FALSE(page->DownloadButton()->isVisible()) << c.Name;
        // A failure leaves the program open, unlike a successful start.
        EXPECT_TRUE(Window->isVisible()) << c.Name;
        page->CopyErrorButton()->Click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.Expected) << c.Name;
        // The copy button stays enabled after copying, so the error can be copied again.
        EXPECT_TRUE(page->CopyErrorButton()->StateEnabled()) << c.Name;
        page->CloseButton()->Click();
        // Close destroys the page rather than hiding it, so the QPointer becomes null.
        ASSERT_TRUE(Eventually([&] { return page.isNull(); })) << c.Name;
    }
}

} // namespace
