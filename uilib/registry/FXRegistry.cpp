// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/registry/FXRegistry.h"

namespace {

// Aim recognises only these five long names, and matches them case-sensitively. A short form such
// as HKCU, or a lower-case name, stays in the path, and the default hive is used.
constexpr struct {
    const char* Name;
    HKEY Hive;
} LongHiveNames[] = {
    {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},     {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
    {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},   {"HKEY_USERS", HKEY_USERS},
    {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
};

// There is one presenter for the whole process, shared by every FXRegistry and created on first
// use as a function-local static. An empty function means none is set.
std::function<void(const QString&)>& Presenter() {
    static std::function<void(const QString&)> presenter;
    return presenter;
}

} // namespace

FXRegistry::FXRegistry() {
    FRegistry.setErrorKind(TRegistryErrorKind::Receive);
    // Every error the inner registry reports through this callback goes to ShowError, which
    // records it before passing it on.
    FRegistry.setOnRaiseError([this](TRegistryError error) { ShowError(error); });
}

// The mode, hive and auto-hive settings are only stored here; Aim hands them to the inner registry
// at the next call.
void FXRegistry::setRegistryMode(FXRegistryMode mode) {
    FRegistryMode = mode;
}
void FXRegistry::setAutomaticHive(bool automatic) {
    FAutoHive = automatic;
}

// A manual hive also turns automatic selection off, so every path goes to this hive with its first
// segment kept.
void FXRegistry::setManualHive(HKEY hive) {
    FDefaultHive = hive;
    FAutoHive = false;
}

// Unlike setManualHive, this keeps FAutoHive. With it on, the default applies only to paths whose
// first segment is not a long hive name.
void FXRegistry::setDefaultHive(HKEY hive) {
    FDefaultHive = hive;
}

void FXRegistry::SetNewRegistryMode(FXRegistryMode AMode) {
    FRegistryMode = AMode;
}

// One registry view here, as on every system the programs support.
void FXRegistry::ResetRegistryMode() {
    FRegistryMode = FXRegistryMode::rmWindows64;
}

// Fills in the mode when it is still unloaded, and answers true in every case.
bool FXRegistry::WinModeLoaded() {
    if (FRegistryMode == FXRegistryMode::rmUnloaded) ResetRegistryMode();
    return true;
}

// Setting an empty function restores the fallback to the inner registry's own error handling.
void FXRegistry::SetErrorPresenter(std::function<void(const QString&)> presenter) {
    Presenter() = std::move(presenter);
}

void FXRegistry::ShowError(TRegistryError error) {
    // The code is recorded first, so FLastError is current even when the message is empty or
    // nothing shows it.
    switch (error) {
    case TRegistryError::None:
        FLastError = FXRegistryError::reNone;
        break;
    case TRegistryError::AccessDenied:
        FLastError = FXRegistryError::reAccessDenied;
        break;
    case TRegistryError::KeyNoExist:
        FLastError = FXRegistryError::reKeyNoExist;
        break;
    case TRegistryError::ReadError:
        FLastError = FXRegistryError::reReadError;
        break;
    }
    // With a presenter the error stops here: a non-empty message goes to the presenter, an empty
    // one is dropped, and the inner registry never receives it.
    if (Presenter()) {
        const QString message = RegistryErrorMessage(error);
        if (!message.isEmpty()) Presenter()(message);
        return;
    }
    // Without a presenter, the inner registry handles the error itself.
    FRegistry.RegistryReceiveError(error);
}

// Every operation below passes through here, so each one uses the hive and mode set at that
// moment.
QString FXRegistry::Aim(const QString& KeyLocation) {
    QString path = KeyLocation;
    // The backslash is appended before the prefix check, so a bare "Computer" also becomes an
    // empty path.
    if (!path.endsWith(QLatin1Char('\\'))) path += QLatin1Char('\\');
    // Removes the "Computer\" prefix, which is 9 characters long.
    if (path.startsWith(QLatin1String("Computer\\"))) path.remove(0, 9);
    HKEY hive = FDefaultHive;
    if (FAutoHive) {
        // For example, "Computer\HKEY_LOCAL_MACHINE\Software" becomes
        // "HKEY_LOCAL_MACHINE\Software\". The first segment matches, so the hive becomes
        // HKEY_LOCAL_MACHINE and the path "Software\". An empty location becomes "\", whose empty
        // first segment matches nothing.
        const QString first = path.left(path.indexOf(QLatin1Char('\\')));
        for (const auto& entry : LongHiveNames) {
            if (first == QLatin1String(entry.Name)) {
                hive = entry.Hive;
                path.remove(0, first.size() + 1);
                break;
            }
        }
    }
    // The hive is set on every call, even when it has not changed, so no hive from an earlier call
    // carries over.
    FRegistry.setManualHive(hive);
    // Maps the wrapper's mode onto the inner registry's mode, one to one.
    switch (FRegistryMode) {
    case FXRegistryMode::rmUnloaded:
        FRegistry.setRegistryMode(TRegistryMode::Unloaded);
        break;
    case FXRegistryMode::rmWindows32:
        FRegistry.setRegistryMode(TRegistryMode::Windows32);
        break;
    case FXRegistryMode::rmWindows64:
        FRegistry.setRegistryMode(TRegistryMode::Windows64);
        break;
    case FXRegistryMode::rmAutomatic:
        FRegistry.setRegistryMode(TRegistryMode::Automatic);
        break;
    }
    return path;
}

// Each wrapper normalises only KeyLocation. NewLocation, ValueName and ItemName go through as
// given, and results and errors are those of the inner registry.
bool FXRegistry::CreateKey(const QString& KeyLocation) {
    return FRegistry.CreateKey(Aim(KeyLocation));
}
bool FXRegistry::DeleteKey(const QString& KeyLocation) {
    return FRegistry.DeleteKey(Aim(KeyLocation));
}
bool FXRegistry::KeyExists(const QString& KeyLocation) {
    return FRegistry.KeyExists(Aim(KeyLocation));
}
QString FXRegistry::CloneKey(const QString& KeyLocation) {
    return FRegistry.CloneKey(Aim(KeyLocation));
}

bool FXRegistry::RenameKey(const QString& KeyLocation, const QString& NewName) {
    return FRegistry.RenameKey(Aim(KeyLocation), NewName);
}

bool FXRegistry::MoveKey(const QString& KeyLocation, const QString& NewLocation, bool AlsoDelete) {
    return FRegistry.MoveKey(Aim(KeyLocation), NewLocation, AlsoDelete);
}

bool FXRegistry::CopyKey(const QString& KeyLocation, const QString& NewLocation) {
    return FRegistry.CopyKey(Aim(KeyLocation), NewLocation);
}

QStringList FXRegistry::GetKeyNames(const QString& KeyLocation) {
    return FRegistry.GetKeyNames(Aim(KeyLocation));
}
QStringList FXRegistry::GetValueNames(const QString& KeyLocation) {
    return FRegistry.GetValueNames(Aim(KeyLocation));
}

bool FXRegistry::GetValueExists(const QString& KeyLocation, const QString& ValueName) {
    return FRegistry.GetValueExists(Aim(KeyLocation), ValueName);
}
bool FXRegistry::DeleteValue(const QString& KeyLocation, const QString& ValueName) {
    return FRegistry.DeleteValue(Aim(KeyLocation), ValueName);
}
QString FXRegistry::GetStringValue(const QString& KeyLocation, const QString& ValueName) {
    return FRegistry.GetStringValue(Aim(KeyLocation), ValueName);
}
qint32 FXRegistry::GetIntValue(const QString& KeyLocation, const QString& ValueName) {
    return FRegistry.GetIntValue(Aim(KeyLocation), ValueName);
}
bool FXRegistry::GetBooleanValue(const QString& KeyLocation, const QString& ValueName) {
    return FRegistry.GetBooleanValue(Aim(KeyLocation), ValueName);
}
double FXRegistry::GetFloatValue(const QString& KeyLocation, const QString& ValueName) {
    return FRegistry.GetFloatValue(Aim(KeyLocation), ValueName);
}
TCurrency FXRegistry::GetCurrencyValue(const QString& KeyLocation, const QString& ValueName) {
    return FRegistry.GetCurrencyValue(Aim(KeyLocation), ValueName);
}
QDate FXRegistry::GetDateValue(const QString& KeyLocation, const QString& ValueName) {
    return FRegistry.GetDateValue(Aim(KeyLocation), ValueName);
}
QTime FXRegistry::GetTimeValue(const QString& KeyLocation, const QString& ValueName) {
    return FRegistry.GetTimeValue(Aim(KeyLocation), ValueName);
}
QDateTime FXRegistry::GetDateTimeValue(const QString& KeyLocation, const QString& ValueName) {
    return FRegistry.GetDateTimeValue(Aim(KeyLocation), ValueName);
}
TRegDataType FXRegistry::GetValueType(const QString& KeyLocation, const QString& ValueName) {
    return FRegistry.GetValueType(Aim(KeyLocation), ValueName);
}
QString FXRegistry::GetValueAsString(const QString& KeyLocation, const QString& ValueName) {
    return FRegistry.GetValueAsString(Aim(KeyLocation), ValueName);
}
QString FXRegistry::GetValueAsStringEx(const QString& KeyLocation, const QString& ValueName) {
    return FRegistry.GetValueAsStringEx(Aim(KeyLocation), ValueName);
}

bool FXRegistry::WriteStringValue(const QString& KeyLocation, const QString& ItemName, const QString& Value) {
    return FRegistry.WriteStringValue(Aim(KeyLocation), ItemName, Value);
}
bool FXRegistry::WriteIntValue(const QString& KeyLocation, const QString& ItemName, qint32 Value) {
    return FRegistry.WriteIntValue(Aim(KeyLocation), ItemName, Value);
}
bool FXRegistry::WriteBooleanValue(const QString& KeyLocation, const QString& ItemName, bool Value) {
    return FRegistry.WriteBooleanValue(Aim(KeyLocation), ItemName, Value);
}
bool FXRegistry::WriteFloatValue(const QString& KeyLocation, const QString& ItemName, double Value) {
    return FRegistry.WriteFloatValue(Aim(KeyLocation), ItemName, Value);
}
bool FXRegistry::WriteCurrency(const QString& KeyLocation, const QString& ItemName, TCurrency Value) {
    return FRegistry.WriteCurrency(Aim(KeyLocation), ItemName, Value);
}
bool FXRegistry::WriteDate(const QString& KeyLocation, const QString& ItemName, const QDate& Value) {
    return FRegistry.WriteDate(Aim(KeyLocation), ItemName, Value);
}
bool FXRegistry::WriteTime(const QString& KeyLocation, const QString& ItemName, const QTime& Value) {
    return FRegistry.WriteTime(Aim(KeyLocation), ItemName, Value);
}
bool FXRegistry::WriteDateTimeValue(const QString& KeyLocation, const QString& ItemName,
                                    const QDateTime& Value) {
    return FRegistry.WriteDateTimeValue(Aim(KeyLocation), ItemName, Value);
}
// The WriteValue overloads pick the typed writer from the argument type, and each still goes
// through Aim.
bool FXRegistry::WriteValue(const QString& KeyLocation, const QString& ItemName, bool Value) {
    return WriteBooleanValue(KeyLocation, ItemName, Value);
}
bool FXRegistry::WriteValue(const QString& KeyLocation, const QString& ItemName, qint32 Value) {
    return WriteIntValue(KeyLocation, ItemName, Value);
}
bool FXRegistry::WriteValue(const QString& KeyLocation, const QString& ItemName, const QString& Value) {
    return WriteStringValue(KeyLocation, ItemName, Value);
}
// A string literal matches this overload exactly. Without it, the literal would convert to bool
// and pick the boolean writer rather than the QString one. The bytes are read as UTF-8.
bool FXRegistry::WriteValue(const QString& KeyLocation, const QString& ItemName, const char* Value) {
    return WriteStringValue(KeyLocation, ItemName, QString::fromUtf8(Value));
}
bool FXRegistry::WriteValue(const QString& KeyLocation, const QString& ItemName, double Value) {
    return WriteFloatValue(KeyLocation, ItemName, Value);
}
bool FXRegistry::WriteValue(const QString& KeyLocation, const QString& ItemName, const QTime& Value) {
    return WriteTime(KeyLocation, ItemName, Value);
}
bool FXRegistry::WriteValue(const QString& KeyLocation, const QString& ItemName, const QDate& Value) {
    return WriteDate(KeyLocation, ItemName, Value);
}
bool FXRegistry::WriteValue(const QString& KeyLocation, const QString& ItemName, const QDateTime& Value) {
    return WriteDateTimeValue(KeyLocation, ItemName, Value);
}
