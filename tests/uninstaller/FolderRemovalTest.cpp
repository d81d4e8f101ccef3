// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstaller/FolderRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

// Creates the parent folders first, so a test can name a file deep in a tree that does not exist
// yet. A failed open records a fatal failure and returns from this helper, not from the test.
void WriteText(const QString& path, const QByteArray& text = "data") {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// lstat does not follow a final link, so a dangling link or a link to a folder still counts as
// present. The tests rely on this to see that links themselves were removed.
bool Exists(const QString& path) {
    struct stat info;
    return lstat(QFile::encodeName(path).constData(), &info) == 0;
}

class FolderRemovalTest : public testing::Test {
  protected:
    // Each test gets App, the tree to remove, and Outside, a sibling holding a file at two depths.
    // Most tests end by checking that Outside was not touched.
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        FTree = FDir.filePath("App");
        FOutside = FDir.filePath("Outside");
        WriteText(FOutside + "/keep.txt");
        WriteText(FOutside + "/nested/keep.txt");
    }
    void TearDown() override {
        // Leave nothing read-only behind for the temporary folder's own clean-up.
        chmod(QFile::encodeName(FDir.path()).constData(), 0700);
    }

    QTemporaryDir FDir;
    QString FTree;
    QString FOutside;
};

TEST_F(FolderRemovalTest, RemovesAWholeTreeWithHiddenAndReadOnlyEntries) {
    WriteText(FTree + "/demoapp");
    WriteText(FTree + "/.hidden");
    WriteText(FTree + "/lib/deep/er/libdemo.so");
    WriteText(FTree + "/locked/file.txt");
    // The file and its folder both lose write permission, so a plain unlink inside the folder
    // fails for a user without privilege. The test still expects the whole tree to be gone.
    ASSERT_EQ(chmod(QFile::encodeName(FTree + "/locked/file.txt").constData(), 0400), 0);
    ASSERT_EQ(chmod(QFile::encodeName(FTree + "/locked").constData(), 0500), 0);
    WriteText(FTree + "/sealed/inner.txt");
    // Mode 0000 makes the folder unreadable, so its entries cannot even be listed until its mode
    // changes.
    ASSERT_EQ(chmod(QFile::encodeName(FTree + "/sealed").constData(), 0000), 0);

    EXPECT_TRUE(DeleteFolderTree(FTree));
    EXPECT_FALSE(Exists(FTree));
}

TEST_F(FolderRemovalTest, LinksInsideTheTreeAreRemovedNotFollowed) {
    WriteText(FTree + "/demoapp");
    // A link to the Outside folder. Following it would empty Outside, and the checks after the
    // removal would show that.
    ASSERT_TRUE(QFile::link(FOutside, FTree + "/to-outside-folder"));
    ASSERT_TRUE(QDir().mkpath(FTree + "/sub"));
    ASSERT_TRUE(QFile::link(FOutside + "/keep.txt", FTree + "/sub/to-outside-file"));
    // The target is never made, so this link dangles; Exists still sees it through lstat.
    ASSERT_TRUE(QFile::link(FDir.filePath("nowhere"), FTree + "/dangling"));

    EXPECT_TRUE(DeleteFolderTree(FTree));
    EXPECT_FALSE(Exists(FTree));
    EXPECT_TRUE(Exists(FOutside + "/keep.txt"));
    EXPECT_TRUE(Exists(FOutside + "/nested/keep.txt"));
}

TEST_F(FolderRemovalTest, ALinkAtTheTopIsRemovedAsALink) {
    // Here App is not a folder at all but a link to Outside.
    ASSERT_TRUE(QFile::link(FOutside, FTree));
    EXPECT_TRUE(DeleteFolderTree(FTree));
    EXPECT_FALSE(Exists(FTree));
    EXPECT_TRUE(Exists(FOutside + "/nested/keep.txt"));
}

