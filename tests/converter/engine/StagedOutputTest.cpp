// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/StagedOutput.h"

#include "converter/engine/ConversionJob.h"
#include "converter/engine/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

bool Touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("half") == 4;
}

class StagedNameLengthTest : public testing::TestWithParam<int> {};

// The staging name is made beside the final one; were it longer, a final name the
// file system allows could not be staged at all.
TEST_P(StagedNameLengthTest, EveryNameTheFileSystemAllowsCanBeStagedAndCommitted) {
    QTemporaryDir dir;
    const QString name = QString(GetParam() - 4, QLatin1Char('n')) + ".png";
    ASSERT_EQ(QFile::encodeName(name).size(), GetParam());
    const QString finalPath = dir.filePath(name);
    StagedOutput staged(finalPath);
    EXPECT_LE(QFile::encodeName(QFileInfo(staged.StagingPath()).fileName()).size(), 40);
    EXPECT_TRUE(staged.StagingPath().endsWith(".png"));
    ASSERT_TRUE(Touch(staged.StagingPath()));
    EXPECT_EQ(staged.Commit(), finalPath);
    EXPECT_EQ(Entries(dir.path()), QStringList{name});
}

INSTANTIATE_TEST_SUITE_P(Bytes, StagedNameLengthTest, testing::Values(240, 245, 250, 254, 255));

// The id of a process that has ended.
pid_t EndedProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

// Staging files a process recorded and then left behind, killed before its
// destructors ran; returns their names.
QStringList LeftByAKilledProcess(const QString& folder, const QString& records, const QStringList& finals) {
    const pid_t child = fork();
    if (child == 0) {
        for (const QString& name : finals) {
            // Never destroyed, as under a kill.
            const auto* staged =
                new StagedOutput(QDir(folder).filePath(name), StagedOutput::Kind::Named, records);
            if (!Touch(staged->StagingPath())) _exit(1);
        }
        _exit(0);
    }
    int status = 1;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    QStringList left;
    for (const QString& name : Entries(folder))
        if (name.startsWith(".formshift-" + QString::number(child) + "-")) left << name;
    return left;
}

TEST(StagedOutputTest, RecordedFilesOfEndedProcessesGoAndNothingElse) {
    QTemporaryDir dir;
    const QString out = dir.filePath("out"), records = dir.filePath("records");
    ASSERT_TRUE(QDir().mkpath(out));
    const QString dead = QString::number(EndedProcess());
    const QStringList kept{".formshift-" + dead + "-x1.part.png", // named so, but never recorded
                           ".formshift-1-x1.part.png", ".photo.x1.part.png", "photo.png"};
    for (const QString& name : kept)
        ASSERT_TRUE(Touch(QDir(out).filePath(name)));
    // This process's own recorded file may be being written.
    const StagedOutput own(QDir(out).filePath("own.png"), StagedOutput::Kind::Named, records);
    ASSERT_TRUE(Touch(own.StagingPath()));
    const QStringList left = LeftByAKilledProcess(out, records, {"a.png", "b"});
    ASSERT_EQ(left.size(), 2);

    EXPECT_EQ(StagedOutput::RemoveStaleFiles(records), 2);
    QStringList expected = kept + QStringList{QFileInfo(own.StagingPath()).fileName()};
    expected.sort();
    EXPECT_EQ(Entries(out), expected);
    // Only the own record is left.
    EXPECT_EQ(Entries(records).size(), 1);
}

TEST(StagedOutputTest, AStagingNameNamesThisProcess) {
    QTemporaryDir dir;
    const StagedOutput staged(dir.filePath("a.heic"));
    EXPECT_TRUE(QFileInfo(staged.StagingPath())
                    .fileName()
                    .startsWith(".formshift-" + QString::number(getpid()) + "-"));
}

TEST(StagedOutputTest, ARecordGoesWithItsStagingFile) {
    QTemporaryDir dir;
    const QString records = dir.filePath("records");
    {
        StagedOutput staged(dir.filePath("a.png"), StagedOutput::Kind::Named, records);
        EXPECT_EQ(Entries(records).size(), 1);
        ASSERT_TRUE(Touch(staged.StagingPath()));
        staged.Commit();
    }
    EXPECT_TRUE(Entries(records).isEmpty());
    EXPECT_EQ(Entries(dir.path()), QStringList{"a.png"});
}

// An unnamed output has no name until it is complete: a kill leaves nothing to find.
TEST(StagedOutputTest, AnUnnamedOutputIsNowhereUntilCommitted) {
    QTemporaryDir dir;
    const QString records = dir.filePath("records");
    const QString finalPath = dir.filePath("a.b64");
    StagedOutput staged(finalPath, StagedOutput::Kind::Unnamed, records);
    if (!staged.Unnamed()) GTEST_SKIP() << "this file system has no unnamed files";
    ASSERT_TRUE(Touch(staged.StagingPath()));
    EXPECT_EQ(Entries(dir.path()), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(records));
    ASSERT_TRUE(Touch(finalPath)); // appeared meanwhile: never replaced
    EXPECT_EQ(staged.Commit(), dir.filePath("a (1).b64"));
    QFile written(dir.filePath("a (1).b64"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "half");
}

// The user hears of the folder they chose, not of the path the file is reached by.
TEST(StagedOutputTest, AFailedWriteOfAnUnnamedOutputNamesItsFolder) {
    QTemporaryDir dir;
    const StagedOutput staged(dir.filePath("a.mp3"), StagedOutput::Kind::Unnamed);
    if (!staged.Unnamed()) GTEST_SKIP() << "this file system has no unnamed files";
    EXPECT_EQ(WriteFailure(staged.StagingPath(), ENOSPC),
              QStringLiteral("the disk holding %1 is full").arg(QDir::toNativeSeparators(dir.path())));
}

} // namespace
