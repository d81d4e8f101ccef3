// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstaller/TUninstaller.h"

#include "platform/Translations.h"
#include "tests/support/TextFit.h"
#include "tests/uninstaller/DemoProfile.h"
#include "uninstaller/InstallReport.h"
#include "uninstaller/UninstallProcedure.h"

#include "sysutil/TWinRegistry.h"
#include "uilib/theme/ColorFunctions.h"

#include "tests/uilib/ThemedWidgetTest.h"
#include "uilib/controls/FXButton.h"
#include "uilib/controls/FXCheckBox.h"
#include "uilib/controls/FXPanel.h"
#include "uilib/controls/FXTextBox.h"
#include "uilib/forms/FXTitleBar.h"
#include "uilib/legacy/CProgress.h"

#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class TUninstallerTest : public ThemedWidgetTest {
  protected:
    void SetUp() override {
        ThemedWidgetTest::SetUp();
        // Install must succeed before any report exists; ReadInstallReport then fills FOptions
        // from it, and a report that is not Found ends the test here.
        ASSERT_TRUE(FProfile.Install());
        ASSERT_EQ(ReadInstallReport(FProfile.ReportPath(), FOptions), TReportStatus::Found);
        // This is set after the report is read, so it overrides whatever the report held. It is
        // also why the welcome page's data checkbox starts checked.
        FOptions.RemoveProgramData = true;
    }

    // Presses a themed button the way a user does: down and up over it.
    static void Press(QWidget* button) {
        // The visibility check makes pressing a button the user could not see fail the test,
        // instead of going through.
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }

    // True once a slide has finished and the page is the current one, visible and at the
    // container's origin. Eventually polls this, so callers use it after any GoToPage or button
    // press that starts a slide.
    static bool Shown(TUninstaller& window, int page) {
        return Eventually([&] {
            return !window.Sliding() && window.CurrentPage() == page &&
                   window.PageWidget(page)->isVisible() && window.PageWidget(page)->pos() == QPoint(0, 0);
        });
    }

    // Runs the timer's ticks by hand, as the one-second timer would: only while it runs.
    static void Tick(TUninstaller& window, int count) {
        // Calls the timer's slot directly, so no test waits a real second per tick. The isActive
        // check ends the loop once the window stops the timer on a result page, so a count larger
        // than the steps left adds no calls. For example, from the start Tick(window, 4) reaches
        // Success, and Tick(window, 9) stops after those same four calls.
        for (int i = 0; i < count && window.UninstallTick()->isActive(); ++i)
            window.UninstallTickTimer();
    }

    TDemoProfile FProfile;
    TAppOptions FOptions;
};

// A fresh window on the welcome page has not started the timer. It shows Uninstall but not Close,
// and its data checkbox is already checked because SetUp set RemoveProgramData.
TEST_F(TUninstallerTest, OpensOnTheWelcomePage) {
    TUninstallProcedure procedure(FOptions);
    TUninstaller window(procedure, TUninstaller::Page_Welcome);
    EXPECT_EQ(window.windowTitle(), "Brenvale Demo Uninstaller");
    EXPECT_EQ(window.CurrentPage(), TUninstaller::Page_Welcome);
    EXPECT_FALSE(window.UninstallTick()->isActive());
    window.show();
    EXPECT_TRUE(window.Navigation_Uninstall()->isVisible());
    EXPECT_FALSE(window.Navigation_Close()->isVisible());
    EXPECT_TRUE(window.Option_RemoveProgramData()->isVisible());
    EXPECT_TRUE(window.Option_RemoveProgramData()->Checked());
}

