// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysutil/TWinRegistry.h"

#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QThread>
#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace {

// Pairs a hive handle with every spelling accepted for it in key paths.
struct HiveNames {
    HKEY Hive;
    std::initializer_list<const char*> Names; // the first is the canonical name
};

// Used in both directions: HiveToString takes the first name of a hive, and StringToHiveEx accepts
// any listed name. So "HKCU" and "HKEY_USER" both mean HKEY_CURRENT_USER, while "HKEY_USERS" means
// HKEY_USERS.
const HiveNames HiveTable[] = {
    {HKEY_CLASSES_ROOT, {"HKEY_CLASSES_ROOT", "HKCR", "HKEY_CLASSES"}},
    {HKEY_CURRENT_USER, {"HKEY_CURRENT_USER", "HKCU", "HKEY_USER"}},
    {HKEY_LOCAL_MACHINE, {"HKEY_LOCAL_MACHINE", "HKLM", "HKEY_MACHINE"}},
    {HKEY_USERS, {"HKEY_USERS", "HKU"}},
    {HKEY_CURRENT_CONFIG, {"HKEY_CURRENT_CONFIG", "HKCC", "HKEY_CONFIG"}},
    {HKEY_PERFORMANCE_DATA, {"HKEY_PERFORMANCE_DATA", "HKPD"}},
    {HKEY_DYN_DATA, {"HKEY_DYN_DATA", "HKEY_DD"}},
};

// A value whose registry type does not fit the read.
struct TypeMismatch {};

// Turns a store error into the errno value that std::system_error carries when errors are raised
// as exceptions; Damaged and Failed share EIO, as does any kind not listed.
int SystemErrorOf(const RegistryStoreError& error) {
    switch (error.ErrorKind()) {
    case RegistryStoreError::Kind::Denied:
        return EACCES;
    case RegistryStoreError::Kind::Busy:
        return EBUSY;
    case RegistryStoreError::Kind::Missing:
        return ENOENT;
    case RegistryStoreError::Kind::Invalid:
        return EINVAL;
    case RegistryStoreError::Kind::Damaged:
    case RegistryStoreError::Kind::Failed:
        return EIO;
    }
    return EIO;
}

