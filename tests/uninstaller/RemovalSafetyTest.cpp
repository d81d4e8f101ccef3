// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstaller/RemovalSafety.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every test sees a home and XDG folders of its own.
class SafetyEnvironment : public testing::Test {
  protected:
    // Saves each variable together with whether it was set at all. qgetenv returns an empty array
    // both for an unset variable and for one set to empty.
    void SetUp() override {
        for (const char* name : Names)
            FSaved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        FHome = FDir.filePath("home");
        QDir().mkpath(FHome);
        // HOME points into the temporary folder and every other listed variable is removed. The
        // XDG folders then fall back to their defaults below that home unless a test sets them.
        qputenv("HOME", FHome.toLocal8Bit());
        for (const char* name : Names) {
            if (QByteArray(name) != "HOME") qunsetenv(name);
        }
    }
    void TearDown() override {
        // Restores each variable to its saved state, unsetting those that were unset before.
        for (const auto& saved : FSaved) {
            if (saved.Set)
                qputenv(saved.Name, saved.Value);
            else
                qunsetenv(saved.Name);
        }
    }
    static constexpr const char* Names[] = {"HOME",           "XDG_DATA_HOME",  "XDG_CONFIG_HOME",
                                            "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR",
                                            "XDG_DATA_DIRS",  "XDG_CONFIG_DIRS"};
    struct TSaved {
        const char* Name;
        QByteArray Value;
        bool Set;
    };
    std::vector<TSaved> FSaved;
    QTemporaryDir FDir;
    QString FHome;
};

struct FolderCase {
    const char* Path; // "~" stands for the test's home folder.
    bool Protected;
};

void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << '"' << c.Path << '"';
}

class ProtectedFolderTest : public SafetyEnvironment, public testing::WithParamInterface<FolderCase> {};

TEST_P(ProtectedFolderTest, RefusesRootHomeSystemAndDesktopFolders) {
    QString path = QString::fromUtf8(GetParam().Path);
    if (path.startsWith('~')) path = FHome + path.mid(1);
    EXPECT_EQ(IsProtectedFolder(path, ProtectedFolders()), GetParam().Protected) << path.toStdString();
}

// What a report for the application "Demo" may name as a folder to remove.
class FolderRefusalTest : public SafetyEnvironment, public testing::WithParamInterface<FolderCase> {};

TEST_P(FolderRefusalTest, RefusesSystemTreesHomesAndTheirFoldersButNotInstallPlaces) {
    QString path = QString::fromUtf8(GetParam().Path);
    if (path.startsWith('~')) path = FHome + path.mid(1);
    // An empty refusal means the folder may be removed; any text is the reason it may not.
    const QString refusal = FolderRefusal(path, "Demo", CurrentRemovalScope());
    EXPECT_EQ(!refusal.isEmpty(), GetParam().Protected)
        << path.toStdString() << ": " << refusal.toStdString();
}

// Top system trees are refused, even below them and even for a folder named Demo. /opt, /var/opt
// and /usr/local are refused themselves but allow a folder for the application. Inside /usr/local,
// a name matching Demo in any case, or a folder below it, is allowed, while Other is not.
// /usr/local/../lib/Demo is judged as /usr/lib/Demo. In the home, the home and its usual folders
// are refused but the app's own folders are not. An empty path is not refused.
INSTANTIATE_TEST_SUITE_P(
    Folders, FolderRefusalTest,
    testing::Values(
        FolderCase{"/usr/lib/x86_64-linux-gnu", true}, FolderCase{"/var/lib/dpkg", true},
        FolderCase{"/etc/ssh", true}, FolderCase{"/usr/share/demoapp", true},
        FolderCase{"/usr/share/Demo", true}, FolderCase{"/boot/Demo", true}, FolderCase{"/lib64/Demo", true},
        FolderCase{"/bin/Demo", true}, FolderCase{"/sbin/Demo", true}, FolderCase{"/proc/1", true},
        FolderCase{"/sys/kernel", true}, FolderCase{"/dev/shm/Demo", true}, FolderCase{"/run/Demo", true},
        FolderCase{"/var/Demo", true}, FolderCase{"/var/opt", true}, FolderCase{"/var/opt/Demo", false},
        FolderCase{"/usr/local", true}, FolderCase{"/usr/local/lib", true},
        FolderCase{"/usr/local/share/Other", true}, FolderCase{"/usr/local/Demo", false},
        FolderCase{"/usr/local/share/demo", false}, FolderCase{"/usr/local/lib/Demo/plugins", false},
        FolderCase{"/usr/local/../lib/Demo", true}, FolderCase{"/opt", true}, FolderCase{"/opt/Demo", false},
        FolderCase{"/root", true}, FolderCase{"~", true}, FolderCase{"~/Apps", true},
        FolderCase{"~/Documents", true}, FolderCase{"~/Videos", true}, FolderCase{"~/.local/share", true},
        FolderCase{"~/Apps/Demo", false}, FolderCase{"~/.local/share/Demo", false},
        FolderCase{"~/.local/share/BrenvaleSoftware/Demo", false}, FolderCase{"relative/Demo", true},
        FolderCase{"", false}));

