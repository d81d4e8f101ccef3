// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysutil/PathVariables.h"

#include "platform/WindowsEnvironment.h"
#include "platform/XdgFolders.h"
#include "sysutil/TWinRegistry.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace {

class PathVariablesTest : public ::testing::Test {
  protected:
    // Every test sees these variables. BV_EMPTY has an empty value, and BV_HOLDS_TOKEN's value
    // contains a token of its own, so the cases can show what happens when a value is not
    // rescanned.
    void SetUp() override {
        EnsureWindowsEnvironment();
        FProfile.Set("SYSTEMROOT", "/sysroot");
        FProfile.Set("BV_A", "alpha");
        FProfile.Set("BV_B", "beta");
        FProfile.Set("BV_EMPTY", "");
        FProfile.Set("BV_Mixed", "mixed");
        FProfile.Set("BV_HOLDS_TOKEN", "x%BV_B%y");
    }
    TempProfile FProfile;
};

struct ExpandCase {
    const char* Path;
    const char* Expected; // "<temp>" stands for the value of TEMP
};

class ExpandEnvironmentNamesTest : public PathVariablesTest,
                                   public ::testing::WithParamInterface<ExpandCase> {};

// TEMP is read at run time, so the expected text matches whatever this machine has set.
TEST_P(ExpandEnvironmentNamesTest, FollowsTheScanningRule) {
    QString expected = QString::fromUtf8(GetParam().Expected);
    expected.replace("<temp>", qEnvironmentVariable("TEMP"));
    EXPECT_EQ(ExpandEnvironmentNames(QString::fromUtf8(GetParam().Path)), expected);
}

// Unknown names and empty-valued names stay as written, and names match in any letter case. A lone
// "%" or "%%" is kept. In "100% sure %TEMP%" the unknown candidate " sure " is kept and its
// closing "%" still opens "%TEMP%". A replaced token, by contrast, uses up its closing "%".
INSTANTIATE_TEST_SUITE_P(
    Paths, ExpandEnvironmentNamesTest,
    ::testing::Values(ExpandCase{"%SYSTEMROOT%", "/sysroot"}, ExpandCase{"%NOSUCHVAR%/x", "%NOSUCHVAR%/x"},
                      ExpandCase{"%temp%/file.exe", "<temp>/file.exe"},
                      ExpandCase{"%TEMP%/file.exe", "<temp>/file.exe"},
                      ExpandCase{"100% sure %TEMP%", "100% sure <temp>"},
                      ExpandCase{"%BV_A%/%BV_B%", "alpha/beta"}, ExpandCase{"%BV_A%%BV_B%", "alphabeta"},
                      // The closing "%" of A is gone once A is replaced, so "%BV_B%" no longer stands there.
                      ExpandCase{"%BV_A%BV_B%", "alphaBV_B%"}, ExpandCase{"%bv_mixed%", "mixed"},
                      ExpandCase{"%BV_EMPTY%/x", "%BV_EMPTY%/x"}, ExpandCase{"50%", "50%"},
                      ExpandCase{"%%", "%%"}, ExpandCase{"", ""}, ExpandCase{"no names", "no names"},
                      // A value is never scanned again, and a later token is replaced where it stands.
                      ExpandCase{"%BV_HOLDS_TOKEN%", "x%BV_B%y"},
                      ExpandCase{"%BV_HOLDS_TOKEN%/%BV_B%", "x%BV_B%y/beta"}));

// Only the lower-case "shell:" prefix is recognised, while the folder name after it matches in any
// case. "personal" maps to the documents folder and "common programs" to the system applications
// folder. An unknown folder name leaves the path unchanged.
TEST_F(PathVariablesTest, ShellNamesNeedTheLowerCasePrefix) {
    const QString desktop = XdgUserFolder("DESKTOP");
    EXPECT_EQ(ExpandShellNames("shell:desktop/Notes"), desktop + "/Notes");
    EXPECT_EQ(ExpandShellNames("shell:Desktop"), desktop);
    EXPECT_EQ(ExpandShellNames("Shell:Desktop/Notes"), "Shell:Desktop/Notes");
    EXPECT_EQ(ExpandShellNames("shell:personal/x"), XdgUserFolder("DOCUMENTS") + "/x");
    EXPECT_EQ(ExpandShellNames("shell:nosuchfolder/x"), "shell:nosuchfolder/x");
    EXPECT_EQ(ExpandShellNames("shell:common programs/App.desktop"), "/usr/share/applications/App.desktop");
}

TEST_F(PathVariablesTest, AStoredShellFolderWinsOverTheDesktop) {
    TWinRegistry registry;
    // With the Disabled error kind no receiver is called, so only the ASSERT below shows whether
    // the write succeeded.
    registry.setErrorKind(TRegistryErrorKind::Disabled);
    const QString key = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    ASSERT_TRUE(registry.WriteStringValue(key, "Desktop", "/custom/desk"));
    // The stored Shell Folders value is used instead of the XDG desktop folder.
    EXPECT_EQ(ExpandShellNames("shell:desktop/x"), "/custom/desk/x");
}

TEST_F(PathVariablesTest, ExpandPathVariablesDoesShellNamesFirst) {
    // The shell name is replaced first and %BV_A% after it. %USERPROFILE% expands to the profile
    // home.
    EXPECT_EQ(ExpandPathVariables("shell:desktop/%BV_A%"), XdgUserFolder("DESKTOP") + "/alpha");
    EXPECT_EQ(ExpandPathVariables("%USERPROFILE%"), FProfile.Home());
}

} // namespace
