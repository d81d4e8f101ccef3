// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Trash.h"
#include "tests/support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class TrashTest : public testing::Test {
  protected:
    // XDG_DATA_HOME is set before any test body runs, so the home Trash that PutInTrash finds is
    // Dir/data/Trash and never the real one; Env puts the variable back when the fixture ends.
    void SetUp() override { Env.Set("XDG_DATA_HOME", Dir.filePath("data")); }
    // The parent folders are made first because a name may carry sub-folders such as "some
    // folder/". EXPECT_TRUE stands in for ASSERT_TRUE, which GoogleTest allows only in functions
    // returning void.
    QString Make(const QString& name, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(Dir.filePath(name)).path());
        QFile file(Dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return Dir.filePath(name);
    }
    // A file that cannot be read gives "<missing>", so a failed comparison names the missing file
    // instead of showing empty bytes.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QString Trash() const { return Dir.filePath("data/Trash"); }

    QTemporaryDir Dir;
    ScopedEnvironment Env;
};

struct WayCase {
    const char* Name;
    TrashWay Way;
    bool NameKept;
};

class TrashWayTest : public TrashTest, public testing::WithParamInterface<WayCase> {};

// The source folder name has a space and the file name a non-ASCII letter, so the record's Path
// line has to be percent-encoded.
TEST_P(TrashWayTest, TheFileGoesToTheHomeTrashWithItsRecord) {
    const QString file = Make("some folder/photo ä.jpeg", "old");
    const TTrashOutcome outcome = PutInTrash(file, GetParam().Way);
    ASSERT_TRUE(outcome.Done) << outcome.Error.toStdString();
    EXPECT_EQ(outcome.NameKept, GetParam().NameKept);
    // Move takes the original away, while KeepName leaves a file at the old path, as its NameKept
    // flag says.
    EXPECT_EQ(QFileInfo::exists(file), GetParam().NameKept);
    EXPECT_EQ(outcome.TrashedPath, Trash() + "/files/photo ä.jpeg");
    EXPECT_EQ(Read(outcome.TrashedPath), "old");
    const QByteArray info = Read(Trash() + "/info/photo ä.jpeg.trashinfo");
    // Slashes stay literal and everything else is escaped, so "some folder" appears as
    // "some%20folder".
    const QByteArray path =
        QFile::encodeName(Dir.filePath("some folder/photo ä.jpeg")).toPercentEncoding("/");
    // Only the order Header, Path, DeletionDate is checked; the date's value is not.
    EXPECT_TRUE(info.startsWith("[Trash Info]\nPath=" + path + "\nDeletionDate=")) << info.toStdString();
    // The Trash is private to its user.
    struct stat folder;
    ASSERT_EQ(::stat(QFile::encodeName(Trash()).constData(), &folder), 0);
    // The permission bits alone must equal 0700: no group or other access.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

// The lambda names each instance after its case, giving ".../Move" and ".../KeepName".
INSTANTIATE_TEST_SUITE_P(Ways, TrashWayTest,
                         testing::Values(WayCase{"Move", TrashWay::Move, false},
                                         WayCase{"KeepName", TrashWay::KeepName, true}),
                         [](const testing::TestParamInfo<WayCase>& info) { return info.param.Name; });

// The second file gets ".2" put before its extension, while the first keeps both its name and its
// content.
TEST_F(TrashTest, ASecondFileOfTheSameNameGetsANameOfItsOwn) {
    ASSERT_TRUE(PutInTrash(Make("a/photo.jpeg", "first")).Done);
    const TTrashOutcome second = PutInTrash(Make("b/photo.jpeg", "second"));
    ASSERT_TRUE(second.Done) << second.Error.toStdString();
    EXPECT_EQ(second.TrashedPath, Trash() + "/files/photo.2.jpeg");
    EXPECT_EQ(Read(Trash() + "/files/photo.jpeg"), "first");
    EXPECT_EQ(Read(Trash() + "/files/photo.2.jpeg"), "second");
    // The second record's Path ends with the second file's own source path.
    EXPECT_TRUE(Read(Trash() + "/info/photo.2.jpeg.trashinfo").contains("/b/photo.jpeg\n"));
}

// A missing source fails with a message, and the info folder holds no .trashinfo afterwards.
TEST_F(TrashTest, AFileThatIsNotThereIsAnErrorAndLeavesNoRecord) {
    const TTrashOutcome outcome = PutInTrash(Dir.filePath("gone.jpeg"));
    EXPECT_FALSE(outcome.Done);
    EXPECT_FALSE(outcome.Error.isEmpty());
    EXPECT_TRUE(QDir(Trash() + "/info").entryList(QDir::Files).isEmpty());
}

} // namespace