TEST_F(SafetyEnvironment, AnotherUsersHomeAndEverythingInItIsRefused) {
    const QString other = FDir.filePath("other-home");
    QDir().mkpath(other + "/Apps/Demo");
    TRemovalScope scope = CurrentRemovalScope();
    // Adding the folder to OtherHomes marks it as another user's home without needing a real
    // account.
    scope.OtherHomes << other;
    // The last path was never made, so its refusal comes from where it lies, not from a folder
    // found there.
    for (const QString& path : {other, other + "/Apps", other + "/Apps/Demo", other + "/.local/share/Demo"})
        EXPECT_TRUE(FolderRefusal(path, "Demo", scope).contains("another user")) << path.toStdString();
}

TEST_F(SafetyEnvironment, TheSystemsOtherHomeFoldersAreRefused) {
    const TRemovalScope scope = CurrentRemovalScope();
    const QStringList own = OwnHomes();
    int checked = 0;
    // Reads the machine's real /home and skips the running user's homes. Every other home must be
    // refused, both itself and for an application folder inside it.
    for (const QString& name : QDir("/home").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString home = "/home/" + name;
        if (own.contains(home)) continue;
        EXPECT_FALSE(FolderRefusal(home + "/Apps/Demo", "Demo", scope).isEmpty()) << home.toStdString();
        EXPECT_FALSE(FolderRefusal(home, "Demo", scope).isEmpty()) << home.toStdString();
        ++checked;
    }
    // A machine with no other home under /home has nothing to check here.
    if (checked == 0) GTEST_SKIP() << "no other user's home folder under /home";
}

TEST_F(SafetyEnvironment, AFolderOfAnotherUserIsRefused) {
    const QString folder = FDir.filePath("opt/Demo");
    QDir().mkpath(folder);
    TRemovalScope scope = CurrentRemovalScope();
    EXPECT_EQ(FolderRefusal(folder, "Demo", scope), "");
    // geteuid() + 1 is a user other than this process's, so the folder just made now belongs to a
    // user outside the scope.
    scope.Owners = {uint(geteuid()) + 1};
    EXPECT_TRUE(FolderRefusal(folder, "Demo", scope).contains("another user"));
}

