// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RegistryStore.h"

#include "tests/support/TempProfile.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// Key paths are lists of name components, and most tests work under this two-level path.
const QStringList Demo = {QStringLiteral("Software"), QStringLiteral("Demo")};

RegistryValue Text(const QString& text) {
    return DesktopRegistryKeys::TextValue(text);
}

// Every test gets a fresh TempProfile. SetBusyTimeout is static on the class, so TearDown restores
// 2000 ms; otherwise the 0 set by the locking test would carry over into later tests.
class RegistryStoreTest : public ::testing::Test {
  protected:
    void TearDown() override { RegistryStore::SetBusyTimeout(2000); }
    TempProfile FProfile;
};

// Each hive gets its own database file under Root()/registry. A hive handle of 0 that names no
// hive gives an empty path.
TEST_F(RegistryStoreTest, DatabasesLiveUnderTheRootVariable) {
    EXPECT_EQ(RegistryStore::DatabasePath(HKEY_CURRENT_USER),
              FProfile.Root() + "/registry/HKEY_CURRENT_USER.db");
    EXPECT_EQ(RegistryStore::DatabasePath(HKEY_LOCAL_MACHINE),
              FProfile.Root() + "/registry/HKEY_LOCAL_MACHINE.db");
    EXPECT_TRUE(RegistryStore::DatabasePath(0).isEmpty());
}

// With the root variable unset, the user hive falls back to .local/share under the home directory.
// A committed write must leave the file at 0600 and its folder at 0700.
TEST_F(RegistryStoreTest, UserHiveWithoutRootVariableIsPrivateUnderXdgData) {
    FProfile.Unset("BRENVALE_REGISTRY_ROOT");
    const QString path = RegistryStore::DatabasePath(HKEY_CURRENT_USER);
    EXPECT_EQ(path, FProfile.Home() + "/.local/share/BrenvaleRegistry/HKEY_CURRENT_USER.db");
    {
        RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Write);
        store.CreateKey(Demo);
        store.Commit();
    }
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // Masking with 0777 drops the file-type and setuid/setgid/sticky bits, leaving only the
    // permission bits to compare.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// A read session on a hive that was never written must answer "nothing" without creating the
// database file.
TEST_F(RegistryStoreTest, ReadingAHiveThatWasNeverWrittenSeesNothing) {
    RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Read);
    EXPECT_FALSE(store.KeyExists(Demo));
    EXPECT_FALSE(store.ReadValue(Demo, "x").has_value());
    EXPECT_FALSE(QFile::exists(RegistryStore::DatabasePath(HKEY_CURRENT_USER)));
}

// Lookups ignore case in both key and value names. ValueNames keeps the writing order and the
// original spelling, including the default value "" in its place. KeyNames lists only the
// immediate child "Sub", not "Deeper".
TEST_F(RegistryStoreTest, KeysAndValuesRoundTripWithoutRegardToCase) {
    {
        RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Write);
        store.CreateKey(Demo + QStringList{"Sub", "Deeper"});
        store.WriteValue(Demo, "Name", Text("Value"));
        store.WriteValue(Demo, "Count", DesktopRegistryKeys::DwordValue(42));
        store.WriteValue(Demo, "", Text("default"));
        store.Commit();
    }
    RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Read);
    EXPECT_TRUE(store.KeyExists({"SOFTWARE", "demo", "SUB", "deeper"}));
    const auto value = store.ReadValue({"software", "DEMO"}, "NAME");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->Type, REG_SZ);
    EXPECT_EQ(value->Data, QByteArray("Value"));
    EXPECT_EQ(store.ValueNames(Demo), (QStringList{"Name", "Count", ""}));
    EXPECT_EQ(store.KeyNames(Demo), QStringList{"Sub"});
}

// Rewriting "FIRST" replaces the type (REG_SZ becomes REG_DWORD) but keeps the first spelling
// "First" and its position ahead of "Second".
TEST_F(RegistryStoreTest, OverwritingKeepsTheValuesPlaceAndName) {
    RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Write);
    store.CreateKey(Demo);
    store.WriteValue(Demo, "First", Text("1"));
    store.WriteValue(Demo, "Second", Text("2"));
    store.WriteValue(Demo, "FIRST", DesktopRegistryKeys::DwordValue(7));
    EXPECT_EQ(store.ValueNames(Demo), (QStringList{"First", "Second"}));
    EXPECT_EQ(store.ReadValue(Demo, "first")->Type, REG_DWORD);
}

