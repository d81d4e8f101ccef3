// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/Instances.h"
#include "converter/app/InstanceChannel.h"
#include "converter/app/InstanceLock.h"
#include "tests/converter/app/AppTestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Tests for running copies of the program. InstanceNameFor turns a program path into a name.
// TInstanceLock tells each later holder that an earlier one exists. TInstanceChannel and
// SendToInstance pass words to a window through a folder per caption that holds one socket file
// per process number. The channel tests also check that the socket of a vanished process is
// removed and that a window is reachable only under its latest caption, and RuntimeFolder is
// checked against the test home.
TEST(InstancesTest, TheNameIsThePathWithDelimitersAndDotsReplaced) {
    // Slashes and dots become underscores, and C:/ gives a single underscore.
    EXPECT_EQ(InstanceNameFor("/opt/Apps/Tool/tool.bin"), "_opt_Apps_Tool_tool_bin");
    EXPECT_EQ(InstanceNameFor("C:/x.y"), "C_x_y");
}

TEST(InstancesTest, ALongNameKeepsItsLastHundredCharacters) {
    // The path has 150 characters, so the name would too; only the last hundred remain, which are
    // 99 a characters and the z.
    const QString path = "/" + QString(148, QChar('a')) + "z";
    ASSERT_EQ(InstanceNameFor(path).size(), 100);
    EXPECT_EQ(InstanceNameFor(path), InstanceNameFor(path).right(100));
    EXPECT_EQ(InstanceNameFor(path), QString(99, QChar('a')) + "z");
}

TEST(InstancesTest, TheFirstHolderIsAloneLaterOnesAreNot) {
    QTemporaryDir dir;
    const QString path = dir.filePath("lock");
    TInstanceLock first, second, third;
    // Acquire returns true only when another holder already has the lock, so the first holder gets
    // false.
    EXPECT_FALSE(first.Acquire(path));
    EXPECT_TRUE(second.Acquire(path));
    first.Release();
    // The second copy keeps the name alive after the first has ended.
    EXPECT_TRUE(third.Acquire(path));
    second.Release();
    third.Release();
    TInstanceLock again;
    // Once every holder has released, a new holder is the first again.
    EXPECT_FALSE(again.Acquire(path));
}

TEST(InstancesTest, ALockThatCannotBeOpenedCountsAsTheFirstCopy) {
    TInstanceLock lock;
    // A lock path that cannot be opened reports no other holder.
    EXPECT_FALSE(lock.Acquire("/nonexistent-folder/lock"));
}

TEST(InstancesTest, TheRuntimeFolderComesFromTheEnvironment) {
    EXPECT_EQ(RuntimeFolder(), QDir::cleanPath(TestHome() + "/run"));
}

TEST(InstanceChannelTest, AWordForAMissingWindowGoesNowhere) {
    EXPECT_FALSE(SendToInstance("focus", "No Such Window"));
}

TEST(InstanceChannelTest, TheSocketOfAVanishedCopyIsCleanedUp) {
    const QString folder = TInstanceChannel::WindowsFolder() + "/Vanished";
    QDir().mkpath(folder);
    // Above any process number the system hands out.
    QFile(folder + "/4194305").open(QIODevice::WriteOnly);
    // No process runs under that number, so the send fails and the stale socket file is deleted.
    EXPECT_FALSE(SendToInstance("focus", "Vanished"));
    EXPECT_FALSE(QFile::exists(folder + "/4194305"));
}

TEST(InstanceChannelTest, AWindowAnswersUnderItsCaptionOnly) {
    TInstanceChannel channel([](const QString&) { return QByteArray(); });
    ASSERT_TRUE(channel.Listen("Formshift Clone"));
    const QString self = QString::number(QCoreApplication::applicationPid());
    EXPECT_TRUE(QFile::exists(TInstanceChannel::WindowsFolder() + "/Formshift Clone/" + self));
    // Listening under a new caption moves the socket from the old caption's folder to the new one.
    ASSERT_TRUE(channel.Listen("Formshift"));
    EXPECT_FALSE(QFile::exists(TInstanceChannel::WindowsFolder() + "/Formshift Clone/" + self));
    EXPECT_TRUE(QFile::exists(TInstanceChannel::WindowsFolder() + "/Formshift/" + self));
    // Close deletes the socket file as well.
    channel.Close();
    EXPECT_FALSE(QFile::exists(TInstanceChannel::WindowsFolder() + "/Formshift/" + self));
}

} // namespace