TEST_F(SafetyEnvironment, AsRootAFolderChownedToAnotherUserIsRefused) {
    const QString folder = FDir.filePath("opt/Demo");
    QDir().mkpath(folder);
    // Giving a folder away needs privilege; without it chown fails and the test is skipped.
    if (chown(QFile::encodeName(folder).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "not permitted to give a folder to another user";
    EXPECT_TRUE(FolderRefusal(folder, "Demo", CurrentRemovalScope()).contains("another user"));
}

// Trailing and doubled delimiters name the same folder, and /opt/Demo/../.. is /. A path written
// for another system is not absolute here, so it counts as relative. The XDG defaults below the
// test home, its Desktop and the vendor's data folder are protected; the application's own folders
// are not, and neither is an empty path.
INSTANTIATE_TEST_SUITE_P(
    Folders, ProtectedFolderTest,
    testing::Values(FolderCase{"/", true}, FolderCase{"//", true}, FolderCase{"/usr", true},
                    FolderCase{"/usr/", true}, FolderCase{"/usr/share", true}, FolderCase{"/etc", true},
                    FolderCase{"/home", true}, FolderCase{"/opt", true}, FolderCase{"/opt/Demo/../..", true},
                    FolderCase{"~", true}, FolderCase{"~/", true}, FolderCase{"~/.local", true},
                    FolderCase{"~/.local/share", true}, FolderCase{"~/.config", true},
                    FolderCase{"~/Desktop", true}, FolderCase{"~/.local/share/applications", true},
                    FolderCase{"~/.local/share/BrenvaleSoftware", true}, FolderCase{"relative/app", true},
                    FolderCase{"C:\\Program Files\\Demo", true}, FolderCase{"/opt/Demo", false},
                    FolderCase{"~/Apps/Demo", false},
                    FolderCase{"~/.local/share/BrenvaleSoftware/Demo", false}, FolderCase{"", false}));

TEST_F(SafetyEnvironment, XdgFoldersFromTheEnvironmentAreProtected) {
    const QString data = FDir.filePath("xdg-data");
    // SetUp removed XDG_DATA_HOME, so setting it here makes ProtectedFolders, called afterwards,
    // take this folder as the data home.
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    const QStringList folders = ProtectedFolders();
    EXPECT_TRUE(IsProtectedFolder(data, folders));
    EXPECT_TRUE(IsProtectedFolder(data + "/applications", folders));
    EXPECT_FALSE(IsProtectedFolder(data + "/BrenvaleSoftware/Demo", folders));
}

TEST_F(SafetyEnvironment, ALinkToTheHomeFolderIsProtected) {
    const QString link = FDir.filePath("innocent");
    // The link's name gives nothing away. Only what it leads to, the test's home, makes it
    // protected.
    ASSERT_TRUE(QFile::link(FHome, link));
    EXPECT_TRUE(IsProtectedFolder(link, ProtectedFolders()));
}

TEST_F(SafetyEnvironment, AFolderHoldingTheHomeFolderIsProtected) {
    // FDir holds the home folder, so removing FDir would remove the home with it.
    EXPECT_TRUE(IsProtectedFolder(FDir.path(), ProtectedFolders()));
}

struct RecordCase {
    const char* Record;
    bool Protected;
};

void PrintTo(const RecordCase& c, std::ostream* out) {
    *out << '"' << c.Record << '"';
}

class ProtectedRecordTest : public testing::TestWithParam<RecordCase> {};

TEST_P(ProtectedRecordTest, RefusesKeysAtTheTopOfAHive) {
    EXPECT_EQ(IsProtectedRegistryRecord(QString::fromUtf8(GetParam().Record)), GetParam().Protected)
        << GetParam().Record;
}

// An empty record, or one of delimiters only, names no key and is not protected. Letter case,
// leading, trailing and doubled backslashes, and a leading Computer do not change the answer. A
// record with forward slashes is refused even where its backslash form is not. Top keys, the
// vendor's key (also below Wow6432Node) and the uninstall list are refused, while an application's
// key below them is not.
INSTANTIATE_TEST_SUITE_P(
    Records, ProtectedRecordTest,
    testing::Values(
        RecordCase{"", false}, RecordCase{"\\", false}, RecordCase{"\\\\", false},
        RecordCase{"Software", true}, RecordCase{"Software\\", true}, RecordCase{"\\Software\\\\", true},
        RecordCase{"Computer\\Software", true}, RecordCase{"Software/Demo", true},
        RecordCase{"software\\classes", true}, RecordCase{"Software\\Microsoft", true},
        RecordCase{"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", true},
        RecordCase{"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Demo", false},
        RecordCase{"Software\\BrenvaleSoftware\\Demo", false},
        RecordCase{"Software\\BrenvaleSoftware\\Demo\\Settings", false},
        RecordCase{"Software\\BrenvaleSoftware", true}, RecordCase{"software\\brenvalesoftware", true},
        RecordCase{"SOFTWARE\\BRENVALESOFTWARE\\", true}, RecordCase{"Software/BrenvaleSoftware", true},
        RecordCase{"Software\\BrenvaleSoftware/", true},
        RecordCase{"\\Software\\\\BrenvaleSoftware\\\\", true},
        RecordCase{"Computer\\Software\\BrenvaleSoftware", true}, RecordCase{"Software\\Wow6432Node", true},
        RecordCase{"Software\\Wow6432Node\\BrenvaleSoftware", true},
        RecordCase{"Software\\Wow6432Node\\BrenvaleSoftware\\Demo", false},
        RecordCase{"\\Software\\Demo\\", false}));

TEST_F(SafetyEnvironment, RefusalNamesTheReason) {
    TAppOptions options;
    options.AppName = "Demo";
    options.InstallPath = FDir.filePath("opt/Demo");
    options.AppDataPath = FHome + "/.local/share/BrenvaleSoftware/Demo";
    options.RegistryRecord = "Software\\BrenvaleSoftware\\Demo";
    // The baseline options are accepted. Each copy below changes a single field, and the reason
    // must name that field.
    EXPECT_EQ(RefusalReason(options), "");

    TAppOptions home = options;
    home.AppDataPath = FHome;
    EXPECT_TRUE(RefusalReason(home).contains("data path"));

    TAppOptions root = options;
    root.InstallPath = "/";
    EXPECT_TRUE(RefusalReason(root).contains("install path"));

    TAppOptions record = options;
    record.RegistryRecord = "Software";
    EXPECT_TRUE(RefusalReason(record).contains("registry"));
    record.RegistryRecord = "Software\\BrenvaleSoftware";
    EXPECT_TRUE(RefusalReason(record).contains("registry"));

    TAppOptions system = options;
    system.InstallPath = "/usr/lib/x86_64-linux-gnu";
    EXPECT_TRUE(RefusalReason(system).contains("install path"));

    TAppOptions name = options;
    // A name holding ../ steps and delimiters is refused as a name.
    name.AppName = "../../.config/autostart/x";
    EXPECT_TRUE(RefusalReason(name).contains("name"));
}

} // namespace

namespace {

struct PlainPathCase {
    const char* Path; // "@" stands for the test's own folder, which holds "real" and "link" (to "real").
    const char* Reason;
};

void PrintTo(const PlainPathCase& c, std::ostream* out) {
    *out << '"' << c.Path << '"';
}

class PlainPathTest : public SafetyEnvironment, public testing::WithParamInterface<PlainPathCase> {};

// Only a path that names its folder one way is removed: a path with ".." that
// removed the folder above, or a parent swapped for a link, removed what the user
// never named.
TEST_P(PlainPathTest, RefusesEveryPathThatIsNotAlreadyAbsoluteAndNormal) {
    // real exists with App inside, and link is a relative link to real made beside it.
    QDir().mkpath(FDir.filePath("real/App"));
    ASSERT_EQ(symlink("real", QFile::encodeName(FDir.filePath("link")).constData()), 0);
    const QString path = QString::fromUtf8(GetParam().Path).replace(u'@', FDir.path());
    const QString why = PlainPathRefusal(path);
    if (*GetParam().Reason == '\0')
        EXPECT_EQ(why, "") << path.toStdString();
    else
        EXPECT_TRUE(why.contains(QLatin1String(GetParam().Reason)))
            << path.toStdString() << ": " << why.toStdString();
}

// A path may name a folder not yet made. An empty step, ., .., a trailing delimiter, a link
// anywhere in the path (its last step included) or a missing leading / is refused, with the reason
// given.
INSTANTIATE_TEST_SUITE_P(Paths, PlainPathTest,
                         testing::Values(PlainPathCase{"@/real/App", ""},
                                         PlainPathCase{"@/real/Not Yet/Made", ""},
                                         PlainPathCase{"@/real//App", "not written plainly"},
                                         PlainPathCase{"@/real/./App", "not written plainly"},
                                         PlainPathCase{"@/real/App/..", "not written plainly"},
                                         PlainPathCase{"@/real/../real/App", "not written plainly"},
                                         PlainPathCase{"@/real/App/", "not written plainly"},
                                         PlainPathCase{"@/link/App", "symbolic link"},
                                         PlainPathCase{"@/link", "symbolic link"},
                                         PlainPathCase{"real/App", "not a full path"}));

TEST_F(SafetyEnvironment, ADataFolderLiesInTheUsersOwnDataFoldersOrTheInstallFolder) {
    const QString install = FDir.filePath("opt/Demo");
    // The data homes are passed in explicitly, so this part does not depend on the environment.
    const QStringList dataHomes{FHome + "/.local/share", FHome + "/.config", FHome + "/.cache",
                                FHome + "/.local/state"};
    for (const QString& folder : {FHome + "/.ssh", FHome + "/.local/share/Demo", FHome + "/.cache/Demo",
                                  install + "/data", FHome + "/Projects"})
        QDir().mkpath(folder);
    // .ssh and Projects lie in the home but in none of the data homes. A data home itself belongs
    // to no single application. All three are refused.
    EXPECT_NE(DataFolderRefusal(FHome + "/.ssh", install, dataHomes), "");
    EXPECT_NE(DataFolderRefusal(FHome + "/Projects", install, dataHomes), "");
    EXPECT_NE(DataFolderRefusal(FHome + "/.local/share", install, dataHomes), "")
        << "one of them is no app's";
    EXPECT_EQ(DataFolderRefusal(FHome + "/.local/share/Demo", install, dataHomes), "");
    EXPECT_EQ(DataFolderRefusal(FHome + "/.cache/Demo", install, dataHomes), "");
    EXPECT_EQ(DataFolderRefusal(install + "/data", install, dataHomes), "");
    // .gnupg was never made here, so there is nothing to remove and no refusal.
    EXPECT_EQ(DataFolderRefusal(FHome + "/.gnupg", install, dataHomes), "")
        << "nothing there, nothing removed";

    // Through the whole check, with the user's environment.
    TAppOptions options;
    options.AppName = "Demo";
    // The full check takes the data homes from the environment SetUp prepared, so .ssh in the test
    // home is refused there too.
    options.AppDataPath = FHome + "/.ssh";
    EXPECT_TRUE(RefusalReason(options).contains("data path")) << RefusalReason(options).toStdString();
}

TEST_F(SafetyEnvironment, AShortcutMustStartSomethingInTheInstallFolder) {
    const QString install = FDir.filePath("opt/Demo");
    // Each call creates or overwrites the named file in FDir and returns its path.
    const auto write = [&](const QString& name, const QByteArray& text) {
        const QString path = FDir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    };
    // The program path is quoted and followed by a field code, and it still counts as inside the
    // install folder.
    const QString ours =
        write("ours.desktop", "[Desktop Entry]\nExec=\"" + install.toUtf8() + "/demo\" %F\n");
    // Exec names no path, but the Path key is the install folder, which is enough.
    const QString byPath =
        write("path.desktop", "[Desktop Entry]\nExec=run-demo\nPath=" + install.toUtf8() + "\n");
    const QString other = write("other.desktop", "[Desktop Entry]\nExec=/usr/bin/other-app %U\n");
    // The install path followed by -other is a different folder. A bare prefix match would accept
    // it, but the test expects a refusal.
    const QString sibling =
        write("sibling.desktop", "[Desktop Entry]\nExec=" + install.toUtf8() + "-other/app\n");
    // The install folder appears only under an action section. The [Desktop Entry] Exec starts
    // another program, and that is what is judged.
    const QString elsewhere = write("elsewhere.desktop", "[Desktop Action New]\nExec=" + install.toUtf8() +
                                                             "/demo\n[Desktop Entry]\nExec=/usr/bin/other\n");
    // A link to an acceptable shortcut, refused for being a link rather than for what it points
    // to.
    ASSERT_EQ(symlink(QFile::encodeName(ours).constData(), QFile::encodeName(FDir.filePath("link.desktop"))),
              0);

    EXPECT_EQ(ShortcutRefusal(ours, install), "");
    EXPECT_EQ(ShortcutRefusal(byPath, install), "");
    // A shortcut that does not exist is not refused.
    EXPECT_EQ(ShortcutRefusal(FDir.filePath("none.desktop"), install), "");
    EXPECT_TRUE(ShortcutRefusal(other, install).contains("another application's"));
    EXPECT_TRUE(ShortcutRefusal(sibling, install).contains("another application's"));
    EXPECT_TRUE(ShortcutRefusal(elsewhere, install).contains("another application's"));
    EXPECT_TRUE(ShortcutRefusal(FDir.filePath("link.desktop"), install).contains("not a regular file"));
}

struct OwnRecordCase {
    const char* Record;
    bool Refused;
};

void PrintTo(const OwnRecordCase& c, std::ostream* out) {
    *out << '"' << c.Record << '"';
}

class OwnRecordTest : public SafetyEnvironment, public testing::WithParamInterface<OwnRecordCase> {};

TEST_P(OwnRecordTest, OnlyTheApplicationsOwnKeyBelowTheVendorsKey) {
    TAppOptions options;
    options.AppName = "Brenvale Demo";
    options.RegistryRecord = QString::fromUtf8(GetParam().Record);
    EXPECT_EQ(!RegistryRecordRefusal(options).isEmpty(), GetParam().Refused) << GetParam().Record;
}

// The record must be the vendor's key followed by the application's name, and this also holds
// below Wow6432Node. Letter case, and whether words are joined by a blank, a hyphen or nothing, do
// not matter. A key below the application's, another application's key, one without the vendor
// level, the uninstall list and forward slashes are all refused. In ProtectedRecordTest, by
// contrast, a subkey such as Settings passes. An empty record is not refused.
INSTANTIATE_TEST_SUITE_P(
    Records, OwnRecordTest,
    testing::Values(OwnRecordCase{"Software\\BrenvaleSoftware\\Brenvale Demo", false},
                    OwnRecordCase{"software\\brenvalesoftware\\brenvale-demo", false},
                    OwnRecordCase{"Software\\Wow6432Node\\BrenvaleSoftware\\BrenvaleDemo", false},
                    OwnRecordCase{"", false}, OwnRecordCase{"Software\\BrenvaleSoftware\\Other App", true},
                    OwnRecordCase{"Software\\BrenvaleSoftware\\Brenvale Demo\\Settings", true},
                    OwnRecordCase{"Software\\Brenvale Demo", true},
                    OwnRecordCase{"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Brenvale Demo",
                                  true},
                    OwnRecordCase{"Software/BrenvaleSoftware/Brenvale Demo", true}));

} // namespace
