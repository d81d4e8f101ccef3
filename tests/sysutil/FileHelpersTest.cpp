// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysutil/FileHelpers.h"

#include "tests/sysutil/ArgumentsApplication.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file gives its byte count, a folder gives 0, and a missing path or an empty name gives -1. A
// dangling link still gives 0, so the link itself counts as present even though its target is
// gone.
TEST(FileHelpersTest, FileByteSizeOfFilesFoldersAndNothing) {
    QTemporaryDir folder;
    QFile file(folder.path() + "/data.bin");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(12345, 'x'));
    file.close();
    EXPECT_EQ(FileByteSize(file.fileName()), 12345);
    EXPECT_EQ(FileByteSize(folder.path()), 0);
    EXPECT_EQ(FileByteSize(folder.path() + "/missing"), -1);
    EXPECT_EQ(FileByteSize(""), -1);
    // Creates a symbolic link named "dangling" that points at "gone", a file that is never
    // created.
    ASSERT_TRUE(QFile::link(folder.path() + "/gone", folder.path() + "/dangling"));
    EXPECT_EQ(FileByteSize(folder.path() + "/dangling"), 0);
}

TEST(FileHelpersTest, ShellFileIconGivesAnIconOfTheRequestedSizeForAnyName) {
    // Makes sure the shared offscreen QGuiApplication exists before icons are built, whatever
    // order the tests run in.
    ArgumentsApplication::Start();
    for (const char* name :
         {".png", "photo.jpg", "/no/such/file.mp3", "archive.unknownextension", "noextension"}) {
        const QIcon large = ShellFileIcon(name, true);
        ASSERT_FALSE(large.isNull()) << name;
        // Passing true asks for 32x32 and false for 16x16. value(0) on an empty size list gives a
        // null QSize, so a missing size fails the check instead of crashing.
        EXPECT_EQ(large.availableSizes().value(0), QSize(32, 32)) << name;
        EXPECT_EQ(ShellFileIcon(name, false).availableSizes().value(0), QSize(16, 16)) << name;
    }
}

} // namespace