TEST_F(FolderRemovalTest, TrailingDelimiterAndDotsNameTheSameTree) {
    WriteText(FTree + "/file");
    // sub does not exist, so the path names App only when read lexically: App/sub/../ collapses to
    // App.
    EXPECT_TRUE(DeleteFolderTree(FTree + "/sub/../"));
    EXPECT_FALSE(Exists(FTree));
    EXPECT_TRUE(Exists(FOutside));
}

TEST_F(FolderRemovalTest, MissingFolderIsAlreadyGone) {
    EXPECT_TRUE(DeleteFolderTree(FDir.filePath("never-made")));
}

TEST_F(FolderRemovalTest, RelativePathsAreNotRemoved) {
    const QString saved = QDir::currentPath();
    // With the current folder at Outside, accepting a relative name would remove something inside
    // Outside, and the final check would show it.
    ASSERT_TRUE(QDir::setCurrent(FOutside));
    EXPECT_FALSE(DeleteFolderTree("nested"));
    EXPECT_FALSE(DeleteFolderTree("."));
    EXPECT_FALSE(DeleteFolderTree(""));
    QDir::setCurrent(saved);
    EXPECT_TRUE(Exists(FOutside + "/nested/keep.txt"));
}

// Mounts made by a test stay in a mount namespace of this test process, so the
// machine never sees them; without the rights for it the tests skip.
bool PrivateMountNamespace() {
    // Computed once per process. unshare gives the process its own mount namespace, and marking
    // every mount below / private stops bind mounts from propagating out of it. Without the needed
    // rights either call fails and the value stays false.
    static const bool entered =
        unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return entered;
}

// A bind mount that is gone again before the temporary folder is cleaned up.
class TBindMount {
  public:
    TBindMount(const QString& from, const QString& to) : FTarget(QFile::encodeName(to)) {
        FMounted =
            mount(QFile::encodeName(from).constData(), FTarget.constData(), nullptr, MS_BIND, nullptr) == 0;
    }
    ~TBindMount() {
        // MNT_DETACH takes the mount away even while something inside it is still open. The object
        // is a local of the test body, so this runs before TearDown and before the temporary
        // folder is removed.
        if (FMounted) umount2(FTarget.constData(), MNT_DETACH);
    }
    bool Mounted() const { return FMounted; }

  private:
    QByteArray FTarget;
    bool FMounted = false;
};

struct MountCase {
    const char* Name;
    const char* MountPoint; // inside the tree, or the tree itself
};

class FolderRemovalMountTest : public FolderRemovalTest, public testing::WithParamInterface<MountCase> {};

// Outside and App lie in the same temporary folder, so the mounted folder shows the same device
// number as the tree around it.
TEST_P(FolderRemovalMountTest, NeverCrossesIntoABindMountOfTheSameFileSystem) {
    if (!PrivateMountNamespace()) GTEST_SKIP() << "not permitted to mount";
    WriteText(FTree + "/demoapp");
    // For TheTreeItself the mount point is App. App then shows Outside's contents, and its own
    // demoapp lies hidden below the mount.
    const QString mountPoint = FTree + GetParam().MountPoint;
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const TBindMount bind(FOutside, mountPoint);
    if (!bind.Mounted()) GTEST_SKIP() << "not permitted to mount";

    // The result is ignored. The test only checks that Outside survives, whatever the removal
    // reports.
    DeleteFolderTree(FTree);
    EXPECT_TRUE(Exists(FOutside + "/keep.txt"));
    EXPECT_TRUE(Exists(FOutside + "/nested/keep.txt"));
}

// The last argument names each instance after its case, so a failure reads as Inside, Deep or
// TheTreeItself.
INSTANTIATE_TEST_SUITE_P(Mounts, FolderRemovalMountTest,
                         testing::Values(MountCase{"Inside", "/data/mounted"}, MountCase{"Deep", "/a/b/c/d"},
                                         MountCase{"TheTreeItself", ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
