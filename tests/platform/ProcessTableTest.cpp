// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProcessTable.h"
#include "platform/ProcessSignal.h"

#include "tests/support/QtPrinters.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Takes a fresh snapshot and scans it linearly for the pid. It returns nullopt when no entry
// matches, so callers assert has_value() before dereferencing.
std::optional<ProcessEntry> Find(quint32 pid) {
    for (const ProcessEntry& entry : SnapshotProcesses())
        if (entry.Pid == pid) return entry;
    return std::nullopt;
}

// The child is forked from this process, so its parent pid must equal getpid(). Its two arguments
// are argv[0] and "30", so Arguments has size 2 with "30" at index 1.
TEST(ProcessTableTest, SnapshotShowsAChildWithItsDetails) {
    QProcess child;
    child.start("sleep", {"30"});
    ASSERT_TRUE(child.waitForStarted());
    const auto entry = Find(quint32(child.processId()));
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->Name, "sleep");
    EXPECT_TRUE(entry->ExecutablePath.endsWith("/sleep"));
    EXPECT_EQ(entry->ParentPid, quint32(::getpid()));
    EXPECT_EQ(entry->Arguments.size(), 2);
    EXPECT_EQ(entry->Arguments.value(1), "30");
    EXPECT_GE(entry->Threads, 1u);
    // Ending the child by a signal rather than by its own exit is what makes QProcess report
    // CrashExit.
    EXPECT_TRUE(RequestTermination(quint32(child.processId())));
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
}

// Each pid must be strictly greater than the one before it, which also rules out duplicate
// entries.
TEST(ProcessTableTest, SnapshotIsInAscendingOrderAndHoldsThisProcess) {
    const QList<ProcessEntry> processes = SnapshotProcesses();
    ASSERT_FALSE(processes.isEmpty());
    for (qsizetype i = 1; i < processes.size(); ++i)
        EXPECT_LT(processes[i - 1].Pid, processes[i].Pid);
    const ProcessEntry self = ReadProcess(quint32(::getpid()));
    // This holds only while the test binary is built under the name platform_process_tests.
    EXPECT_EQ(self.Name, "platform_process_tests");
}

// The copied binary's name mixes blanks and parentheses. The parent pid is checked as well, so a
// misread name that shifted the fields after it would show up there too.
TEST(ProcessTableTest, NamesWithBlanksAndParenthesesAreRead) {
    QTemporaryDir folder;
    const QString odd = folder.path() + "/odd) (name";
    ASSERT_TRUE(QFile::copy("/bin/sleep", odd));
    QProcess child;
    child.start(odd, {"30"});
    ASSERT_TRUE(child.waitForStarted());
    const ProcessEntry entry = ReadProcess(quint32(child.processId()));
    EXPECT_EQ(entry.Name, "odd) (name");
    EXPECT_EQ(entry.ParentPid, quint32(::getpid()));
    child.kill();
    child.waitForFinished();
}

// Both pid 0 and a pid far above any live one yield an entry whose Pid is 0, which serves as the
// empty marker.
TEST(ProcessTableTest, AProcessThatIsGoneGivesAnEmptyEntry) {
    EXPECT_EQ(ReadProcess(0).Pid, 0u);
    EXPECT_EQ(ReadProcess(0x7FFFFFF0).Pid, 0u);
}

// Under POSIX kill semantics, 0 names the caller's process group, 0xFFFFFFFF becomes -1 (every
// process allowed), and 0x80000000 becomes a negative pid_t (a process group). All three must
// therefore be refused.
TEST(ProcessSignalTest, IdsThatWouldReachMoreThanOneProcessAreRefused) {
    EXPECT_FALSE(RequestTermination(0));
    EXPECT_FALSE(RequestTermination(0xFFFFFFFFu));
    EXPECT_FALSE(RequestTermination(0x80000000u));
}

} // namespace