// The order ignores case: Alpha, beta, Delta, gamma. A plain code-point sort would give Alpha,
// Delta, beta, gamma instead.
TEST_F(RegistryStoreTest, SubKeysAreListedSortedWithoutRegardToCase) {
    RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Write);
    for (const char* name : {"beta", "Alpha", "gamma", "Delta"})
        store.CreateKey(Demo + QStringList{name});
    EXPECT_EQ(store.KeyNames(Demo), (QStringList{"Alpha", "beta", "Delta", "gamma"}));
}

// WriteValue does not create the key implicitly: it throws with Kind::Missing, and the key still
// does not exist afterwards.
TEST_F(RegistryStoreTest, WritingIntoAMissingKeyFailsAndCreatesNothing) {
    RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Write);
    try {
        store.WriteValue(Demo, "x", Text("y"));
        FAIL() << "no error";
    } catch (const RegistryStoreError& error) {
        EXPECT_EQ(error.ErrorKind(), RegistryStoreError::Kind::Missing);
    }
    EXPECT_FALSE(store.KeyExists(Demo));
}

// Deleting Demo takes its whole subtree, values included, and leaves the sibling Other untouched.
// A second delete of the same key returns false, and the empty path, meaning the root, is refused
// with false rather than wiping the hive.
TEST_F(RegistryStoreTest, DeleteKeyTakesTheWholeTreeButNeverTheRoot) {
    RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Write);
    store.CreateKey(Demo + QStringList{"A", "B"});
    store.WriteValue(Demo + QStringList{"A", "B"}, "v", Text("x"));
    store.CreateKey({"Software", "Other"});
    EXPECT_TRUE(store.DeleteKey(Demo));
    EXPECT_FALSE(store.KeyExists(Demo + QStringList{"A"}));
    EXPECT_FALSE(store.ReadValue(Demo + QStringList{"A", "B"}, "v").has_value());
    EXPECT_TRUE(store.KeyExists({"Software", "Other"}));
    EXPECT_FALSE(store.DeleteKey(Demo));
    EXPECT_FALSE(store.DeleteKey({}));
}

// The second session writes but never calls Commit. When it is destroyed its changes are dropped,
// while the key committed by the first session remains.
TEST_F(RegistryStoreTest, ChangesWithoutCommitLeaveNothingBehind) {
    {
        RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Write);
        store.CreateKey(Demo);
        store.Commit();
    }
    {
        RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Write);
        store.WriteValue(Demo, "half", Text("written"));
        store.CreateKey(Demo + QStringList{"Child"});
    }
    RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Read);
    EXPECT_FALSE(store.ReadValue(Demo, "half").has_value());
    EXPECT_FALSE(store.KeyExists(Demo + QStringList{"Child"}));
}

// A busy timeout of 0 makes the store report the lock at once instead of waiting. Both access
// modes must throw Kind::Busy by the time of the first query.
TEST_F(RegistryStoreTest, ALockedDatabaseGivesBusyNotAHang) {
    {
        RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Write);
        store.CreateKey(Demo);
        store.Commit();
    }
    RegistryStore::SetBusyTimeout(0);
    // Another connection (SQLite locks between connections as between processes)
    // holds the database exclusively.
    sqlite3* other = nullptr;
    ASSERT_EQ(
        sqlite3_open(QFile::encodeName(RegistryStore::DatabasePath(HKEY_CURRENT_USER)).constData(), &other),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    for (auto access : {RegistryStore::Access::Read, RegistryStore::Access::Write}) {
        try {
            RegistryStore store(HKEY_CURRENT_USER, access);
            store.KeyExists(Demo);
            FAIL() << "no error";
        } catch (const RegistryStoreError& error) {
            EXPECT_EQ(error.ErrorKind(), RegistryStoreError::Kind::Busy);
        }
    }
    // The lock is released and the connection closed before the final check, which shows that the
    // data survived the failed sessions.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Read);
    EXPECT_TRUE(store.KeyExists(Demo));
}

// 8192 bytes of 'x' are not a valid SQLite file, so opening must fail with Kind::Damaged in both
// modes. Rereading identical bytes afterwards proves the store did not replace the file with a
// fresh database.
TEST_F(RegistryStoreTest, ADamagedDatabaseGivesDamagedAndIsNotOverwritten) {
    const QString path = RegistryStore::DatabasePath(HKEY_CURRENT_USER);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray garbage(8192, 'x');
    file.write(garbage);
    file.close();
    for (auto access : {RegistryStore::Access::Read, RegistryStore::Access::Write}) {
        try {
            RegistryStore store(HKEY_CURRENT_USER, access);
            FAIL() << "no error";
        } catch (const RegistryStoreError& error) {
            EXPECT_EQ(error.ErrorKind(), RegistryStoreError::Kind::Damaged);
        }
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbage);
}

