// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// The settings and the folder history killed while they are being saved: the old file
// stays as it was and no temporary file is left beside it.
#include "converter/app/IniDocument.h"
#include "converter/app/TextLines.h"
#include "platform/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One parameter row: Name becomes the test's suffix, FileName is created in a fresh temporary
// folder, and Save is the routine the forked child runs against that file's full path.
struct KilledSaveCase {
    const char* Name;
    const char* FileName;
    std::function<void(const QString& path)> Save;
};

class KilledSaveTest : public testing::TestWithParam<KilledSaveCase> {};

TEST_P(KilledSaveTest, LeavesTheOldFileAndNoTemporaryName) {
    QTemporaryDir dir;
    const QString path = dir.filePath(GetParam().FileName);
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("/old/entry\r\n");
    }
    // The save runs in a forked child, so the SIGKILL raised from the hook ends only that process
    // and the parent can inspect what the kill left on disk.
    const pid_t writer = fork();
    if (writer == 0) {
        // Killed once the new text is written, before it has a name.
        SetReplacementWrittenHook([] { ::raise(SIGKILL); });
        GetParam().Save(path);
        // _exit is reached only if the hook never fired; the child then ends normally without
        // running exit handlers, and the parent's WIFSIGNALED check fails.
        _exit(0);
    }
    int status = 0;
    // waitpid must report the same child, and status then says how it ended.
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer was not stopped there";
    // Hidden and System widen the listing so that a leftover dot-file or special entry is counted
    // too; exactly one entry, the original name, may remain.
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
        QStringList{GetParam().FileName});
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The old bytes must come back unchanged, CRLF included, so none of the new text reached the
    // file under its name.
    EXPECT_EQ(old.readAll(), "/old/entry\r\n");
}

// The last lambda turns each case's Name into the test's suffix, giving names ending in /Settings
// and /History.
INSTANTIATE_TEST_SUITE_P(Files, KilledSaveTest,
                         testing::Values(KilledSaveCase{"Settings", "setings.ini",
                                                        [](const QString& path) {
                                                            TIniDocument ini;
                                                            ini.WriteString("Application", "Key", "new");
                                                            ini.Save(path);
                                                        }},
                                         KilledSaveCase{
                                             "History", "folderhistory.txt",
                                             [](const QString& path) { SaveLines(path, {"/new/entry"}); }}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
