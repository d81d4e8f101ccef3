// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysutil/TProcess.h"

#include "tests/support/QtPrinters.h"
#include "tests/sysutil/ArgumentsApplication.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Starts the shared application before any test in this suite runs.
class TProcessTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ArgumentsApplication::Start(); }
};

// Scans the full process list for a matching PID, comparing it after conversion to quint64. It
// gives nullopt when the process is not listed.
std::optional<TProcess> Find(qint64 pid) {
    for (const TProcess& process : ListProcesses())
        if (process.PID == quint64(pid)) return process;
    return std::nullopt;
}

// Module is the bare program name, FileName the full path, and Command ends with the arguments.
// ParentPID is this test process and Modules is 0. KillProcess ends the child by a signal, so
// QProcess reports a crash exit. The test waits up to 10 s for it.
TEST_F(TProcessTest, ListsAChildAndAsksItToEnd) {
    QProcess child;
    child.start("sleep", {"30"});
    ASSERT_TRUE(child.waitForStarted());
    const auto process = Find(child.processId());
    ASSERT_TRUE(process.has_value());
    EXPECT_EQ(process->Module, "sleep");
    EXPECT_TRUE(process->FileName.endsWith("/sleep"));
    EXPECT_TRUE(process->Command.endsWith("sleep 30"));
    EXPECT_EQ(process->ParentPID, quint32(::getpid()));
    EXPECT_EQ(process->Modules, 0u);
    process->KillProcess();
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
}

// A default-constructed record only has to return from KillProcess.
TEST_F(TProcessTest, KillProcessOfAnEmptyRecordSignalsNobody) {
    TProcess nobody;
    nobody.KillProcess();
    SUCCEED();
}

// An empty or missing FileName gives a null icon, while an existing program gives a real one.
TEST_F(TProcessTest, GetIconNeedsAnExistingFile) {
    TProcess process;
    EXPECT_TRUE(process.GetIcon().isNull());
    process.FileName = "/nonexistent/program";
    EXPECT_TRUE(process.GetIcon().isNull());
    process.FileName = "/bin/sh";
    EXPECT_FALSE(process.GetIcon().isNull());
}

} // namespace
