// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysutil/TWinRegistry.h"

#include "platform/RegistryStore.h"
#include "tests/support/TempProfile.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <system_error>

namespace {

// Each test gets its own profile and a registry object whose errors are collected in FErrors. That
// lets a test compare the exact sequence of errors raised.
class TWinRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Replaces the default receiver, which would otherwise pass the message text to the
        // installed presenter.
        FRegistry.setOnRaiseError([this](TRegistryError error) { FErrors.append(error); });
    }
    // The busy timeout is set on the class, not on one object. Without this, the zero timeout set
    // by the locked-database test would carry over into later tests.
    void TearDown() override { RegistryStore::SetBusyTimeout(2000); }

    // Members are built in declaration order and destroyed in reverse, so FRegistry is created
    // after FProfile and destroyed before it.
    TempProfile FProfile;
    TWinRegistry FRegistry;
    QList<TRegistryError> FErrors;
};

// RegistryMode reads Unloaded until WinModeLoaded is called, and only then becomes Windows64. The
// order of the last three checks matters.
TEST_F(TWinRegistryTest, StartsWithTheDocumentedDefaults) {
    TWinRegistry registry;
    EXPECT_EQ(registry.DefaultHive(), HKEY_CURRENT_USER);
    EXPECT_TRUE(registry.AutomaticHive());
    EXPECT_EQ(registry.ErrorKind(), TRegistryErrorKind::Receive);
    EXPECT_TRUE(bool(registry.OnRaiseError()));
    EXPECT_EQ(registry.LastError(), TRegistryError::None);
    EXPECT_EQ(registry.RegistryMode(), TRegistryMode::Unloaded);
    EXPECT_TRUE(registry.WinModeLoaded());
    EXPECT_EQ(registry.RegistryMode(), TRegistryMode::Windows64);
}

// setDefaultHive leaves automatic hive detection on. setManualHive turns it off and also becomes
// the new default hive.
TEST_F(TWinRegistryTest, ManualHiveSwitchesAutomaticHiveOffAndDefaultHiveDoesNot) {
    FRegistry.setDefaultHive(HKEY_LOCAL_MACHINE);
    EXPECT_TRUE(FRegistry.AutomaticHive());
    FRegistry.setManualHive(HKEY_USERS);
    EXPECT_FALSE(FRegistry.AutomaticHive());
    EXPECT_EQ(FRegistry.DefaultHive(), HKEY_USERS);
}

// Paths that must address HKEY_CURRENT_USER\Software\Demo, and paths that must not.
struct PathCase {
    const char* Path;
    // True means the marker must be read back as "here". False means the read must give "" because
    // the path addresses another key.
    bool Reaches;
};

class PathPreparationTest : public TWinRegistryTest, public ::testing::WithParamInterface<PathCase> {};

// Reaching a key or not, a read through any of these paths must raise no error, because a missing
// key reads as empty.
TEST_P(PathPreparationTest, AddressesTheKeyTheWayTheEditorShowsIt) {
    ASSERT_TRUE(FRegistry.CreateKey("HKEY_CURRENT_USER\\Software\\Demo"));
    ASSERT_TRUE(FRegistry.WriteStringValue("HKEY_CURRENT_USER\\Software\\Demo", "Marker", "here"));
    EXPECT_EQ(FRegistry.GetStringValue(GetParam().Path, "Marker"), GetParam().Reaches ? "here" : "");
    EXPECT_TRUE(FErrors.isEmpty());
}

