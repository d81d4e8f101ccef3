// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// The theme manager against the real registry store in a throw-away profile:
// values stored in the store, and the desktop's own answers beneath them.
#include "platform/DesktopAppearance.h"
#include "platform/RegistryStore.h"
#include "sysutil/TWinRegistry.h"
#include "tests/support/TempProfile.h"
#include "uilib/controls/FXControl.h"
#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/FXColorizationEvent.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXThemeManager.h"
#include "uilib/theme/SystemTheme.h"

#include "tests/support/TestApplication.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Full paths under the current-user hive. SetUp creates both keys so that later writes find them.
const QString Personalize = QStringLiteral("HKEY_CURRENT_USER\\") + PersonalizeKey;
const QString Dwm = QStringLiteral("HKEY_CURRENT_USER\\") + DwmKey;

// A themed top-level window that counts theme updates and colorization events. Its OnUpdate hook
// lets RunUntilDone stop the loop.
class ThemedWindow : public QWidget, public FXControl {
  public:
    int Updates = 0;
    int Colorizations = 0;
    bool SawDark = false;
    std::function<void()> OnUpdate;

    bool IsContainer() override { return true; }
    void UpdateTheme(bool) override {
        ++Updates;
        SawDark = ThemeManager->DarkTheme();
        if (OnUpdate) OnUpdate();
    }
    TColor Background() override { return ThemeManager->SystemColor()->BackGround(); }

  protected:
    // On a colorization event the window makes the manager re-read the settings before it
    // repaints, as themed forms do.
    bool event(QEvent* e) override {
        if (e->type() == FXColorizationEvent::Type()) {
            ++Colorizations;
            ThemeManager->MeasuredUpdateSettings();
            UpdateTheme(true);
            return true;
        }
        return QWidget::event(e);
    }
};

// Runs the event loop until `done` is called; false when the guard ran out first.
bool RunUntilDone(const std::function<void(std::function<void()>)>& arm) {
    // The caller arms the test and gets the quit callback. The 10-second single shot exits with 1,
    // so exec returns 0 only when done was called.
    QEventLoop loop;
    arm([&] { loop.quit(); });
    QTimer::singleShot(10000, &loop, [&] { loop.exit(1); });
    return loop.exec() == 0;
}

class FXThemeManagerDesktopTest : public testing::Test {
  protected:
    void SetUp() override {
        TestApplication();
        // Error reporting is set to Disabled before any key is created. Both keys must exist
        // before a test writes to them.
        FRegistry.setErrorKind(TRegistryErrorKind::Disabled);
        ASSERT_TRUE(FRegistry.CreateKey(Personalize));
        ASSERT_TRUE(FRegistry.CreateKey(Dwm));
    }
    // Each test calls InitializeUILibrary itself, so the library is finalized after every test.
    void TearDown() override { FinalizeUILibrary(); }

    // FProfile is declared first, so it is constructed before FRegistry and destroyed after it.
    TempProfile FProfile;
    TWinRegistry FRegistry;
};

TEST_F(FXThemeManagerDesktopTest, StoredSwitchFlippedWhileTheLoopRunsRepaintsTheWindow) {
    // The light value is stored before initialization, so the manager starts light; the flip to 0
    // comes 30 ms into the running loop and must be picked up by polling.
    ASSERT_TRUE(FRegistry.WriteIntValue(Personalize, "AppsUseLightTheme", 1));
    InitializeUILibrary();
    ASSERT_FALSE(ThemeManager->DarkTheme());
    ThemedWindow window;
    window.show();
    ASSERT_TRUE(RunUntilDone([&](std::function<void()> done) {
        window.OnUpdate = done;
        QTimer::singleShot(30, [&] { FRegistry.WriteIntValue(Personalize, "AppsUseLightTheme", 0); });
    }));
    EXPECT_TRUE(window.SawDark);
    EXPECT_EQ(window.Background(), 0x202020u);
}