TEST_F(TUninstallerTest, TicksStepThroughTheRemovalToSuccess) {
    TUninstallProcedure procedure(FOptions);
    TUninstaller window(procedure, TUninstaller::Page_Welcome);
    window.show();
    // Pressing Uninstall switches to the uninstall page and starts the one-second timer. Both
    // navigation buttons stay hidden while the removal runs, so the user can neither restart nor
    // close it from there.
    Press(window.Navigation_Uninstall());
    EXPECT_EQ(window.CurrentPage(), TUninstaller::Page_Uninstall);
    EXPECT_TRUE(window.UninstallTick()->isActive());
    EXPECT_EQ(window.UninstallTick()->interval(), 1000);
    EXPECT_FALSE(window.Navigation_Uninstall()->isVisible());
    EXPECT_FALSE(window.Navigation_Close()->isVisible());

    // These are the expected progress targets, one per tick. The first tick shows 0 and the next
    // three raise it to 33, 67 and 100. After the fourth tick the window is on the success page
    // with the timer stopped.
    const int positions[] = {0, 33, 67, 100};
    for (int i = 0; i < 4; ++i) {
        Tick(window, 1);
        EXPECT_EQ(window.Uninstall_Progress()->TargetPosition(), positions[i]);
    }
    EXPECT_EQ(window.CurrentPage(), TUninstaller::Page_Success);
    EXPECT_FALSE(window.UninstallTick()->isActive());
    EXPECT_TRUE(window.Navigation_Close()->isVisible());
    // Both folders are gone because SetUp set RemoveProgramData to true.
    EXPECT_FALSE(QFileInfo::exists(FProfile.InstallDir()));
    EXPECT_FALSE(QFileInfo::exists(FProfile.DataDir()));
    EXPECT_TRUE(window.isVisible()) << "without -closeafterfinish the window waits for Close";
}

TEST_F(TUninstallerTest, UncheckedDataOptionKeepsTheDataFolder) {
    TUninstallProcedure procedure(FOptions);
    TUninstaller window(procedure, TUninstaller::Page_Welcome);
    window.show();
    // Unchecking the box must reach the procedure's options before Uninstall is pressed. After
    // that, only the install folder goes and the data folder's settings.ini stays.
    Press(window.Option_RemoveProgramData());
    EXPECT_FALSE(window.Option_RemoveProgramData()->Checked());
    Press(window.Navigation_Uninstall());
    Tick(window, 4);
    EXPECT_FALSE(QFileInfo::exists(FProfile.InstallDir()));
    EXPECT_TRUE(QFileInfo::exists(FProfile.DataDir() + "/settings.ini"));
}

TEST_F(TUninstallerTest, WithoutDataFolderTheCheckBoxHidesAndTheChoiceStays) {
    // With AppDataPath naming a folder that was never made, the checkbox is hidden. Pressing
    // Uninstall must not copy the hidden box's state into the options, so RemoveProgramData stays
    // false.
    FOptions.AppDataPath = FProfile.Root() + "/no-data";
    FOptions.RemoveProgramData = false;
    TUninstallProcedure procedure(FOptions);
    TUninstaller window(procedure, TUninstaller::Page_Welcome);
    window.show();
    EXPECT_FALSE(window.Option_RemoveProgramData()->isVisible());
    Press(window.Navigation_Uninstall());
    EXPECT_FALSE(FOptions.RemoveProgramData);
}

TEST_F(TUninstallerTest, StartOnTheUninstallPageBeginsAtOnce) {
    TUninstallProcedure procedure(FOptions);
    // Building the window on the uninstall page starts the timer without any press. The timer is
    // stopped by hand because this test checks only the start and runs no step.
    TUninstaller window(procedure, TUninstaller::Page_Uninstall);
    EXPECT_EQ(window.CurrentPage(), TUninstaller::Page_Uninstall);
    EXPECT_TRUE(window.UninstallTick()->isActive());
    window.UninstallTick()->stop();
}

TEST_F(TUninstallerTest, FailedStepLeadsToTheFailPage) {
    // An install path equal to the profile's home is refused, the same case DangerousReportTest
    // covers. The four ticks therefore end on the fail page, and the install folder is still
    // there.
    FOptions.InstallPath = FProfile.Home();
    TUninstallProcedure procedure(FOptions);
    TUninstaller window(procedure, TUninstaller::Page_Uninstall);
    window.show();
    Tick(window, 4);
    EXPECT_EQ(window.CurrentPage(), TUninstaller::Page_Fail);
    EXPECT_FALSE(window.UninstallTick()->isActive());
    EXPECT_TRUE(window.Navigation_Close()->isVisible());
    EXPECT_TRUE(QFileInfo::exists(FProfile.InstallDir()));
}

