// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Presets: named sets of a target format and the settings table's entries marked
// `Preset` (how files are written, resized and placed), kept in "presets.ini" in the
// data folder. Four come with the program; the user may change, rename and delete
// them, and RestoreBuiltInPresets brings them back.
#include "converter/engine/ConversionSettings.h"
#include "converter/engine/FormatCatalogue.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct TPreset {
    QString Name;
    // Which preset of the program's this is ("web-jpeg"), kept across renames; empty for
    // one the user made.
    QString BuiltIn;
    // A tag this version cannot write leaves the window's target as it is.
    FormatTag Target = FormatTag::PNG;
    // Only the entries marked `Preset` count; the rest keep their defaults.
    ConversionSettings Options;
    // Keys of a newer version, written back as they were read.
    QList<QPair<QString, QString>> Foreign;
};

using TPresetList = QList<TPreset>;

// In the data folder, beside "setings.ini".
inline const QString PresetsFileName = QStringLiteral("presets.ini");

TPresetList BuiltInPresets();

// The name as stored: line breaks become spaces, outer blanks go.
QString PresetName(const QString& typed);
// The preset of that name, any letter case; -1 when there is none.
int FindPreset(const TPresetList& presets, const QString& name);
// The preset a command line names: by its name, or one of the program's also by its English
// name or its identifier ("web-jpeg"), so that a script names it in any language.
int FindNamedPreset(const TPresetList& presets, const QString& name);
// Why `typed` cannot name a preset (empty, or another one's name but `except`'s);
// empty when it can.
QString PresetNameProblem(const TPresetList& presets, const QString& typed, int except = -1);
// The names, quoted and joined for a message.
QString PresetNames(const TPresetList& presets);

// The built-in presets when the file does not exist (a first start); what it holds
// otherwise. False with the reason in `error` when it exists and cannot be read.
bool ReadPresets(const QString& fileName, TPresetList& presets, QString* error = nullptr);
// Replaces the file as the settings are replaced; the reason it could not, or empty.
QString WritePresets(const QString& fileName, const TPresetList& presets);

// Puts every built-in preset back as it came, its name included; one the user deleted
// is appended. A preset of the user's that holds a built-in's name keeps it, and the
// built-in is named "NAME (built-in)". Returns how many were missing or changed.
int RestoreBuiltInPresets(TPresetList& presets);
// Whether the built-in preset differs from how it came (always false for the user's own).
bool ChangedFromBuiltIn(const TPreset& preset);

// The preset's entries copied over `settings`; the rest of `settings` stays.
void ApplyPreset(const TPreset& preset, ConversionSettings& settings);
// A preset of what `settings` holds.
TPreset MakePreset(const QString& name, FormatTag target, const ConversionSettings& settings);
// Whether two presets write files alike: same target and same entries.
bool SameContents(const TPreset& a, const TPreset& b);
