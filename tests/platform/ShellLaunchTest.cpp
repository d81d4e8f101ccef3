// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ShellLaunch.h"

#include "tests/support/QtPrinters.h"
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Bare names are looked up on PATH, and absolute paths come back unchanged when they name an
// executable file. A non-executable file, a directory, an unknown name and the empty string all
// give an empty result.
TEST(ShellLaunchTest, FindsExecutablesOnPathAndByPath) {
    EXPECT_FALSE(FindExecutable("sh").isEmpty());
    EXPECT_EQ(FindExecutable("/bin/sh"), "/bin/sh");
    EXPECT_TRUE(FindExecutable("/etc/passwd").isEmpty());
    EXPECT_TRUE(FindExecutable("/usr/bin").isEmpty());
    EXPECT_TRUE(FindExecutable("no-such-program-anywhere").isEmpty());
    EXPECT_TRUE(FindExecutable("").isEmpty());
}

TEST(ShellLaunchTest, TellsLinksFromPaths) {
    EXPECT_TRUE(IsLink("https://example.org/download"));
    EXPECT_TRUE(IsLink("mailto:someone@example.org"));
    EXPECT_FALSE(IsLink("/home/me/file.txt"));
    EXPECT_FALSE(IsLink("C:\\Windows"));
    EXPECT_FALSE(IsLink("relative/file.txt"));
    EXPECT_FALSE(IsLink("sh"));
}

// pkexec clears the environment, so DISPLAY is passed through env, and the directory through
// --chdir. The program and its arguments come last.
TEST(ShellLaunchTest, AdministratorCommandCarriesDisplayAndDirectory) {
    qputenv("DISPLAY", ":7");
    const QStringList command =
        AdministratorCommand("/opt/app/uninstaller", {"-alluser", "-force"}, "/opt/app");
    ASSERT_GE(command.size(), 6);
    EXPECT_EQ(command[0], "pkexec");
    EXPECT_TRUE(command[1].endsWith("env"));
    EXPECT_EQ(command[2], "--chdir=/opt/app");
    EXPECT_TRUE(command.contains("DISPLAY=:7"));
    EXPECT_EQ(command.mid(command.size() - 3), (QStringList{"/opt/app/uninstaller", "-alluser", "-force"}));
    // env would take a path containing '=' as an assignment, so the path is run through sh -c with
    // the script exec "$0" "$@". The path follows the script as $0 and is the last element.
    const QStringList odd = AdministratorCommand("/opt/a=b/app", {}, {});
    EXPECT_EQ(odd.mid(odd.size() - 4, 3), (QStringList{"/bin/sh", "-c", "exec \"$0\" \"$@\""}));
}

// A missing program reports false, while /bin/sh started in an existing folder reports true.
TEST(ShellLaunchTest, StartDetachedReportsAMissingProgram) {
    EXPECT_FALSE(StartDetached("/nonexistent/program", {}));
    QTemporaryDir folder;
    EXPECT_TRUE(StartDetached("/bin/sh", {"-c", "true"}, folder.path()));
}

} // namespace
