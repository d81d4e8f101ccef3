// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every option of "setings.ini" once: its section and key, the control that
// shows it, where a run reads it and its range. Loading, saving, the window's
// binding and background runs all walk this table, so none of them can forget
// an option. A new option is a new row, appended (keys keep their names and
// their order in the file for ever), its control in Formshift.ui, its field in
// TSettingsControls and, when runs read it, in ConversionSettings.
#include "converter/app/StoredSettings.h"
#include "converter/engine/ConversionSettings.h"
#include "converter/engine/RunJournal.h"

#include <QVariant>
#include <span>
#include <vector>

class FXCheckBox;
class FXSlider;
class QComboBox;
class QLineEdit;

// The window's option controls; an option whose control is missing keeps its
// key as it is in the file.
struct TSettingsControls {
    FXCheckBox* ReloadPath = nullptr;       // "Save path"
    FXCheckBox* ExportPathOnOpen = nullptr; // "Files export path on open"
    FXCheckBox* HistView = nullptr;         // "History Viewer"
    FXCheckBox* OverideFrom = nullptr;      // "Override from"
    FXCheckBox* CheckUpdateStart = nullptr; // "Check Updates"
    QComboBox* DoneConvert = nullptr;       // "When Done"
    FXCheckBox* IgnoreComplete = nullptr;
    FXCheckBox* IgnoreForErr = nullptr;
    FXCheckBox* UltraIcoRes = nullptr;
    FXCheckBox* FixWhitePng = nullptr;
    FXCheckBox* SmoothSize = nullptr;
    FXCheckBox* Lossless = nullptr;              // HEIC
    FXSlider* Quality = nullptr;                 // HEIC, "Image Quality"
    FXSlider* JpegQuality = nullptr;             // "JPEG Quality"
    FXCheckBox* KeepFileDates = nullptr;         // "Keep file dates"
    FXSlider* SimultaneousConversions = nullptr; // "Simultaneous conversions"
    FXSlider* MemoryBudget = nullptr;            // "Memory for conversions"
    FXSlider* WebpQuality = nullptr;             // "WebP quality"
    FXCheckBox* WebpLossless = nullptr;          // "Lossless WebP"
    QComboBox* TiffCompression = nullptr;        // "TIFF compression"
    FXSlider* AvifQuality = nullptr;             // "AVIF quality"
    FXSlider* AvifSpeed = nullptr;               // "AVIF encoder speed"
    FXSlider* JxlQuality = nullptr;              // "JPEG XL quality"
    FXCheckBox* JxlLossless = nullptr;           // "Lossless JPEG XL"
    QComboBox* Placement = nullptr;              // "Where outputs go"
    QLineEdit* SubfolderName = nullptr;          // "Sub-folder name"
    QComboBox* Existing = nullptr;               // "A name that exists"
    FXSlider* FolderDepth = nullptr;             // "Sub-folder levels"
    QComboBox* JpegChroma = nullptr;             // "Chroma subsampling"
    FXSlider* AacBitrate = nullptr;              // "AAC bit rate"
    QLineEdit* Resize = nullptr;                 // "Resize pictures to"
    FXCheckBox* NeverEnlarge = nullptr;          // "Never enlarge"
    FXCheckBox* TrashOriginals = nullptr;        // "Originals to the Trash"
    FXSlider* OpusBitrate = nullptr;             // "Opus bit rate"
    FXCheckBox* CheckOutputs = nullptr;          // "Check each output"
};

// What a stored number outside the range becomes: the nearest end, or no
// choice at all (a list's index that selects nothing).
enum class OutOfRange { Clamp, SelectNone };

struct TSettingEntry {
    const char* Section;
    const char* Key;
    // The control's object name in Formshift.ui; none for "Last Path", which
    // is the export folder itself.
    const char* ControlName = nullptr;
    FXCheckBox* TSettingsControls::*Check = nullptr;
    FXSlider* TSettingsControls::*Slider = nullptr;
    QComboBox* TSettingsControls::*List = nullptr;
    QLineEdit* TSettingsControls::*Text = nullptr;
    // Where a run reads it: the window copies the control there as it changes,
    // a background run reads the file into it. None: only the window uses it.
    bool ConversionSettings::*RunFlag = nullptr;
    int ConversionSettings::*RunNumber = nullptr;
    QString ConversionSettings::*RunText = nullptr;
    // Whether a stored text may be used; one that may not keeps the default.
    bool (*TextValid)(const QString&) = nullptr;
    bool TStoredSettings::*StoredFlag = nullptr;
    int Min = 0;
    int Max = 0;
    OutOfRange Range = OutOfRange::Clamp;
    // Whether a preset holds it: how a file is written (quality, size) and where it goes,
    // never how the program or a run behaves. Every such entry has a run member.
    bool Preset = false;

    bool IsLastPath() const { return !ControlName; }
    bool IsNumber() const { return Slider || List; }
};

std::span<const TSettingEntry> SettingsTable();
// What a run reads, by "Section/Key", for its journal.
std::vector<TJournalSetting> DescribeRunSettings(const ConversionSettings& settings);
// Recorded run settings put back into `settings`; keys this version does not know and
// values it cannot use are passed over.
void ApplyRunSettings(const std::vector<TJournalSetting>& recorded, ConversionSettings& settings);
// The value `settings` holds for the entry's control; invalid for an entry runs do not read.
QVariant RunValue(const TSettingEntry& entry, const ConversionSettings& settings);
// A stored number brought into the entry's range.
int WithinRange(const TSettingEntry& entry, int value);
// A stored text, or `fallback` when the entry cannot use it.
QString ValidText(const TSettingEntry& entry, const QString& text, const QString& fallback);
