// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstaller/sysconsole.h"

#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <unistd.h>

namespace {

// Each case pairs a path with whether IsInterpreter is expected to accept it against the shell
// list used by the test below.
struct InterpreterCase {
    const char* Path;
    bool Expected;
};

// Gives gtest a readable name for a failing case: it prints the quoted path instead of the raw
// bytes of the struct.
void PrintTo(const InterpreterCase& c, std::ostream* out) {
    *out << '"' << c.Path << '"';
}

class InterpreterTest : public testing::TestWithParam<InterpreterCase> {};

TEST_P(InterpreterTest, RecognisesListedShellsAndPwsh) {
    // The cases below expect a match on the last path component whatever its directory or letter
    // case, a trailing " (deleted)" to be ignored, pwsh to be accepted though not listed, and
    // partial names such as "bashful" to be refused.
    const QStringList shells{"/bin/sh", "/usr/bin/bash", "/usr/bin/zsh"};
    EXPECT_EQ(sysconsole::IsInterpreter(QString::fromUtf8(GetParam().Path), shells), GetParam().Expected)
        << GetParam().Path;
}

INSTANTIATE_TEST_SUITE_P(
    Names, InterpreterTest,
    testing::Values(InterpreterCase{"/usr/bin/bash", true}, InterpreterCase{"/bin/bash", true},
                    InterpreterCase{"/USR/BIN/BASH", true}, InterpreterCase{"/usr/bin/zsh", true},
                    InterpreterCase{"/usr/bin/bash (deleted)", true},
                    InterpreterCase{"/opt/microsoft/powershell/7/pwsh", true},
                    InterpreterCase{"/usr/bin/python3", false}, InterpreterCase{"/usr/bin/bashful", false},
                    InterpreterCase{"/usr/bin/gnome-shell", false}, InterpreterCase{"", false}));

TEST(sysconsoleTest, ShLinkCountsAsTheShellItNames) {
    char target[PATH_MAX];
    // readlink writes no terminator, so one byte is kept free for the zero written after it; a
    // size of -1 (error) or 0 skips the test.
    const ssize_t size = readlink("/bin/sh", target, sizeof target - 1);
    if (size <= 0) GTEST_SKIP() << "/bin/sh is no link here";
    target[size] = 0;
    const QString named = QString::fromLocal8Bit(target);
    // lastIndexOf answers -1 when there is no slash, so mid(0) keeps the whole target: "dash"
    // stays "dash", "/usr/bin/dash" gives "dash".
    const QString name = named.mid(named.lastIndexOf('/') + 1);
    // The shell that /bin/sh links to, found under another directory, is expected to count as the
    // listed "/bin/sh".
    EXPECT_TRUE(sysconsole::IsInterpreter("/usr/bin/" + name, {"/bin/sh"}));
}

TEST(sysconsoleTest, ParentProcessNameComesFromProc) {
    char target[PATH_MAX];
    // The expected name is read independently from the parent's exe link, the same place
    // GetParentProcessName is expected to match.
    const QByteArray link = QStringLiteral("/proc/%1/exe").arg(getppid()).toLocal8Bit();
    const ssize_t size = readlink(link.constData(), target, sizeof target - 1);
    if (size <= 0) GTEST_SKIP() << "the parent cannot be read";
    target[size] = 0;
    EXPECT_EQ(sysconsole::GetParentProcessName(), QString::fromLocal8Bit(target));
}

TEST(sysconsoleTest, SecondConnectAnswersFalseAndOutputStillFlows) {
    // Disconnecting first keeps a connection left by an earlier test from making the first Connect
    // answer false.
    sysconsole::Disconnect();
    EXPECT_TRUE(sysconsole::Connect(true));
    EXPECT_FALSE(sysconsole::Connect(true));
    EXPECT_FALSE(sysconsole::Connect(false));
    testing::internal::CaptureStdout();
    sysconsole::QuickOutput("(!) line one");
    sysconsole::QuickOutput("");
    // Each QuickOutput ends in a newline, so the empty line still yields "\n".
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "(!) line one\n\n");
    sysconsole::Disconnect();
}

TEST(sysconsoleTest, NothingIsWrittenWithoutAnInterpreter) {
    sysconsole::Disconnect();
    // Silence is only expected when ConsoleCalled answers false; otherwise the expectation does
    // not hold and the test skips.
    if (sysconsole::ConsoleCalled()) GTEST_SKIP() << "these tests run from a shell";
    testing::internal::CaptureStdout();
    sysconsole::QuickOutput("hidden");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

} // namespace
