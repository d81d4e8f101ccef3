// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One parameter row. Name becomes the instance name, Depth goes to ListFolderFiles, and Expected
// is compared as a whole list, so both the order and any extra entry count.
struct DepthCase {
    const char* Name;
    int Depth;
    QStringList Expected; // relative to the folder added
};

class FolderListingTest : public testing::TestWithParam<DepthCase> {
  protected:
    // b.png is made before a.png, so the a-before-b order in every expectation does not follow
    // creation order. The hidden file is expected at every depth, while .secret/e.png, the two
    // links leading out and the loop are expected at none.
    void SetUp() override {
        for (const char* name : {"top/b.png", "top/a.png", "top/.hidden.png", "top/one/c.png",
                                 "top/one/two/d.png", "top/.secret/e.png", "outside/f.png"})
            Touch(name);
        // A link to a file inside, a link leading out, a loop back to the top.
        QFile::link(Dir.filePath("top/a.png"), Dir.filePath("top/one/link-inside.png"));
        QFile::link(Dir.filePath("outside/f.png"), Dir.filePath("top/link-out.png"));
        QFile::link(Dir.filePath("outside"), Dir.filePath("top/linked-folder-out"));
        // A listing that followed this folder link would enter top again without end. EveryLevel,
        // at depth 64, expects nothing under one/loop.
        QFile::link(Dir.filePath("top"), Dir.filePath("top/one/loop"));
    }
    // Creates the parent folders first, then opens the file for writing to leave it empty. A
    // failed ASSERT_TRUE here leaves only this helper, not SetUp or the test.
    void Touch(const QString& name) {
        QDir().mkpath(QFileInfo(Dir.filePath(name)).path());
        QFile file(Dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QTemporaryDir Dir;
};

TEST_P(FolderListingTest, TakesTheLevelsAskedForAndNothingFromOutside) {
    QStringList expected;
    for (const QString& name : GetParam().Expected)
        expected << Dir.filePath("top/" + name);
    // The listing returns full paths, which is why each expected name is joined to the full path
    // of top.
    EXPECT_EQ(ListFolderFiles(Dir.filePath("top"), GetParam().Depth), expected);
}

// The last argument names each instance after DepthCase::Name, for example
// Depths/FolderListingTest.TakesTheLevelsAskedForAndNothingFromOutside/EveryLevel. At depth 1 only
// the files in top are listed; depth 2 adds one/.
INSTANTIATE_TEST_SUITE_P(
    Depths, FolderListingTest,
    testing::Values(
        DepthCase{"FilesDirectlyInside", 1, {".hidden.png", "a.png", "b.png"}},
        DepthCase{"OneLevelMore", 2, {".hidden.png", "a.png", "b.png", "one/c.png", "one/link-inside.png"}},
        DepthCase{"EveryLevel",
                  64,
                  {".hidden.png", "a.png", "b.png", "one/c.png", "one/link-inside.png", "one/two/d.png"}}),
    [](const testing::TestParamInfo<DepthCase>& info) { return info.param.Name; });

TEST(FolderListingStop, TheSinkCanStopTheListing) {
    QTemporaryDir dir;
    for (const char* name : {"x/a", "x/y/b", "x/z/c"}) {
        QDir().mkpath(QFileInfo(dir.filePath(name)).path());
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    int calls = 0;
    // The sink returns 1 < 2, which is true, on its first call, and 2 < 2, which is false, on its
    // second. The listing must stop after that second call, with a third folder's file left, and
    // report false.
    EXPECT_FALSE(ListFolderFiles(dir.filePath("x"), 64, [&](const QStringList&) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

} // namespace