// Both plain and expandable strings read back as UTF-8 text; nothing here expands the second kind.
bool IsText(std::uint32_t type) {
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

// Written little-endian whatever the host's byte order, matching the qFromLittleEndian read in
// ReadEightBytes.
QByteArray EightBytes(quint64 bits) {
    QByteArray data(8, Qt::Uninitialized);
    qToLittleEndian(bits, data.data());
    return data;
}

// Dates travel as days since 30 December 1899 with the time as the fraction of a
// day; before that day the fraction still counts forward from midnight.
const QDate DateEpoch(1899, 12, 30);
// 24 × 60 × 60 × 1000 milliseconds.
constexpr double MsecsPerDay = 86400000.0;

// An invalid date counts as day 0 and an invalid time as fraction 0, which is how WriteDate and
// WriteTime store one part alone. Before the epoch the fraction is subtracted: 31 Dec 1899 12:00
// is 1 + 0.5 = 1.5, and 29 Dec 1899 06:00 is -1 - 0.25 = -1.25.
double ToDayNumber(const QDate& date, const QTime& time) {
    const double days = date.isValid() ? double(DateEpoch.daysTo(date)) : 0.0;
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / MsecsPerDay : 0.0;
    return days < 0 ? days - fraction : days + fraction;
}

// The inverse of ToDayNumber. trunc splits off the whole days toward zero, and the size of the
// fraction is the time of day, so -1.25 gives day -1 at 06:00, that is 29 Dec 1899 06:00. A
// non-finite number gives an invalid date-time.
QDateTime FromDayNumber(double value) {
    if (!std::isfinite(value)) return {};
    double days = std::trunc(value);
    qint64 msecs = qRound64(std::fabs(value - days) * MsecsPerDay);
    // Rounding can reach a full day, which then carries one day away from zero: 1.9999999999
    // rounds to 86,400,000 ms and becomes day 2 at midnight.
    if (msecs >= qint64(MsecsPerDay)) {
        msecs -= qint64(MsecsPerDay);
        days += value < 0 ? -1 : 1;
    }
    return QDateTime(DateEpoch.addDays(qint64(days)), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

} // namespace

// None gives empty text, which RegistryReceiveError takes as nothing to show.
QString RegistryErrorMessage(TRegistryError error) {
    switch (error) {
    case TRegistryError::None:
        return {};
    case TRegistryError::AccessDenied:
        return QStringLiteral("Windows Registry Error: Access Denied");
    case TRegistryError::KeyNoExist:
        return QStringLiteral("Windows Registry Error: The specified key does not exist");
    case TRegistryError::ReadError:
        return QStringLiteral("Windows Registry Error: Cannot read from the Windows Registry");
    }
    return {};
}

TWinRegistry::TWinRegistry() {
    // By default a received error goes to this instance's RegistryReceiveError; setOnRaiseError
    // replaces that receiver.
    FOnError = [this](TRegistryError error) { RegistryReceiveError(error); };
}

void TWinRegistry::setRegistryMode(TRegistryMode mode) {
    FRegistryMode = mode;
}
void TWinRegistry::setErrorKind(TRegistryErrorKind kind) {
    FErrorKind = kind;
}
// An empty receiver is allowed; in Receive mode RaiseError then only records the error.
void TWinRegistry::setOnRaiseError(TRegistryOnError receiver) {
    FOnError = std::move(receiver);
}
void TWinRegistry::setAutomaticHive(bool automatic) {
    FAutoHive = automatic;
}

// Fixes the hive and turns off detection, so a leading hive name in a later path stays part of the
// key path; setDefaultHive below changes the hive without touching detection.
void TWinRegistry::setManualHive(HKEY hive) {
    FDefaultHive = hive;
    FAutoHive = false;
}

void TWinRegistry::setDefaultHive(HKEY hive) {
    FDefaultHive = hive;
}

void TWinRegistry::SetNewRegistryMode(TRegistryMode AMode) {
    FRegistryMode = AMode;
}
void TWinRegistry::ResetRegistryMode() {
    FRegistryMode = TRegistryMode::Windows64;
}

bool TWinRegistry::WinModeLoaded() {
    // An Unloaded mode is replaced by Windows64, and the result is true in every case.
    if (FRegistryMode == TRegistryMode::Unloaded) ResetRegistryMode();
    return true;
}

namespace {
// One presenter for the whole process, empty until SetRegistryErrorPresenter sets it; every
// instance's default receiver uses it.
TRegistryErrorPresenter& ErrorPresenter() {
    static TRegistryErrorPresenter presenter;
    return presenter;
}
} // namespace

void SetRegistryErrorPresenter(TRegistryErrorPresenter presenter) {
    ErrorPresenter() = std::move(presenter);
}

void TWinRegistry::RegistryReceiveError(TRegistryError AError) {
    const QString message = RegistryErrorMessage(AError);
    if (message.isEmpty()) return;
    // A presenter may open a window, which only the application's thread can do.
    const QCoreApplication* app = QCoreApplication::instance();
    const TRegistryErrorPresenter& presenter = ErrorPresenter();
    // Without a presenter, without an application object, or off the application's thread, the
    // message goes to standard error as one line instead.
    if (presenter && app && QThread::currentThread() == app->thread()) {
        presenter(message);
        return;
    }
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

QString TWinRegistry::HiveToString(HKEY Hive) {
    for (const HiveNames& entry : HiveTable)
        if (entry.Hive == Hive) return QString::fromLatin1(*entry.Names.begin());
    return QStringLiteral("Unknown");
}

// The comparison is exact and case-sensitive. PreparePath upper-cases the name before calling, but
// a direct caller must pass the listed spelling. When nothing matches, Hive is left untouched.
bool TWinRegistry::StringToHiveEx(const QString& AString, HKEY& Hive) {
    for (const HiveNames& entry : HiveTable)
        for (const char* name : entry.Names)
            if (AString == QLatin1String(name)) {
                Hive = entry.Hive;
                return true;
            }
    return false;
}

// Starts from Default, so a failed lookup returns it unchanged.
HKEY TWinRegistry::StringToHive(const QString& AString, HKEY Default) {
    HKEY hive = Default;
    return StringToHiveEx(AString, hive) ? hive : Default;
}

TWinRegistry::Prepared TWinRegistry::PreparePath(const QString& KeyLocation) {
    QString path = KeyLocation;
    // The trailing delimiter lets a bare hive name such as "HKCU" still end its first segment, and
    // leaves nothing after it once the hive is removed.
    if (!path.endsWith(u'\\')) path += u'\\';
    static const QString computer = QStringLiteral("Computer\\");
    // A leading "Computer\" is dropped, so such a path is read as if it began at the hive name.
    if (path.startsWith(computer)) path.remove(0, computer.size());
    // FHive is reset on every call, so a hive found in an earlier path does not carry over to a
    // path without a hive name.
    FHive = FDefaultHive;
    if (FAutoHive) {
        const QString first = path.left(path.indexOf(u'\\'));
        HKEY hive = FDefaultHive;
        // The first segment of "hklm\Software\X" is upper-cased to "HKLM", matched and removed,
        // which leaves "Software\X\" under HKEY_LOCAL_MACHINE; a first segment that matches
        // nothing stays in the path under the default hive.
        if (StringToHiveEx(first.toUpper(), hive)) {
            FHive = hive;
            path.remove(0, first.size() + 1);
        }
    }
    // The store splits the remaining text into key names; the operations on whole keys below
    // refuse an empty list.
    return {FHive, RegistryStore::SplitKeyPath(path)};
}

void TWinRegistry::RaiseError(TRegistryError error, int systemError) {
    // Receive calls the receiver before it records FLastError, so the receiver still sees the
    // previous error there. OperatingSystem throws std::system_error with the errno value and the
    // message. Disabled only records the error.
    switch (FErrorKind) {
    case TRegistryErrorKind::Receive:
        if (FOnError) FOnError(error);
        FLastError = error;
        break;
    case TRegistryErrorKind::OperatingSystem:
        throw std::system_error(systemError, std::generic_category(),
                                RegistryErrorMessage(error).toStdString());
    case TRegistryErrorKind::Disabled:
        FLastError = error;
        break;
    }
}

// Runs one store operation and turns any exception it throws into a registry error of the caller's
// chosen kind, with an errno value that matches the cause. The failure value comes back unless
// RaiseError throws; the std::system_error of OperatingSystem mode is thrown outside the try and
// so reaches the caller.
template <typename Result, typename Work>
Result TWinRegistry::Guard(TRegistryError error, Result failure, Work&& work) {
    int systemError = EIO;
    try {
        return work();
    } catch (const RegistryStoreError& storeError) {
        systemError = SystemErrorOf(storeError);
    } catch (const TypeMismatch&) {
        systemError = EINVAL;
    } catch (const std::bad_alloc&) {
        systemError = ENOMEM;
    } catch (...) {
        systemError = EIO;
    }
    RaiseError(error, systemError);
    return failure;
}

// Keys as a whole.

bool TWinRegistry::CreateKey(const QString& KeyLocation) {
    const Prepared path = PreparePath(KeyLocation);
    // A path that names only a hive is refused before the store is opened, without raising an
    // error.
    if (path.Key.isEmpty()) return false;
    return Guard(TRegistryError::AccessDenied, false, [&] {
        RegistryStore store(path.Hive, RegistryStore::Access::Write);
        store.CreateKey(path.Key);
        // Commit is the last step, so it is reached only when creating the key threw nothing.
        store.Commit();
        return true;
    });
}

bool TWinRegistry::DeleteKey(const QString& KeyLocation) {
    const Prepared path = PreparePath(KeyLocation);
    if (path.Key.isEmpty()) return false;
    return Guard(TRegistryError::AccessDenied, false, [&] {
        RegistryStore store(path.Hive, RegistryStore::Access::Write);
        // The store's own result is returned, and the commit is reached only when the delete threw
        // nothing.
        const bool deleted = store.DeleteKey(path.Key);
        store.Commit();
        return deleted;
    });
}

bool TWinRegistry::KeyExists(const QString& KeyLocation) {
    const Prepared path = PreparePath(KeyLocation);
    if (path.Key.isEmpty()) return false;
    // Any read failure is reported as ReadError and answered with false, the same answer as a
    // missing key.
    return Guard(TRegistryError::ReadError, false, [&] {
        RegistryStore store(path.Hive, RegistryStore::Access::Read);
        return store.KeyExists(path.Key);
    });
}

QString TWinRegistry::CloneKey(const QString& KeyLocation) {
    const Prepared path = PreparePath(KeyLocation);
    if (path.Key.isEmpty()) return {};
    return Guard(TRegistryError::AccessDenied, QString(), [&] {
        RegistryStore store(path.Hive, RegistryStore::Access::Write);
        // A missing source gives an empty name without raising an error.
        if (!store.KeyExists(path.Key)) return QString();
        const QStringList parent = path.Key.mid(0, path.Key.size() - 1);
        // The copy is named after the key as stored, whatever case the path used.
        QString name = path.Key.constLast();
        for (const QString& sibling : store.KeyNames(parent))
            if (sibling.compare(name, Qt::CaseInsensitive) == 0) name = sibling;
        QString candidate;
        // Counting starts at 2 and takes the first free name: with "Tool" and "Tool(2)" present,
        // the copy is "Tool(3)". Only the new name is returned, not its path.
        for (int counter = 2;; ++counter) {
            candidate = QStringLiteral("%1(%2)").arg(name).arg(counter);
            if (!store.KeyExists(parent + QStringList{candidate})) break;
        }
        store.CopyTree(path.Key, parent + QStringList{candidate});
        store.Commit();
        return candidate;
    });
}

bool TWinRegistry::RenameKey(const QString& KeyLocation, const QString& NewName) {
    const Prepared path = PreparePath(KeyLocation);
    if (path.Key.isEmpty()) return false;
    // Every failure here, an invalid new name included, is reported as KeyNoExist.
    return Guard(TRegistryError::KeyNoExist, false, [&] {
        // An empty name, or one that contains a delimiter, is rejected through the store's Invalid
        // error, so Guard reports it with EINVAL.
        if (NewName.isEmpty() || NewName.contains(u'\\'))
            throw RegistryStoreError(RegistryStoreError::Kind::Invalid, QStringLiteral("Invalid key name"));
        RegistryStore store(path.Hive, RegistryStore::Access::Write);
        const QStringList parent = path.Key.mid(0, path.Key.size() - 1);
        const QStringList target = parent + QStringList{NewName};
        // When the source is gone, the rename counts as done if a key of the new name exists.
        if (!store.KeyExists(path.Key)) return store.KeyExists(target);
        if (path.Key.constLast().compare(NewName, Qt::CaseInsensitive) == 0) {
            // Only the letter case changes: the key stays where it is.
            store.SetKeyNameCase(path.Key, NewName);
            store.Commit();
            return true;
        }
        // An existing key of the new name counts as done, and both keys are left as they are.
        if (store.KeyExists(target)) return true;
        // Copy, then delete; both changes are committed together at the end.
        store.CopyTree(path.Key, target);
        store.DeleteKey(path.Key);
        store.Commit();
        return true;
    });
}

// The destination is used as given, within the source's hive. When CopyTree reports false, nothing
// is deleted or committed.
bool TWinRegistry::MoveTree(const QString& KeyLocation, const QStringList& destination, bool AlsoDelete,
                            TRegistryError error) {
    const Prepared path = PreparePath(KeyLocation);
    if (path.Key.isEmpty()) return false;
    return Guard(error, false, [&] {
        RegistryStore store(path.Hive, RegistryStore::Access::Write);
        if (!store.CopyTree(path.Key, destination)) return false;
        if (AlsoDelete) store.DeleteKey(path.Key);
        store.Commit();
        return true;
    });
}

bool TWinRegistry::MoveKey(const QString& KeyLocation, const QString& NewLocation, bool AlsoDelete) {
    // NewLocation does not go through PreparePath, so no hive is detected in it; the copy is made
    // in the source's hive.
    return MoveTree(KeyLocation, RegistryStore::SplitKeyPath(NewLocation), AlsoDelete,
                    TRegistryError::AccessDenied);
}

bool TWinRegistry::CopyKey(const QString& KeyLocation, const QString& NewLocation) {
    // A copy is a move that keeps the source; its failures are reported as AccessDenied.
    return MoveKey(KeyLocation, NewLocation, false);
}

QStringList TWinRegistry::GetKeyNames(const QString& KeyLocation) {
    const Prepared path = PreparePath(KeyLocation);
    // Unlike the operations on whole keys, an empty key list is not refused here but passed on to
    // the store.
    return Guard(TRegistryError::ReadError, QStringList(), [&] {
        RegistryStore store(path.Hive, RegistryStore::Access::Read);
        return store.KeyNames(path.Key);
    });
}

QStringList TWinRegistry::GetValueNames(const QString& KeyLocation) {
    const Prepared path = PreparePath(KeyLocation);
    return Guard(TRegistryError::ReadError, QStringList(), [&] {
        RegistryStore store(path.Hive, RegistryStore::Access::Read);
        return store.ValueNames(path.Key);
    });
}

// Values.

namespace {

// Each read opens its own read-only store for the one value; nothing is kept between calls.
std::optional<RegistryValue> ReadOne(HKEY hive, const QStringList& key, const QString& name) {
    RegistryStore store(hive, RegistryStore::Access::Read);
    return store.ReadValue(key, name);
}

// The eight bytes of a floating-point, currency or date value; nothing for a
// missing value, TypeMismatch for any other type or size.
std::optional<quint64> ReadEightBytes(HKEY hive, const QStringList& key, const QString& name) {
    const auto value = ReadOne(hive, key, name);
    if (!value) return std::nullopt;
    if (value->Type != REG_BINARY || value->Data.size() != 8) throw TypeMismatch{};
    return qFromLittleEndian<quint64>(value->Data.constData());
}

double ToDouble(quint64 bits) {
    double number = 0;
    // memcpy takes the eight bytes as the double they encode; this is no numeric conversion.
    std::memcpy(&number, &bits, sizeof number);
    return number;
}

quint64 FromDouble(double number) {
    quint64 bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    return bits;
}

} // namespace

bool TWinRegistry::GetValueExists(const QString& KeyLocation, const QString& ValueName) {
    const Prepared path = PreparePath(KeyLocation);
    // A read failure counts as absent.
    return Guard(TRegistryError::ReadError, false,
                 [&] { return ReadOne(path.Hive, path.Key, ValueName).has_value(); });
}

bool TWinRegistry::DeleteValue(const QString& KeyLocation, const QString& ValueName) {
    const Prepared path = PreparePath(KeyLocation);
    return Guard(TRegistryError::AccessDenied, false, [&] {
        RegistryStore store(path.Hive, RegistryStore::Access::Write);
        const bool deleted = store.DeleteValue(path.Key, ValueName);
        store.Commit();
        return deleted;
    });
}

QString TWinRegistry::GetStringValue(const QString& KeyLocation, const QString& ValueName) {
    const Prepared path = PreparePath(KeyLocation);
    return Guard(TRegistryError::ReadError, QString(), [&] {
        const auto value = ReadOne(path.Hive, path.Key, ValueName);
        // A missing value is empty text with no error, unlike a value of the wrong type.
        if (!value) return QString();
        if (IsText(value->Type)) return QString::fromUtf8(value->Data);
        // Data of one byte or none reads as empty text whatever its type.
        if (value->Data.size() > 1) throw TypeMismatch{};
        return QString();
    });
}

qint32 TWinRegistry::GetIntValue(const QString& KeyLocation, const QString& ValueName) {
    const Prepared path = PreparePath(KeyLocation);
    return Guard(TRegistryError::ReadError, qint32(0), [&] {
        const auto value = ReadOne(path.Hive, path.Key, ValueName);
        // A missing value reads as 0 without error, so 0 alone does not tell a stored zero from an
        // absent value.
        if (!value) return qint32(0);
        // Only a four-byte DWORD is accepted; anything else raises ReadError and gives 0.
        if (value->Type != REG_DWORD || value->Data.size() != 4) throw TypeMismatch{};
        return qFromLittleEndian<qint32>(value->Data.constData());
    });
}

bool TWinRegistry::GetBooleanValue(const QString& KeyLocation, const QString& ValueName) {
    // Any nonzero number is true; a missing or unreadable value is false.
    return GetIntValue(KeyLocation, ValueName) != 0;
}

double TWinRegistry::GetFloatValue(const QString& KeyLocation, const QString& ValueName) {
    const Prepared path = PreparePath(KeyLocation);
    return Guard(TRegistryError::ReadError, 0.0, [&] {
        const auto bits = ReadEightBytes(path.Hive, path.Key, ValueName);
        // Floats, currency and dates share the same eight-byte binary form, so each of these
        // getters also reads values written as the other two.
        return bits ? ToDouble(*bits) : 0.0;
    });
}

TCurrency TWinRegistry::GetCurrencyValue(const QString& KeyLocation, const QString& ValueName) {
    const Prepared path = PreparePath(KeyLocation);
    return Guard(TRegistryError::ReadError, TCurrency(0), [&] {
        const auto bits = ReadEightBytes(path.Hive, path.Key, ValueName);
        // The eight bytes go to TCurrency as they are, the reverse of WriteCurrency.
        return bits ? TCurrency(*bits) : TCurrency(0);
    });
}

QDateTime TWinRegistry::GetDateTimeValue(const QString& KeyLocation, const QString& ValueName) {
    const Prepared path = PreparePath(KeyLocation);
    return Guard(TRegistryError::ReadError, QDateTime(), [&] {
        const auto bits = ReadEightBytes(path.Hive, path.Key, ValueName);
        // A missing value gives an invalid date-time, and GetDateValue and GetTimeValue then give
        // an invalid date and time.
        return bits ? FromDayNumber(ToDouble(*bits)) : QDateTime();
    });
}

QDate TWinRegistry::GetDateValue(const QString& KeyLocation, const QString& ValueName) {
    return GetDateTimeValue(KeyLocation, ValueName).date();
}

QTime TWinRegistry::GetTimeValue(const QString& KeyLocation, const QString& ValueName) {
    return GetDateTimeValue(KeyLocation, ValueName).time();
}

TRegDataType TWinRegistry::GetValueType(const QString& KeyLocation, const QString& ValueName) {
    const Prepared path = PreparePath(KeyLocation);
    return Guard(TRegistryError::ReadError, TRegDataType::rdUnknown, [&] {
        const auto value = ReadOne(path.Hive, path.Key, ValueName);
        // A missing value and any type outside the four known ones both give rdUnknown.
        if (!value) return TRegDataType::rdUnknown;
        switch (value->Type) {
        case REG_SZ:
            return TRegDataType::rdString;
        case REG_EXPAND_SZ:
            return TRegDataType::rdExpandString;
        case REG_DWORD:
            return TRegDataType::rdInteger;
        case REG_BINARY:
            return TRegDataType::rdBinary;
        default:
            return TRegDataType::rdUnknown;
        }
    });
}

QString TWinRegistry::GetValueAsString(const QString& KeyLocation, const QString& ValueName) {
    // Reads the value twice, once for its type and once for its content.
    switch (GetValueType(KeyLocation, ValueName)) {
    case TRegDataType::rdInteger:
        return QString::number(GetIntValue(KeyLocation, ValueName));
    case TRegDataType::rdBinary:
        // Binary values, which include the floats, currency and dates written here, give empty
        // text.
        return {};
    default:
        // Strings and unknown or missing values go through GetStringValue: a missing value is
        // empty without error, and any other type longer than one byte raises ReadError.
        return GetStringValue(KeyLocation, ValueName);
    }
}

QString TWinRegistry::GetValueAsStringEx(const QString& KeyLocation, const QString& ValueName) {
    const Prepared path = PreparePath(KeyLocation);
    return Guard(TRegistryError::ReadError, QString(), [&] {
        const auto value = ReadOne(path.Hive, path.Key, ValueName);
        if (!value) return QString();
        if (IsText(value->Type)) return QString::fromUtf8(value->Data);
        // A DWORD shows as its signed decimal; one that is not four bytes long falls to the hex
        // form below.
        if (value->Type == REG_DWORD && value->Data.size() == 4)
            return QString::number(qFromLittleEndian<qint32>(value->Data.constData()));
        // Any other data becomes upper-case hex bytes joined by commas: the bytes 0x0A and 0xFF
        // give "0A,FF".
        return QString::fromLatin1(value->Data.toHex(',').toUpper());
    });
}

bool TWinRegistry::WriteRaw(const QString& KeyLocation, const QString& ItemName, std::uint32_t type,
                            const QByteArray& data) {
    const Prepared path = PreparePath(KeyLocation);
    // Every write failure is reported as AccessDenied; a write is committed only when WriteValue
    // threw nothing.
    return Guard(TRegistryError::AccessDenied, false, [&] {
        RegistryStore store(path.Hive, RegistryStore::Access::Write);
        store.WriteValue(path.Key, ItemName, RegistryValue{type, data});
        store.Commit();
        return true;
    });
}

bool TWinRegistry::WriteStringValue(const QString& KeyLocation, const QString& ItemName,
                                    const QString& Value) {
    // Always stored as a plain string in UTF-8, the form that GetStringValue decodes.
    return WriteRaw(KeyLocation, ItemName, REG_SZ, Value.toUtf8());
}

bool TWinRegistry::WriteIntValue(const QString& KeyLocation, const QString& ItemName, qint32 Value) {
    QByteArray data(4, Qt::Uninitialized);
    // Four little-endian bytes, as GetIntValue expects.
    qToLittleEndian(Value, data.data());
    return WriteRaw(KeyLocation, ItemName, REG_DWORD, data);
}

bool TWinRegistry::WriteBooleanValue(const QString& KeyLocation, const QString& ItemName, bool Value) {
    // Booleans are stored as the DWORD 1 or 0.
    return WriteIntValue(KeyLocation, ItemName, Value ? 1 : 0);
}

bool TWinRegistry::WriteFloatValue(const QString& KeyLocation, const QString& ItemName, double Value) {
    // The double's bit pattern as eight little-endian bytes; GetValueType reports it as rdBinary.
    return WriteRaw(KeyLocation, ItemName, REG_BINARY, EightBytes(FromDouble(Value)));
}

bool TWinRegistry::WriteCurrency(const QString& KeyLocation, const QString& ItemName, TCurrency Value) {
    return WriteRaw(KeyLocation, ItemName, REG_BINARY, EightBytes(quint64(Value)));
}

bool TWinRegistry::WriteDate(const QString& KeyLocation, const QString& ItemName, const QDate& Value) {
    // The time part is midnight, so 1 Jan 1900 is stored as 2.0.
    return WriteFloatValue(KeyLocation, ItemName, ToDayNumber(Value, QTime()));
}

bool TWinRegistry::WriteTime(const QString& KeyLocation, const QString& ItemName, const QTime& Value) {
    // Only the day fraction is stored: 18:00 is 0.75, which GetDateTimeValue reads back as 30 Dec
    // 1899 18:00.
    return WriteFloatValue(KeyLocation, ItemName, ToDayNumber(QDate(), Value));
}

bool TWinRegistry::WriteDateTimeValue(const QString& KeyLocation, const QString& ItemName,
                                      const QDateTime& Value) {
    // An invalid date-time has an invalid date and time, so it is stored as 0.0.
    return WriteFloatValue(KeyLocation, ItemName, ToDayNumber(Value.date(), Value.time()));
}

bool TWinRegistry::WriteValue(const QString& KeyLocation, const QString& ItemName, bool Value) {
    return WriteBooleanValue(KeyLocation, ItemName, Value);
}
bool TWinRegistry::WriteValue(const QString& KeyLocation, const QString& ItemName, qint32 Value) {
    return WriteIntValue(KeyLocation, ItemName, Value);
}
bool TWinRegistry::WriteValue(const QString& KeyLocation, const QString& ItemName, const QString& Value) {
    return WriteStringValue(KeyLocation, ItemName, Value);
}
// This overload keeps a string literal from picking the bool overload, which a pointer would
// otherwise convert to ahead of QString.
bool TWinRegistry::WriteValue(const QString& KeyLocation, const QString& ItemName, const char* Value) {
    return WriteStringValue(KeyLocation, ItemName, QString::fromUtf8(Value));
}
bool TWinRegistry::WriteValue(const QString& KeyLocation, const QString& ItemName, double Value) {
    return WriteFloatValue(KeyLocation, ItemName, Value);
}
bool TWinRegistry::WriteValue(const QString& KeyLocation, const QString& ItemName, const QTime& Value) {
    return WriteTime(KeyLocation, ItemName, Value);
}
bool TWinRegistry::WriteValue(const QString& KeyLocation, const QString& ItemName, const QDate& Value) {
    return WriteDate(KeyLocation, ItemName, Value);
}
bool TWinRegistry::WriteValue(const QString& KeyLocation, const QString& ItemName, const QDateTime& Value) {
    return WriteDateTimeValue(KeyLocation, ItemName, Value);
}