// Keeps one file from being deleted, even by root, for as long as it lives.
class UndeletableFile {
  public:
    // As root, permissions do not stop a deletion, so the file's immutable attribute is set
    // instead. Otherwise the containing folder is made read-only (0555), because removing a file
    // needs write permission on its folder, not on the file itself.
    explicit UndeletableFile(const QString& path) : FPath(path) {
        if (geteuid() == 0) {
            FImmutable = SetImmutable(true);
        } else {
            FFolder = QFileInfo(path).absolutePath();
            FReadOnlyFolder = chmod(QFile::encodeName(FFolder).constData(), 0555) == 0;
        }
    }
    // Undoes only what the constructor managed to do. The folder gets 0755 rather than whatever
    // mode it had before.
    ~UndeletableFile() {
        if (FImmutable) SetImmutable(false);
        if (FReadOnlyFolder) chmod(QFile::encodeName(FFolder).constData(), 0755);
    }
    // False when neither way worked, for example on a file system without the immutable attribute;
    // the test using it then skips.
    bool Holds() const { return FImmutable || FReadOnlyFolder; }

  private:
    // Reads the file's attribute flags, sets or clears FS_IMMUTABLE_FL, and writes them back. A
    // failed open, read or write returns false. A failed read also skips the write, because of the
    // short-circuit in the second `&&`.
    bool SetImmutable(bool on) {
        const int fd = open(QFile::encodeName(FPath).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        return done;
    }

    QString FPath;
    QString FFolder;
    bool FImmutable = false;
    bool FReadOnlyFolder = false;
};

// With the desktop shortcut held in place, every step must still run. The menu shortcut, the
// install folder and the registry record all go, and Failures holds exactly one entry, which names
// the kept shortcut. The failure sends the window to the fail page without stopping steps 2 and 3.
TEST_F(TUninstallerTest, AShortcutThatStaysFailsTheRemovalButEveryStepRuns) {
    const QString shortcut = FProfile.DesktopDir() + "/Brenvale Demo.desktop";
    UndeletableFile undeletable(shortcut);
    if (!undeletable.Holds()) GTEST_SKIP() << "this file system cannot keep a file from being deleted";
    TUninstallProcedure procedure(FOptions);
    TUninstaller window(procedure, TUninstaller::Page_Welcome);
    window.show();
    Press(window.Navigation_Uninstall());
    Tick(window, 4);
    EXPECT_EQ(window.CurrentPage(), TUninstaller::Page_Fail);
    EXPECT_TRUE(QFileInfo::exists(shortcut));
    EXPECT_FALSE(QFileInfo::exists(FProfile.ApplicationsDir() + "/Brenvale Demo.desktop"));
    EXPECT_FALSE(QFileInfo::exists(FProfile.InstallDir())) << "step 2 ran";
    TWinRegistry registry;
    registry.setErrorKind(TRegistryErrorKind::Disabled);
    EXPECT_FALSE(registry.KeyExists("HKEY_CURRENT_USER\\" + TDemoProfile::Record())) << "step 3 ran";
    ASSERT_EQ(procedure.Failures().size(), 1);
    EXPECT_TRUE(procedure.Failures()[0].contains(shortcut)) << procedure.Failures()[0].toStdString();
}

// With close-after-finish set, three ticks leave the window open in the middle of the removal. The
// fourth tick reaches the success page and closes the window.
TEST_F(TUninstallerTest, CloseAfterFinishClosesOnTheResultPage) {
    TUninstallProcedure procedure(FOptions);
    procedure.setCloseAfterFinish(true);
    TUninstaller window(procedure, TUninstaller::Page_Uninstall);
    window.show();
    Tick(window, 3);
    EXPECT_TRUE(window.isVisible());
    Tick(window, 1);
    EXPECT_EQ(window.CurrentPage(), TUninstaller::Page_Success);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(TUninstallerTest, RunningCopyHoldsTheProcessesPage) {
    // The copy's name carries this process's ID, so no other test run's copy can be found in its
    // place.
    const QString name = QStringLiteral("demo-window-%1").arg(getpid());
    FOptions.ExeLocation = FProfile.InstallDir() + "/" + name;
    ASSERT_TRUE(QFile::copy(FProfile.InstallDir() + "/brenvale-demo", FOptions.ExeLocation));
    QProcess running;
    running.start(FOptions.ExeLocation, {"60"});
    ASSERT_TRUE(running.waitForStarted());

    TUninstallProcedure procedure(FOptions);
    TUninstaller window(procedure, TUninstaller::Page_Welcome);
    window.show();
    // While the copy runs, Uninstall leads to the processes page naming it. Pressing Uninstall
    // again stays there and does not start the timer.
    Press(window.Navigation_Uninstall());
    EXPECT_EQ(window.CurrentPage(), TUninstaller::Page_Processes);
    EXPECT_EQ(window.Process_Name()->Text(), name);
    EXPECT_TRUE(window.Navigation_Uninstall()->isVisible());
    Press(window.Navigation_Uninstall());
    EXPECT_EQ(window.CurrentPage(), TUninstaller::Page_Processes);
    EXPECT_FALSE(window.UninstallTick()->isActive());

    // The found PID must be that of the copy started here, so Terminate acts on it and on no other
    // process.
    ASSERT_EQ(procedure.FoundProcess().PID, quint32(running.processId()));
    ASSERT_TRUE(Shown(window, TUninstaller::Page_Processes));
    Press(window.Navigation_Terminate());
    // The page says what the button did, and then that the program has gone.
    EXPECT_EQ(window.Terminate_Status()->Text(), QStringLiteral("Asking %1 to close…").arg(name));
    ASSERT_TRUE(running.waitForFinished(10000));
    // TerminateWatch stops once the program has gone. Only then does the status text change to the
    // closed message, and the page stays until Uninstall is pressed.
    ASSERT_TRUE(Eventually([&] { return !window.TerminateWatch()->isActive(); }));
    EXPECT_EQ(window.Terminate_Status()->Text(),
              QStringLiteral("%1 has closed. Press Uninstall to continue.").arg(name));
    EXPECT_EQ(window.CurrentPage(), TUninstaller::Page_Processes);
    Press(window.Navigation_Uninstall());
    EXPECT_EQ(window.CurrentPage(), TUninstaller::Page_Uninstall);

    // Closing halfway would leave the program half removed: the window stays and says why.
    ASSERT_TRUE(window.UninstallTick()->isActive());
    // The first close is refused while the timer runs. Once the timer is stopped, close hides the
    // window.
    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.Uninstall_Status()->Text().contains("cannot be stopped halfway"));
    window.UninstallTick()->stop();
    window.close();
    EXPECT_FALSE(window.isVisible());
}

// What stays of the profile when the demo is gone, as a silent run leaves it.
QSet<QString> WithoutDemo(const TDemoProfile& profile, const QSet<QString>& installed) {
    // Snapshot entries are paths relative to the profile root, so the root is prefixed before
    // comparing them with the absolute InstallDir and DataDir. Every file named Brenvale
    // Demo.desktop counts as removed, wherever it lies.
    QSet<QString> expected;
    for (const QString& entry : installed) {
        const QString path = profile.Root() + entry;
        if (!path.startsWith(profile.InstallDir()) && !path.endsWith("/Brenvale Demo.desktop") &&
            !path.startsWith(profile.DataDir()))
            expected.insert(entry);
    }
    return expected;
}

TEST_F(TUninstallerTest, AUserWalksThePagesToTheSameRemovalAsASilentRun) {
    // Taken before the removal. Afterwards the profile must equal this set minus exactly what
    // WithoutDemo drops, and nothing else.
    const QSet<QString> installed = FProfile.Snapshot();
    TUninstallProcedure procedure(FOptions);
    TUninstaller window(procedure, TUninstaller::Page_Welcome);
    window.show();
    ASSERT_TRUE(Shown(window, TUninstaller::Page_Welcome));
    // Pages are children of the panels container, which is the widget they slide within.
    EXPECT_EQ(window.PageWidget(TUninstaller::Page_Welcome)->parentWidget(), window.Panels_Container());

    Press(window.Navigation_Uninstall());
    ASSERT_TRUE(Shown(window, TUninstaller::Page_Uninstall));
    EXPECT_FALSE(window.PageWidget(TUninstaller::Page_Welcome)->isVisible())
        << "the old page is hidden after the slide";
    // The one-second timer's ticks, one after the other.
    while (window.UninstallTick()->isActive())
        window.UninstallTickTimer();
    // The ticks end on success with no failure recorded, and both the file tree and the registry
    // record match a removal with the data folder included.
    ASSERT_TRUE(Shown(window, TUninstaller::Page_Success));
    EXPECT_FALSE(procedure.UninstallFailed());
    EXPECT_EQ(FProfile.Snapshot(), WithoutDemo(FProfile, installed));
    TWinRegistry registry;
    registry.setErrorKind(TRegistryErrorKind::Disabled);
    EXPECT_FALSE(registry.KeyExists("HKEY_CURRENT_USER\\" + TDemoProfile::Record()));

    // On the success page Close closes the window.
    Press(window.Navigation_Close());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(TUninstallerTest, ANewPageSlidesInFromTheRight) {
    TUninstallProcedure procedure(FOptions);
    TUninstaller window(procedure, TUninstaller::Page_Welcome);
    window.show();
    ASSERT_TRUE(Shown(window, TUninstaller::Page_Welcome));
    FXPanel* processes = window.PageWidget(TUninstaller::Page_Processes);
    // GoToPage places the new page just past the container's right edge, with x equal to the
    // container's width, and slides it in. The old page stays visible until Sliding ends and is
    // hidden after that.
    window.GoToPage(TUninstaller::Page_Processes);
    EXPECT_EQ(processes->x(), window.Panels_Container()->width())
        << "starts outside the container on the right";
    EXPECT_TRUE(window.Sliding());
    EXPECT_TRUE(window.PageWidget(TUninstaller::Page_Welcome)->isVisible())
        << "the old page stays until the slide ends";
    ASSERT_TRUE(Shown(window, TUninstaller::Page_Processes));
    EXPECT_FALSE(window.PageWidget(TUninstaller::Page_Welcome)->isVisible());
}

TEST_F(TUninstallerTest, TheWindowIsCentredWithCloseAsItsOnlyTitleButton) {
    TUninstallProcedure procedure(FOptions);
    TUninstaller window(procedure, TUninstaller::Page_Welcome);
    window.show();
    const QRect screen = window.screen()->availableGeometry();
    // The Manhattan distance of at most 2 allows a pixel or two of rounding between the window's
    // centre and the screen's.
    EXPECT_LE((window.geometry().center() - screen.center()).manhattanLength(), 2);
    // The window is frameless and draws its own title bar, in which Close is the only button
    // shown.
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    FXTitleBar* bar = window.TitleBar();
    EXPECT_TRUE(bar->MinimiseButton()->isHidden());
    EXPECT_TRUE(bar->MaximiseButton()->isHidden());
    EXPECT_TRUE(bar->CloseButton()->isVisible());
}

TEST_F(TUninstallerTest, TheWindowFollowsTheThemeWhileItRuns) {
    TUninstallProcedure procedure(FOptions);
    TUninstaller window(procedure, TUninstaller::Page_Welcome);
    window.setAllowThemeChangeAnimation(false);
    window.show();
    // The light colours are kept so the test can prove that dark changes both the form and the
    // progress track, and that switching back restores the form colour exactly.
    const TColor light = window.FormColor();
    const TColor lightTrack = window.Uninstall_Progress()->Colors().Background;
    SetDark(true);
    ASSERT_TRUE(Eventually([&] { return window.FormColor() != light; }));
    EXPECT_LT(GetBrightness(window.FormColor()), 100);
    // The progress bar's empty part takes the dark interior colour with the rest.
    EXPECT_LT(GetBrightness(window.Uninstall_Progress()->Colors().Background), 100);
    EXPECT_NE(window.Uninstall_Progress()->Colors().Background, lightTrack);
    SetDark(false);
    ASSERT_TRUE(Eventually([&] { return window.FormColor() == light; }));
}

// With BRENVALE_SCREENSHOTS naming a folder, every page is photographed light
// and dark into it, to be looked at.
TEST_F(TUninstallerTest, PagesCanBePhotographedLightAndDark) {
    const QString folder = qEnvironmentVariable("BRENVALE_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "set BRENVALE_SCREENSHOTS to a folder for the pictures";
    ASSERT_TRUE(QDir().mkpath(folder));
    // In the environment's language, as the program shows them.
    InstallTranslations(QStringLiteral("brenvale-uninstaller"));
    // A second set of options names an install folder that was never made, so its procedure fails
    // at step 2 and the fail page (page 5) can be photographed. Pages 1 to 4 come from the normal
    // FOptions.
    TAppOptions failing = FOptions;
    failing.InstallPath = FProfile.Root() + "/never-installed";
    failing.AppDataPath.clear(); // the light pictures need the data folder for the dark ones
    for (bool dark : {false, true}) {
        SetDark(dark);
        const QString theme = dark ? "dark" : "light";
        TUninstallProcedure procedure(FOptions);
        TUninstaller window(procedure, TUninstaller::Page_Welcome);
        window.setAllowThemeChangeAnimation(false);
        window.show();
        // On the uninstall page the timer is stopped and the bar set to 67, so the picture shows a
        // removal under way. Stopping the timer also keeps the demo installed for the dark pass.
        for (int page : {1, 2, 3, 4}) {
            window.GoToPage(page);
            ASSERT_TRUE(Shown(window, page));
            if (page == TUninstaller::Page_Uninstall) {
                window.UninstallTick()->stop();
                window.Uninstall_Progress()->SetValue(67, true);
            }
            // Files are named like page3-dark.png inside the chosen folder.
            ASSERT_TRUE(
                window.grab().save(QStringLiteral("%1/page%2-%3.png").arg(folder).arg(page).arg(theme)));
        }
        TUninstallProcedure failed(failing);
        TUninstaller failWindow(failed, TUninstaller::Page_Uninstall);
        failWindow.setAllowThemeChangeAnimation(false);
        failWindow.show();
        // The failing window's ticks run until its timer stops, which leaves it on the fail page.
        while (failWindow.UninstallTick()->isActive())
            failWindow.UninstallTickTimer();
        ASSERT_TRUE(Shown(failWindow, TUninstaller::Page_Fail));
        ASSERT_TRUE(failWindow.grab().save(QStringLiteral("%1/page5-%2.png").arg(folder, theme)));
    }
}

// Each page in each language the uninstaller ships in shows its texts whole.
class TranslatedPagesTest : public TUninstallerTest, public testing::WithParamInterface<const char*> {
  protected:
    // Every translator parented to the application object is removed and deleted. The next
    // language's test therefore starts from the untranslated texts.
    void TearDown() override {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        TUninstallerTest::TearDown();
    }
};

TEST_P(TranslatedPagesTest, EveryPageShowsEveryTextWhole) {
    const QLocale language(QString::fromLatin1(GetParam()));
    // English is the untranslated source, so nothing is installed for it. For every other language
    // the Uninstall button must read differently from "Uninstall", which proves the translation
    // took effect before the pages are checked.
    if (language.language() != QLocale::English) {
        ASSERT_TRUE(InstallTranslations(QStringLiteral("brenvale-uninstaller"), language));
    }
    TUninstallProcedure procedure(FOptions);
    TUninstaller window(procedure, TUninstaller::Page_Welcome);
    window.setAllowThemeChangeAnimation(false);
    window.show();
    if (language.language() != QLocale::English) {
        EXPECT_NE(window.Navigation_Uninstall()->Text(), QStringLiteral("Uninstall"));
    }
    // Covers all five pages, including the fail page. The uninstall page's timer is stopped so
    // that no tick moves the window away or removes anything during the check.
    for (int page : {1, 2, 3, 4, 5}) {
        window.GoToPage(page);
        ASSERT_TRUE(Shown(window, page));
        if (page == TUninstaller::Page_Uninstall) window.UninstallTick()->stop();
        // CutOffTexts lists the texts that do not fit their widgets. They are joined into the
        // failure message with the language and page.
        const QStringList cut = textfit::CutOffTexts(&window);
        EXPECT_TRUE(cut.isEmpty()) << GetParam() << ", page " << page << ": "
                                   << cut.join(QStringLiteral("; ")).toStdString();
    }
}

// Each of these locale names runs the whole test once.
INSTANTIATE_TEST_SUITE_P(Languages, TranslatedPagesTest, testing::Values("en", "de", "fr", "es"));

} // namespace
