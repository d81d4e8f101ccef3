// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysutil/ShellHelpers.h"
#include "tests/support/Eventually.h"

#include "tests/support/QtPrinters.h"
#include "tests/sysutil/ArgumentsApplication.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class ShellHelpersTest : public ::testing::Test {
  protected:
    // The tests below need the shared application, and the pumping test relies on its event loop
    // to deliver the timer.
    static void SetUpTestSuite() { ArgumentsApplication::Start(); }
};

// A detached start is over when its file appears; nothing here measures time.
bool WaitForFile(const QString& path) {
    // The check is for a non-empty size, not mere existence, so the wait ends only once the
    // detached command has written its output.
    return Eventually([&] { return QFileInfo(path).size() > 0; });
}

QString ReadAll(const QString& path) {
    QFile file(path);
    // Trimming removes the trailing newline that pwd and id print. An unreadable file gives an
    // empty string, so the comparison fails rather than the test crashing.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

TEST_F(ShellHelpersTest, RunPowerShellTurnsDoubleQuotesIntoApostrophes) {
    // In apostrophes the shell leaves $HOME as it is.
    EXPECT_EQ(RunPowerShell("echo \"$HOME\"", false, true, true), QStringList{"$HOME"});
}

// Both "\r\n" and "\n" end lines, and the error stream's "three" is collected after the output
// lines. With false as the last argument no lines come back.
TEST_F(ShellHelpersTest, RunPowerShellCapturesOutputAndErrorsAsLines) {
    EXPECT_EQ(RunPowerShell("printf 'one\\r\\ntwo\\n'; echo three 1>&2", false, true, true),
              (QStringList{"one", "two", "three"}));
    EXPECT_TRUE(RunPowerShell("echo hidden", false, true, false).isEmpty());
}

TEST_F(ShellHelpersTest, RunPowerShellEndsOnLargeAndExactBlockOutput) {
    // 200000 lines must all arrive. 4800 bytes with no line end must still count as one line.
    const QStringList large = RunPowerShell("yes line | head -n 200000", false, true, true);
    EXPECT_EQ(large.size(), 200000);
    const QStringList exact = RunPowerShell("head -c 4800 /dev/zero | tr '\\000' a", false, true, true);
    ASSERT_EQ(exact.size(), 1);
    EXPECT_EQ(exact[0].size(), 4800);
}

// A zero-delay single shot fires only when events are processed. With the third argument true the
// 0.3 s wait leaves the queue alone, and with false it lets the timer fire.
TEST_F(ShellHelpersTest, RunPowerShellPumpsMessagesUnlessAskedNotTo) {
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    RunPowerShell("sleep 0.3", false, true, false);
    EXPECT_FALSE(fired);
    RunPowerShell("sleep 0.3", false, false, false);
    EXPECT_TRUE(fired);
}

TEST_F(ShellHelpersTest, ExecuteAndWaitReturnsTheExitStatus) {
    // The child's exit code comes back unchanged, and 3 MB of output must not stall the wait. A
    // missing program and an empty command both give -1. The two-argument form takes the arguments
    // as a list.
    EXPECT_EQ(ExecuteAndWait("sh -c \"exit 4\""), 4);
    EXPECT_EQ(ExecuteAndWait("sh -c \"head -c 3000000 /dev/zero\""), 0);
    EXPECT_EQ(ExecuteAndWait("/nonexistent/tool -x"), -1);
    EXPECT_EQ(ExecuteAndWait(""), -1);
    EXPECT_EQ(ExecuteAndWait("sh", {"-c", "exit 5"}), 5);
}

TEST_F(ShellHelpersTest, LaunchProgramStartsWithParametersInTheDirectory) {
    QTemporaryDir folder;
    // The double-quoted -c script contains a single-quoted file name with a blank. pwd writes its
    // output in the given folder, which proves the working directory was used.
    LaunchProgram("/bin/sh", false, "-c \"pwd > 'out file.txt'\"", false, folder.path());
    ASSERT_TRUE(WaitForFile(folder.path() + "/out file.txt"));
    EXPECT_EQ(ReadAll(folder.path() + "/out file.txt"), folder.path());
}

TEST_F(ShellHelpersTest, LaunchProgramAsAdministratorRunsDirectlyWhenAlreadyAdministrator) {
    // Skipped unless the effective user is already root, which is the case where no prompt is
    // needed. The output file must then show uid 0.
    if (!RunningAsAdministrator()) GTEST_SKIP() << "needs the consent prompt";
    QTemporaryDir folder;
    LaunchProgram("sh", true, "-c \"id -u > uid.txt\"", true, folder.path());
    ASSERT_TRUE(WaitForFile(folder.path() + "/uid.txt"));
    EXPECT_EQ(ReadAll(folder.path() + "/uid.txt"), "0");
}

TEST_F(ShellHelpersTest, LaunchingSomethingMissingDoesNothing) {
    // A missing program, an empty name and a missing document only need to return without throwing
    // or crashing.
    LaunchProgram("/nonexistent/program", true, "", false, "");
    LaunchProgram("", true, "", true, "");
    ShellOpen("/nonexistent/document.txt");
    SUCCEED();
}

TEST_F(ShellHelpersTest, RunningAsAdministratorIsTheEffectiveRootUser) {
    // Administrator here means an effective user id of 0.
    EXPECT_EQ(RunningAsAdministrator(), ::geteuid() == 0);
}

TEST_F(ShellHelpersTest, FlashApplicationWithAWindowDoesNotDisturb) {
    // Flashing must leave a shown window visible.
    QWindow window;
    window.show();
    FlashApplication();
    EXPECT_TRUE(window.isVisible());
}

TEST(TextLinesTest, SplitsAtEveryKindOfLineEnd) {
    // "\r\n", "\n" and "\r" each end a line. One trailing line end adds no empty line, but "a\n\n"
    // keeps one. Empty text gives no lines at all.
    EXPECT_EQ(TextLines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(TextLines("a\n"), QStringList{"a"});
    EXPECT_EQ(TextLines("a\n\n"), (QStringList{"a", ""}));
    EXPECT_EQ(TextLines(""), QStringList{});
}

} // namespace