TEST_F(FXThemeManagerDesktopTest, DesktopSchemeIsFollowedWhenNothingIsStored) {
    // With nothing stored, the desktop's preferred scheme decides. The override to light is set
    // inside the loop.
    DesktopAppearance::SetOverride(DesktopAppearance::State{DesktopAppearance::ColorScheme::PreferDark, {}});
    InitializeUILibrary();
    EXPECT_TRUE(ThemeManager->DarkTheme());
    ThemedWindow window;
    window.show();
    ASSERT_TRUE(RunUntilDone([&](std::function<void()> done) {
        // Updates that still see dark are ignored; the loop ends only at the first update that
        // sees light.
        window.OnUpdate = [&, done] {
            if (!ThemeManager->DarkTheme()) done();
        };
        DesktopAppearance::SetOverride(
            DesktopAppearance::State{DesktopAppearance::ColorScheme::PreferLight, {}});
    }));
    EXPECT_FALSE(window.SawDark);
    EXPECT_GE(window.Colorizations, 1) << "the desktop's notice reached the window";
}

TEST_F(FXThemeManagerDesktopTest, DesktopAccentIsRaisedBy50AndAbsentAccentGivesTheDefault) {
    InitializeUILibrary();
    // With no desktop accent the default comes out as RGB(50, 170, 255).
    EXPECT_EQ(ThemeManager->AccentColor(), RGB(50, 170, 255));
    FinalizeUILibrary();
    // The library is finalized first, so the next initialization reads the new override. The raw
    // desktop accent (53, 132, 228) gets +50 on each channel: 103, 182, and 278 capped at 255.
    DesktopAppearance::SetOverride(DesktopAppearance::State{{}, DesktopAppearance::Rgb{53, 132, 228}});
    EXPECT_EQ(ReadSystemAccentColor(false), RGB(53, 132, 228));
    InitializeUILibrary();
    EXPECT_EQ(ThemeManager->AccentColor(), RGB(103, 182, 255));
}

TEST_F(FXThemeManagerDesktopTest, RepeatedReadsSpareTheDatabaseUntilSomethingChanges) {
    ASSERT_TRUE(FRegistry.WriteIntValue(Personalize, "AppsUseLightTheme", 1));
    EXPECT_FALSE(ReadSystemDarkMode());
    EXPECT_EQ(ReadSystemAccentColor(false), 0xD77800u);
    // After the first reads, thirty more polls must start no new store transaction, because
    // unchanged answers come from cache.
    const std::uint64_t opened = RegistryStore::TransactionsBegun();
    for (int poll = 0; poll < 30; ++poll) {
        EXPECT_FALSE(ReadSystemDarkMode());
        EXPECT_EQ(ReadSystemAccentColor(false), 0xD77800u);
    }
    EXPECT_EQ(RegistryStore::TransactionsBegun(), opened);

    // Another process flips the switch: its commit is seen on the next read.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child writes through its own registry object and leaves with _exit, so no exit handlers
    // run; its status reports whether the write succeeded.
    if (child == 0) {
        TWinRegistry registry;
        registry.setErrorKind(TRegistryErrorKind::Disabled);
        _exit(registry.WriteIntValue(Personalize, "AppsUseLightTheme", 0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The other process's commit must show up on the very next read, without the cache hiding it.
    EXPECT_TRUE(ReadSystemDarkMode());

    // So is the desktop's own answer beneath the stored values.
    DesktopAppearance::SetOverride(DesktopAppearance::State{{}, DesktopAppearance::Rgb{53, 132, 228}});
    EXPECT_EQ(ReadSystemAccentColor(false), RGB(53, 132, 228));
}

TEST_F(FXThemeManagerDesktopTest, AStoredValueOfAnotherTypeMeansLight) {
    // A string "0" is not an integer value, so it reads as light; only the integer 0 gives dark.
    ASSERT_TRUE(FRegistry.WriteStringValue(Personalize, "AppsUseLightTheme", "0"));
    EXPECT_FALSE(ReadSystemDarkMode());
    ASSERT_TRUE(FRegistry.WriteIntValue(Personalize, "AppsUseLightTheme", 0));
    EXPECT_TRUE(ReadSystemDarkMode());
}

} // namespace
