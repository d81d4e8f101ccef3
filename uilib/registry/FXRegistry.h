// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user-interface library's lighter registry access: the operations of
// TWinRegistry, addressed by one path, where only the five long hive names
// ("HKEY_CURRENT_USER", ...) as written name the hive and every error shows
// its message.
#include "sysutil/TWinRegistry.h"

#include <QString>
#include <QStringList>

#include <functional>

// FXRegistryMode is held in FRegistryMode, which starts as rmUnloaded.
enum class FXRegistryMode { rmUnloaded, rmWindows32, rmWindows64, rmAutomatic };
// FXRegistryError is held in FLastError, which starts as reNone and is read back through
// LastError.
enum class FXRegistryError { reNone, reAccessDenied, reKeyNoExist, reReadError };

// Each instance wraps one TWinRegistry. Its hive starts as HKEY_CURRENT_USER, and automatic hive
// selection starts switched on.
class FXRegistry {
  public:
    FXRegistry();
    // Copy and assignment are deleted, so each FXRegistry keeps its own wrapper, error state and
    // hive settings; pass it by reference.
    FXRegistry(const FXRegistry&) = delete;
    FXRegistry& operator=(const FXRegistry&) = delete;

    FXRegistryMode RegistryMode() const { return FRegistryMode; }
    void setRegistryMode(FXRegistryMode mode);
    FXRegistryError LastError() const { return FLastError; }
    bool AutomaticHive() const { return FAutoHive; }
    void setAutomaticHive(bool automatic);
    // Setting ManualHive also switches AutomaticHive off; DefaultHive does not.
    HKEY ManualHive() const { return FDefaultHive; }
    void setManualHive(HKEY hive);
    // Reads the same field, FDefaultHive, as ManualHive, so the two getters always report the same
    // hive, whichever setter stored it.
    HKEY DefaultHive() const { return FDefaultHive; }
    void setDefaultHive(HKEY hive);

    // Every operation takes one full path in KeyLocation rather than a separate hive argument.
    bool CreateKey(const QString& KeyLocation);
    bool DeleteKey(const QString& KeyLocation);
    bool KeyExists(const QString& KeyLocation);
    QString CloneKey(const QString& KeyLocation);
    bool RenameKey(const QString& KeyLocation, const QString& NewName);
    bool MoveKey(const QString& KeyLocation, const QString& NewLocation, bool AlsoDelete);
    bool CopyKey(const QString& KeyLocation, const QString& NewLocation);
    QStringList GetKeyNames(const QString& KeyLocation);
    QStringList GetValueNames(const QString& KeyLocation);

    bool GetValueExists(const QString& KeyLocation, const QString& ValueName);
    bool DeleteValue(const QString& KeyLocation, const QString& ValueName);
    QString GetStringValue(const QString& KeyLocation, const QString& ValueName);
    qint32 GetIntValue(const QString& KeyLocation, const QString& ValueName);
    bool GetBooleanValue(const QString& KeyLocation, const QString& ValueName);
    double GetFloatValue(const QString& KeyLocation, const QString& ValueName);
    TCurrency GetCurrencyValue(const QString& KeyLocation, const QString& ValueName);
    QDate GetDateValue(const QString& KeyLocation, const QString& ValueName);
    QTime GetTimeValue(const QString& KeyLocation, const QString& ValueName);
    QDateTime GetDateTimeValue(const QString& KeyLocation, const QString& ValueName);
    TRegDataType GetValueType(const QString& KeyLocation, const QString& ValueName);
    QString GetValueAsString(const QString& KeyLocation, const QString& ValueName);
    QString GetValueAsStringEx(const QString& KeyLocation, const QString& ValueName);

    bool WriteStringValue(const QString& KeyLocation, const QString& ItemName, const QString& Value);
    bool WriteIntValue(const QString& KeyLocation, const QString& ItemName, qint32 Value);
    bool WriteBooleanValue(const QString& KeyLocation, const QString& ItemName, bool Value);
    bool WriteFloatValue(const QString& KeyLocation, const QString& ItemName, double Value);
    bool WriteCurrency(const QString& KeyLocation, const QString& ItemName, TCurrency Value);
    bool WriteDate(const QString& KeyLocation, const QString& ItemName, const QDate& Value);
    bool WriteTime(const QString& KeyLocation, const QString& ItemName, const QTime& Value);
    bool WriteDateTimeValue(const QString& KeyLocation, const QString& ItemName, const QDateTime& Value);
    // Overload resolution picks the writer by argument type: true picks the Boolean overload, 42
    // the integer one and 1.5 the double one. A float promotes to double. A long or unsigned int
    // argument converts equally well to bool, qint32 and double, so it needs a cast to compile.
    bool WriteValue(const QString& KeyLocation, const QString& ItemName, bool Value);
    bool WriteValue(const QString& KeyLocation, const QString& ItemName, qint32 Value);
    bool WriteValue(const QString& KeyLocation, const QString& ItemName, const QString& Value);
    // Keeps a string literal from choosing the Boolean overload.
    bool WriteValue(const QString& KeyLocation, const QString& ItemName, const char* Value);
    bool WriteValue(const QString& KeyLocation, const QString& ItemName, double Value);
    bool WriteValue(const QString& KeyLocation, const QString& ItemName, const QTime& Value);
    bool WriteValue(const QString& KeyLocation, const QString& ItemName, const QDate& Value);
    bool WriteValue(const QString& KeyLocation, const QString& ItemName, const QDateTime& Value);

    void SetNewRegistryMode(FXRegistryMode AMode);
    void ResetRegistryMode();
    bool WinModeLoaded();

    // Where error messages go: a message box by default (standard error
    // without a GUI). An empty presenter restores the default.
    static void SetErrorPresenter(std::function<void(const QString&)> presenter);

  private:
    // The wrapper, aimed at the hive the path names; returns the path below it.
    QString Aim(const QString& KeyLocation);
    // Takes the wrapper's TRegistryError, not this class's FXRegistryError. The message goes
    // wherever SetErrorPresenter has pointed error output.
    void ShowError(TRegistryError error);

    // One wrapper is shared by all operations of this instance. Aim sets its hive from each path
    // before it is used.
    TWinRegistry FRegistry;
    // Starts as reNone, so LastError reports no error before any operation has run.
    FXRegistryError FLastError = FXRegistryError::reNone;
    FXRegistryMode FRegistryMode = FXRegistryMode::rmUnloaded;
    // This one field backs both ManualHive and DefaultHive; it starts as HKEY_CURRENT_USER.
    HKEY FDefaultHive = HKEY_CURRENT_USER;
    // Starts true, so a new object takes the hive from the path until setManualHive or
    // setAutomaticHive turns it off.
    bool FAutoHive = true;
};
