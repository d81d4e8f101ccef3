// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileReplacement.h"

#include "tests/platform/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Each test gets a fresh temporary folder, removed when the fixture is destroyed.
class FileReplacementTest : public testing::Test {
  protected:
    QString File() const { return FDir.filePath("settings.ini"); }
    void Write(const QByteArray& bytes) {
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read() const {
        QFile file(File());
        // An unreadable file reads as a marker, so a lost file fails the comparison instead of
        // passing as empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    QStringList Entries() const {
        // Hidden entries are listed too, so any extra file left in the folder, including one whose
        // name starts with a dot, makes the comparison fail.
        return QDir(FDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir FDir;
};

// The file is set to 0600 first so that a replacement created with default permissions would show
// up as a difference.
TEST_F(FileReplacementTest, ReplacesTheTextAndKeepsThePermissions) {
    Write("old");
    ASSERT_EQ(chmod(QFile::encodeName(File()).constData(), 0600), 0);
    QString error;
    ASSERT_TRUE(ReplaceFileContents(File(), "new text", &error)) << error.toStdString();
    EXPECT_EQ(Read(), "new text");
    struct stat info;
    ASSERT_EQ(stat(QFile::encodeName(File()).constData(), &info), 0);
    // Masking with 07777 keeps only the permission and special bits and drops the file-type bits
    // of st_mode.
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(Entries(), QStringList{"settings.ini"});
}

// The limit caps the size of files written while it is in scope, so the 64 KiB write fails. The
// old text must stay intact, the error must name the file, and no other entry may remain. The
// limit's scope closes before the checks so that reading the file is not limited.
TEST_F(FileReplacementTest, AFullDiskLeavesTheOldFileWholeAndSaysWhy) {
    Write("[Application]\r\nSave path=1\r\n");
    const QByteArray bigger(64 * 1024, 'x');
    QString error;
    bool replaced = true;
    {
        const TFileSizeLimit limit(4096);
        if (!limit.Active()) GTEST_SKIP() << "cannot set a file-size limit";
        replaced = ReplaceFileContents(File(), bigger, &error);
    }
    EXPECT_FALSE(replaced);
    EXPECT_TRUE(error.contains("settings.ini")) << error.toStdString();
    EXPECT_EQ(Read(), "[Application]\r\nSave path=1\r\n");
    EXPECT_EQ(Entries(), QStringList{"settings.ini"});
}

// A missing parent folder makes the replacement fail with an error message instead of leaving an
// empty file behind.
TEST_F(FileReplacementTest, AnUnwritableFolderIsAnErrorNotAnEmptyFile) {
    QString error;
    EXPECT_FALSE(ReplaceFileContents(FDir.filePath("missing/settings.ini"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
