// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/registry/FXQuickReg.h"

#include "uilib/registry/FXRegistry.h"

// Each call builds a fresh FXRegistry with its constructor defaults, so hive and mode settings
// made on another FXRegistry never apply here. Only the shared error presenter does.
bool FXQuickReg::CreateKey(const QString& KeyLocation) {
    return FXRegistry().CreateKey(KeyLocation);
}
bool FXQuickReg::KeyExists(const QString& KeyLocation) {
    return FXRegistry().KeyExists(KeyLocation);
}
bool FXQuickReg::DeleteKey(const QString& KeyLocation) {
    return FXRegistry().DeleteKey(KeyLocation);
}

// NewName goes through unchanged; only KeyLocation is normalised by Aim.
bool FXQuickReg::RenameKey(const QString& KeyLocation, const QString& NewName) {
    return FXRegistry().RenameKey(KeyLocation, NewName);
}

QString FXQuickReg::GetStringValue(const QString& KeyLocation, const QString& ValueName) {
    return FXRegistry().GetStringValue(KeyLocation, ValueName);
}

// Results and errors come back exactly as FXRegistry gives them.
bool FXQuickReg::GetValueExists(const QString& KeyLocation, const QString& ValueName) {
    return FXRegistry().GetValueExists(KeyLocation, ValueName);
}

bool FXQuickReg::DeleteValue(const QString& KeyLocation, const QString& ValueName) {
    return FXRegistry().DeleteValue(KeyLocation, ValueName);
}