// A session opened for reading throws on any write, including CreateKey.
TEST_F(RegistryStoreTest, AReadSessionCannotWrite) {
    RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Read);
    EXPECT_THROW(store.CreateKey(Demo), RegistryStoreError);
}

// 255 characters is the largest accepted key name; one more must throw.
TEST_F(RegistryStoreTest, InvalidKeyNamesAreRefused) {
    RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Write);
    EXPECT_THROW(store.CreateKey({QString(256, u'k')}), RegistryStoreError);
    EXPECT_NO_THROW(store.CreateKey({QString(255, u'k')}));
}

// CopyTree places values and subkeys under the new root key "Backup". It throws when the
// destination lies inside the source, or is the source itself spelled in another case. A missing
// source returns false and creates no destination.
TEST_F(RegistryStoreTest, CopyTreeCopiesValuesAndSubKeysAndRefusesItsOwnInside) {
    RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Write);
    store.CreateKey(Demo + QStringList{"Child"});
    store.WriteValue(Demo, "a", Text("1"));
    store.WriteValue(Demo + QStringList{"Child"}, "b", DesktopRegistryKeys::DwordValue(2));
    ASSERT_TRUE(store.CopyTree(Demo, {"Backup"}));
    EXPECT_EQ(store.ReadValue({"Backup"}, "a")->Data, QByteArray("1"));
    EXPECT_EQ(store.ReadValue({"Backup", "Child"}, "b")->Type, REG_DWORD);
    EXPECT_THROW(store.CopyTree(Demo, Demo + QStringList{"Child", "Copy"}), RegistryStoreError);
    EXPECT_THROW(store.CopyTree(Demo, {"software", "DEMO"}), RegistryStoreError);
    EXPECT_FALSE(store.CopyTree({"Missing"}, {"Elsewhere"}));
    EXPECT_FALSE(store.KeyExists({"Elsewhere"}));
}

// The override supplies the appearance: PreferDark gives AppsUseLightTheme 0 as a little-endian
// DWORD, and the accent bytes 10 20 30 are followed by FF. These keys exist without ever having
// been written.
TEST_F(RegistryStoreTest, DesktopKeysExistAndStoredValuesWin) {
    DesktopAppearance::SetOverride(DesktopAppearance::State{DesktopAppearance::ColorScheme::PreferDark,
                                                            DesktopAppearance::Rgb{0x10, 0x20, 0x30}});
    const QStringList personalize = {"Software",       "Microsoft", "Windows",
                                     "CurrentVersion", "Themes",    "Personalize"};
    const QStringList dwm = {"Software", "Microsoft", "Windows", "DWM"};
    {
        RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Read);
        EXPECT_TRUE(store.KeyExists(personalize));
        EXPECT_TRUE(store.KeyExists({"software", "microsoft"}));
        EXPECT_TRUE(store.KeyNames({"Software", "Microsoft", "Windows"}).contains("DWM"));
        EXPECT_EQ(store.ReadValue(personalize, "AppsUseLightTheme")->Data, QByteArray("\0\0\0\0", 4));
        EXPECT_EQ(store.ReadValue(dwm, "AccentColor")->Data, QByteArray("\x10\x20\x30\xFF", 4));
    }
    {
        // Once a stored AppsUseLightTheme of 1 is committed, it replaces the derived 0. ValueNames
        // lists that name once, followed by SystemUsesLightTheme, which is still supplied.
        RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Write);
        store.WriteValue(personalize, "AppsUseLightTheme", DesktopRegistryKeys::DwordValue(1));
        store.Commit();
    }
    RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Read);
    EXPECT_EQ(store.ReadValue(personalize, "AppsUseLightTheme")->Data, QByteArray("\1\0\0\0", 4));
    EXPECT_EQ(store.ValueNames(personalize), (QStringList{"AppsUseLightTheme", "SystemUsesLightTheme"}));
}

// No override is set here. The DWM key still exists but lists no values.
TEST_F(RegistryStoreTest, WithoutThePortalThereAreNoAppearanceValues) {
    RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Read);
    EXPECT_TRUE(store.KeyExists({"Software", "Microsoft", "Windows", "DWM"}));
    EXPECT_TRUE(store.ValueNames({"Software", "Microsoft", "Windows", "DWM"}).isEmpty());
}

} // namespace