// A leading hive name matches in any case, in full or short form, including "HKEY_USER". A path
// with no hive uses the default hive HKCU. A "Computer\" prefix is accepted only with a capital C.
// "HKCU Software\Demo" has no delimiter after the hive, so it is not split there.
INSTANTIATE_TEST_SUITE_P(
    Paths, PathPreparationTest,
    ::testing::Values(PathCase{"HKEY_CURRENT_USER\\Software\\Demo", true},
                      PathCase{"HKEY_CURRENT_USER\\Software\\Demo\\", true},
                      PathCase{"hkcu\\Software\\Demo", true}, PathCase{"HKEY_USER\\Software\\Demo", true},
                      PathCase{"Hkey_Current_User\\SOFTWARE\\demo", true},
                      PathCase{"Computer\\HKEY_CURRENT_USER\\Software\\Demo", true},
                      PathCase{"Computer\\hkcu\\Software\\Demo", true}, PathCase{"Software\\Demo", true},
                      PathCase{"Computer\\Software\\Demo", true},
                      PathCase{"computer\\HKCU\\Software\\Demo", false},
                      PathCase{"HKLM\\Software\\Demo", false}, PathCase{"HKCU\\Software", false},
                      PathCase{"HKCU Software\\Demo", false}));

// Inside a path, the lower-case "hklm" still selects the local machine hive, although StringToHive
// rejects "hklm" on its own. The key is not created under HKCU as well.
TEST_F(TWinRegistryTest, LowerCaseHiveInAPathIsReadFromThatHive) {
    FRegistry.CreateKey("HKLM\\Software\\Vendor");
    FRegistry.WriteIntValue("HKLM\\Software\\Vendor", "Where", 2);
    EXPECT_EQ(FRegistry.GetIntValue("hklm\\Software\\Vendor", "Where"), 2);
    EXPECT_FALSE(FRegistry.KeyExists("HKCU\\Software\\Vendor"));
}

