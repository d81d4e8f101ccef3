// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/StoredSettings.h"

#include "converter/app/IniDocument.h"
#include "converter/app/SettingsTable.h"

// Starts from a default-built TStoredSettings and walks SettingsTable once. For each flag, text or
// number, the member's current value is handed to the reader as its default, so a key the file
// lacks leaves the designed default in place.
TStoredSettings ReadStoredSettings(const QString& fileName) {
    TIniDocument ini;
    ini.Load(fileName);
    TStoredSettings s;
    for (const TSettingEntry& entry : SettingsTable()) {
        const QString section = QLatin1String(entry.Section);
        const QString key = QLatin1String(entry.Key);
        // The first member pointer that is set decides the kind of entry, so the order of these
        // tests matters. LastPath falls back to an empty string. Texts pass through ValidText with
        // the old value as fallback. Numbers pass through WithinRange.
        if (entry.IsLastPath())
            s.LastPath = ini.ReadString(section, key, QString());
        else if (entry.StoredFlag)
            s.*entry.StoredFlag = ini.ReadBool(section, key, s.*entry.StoredFlag);
        else if (entry.RunFlag)
            s.Run.*entry.RunFlag = ini.ReadBool(section, key, s.Run.*entry.RunFlag);
        else if (entry.RunText)
            s.Run.*entry.RunText =
                ValidText(entry, ini.ReadString(section, key, s.Run.*entry.RunText), s.Run.*entry.RunText);
        else if (entry.RunNumber)
            s.Run.*entry.RunNumber =
                WithinRange(entry, ini.ReadInteger(section, key, s.Run.*entry.RunNumber));
    }
    return s;
}