// Once the hive is set by hand, "HKEY_CURRENT_USER" becomes the first key name under HKLM. The two
// stores are read directly, with the path given as separate segments.
TEST_F(TWinRegistryTest, WithoutAutomaticHiveAHiveNameIsAnOrdinaryKeyName) {
    FRegistry.setManualHive(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(FRegistry.CreateKey("HKEY_CURRENT_USER\\Software\\X"));
    RegistryStore machine(HKEY_LOCAL_MACHINE, RegistryStore::Access::Read);
    EXPECT_TRUE(machine.KeyExists({"HKEY_CURRENT_USER", "Software", "X"}));
    RegistryStore user(HKEY_CURRENT_USER, RegistryStore::Access::Read);
    EXPECT_FALSE(user.KeyExists({"Software", "X"}));
}

// Paths that name only a hive, or nothing at all, make every key operation return false or empty
// without raising an error. The existing key stays and no destination key appears.
TEST_F(TWinRegistryTest, OperationsOnTheHiveItselfDoNothing) {
    FRegistry.CreateKey("HKCU\\Software\\Keep");
    for (const char* path : {"HKCU", "HKCU\\", "Computer\\HKEY_CURRENT_USER\\", "", "\\\\"}) {
        EXPECT_FALSE(FRegistry.DeleteKey(path)) << path;
        EXPECT_FALSE(FRegistry.KeyExists(path)) << path;
        EXPECT_TRUE(FRegistry.CloneKey(path).isEmpty()) << path;
        EXPECT_FALSE(FRegistry.RenameKey(path, "Other")) << path;
        EXPECT_FALSE(FRegistry.MoveKey(path, "Elsewhere", true)) << path;
    }
    EXPECT_TRUE(FRegistry.KeyExists("HKCU\\Software\\Keep"));
    EXPECT_FALSE(FRegistry.KeyExists("HKCU\\Elsewhere"));
    EXPECT_TRUE(FErrors.isEmpty());
}

struct HiveNameCase {
    const char* Name;
    HKEY Expected; // 0: not a hive name, the default comes back
};

class HiveNameTest : public ::testing::TestWithParam<HiveNameCase> {};

// StringToHive gives back the fallback when the name is not a hive name. StringToHiveEx reports
// only whether the name matched.
TEST_P(HiveNameTest, StringToHiveMatchesExactlyWithCase) {
    const HKEY fallback = 0x1234;
    const HiveNameCase& c = GetParam();
    EXPECT_EQ(TWinRegistry::StringToHive(c.Name, fallback), c.Expected ? c.Expected : fallback);
    HKEY hive = 0;
    EXPECT_EQ(TWinRegistry::StringToHiveEx(c.Name, hive), c.Expected != 0);
}

// Besides the full and short names, some shortened forms are accepted, such as HKEY_USER,
// HKEY_MACHINE, HKEY_CLASSES, HKEY_CONFIG and HKEY_DD. Matching is exact, so lower case, mixed
// case, a trailing blank, an empty name and an ordinary key name all fail.
INSTANTIATE_TEST_SUITE_P(
    Names, HiveNameTest,
    ::testing::Values(
        HiveNameCase{"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT}, HiveNameCase{"HKCR", HKEY_CLASSES_ROOT},
        HiveNameCase{"HKEY_CLASSES", HKEY_CLASSES_ROOT}, HiveNameCase{"HKCU", HKEY_CURRENT_USER},
        HiveNameCase{"HKEY_USER", HKEY_CURRENT_USER}, HiveNameCase{"HKLM", HKEY_LOCAL_MACHINE},
        HiveNameCase{"HKEY_MACHINE", HKEY_LOCAL_MACHINE}, HiveNameCase{"HKU", HKEY_USERS},
        HiveNameCase{"HKEY_USERS", HKEY_USERS}, HiveNameCase{"HKCC", HKEY_CURRENT_CONFIG},
        HiveNameCase{"HKEY_CONFIG", HKEY_CURRENT_CONFIG}, HiveNameCase{"HKPD", HKEY_PERFORMANCE_DATA},
        HiveNameCase{"HKEY_DD", HKEY_DYN_DATA}, HiveNameCase{"HKEY_DYN_DATA", HKEY_DYN_DATA},
        HiveNameCase{"hklm", 0}, HiveNameCase{"Hkcu", 0}, HiveNameCase{"HKEY_CURRENT_USER ", 0},
        HiveNameCase{"", 0}, HiveNameCase{"Software", 0}));

// A handle that is not a hive gives "Unknown". The last two checks repeat that the case-sensitive
// match falls back for "hklm".
TEST(TWinRegistryHiveTest, HiveToStringGivesTheCanonicalName) {
    EXPECT_EQ(TWinRegistry::HiveToString(HKEY_CURRENT_CONFIG), "HKEY_CURRENT_CONFIG");
    EXPECT_EQ(TWinRegistry::HiveToString(HKEY_DYN_DATA), "HKEY_DYN_DATA");
    EXPECT_EQ(TWinRegistry::HiveToString(HKEY_CURRENT_USER), "HKEY_CURRENT_USER");
    EXPECT_EQ(TWinRegistry::HiveToString(0), "Unknown");
    EXPECT_EQ(TWinRegistry::StringToHive("HKLM", HKEY_CURRENT_USER), HKEY_LOCAL_MACHINE);
    EXPECT_EQ(TWinRegistry::StringToHive("hklm", HKEY_CURRENT_USER), HKEY_CURRENT_USER);
}

// "Demo(2)" already exists, so the clone takes "Demo(3)" and copies the values and the subkey
// tree. The second clone is reached through a differently cased path but is still named "Demo(4)",
// so the name follows the stored key. A missing source gives "" without an error.
TEST_F(TWinRegistryTest, CloneKeyTakesTheFirstFreeCounterAndCopiesTheTree) {
    FRegistry.CreateKey("HKCU\\Software\\Demo\\Child");
    FRegistry.WriteStringValue("HKCU\\Software\\Demo", "Name", "demo");
    FRegistry.WriteIntValue("HKCU\\Software\\Demo\\Child", "Depth", 1);
    FRegistry.CreateKey("HKCU\\Software\\Demo(2)");
    EXPECT_EQ(FRegistry.CloneKey("HKCU\\Software\\Demo"), "Demo(3)");
    EXPECT_EQ(FRegistry.GetStringValue("HKCU\\Software\\Demo(3)", "Name"), "demo");
    EXPECT_EQ(FRegistry.GetIntValue("HKCU\\Software\\Demo(3)\\Child", "Depth"), 1);
    EXPECT_EQ(FRegistry.CloneKey("hkcu\\software\\DEMO"), "Demo(4)");
    EXPECT_EQ(FRegistry.CloneKey("HKCU\\Software\\Missing"), "");
    EXPECT_TRUE(FErrors.isEmpty());
}

// The subkey and its value move with the key, and the old name is gone afterwards.
TEST_F(TWinRegistryTest, RenameKeyMovesTheTree) {
    FRegistry.CreateKey("HKCU\\Software\\Old\\Child");
    FRegistry.WriteStringValue("HKCU\\Software\\Old\\Child", "v", "x");
    EXPECT_TRUE(FRegistry.RenameKey("HKCU\\Software\\Old", "New"));
    EXPECT_FALSE(FRegistry.KeyExists("HKCU\\Software\\Old"));
    EXPECT_EQ(FRegistry.GetStringValue("HKCU\\Software\\New\\Child", "v"), "x");
}

// A missing key is not an error here: no receiver call, and LastError stays None.
TEST_F(TWinRegistryTest, RenameKeyOfAMissingKeyIsFalseWithoutAMessage) {
    EXPECT_FALSE(FRegistry.RenameKey("HKCU\\Software\\Missing", "New"));
    EXPECT_TRUE(FErrors.isEmpty());
    EXPECT_EQ(FRegistry.LastError(), TRegistryError::None);
}

// The expectations are a true result while A stays in place and B gains no value "a".
TEST_F(TWinRegistryTest, RenameKeyOntoAnExistingNameMovesNothing) {
    FRegistry.CreateKey("HKCU\\Software\\A");
    FRegistry.WriteIntValue("HKCU\\Software\\A", "a", 1);
    FRegistry.CreateKey("HKCU\\Software\\B");
    EXPECT_TRUE(FRegistry.RenameKey("HKCU\\Software\\A", "B"));
    EXPECT_TRUE(FRegistry.KeyExists("HKCU\\Software\\A"));
    EXPECT_FALSE(FRegistry.GetValueExists("HKCU\\Software\\B", "a"));
}

// A rename that changes only the letter case is allowed. The key listing then holds just the new
// spelling.
TEST_F(TWinRegistryTest, RenameKeyCanChangeOnlyTheLetterCase) {
    FRegistry.CreateKey("HKCU\\Software\\demo");
    EXPECT_TRUE(FRegistry.RenameKey("HKCU\\Software\\demo", "Demo"));
    const QStringList names = FRegistry.GetKeyNames("HKCU\\Software");
    EXPECT_TRUE(names.contains("Demo", Qt::CaseSensitive));
    EXPECT_FALSE(names.contains("demo", Qt::CaseSensitive));
}

// A new name containing a backslash is refused, reported as KeyNoExist, and the key is kept.
TEST_F(TWinRegistryTest, RenameKeyRefusesANameWithADelimiter) {
    FRegistry.CreateKey("HKCU\\Software\\A");
    EXPECT_FALSE(FRegistry.RenameKey("HKCU\\Software\\A", "B\\C"));
    EXPECT_EQ(FErrors, QList<TRegistryError>{TRegistryError::KeyNoExist});
    EXPECT_TRUE(FRegistry.KeyExists("HKCU\\Software\\A"));
}

// The destination is counted from the hive root, not from the source's parent, so "Backup\Copy"
// lands at HKCU\Backup\Copy. The trailing backslash in "Moved\" is ignored.
TEST_F(TWinRegistryTest, MoveAndCopyTakeAnAbsoluteDestination) {
    FRegistry.CreateKey("HKCU\\Software\\Src\\Sub");
    FRegistry.WriteStringValue("HKCU\\Software\\Src\\Sub", "v", "x");
    EXPECT_TRUE(FRegistry.CopyKey("HKCU\\Software\\Src", "Backup\\Copy"));
    EXPECT_TRUE(FRegistry.KeyExists("HKCU\\Software\\Src"));
    EXPECT_EQ(FRegistry.GetStringValue("HKCU\\Backup\\Copy\\Sub", "v"), "x");
    EXPECT_TRUE(FRegistry.MoveKey("HKCU\\Software\\Src", "Moved\\", true));
    EXPECT_FALSE(FRegistry.KeyExists("HKCU\\Software\\Src"));
    EXPECT_EQ(FRegistry.GetStringValue("HKCU\\Moved\\Sub", "v"), "x");
    EXPECT_TRUE(FErrors.isEmpty());
}

// A destination inside the source, or the same key spelled in another case, is refused with one
// AccessDenied each. The value is kept and no subkey is left behind.
TEST_F(TWinRegistryTest, MovingAKeyIntoItselfIsRefusedAndChangesNothing) {
    FRegistry.CreateKey("HKCU\\Software\\Src");
    FRegistry.WriteIntValue("HKCU\\Software\\Src", "v", 5);
    EXPECT_FALSE(FRegistry.MoveKey("HKCU\\Software\\Src", "Software\\Src\\Inner", true));
    EXPECT_FALSE(FRegistry.MoveKey("HKCU\\Software\\Src", "SOFTWARE\\src", true));
    EXPECT_EQ(FErrors, (QList<TRegistryError>{TRegistryError::AccessDenied, TRegistryError::AccessDenied}));
    EXPECT_EQ(FRegistry.GetIntValue("HKCU\\Software\\Src", "v"), 5);
    EXPECT_EQ(FRegistry.GetKeyNames("HKCU\\Software\\Src"), QStringList{});
}

// The whole subtree goes while the parent stays. A second delete of the same key returns false.
TEST_F(TWinRegistryTest, DeleteKeyTakesSubKeys) {
    FRegistry.CreateKey("HKCU\\Software\\Demo\\A\\B");
    FRegistry.CreateKey("HKCU\\Software\\Demo\\C");
    EXPECT_TRUE(FRegistry.DeleteKey("HKCU\\Software\\Demo"));
    EXPECT_FALSE(FRegistry.KeyExists("HKCU\\Software\\Demo"));
    EXPECT_TRUE(FRegistry.KeyExists("HKCU\\Software"));
    EXPECT_FALSE(FRegistry.DeleteKey("HKCU\\Software\\Demo"));
}

// A boolean reads back as the integer 1. A float is stored as binary data, and eight values are
// written in all.
TEST_F(TWinRegistryTest, TypedValuesRoundTrip) {
    const QString key = "HKCU\\Software\\Types";
    ASSERT_TRUE(FRegistry.CreateKey(key));
    EXPECT_TRUE(FRegistry.WriteValue(key, "Text", "tëxt"));
    EXPECT_TRUE(FRegistry.WriteValue(key, "Int", qint32(-7)));
    EXPECT_TRUE(FRegistry.WriteValue(key, "Bool", true));
    EXPECT_TRUE(FRegistry.WriteValue(key, "Float", 2.5));
    EXPECT_TRUE(FRegistry.WriteCurrency(key, "Money", 123456789));
    EXPECT_TRUE(FRegistry.WriteValue(key, "Date", QDate(2024, 2, 29)));
    EXPECT_TRUE(FRegistry.WriteValue(key, "Time", QTime(18, 30, 15)));
    const QDateTime early(QDate(1899, 12, 29), QTime(6, 0));
    EXPECT_TRUE(FRegistry.WriteValue(key, "Early", early));
    EXPECT_EQ(FRegistry.GetStringValue(key, "Text"), "tëxt");
    EXPECT_EQ(FRegistry.GetIntValue(key, "Int"), -7);
    EXPECT_TRUE(FRegistry.GetBooleanValue(key, "Bool"));
    EXPECT_EQ(FRegistry.GetIntValue(key, "Bool"), 1);
    EXPECT_DOUBLE_EQ(FRegistry.GetFloatValue(key, "Float"), 2.5);
    EXPECT_EQ(FRegistry.GetCurrencyValue(key, "Money"), 123456789);
    EXPECT_EQ(FRegistry.GetDateValue(key, "Date"), QDate(2024, 2, 29));
    EXPECT_EQ(FRegistry.GetTimeValue(key, "Time"), QTime(18, 30, 15));
    EXPECT_EQ(FRegistry.GetDateTimeValue(key, "Early"), early);
    // The stored form is the day number: 1899-12-29 06:00 is -1.25.
    EXPECT_DOUBLE_EQ(FRegistry.GetFloatValue(key, "Early"), -1.25);
    // Day numbers count from 1899-12-30 as day 0, so 2024-02-29 is 45351. For -1.25 the fraction
    // keeps the sign of the day: one day back plus a quarter day, not -0.75.
    EXPECT_DOUBLE_EQ(FRegistry.GetFloatValue(key, "Date"), 45351.0);
    EXPECT_EQ(FRegistry.GetValueType(key, "Float"), TRegDataType::rdBinary);
    EXPECT_EQ(FRegistry.GetValueType(key, "Int"), TRegDataType::rdInteger);
    EXPECT_EQ(FRegistry.GetValueType(key, "Text"), TRegDataType::rdString);
    EXPECT_EQ(FRegistry.GetValueType(key, "Missing"), TRegDataType::rdUnknown);
    EXPECT_EQ(FRegistry.GetValueNames(key).size(), 8);
    EXPECT_TRUE(FErrors.isEmpty());
}

// A DWORD converts to decimal, float data stored as binary gives "", and an expand string comes
// back unexpanded. The Ex variant also renders bytes as upper-case hex pairs separated by commas,
// including the zero byte kept by the explicit length of 3.
TEST_F(TWinRegistryTest, GetValueAsStringConvertsIntegersAndLeavesBinaryEmpty) {
    const QString key = "HKCU\\Software\\Values";
    FRegistry.CreateKey(key);
    FRegistry.WriteIntValue(key, "Dword", 42);
    FRegistry.WriteFloatValue(key, "Binary", 1.0);
    FRegistry.WriteStringValue(key, "Text", "hello");
    {
        // These two value types are written directly through RegistryStore. Committing inside a
        // block ends the store before FRegistry reads the values.
        RegistryStore store(HKEY_CURRENT_USER, RegistryStore::Access::Write);
        store.WriteValue({"Software", "Values"}, "Expand",
                         DesktopRegistryKeys::TextValue("%TEMP%", REG_EXPAND_SZ));
        store.WriteValue({"Software", "Values"}, "Bytes",
                         RegistryValue{REG_BINARY, QByteArray("\x01\xAB\x00", 3)});
        store.Commit();
    }
    EXPECT_EQ(FRegistry.GetValueAsString(key, "Dword"), "42");
    EXPECT_EQ(FRegistry.GetValueAsString(key, "Binary"), "");
    EXPECT_EQ(FRegistry.GetValueAsString(key, "Text"), "hello");
    EXPECT_EQ(FRegistry.GetValueAsString(key, "Expand"), "%TEMP%");
    EXPECT_EQ(FRegistry.GetValueAsString(key, "Missing"), "");
    EXPECT_TRUE(FErrors.isEmpty());
    EXPECT_EQ(FRegistry.GetValueAsStringEx(key, "Bytes"), "01,AB,00");
    EXPECT_EQ(FRegistry.GetValueAsStringEx(key, "Dword"), "42");
    EXPECT_EQ(FRegistry.GetValueAsStringEx(key, "Text"), "hello");
}

// Each read with the wrong type gives an empty or zero result and one ReadError, even when the
// text "42" looks like a number.
TEST_F(TWinRegistryTest, AValueOfTheWrongTypeIsAReadError) {
    const QString key = "HKCU\\Software\\Values";
    FRegistry.CreateKey(key);
    FRegistry.WriteIntValue(key, "Dword", 42);
    FRegistry.WriteStringValue(key, "Text", "42");
    EXPECT_EQ(FRegistry.GetStringValue(key, "Dword"), "");
    EXPECT_EQ(FRegistry.GetIntValue(key, "Text"), 0);
    EXPECT_DOUBLE_EQ(FRegistry.GetFloatValue(key, "Dword"), 0.0);
    EXPECT_EQ(FErrors, QList<TRegistryError>(3, TRegistryError::ReadError));
    EXPECT_EQ(FRegistry.LastError(), TRegistryError::ReadError);
}

// Unlike a wrong type, a missing value or missing key gives empty, zero or false with no error.
TEST_F(TWinRegistryTest, MissingValuesReadAsEmptyWithoutError) {
    FRegistry.CreateKey("HKCU\\Software\\Empty");
    EXPECT_EQ(FRegistry.GetStringValue("HKCU\\Software\\Empty", "x"), "");
    EXPECT_EQ(FRegistry.GetIntValue("HKCU\\Software\\Missing", "x"), 0);
    EXPECT_FALSE(FRegistry.GetValueExists("HKCU\\Software\\Missing", "x"));
    EXPECT_TRUE(FRegistry.GetKeyNames("HKCU\\Software\\Missing").isEmpty());
    EXPECT_TRUE(FErrors.isEmpty());
}

// Writing under a missing key fails with AccessDenied and does not create the key.
TEST_F(TWinRegistryTest, WritingIntoAMissingKeyIsAccessDenied) {
    EXPECT_FALSE(FRegistry.WriteStringValue("HKCU\\Software\\Missing", "x", "y"));
    EXPECT_EQ(FErrors, QList<TRegistryError>{TRegistryError::AccessDenied});
    EXPECT_FALSE(FRegistry.KeyExists("HKCU\\Software\\Missing"));
}

// These three blocks show how errors are reported: Disabled only records LastError,
// OperatingSystem throws, and Receive calls the receiver.
TEST_F(TWinRegistryTest, ErrorKindsChooseTheChannel) {
    FRegistry.CreateKey("HKCU\\Software\\E");
    FRegistry.WriteIntValue("HKCU\\Software\\E", "Dword", 1);

    FRegistry.setErrorKind(TRegistryErrorKind::Disabled);
    EXPECT_EQ(FRegistry.GetStringValue("HKCU\\Software\\E", "Dword"), "");
    EXPECT_TRUE(FErrors.isEmpty());
    EXPECT_EQ(FRegistry.LastError(), TRegistryError::ReadError);

    FRegistry.setErrorKind(TRegistryErrorKind::OperatingSystem);
    // After the throw, LastError is expected to still hold the ReadError from the Disabled block.
    EXPECT_THROW(FRegistry.WriteStringValue("HKCU\\Software\\Missing", "x", "y"), std::system_error);
    EXPECT_EQ(FRegistry.LastError(), TRegistryError::ReadError);

    FRegistry.setErrorKind(TRegistryErrorKind::Receive);
    // With no receiver, a failed write just returns false and records AccessDenied.
    FRegistry.setOnRaiseError(nullptr);
    EXPECT_FALSE(FRegistry.WriteStringValue("HKCU\\Software\\Missing", "x", "y"));
    EXPECT_EQ(FRegistry.LastError(), TRegistryError::AccessDenied);
}

TEST_F(TWinRegistryTest, TheDefaultReceiverShowsItsTextThroughTheInstalledPresenter) {
    // QCoreApplication keeps the argc and argv it is given, so they are static and outlive it. It
    // is created only if no application exists yet in this binary.
    static int argc = 1;
    static char name[] = "registry-test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    QStringList shown;
    SetRegistryErrorPresenter([&shown](const QString& message) { shown << message; });
    TWinRegistry registry; // a fresh one: the default receiver
    EXPECT_FALSE(registry.WriteStringValue("HKCU\\Software\\Missing", "x", "y"));
    // The presenter is removed before the checks so that later tests cannot write into this local
    // list after it is destroyed.
    SetRegistryErrorPresenter(nullptr);
    EXPECT_EQ(shown, QStringList{RegistryErrorMessage(registry.LastError())});
    EXPECT_FALSE(shown.value(0).isEmpty());
}

// Each known error has its own text after a fixed prefix, and None gives no text.
TEST(TWinRegistryMessageTest, DefaultReceiverTexts) {
    EXPECT_EQ(RegistryErrorMessage(TRegistryError::AccessDenied), "Windows Registry Error: Access Denied");
    EXPECT_EQ(RegistryErrorMessage(TRegistryError::KeyNoExist),
              "Windows Registry Error: The specified key does not exist");
    EXPECT_EQ(RegistryErrorMessage(TRegistryError::ReadError),
              "Windows Registry Error: Cannot read from the Windows Registry");
    EXPECT_EQ(RegistryErrorMessage(TRegistryError::None), "");
}

TEST_F(TWinRegistryTest, ALockedDatabaseGivesTheRegistryErrorAndNoHalfWrittenKey) {
    FRegistry.CreateKey("HKCU\\Software\\Locked");
    FRegistry.WriteStringValue("HKCU\\Software\\Locked", "v", "before");
    // A zero busy timeout makes the store fail at once instead of waiting for the lock.
    RegistryStore::SetBusyTimeout(0);
    sqlite3* other = nullptr;
    ASSERT_EQ(
        sqlite3_open(QFile::encodeName(RegistryStore::DatabasePath(HKEY_CURRENT_USER)).constData(), &other),
        SQLITE_OK);
    // A second connection takes an exclusive transaction on the HKCU database file. Every access
    // through FRegistry then finds it locked.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(FRegistry.GetStringValue("HKCU\\Software\\Locked", "v"), "");
    EXPECT_FALSE(FRegistry.WriteStringValue("HKCU\\Software\\Locked", "v", "after"));
    EXPECT_FALSE(FRegistry.MoveKey("HKCU\\Software\\Locked", "Moved", true));
    EXPECT_EQ(FErrors, (QList<TRegistryError>{TRegistryError::ReadError, TRegistryError::AccessDenied,
                                              TRegistryError::AccessDenied}));
    // After the lock is released, the old value is still there and "Moved" does not exist, so the
    // failed move left nothing half done.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(FRegistry.GetStringValue("HKCU\\Software\\Locked", "v"), "before");
    EXPECT_FALSE(FRegistry.KeyExists("HKCU\\Moved"));
}

TEST_F(TWinRegistryTest, ADamagedDatabaseGivesTheRegistryError) {
    const QString path = RegistryStore::DatabasePath(HKEY_CURRENT_USER);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Fills the database file with bytes that do not form a database. Reading must then fail with
    // ReadError and creating with AccessDenied.
    file.write(QByteArray(4096, '\x5A'));
    file.close();
    EXPECT_FALSE(FRegistry.KeyExists("HKCU\\Software"));
    EXPECT_FALSE(FRegistry.CreateKey("HKCU\\Software\\New"));
    EXPECT_EQ(FErrors, (QList<TRegistryError>{TRegistryError::ReadError, TRegistryError::AccessDenied}));
}

TEST_F(TWinRegistryTest, DesktopAppearanceReadsThroughTheThemeKeys) {
    // The appearance override supplies dark mode and an accent colour, and the registry reads them
    // through the theme keys.
    DesktopAppearance::SetOverride(DesktopAppearance::State{DesktopAppearance::ColorScheme::PreferDark,
                                                            DesktopAppearance::Rgb{0, 120, 215}});
    const QString personalize =
        "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize\\";
    EXPECT_TRUE(FRegistry.KeyExists(personalize));
    EXPECT_TRUE(FRegistry.GetValueExists(personalize, "AppsUseLightTheme"));
    EXPECT_EQ(FRegistry.GetIntValue(personalize, "AppsUseLightTheme"), 0);
    // With Rgb{0, 120, 215} the accent reads as 0xFFD77800: FF first, then blue 215 = D7, green
    // 120 = 78, red 0 = 00.
    EXPECT_EQ(quint32(FRegistry.GetIntValue("HKCU\\Software\\Microsoft\\Windows\\DWM", "AccentColor")),
              0xFFD77800u);
}

} // namespace
