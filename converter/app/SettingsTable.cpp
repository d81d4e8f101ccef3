// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/SettingsTable.h"

#include "converter/engine/ResizeRule.h"

#include <algorithm>

namespace {

using C = TSettingsControls;
using R = ConversionSettings;
using S = TStoredSettings;

// The drop-down list "ON CONVERT DONE" has four items; any other index selects none.
constexpr int LastDoneAction = 3;

// In the order of the file.
const TSettingEntry Table[] = {
    {.Section = "Application",
     .Key = "Save path",
     .ControlName = "Set_ReloadPath",
     .Check = &C::ReloadPath,
     .StoredFlag = &S::ReloadPath},
    {.Section = "Application", .Key = "Last Path"},
    {.Section = "Application",
     .Key = "Files export path on open",
     .ControlName = "Set_ExportPath",
     .Check = &C::ExportPathOnOpen,
     .StoredFlag = &S::ExportPathOnOpen},
    {.Section = "Application", .Key = "History Viewer", .ControlName = "Set_HistView", .Check = &C::HistView},
    {.Section = "Application",
     .Key = "Override from",
     .ControlName = "Set_OverideFrom",
     .Check = &C::OverideFrom},
    {.Section = "Application",
     .Key = "Check Updates",
     .ControlName = "Set_CheckUpdateStart",
     .Check = &C::CheckUpdateStart},
    {.Section = "Application",
     .Key = "When Done",
     .ControlName = "Set_DoneConvert",
     .List = &C::DoneConvert,
     .RunNumber = &R::DoneConvert,
     .Min = 0,
     .Max = LastDoneAction,
     .Range = OutOfRange::SelectNone},
    {.Section = "Conversion",
     .Key = "Ignore Complete",
     .ControlName = "Set_IgnoreComplete",
     .Check = &C::IgnoreComplete,
     .RunFlag = &R::IgnoreComplete},
    {.Section = "Conversion",
     .Key = "Ignore Format Error",
     .ControlName = "Set_IgnoreForErr",
     .Check = &C::IgnoreForErr,
     .RunFlag = &R::IgnoreForErr},
    {.Section = "File:Icons",
     .Key = "High Resolution",
     .ControlName = "Set_UltraIcoRes",
     .Check = &C::UltraIcoRes,
     .RunFlag = &R::UltraIcoRes,
     .Preset = true},
    {.Section = "File:Icons",
     .Key = "Pink Mask",
     .ControlName = "Set_FixWhitePng",
     .Check = &C::FixWhitePng,
     .RunFlag = &R::FixWhitePng,
     .Preset = true},
    {.Section = "File:Icons",
     .Key = "Smooth Downsize",
     .ControlName = "Set_SmoothSize",
     .Check = &C::SmoothSize,
     .RunFlag = &R::SmoothSize,
     .Preset = true},
    {.Section = "File:JPEG/HEIC",
     .Key = "Lossless Quality",
     .ControlName = "Set_Lossless",
     .Check = &C::Lossless,
     .RunFlag = &R::Lossless,
     .Preset = true},
    {.Section = "File:JPEG/HEIC",
     .Key = "Image Quality",
     .ControlName = "Set_Quality",
     .Slider = &C::Quality,
     .RunNumber = &R::Quality,
     .Min = 0,
     .Max = 100,
     .Preset = true},
    // Older files lack the key: JPEG files then keep the quality they were always written at.
    {.Section = "File:JPEG/HEIC",
     .Key = "JPEG Quality",
     .ControlName = "Set_JpegQuality",
     .Slider = &C::JpegQuality,
     .RunNumber = &R::JpegQuality,
     .Min = 1,
     .Max = 100,
     .Preset = true},
    {.Section = "Conversion",
     .Key = "SimultaneousConversions",
     .ControlName = "Set_Simultaneous",
     .Slider = &C::SimultaneousConversions,
     .RunNumber = &R::SimultaneousConversions,
     .Min = MinSimultaneousConversions,
     .Max = MaxSimultaneousConversions},
    {.Section = "Conversion",
     .Key = "KeepFileDates",
     .ControlName = "Set_KeepFileDates",
     .Check = &C::KeepFileDates,
     .RunFlag = &R::KeepFileDates},
    {.Section = "Conversion",
     .Key = "MemoryBudgetMiB",
     .ControlName = "Set_MemoryBudget",
     .Slider = &C::MemoryBudget,
     .RunNumber = &R::MemoryBudgetMiB,
     .Min = MinMemoryBudgetMiB,
     .Max = MaxMemoryBudgetMiB},
    {.Section = "File:WebP",
     .Key = "Quality",
     .ControlName = "Set_WebpQuality",
     .Slider = &C::WebpQuality,
     .RunNumber = &R::WebpQuality,
     .Min = 1,
     .Max = 100,
     .Preset = true},
    {.Section = "File:WebP",
     .Key = "Lossless",
     .ControlName = "Set_WebpLossless",
     .Check = &C::WebpLossless,
     .RunFlag = &R::WebpLossless,
     .Preset = true},
    // A compression this version does not know selects none, and files are written with deflate.
    {.Section = "File:TIFF",
     .Key = "Compression",
     .ControlName = "Set_TiffCompression",
     .List = &C::TiffCompression,
     .RunNumber = &R::TiffCompression,
     .Min = 0,
     .Max = int(TiffCompression::None),
     .Range = OutOfRange::SelectNone,
     .Preset = true},
    {.Section = "File:AVIF",
     .Key = "Quality",
     .ControlName = "Set_AvifQuality",
     .Slider = &C::AvifQuality,
     .RunNumber = &R::AvifQuality,
     .Min = 1,
     .Max = 100,
     .Preset = true},
    {.Section = "File:AVIF",
     .Key = "Speed",
     .ControlName = "Set_AvifSpeed",
     .Slider = &C::AvifSpeed,
     .RunNumber = &R::AvifSpeed,
     .Min = 0,
     .Max = 10,
     .Preset = true},
    {.Section = "File:JPEG XL",
     .Key = "Quality",
     .ControlName = "Set_JxlQuality",
     .Slider = &C::JxlQuality,
     .RunNumber = &R::JxlQuality,
     .Min = 1,
     .Max = 100,
     .Preset = true},
    {.Section = "File:JPEG XL",
     .Key = "Lossless",
     .ControlName = "Set_JxlLossless",
     .Check = &C::JxlLossless,
     .RunFlag = &R::JxlLossless,
     .Preset = true},
    {.Section = "Outputs",
     .Key = "Placement",
     .ControlName = "Set_Placement",
     .List = &C::Placement,
     .RunNumber = &R::Placement,
     .Min = 0,
     .Max = LastOutputPlacement,
     .Range = OutOfRange::SelectNone,
     .Preset = true},
    {.Section = "Outputs",
     .Key = "Subfolder",
     .ControlName = "Set_SubfolderName",
     .Text = &C::SubfolderName,
     .RunText = &R::SubfolderName,
     .TextValid = IsSubfolderName,
     .Preset = true},
    // A policy this version does not know selects none, and names are numbered.
    {.Section = "Outputs",
     .Key = "Existing",
     .ControlName = "Set_Existing",
     .List = &C::Existing,
     .RunNumber = &R::Existing,
     .Min = 0,
     .Max = LastExistingPolicy,
     .Range = OutOfRange::SelectNone,
     .Preset = true},
    {.Section = "Outputs",
     .Key = "FolderDepth",
     .ControlName = "Set_FolderDepth",
     .Slider = &C::FolderDepth,
     .RunNumber = &R::FolderDepth,
     .Min = MinFolderDepth,
     .Max = MaxFolderDepth},
    // A choice this version does not know selects none, and files are written as automatic does.
    {.Section = "File:JPEG/HEIC",
     .Key = "JPEG Chroma",
     .ControlName = "Set_JpegChroma",
     .List = &C::JpegChroma,
     .RunNumber = &R::JpegChroma,
     .Min = 0,
     .Max = int(JpegChroma::Quarter),
     .Range = OutOfRange::SelectNone,
     .Preset = true},
    {.Section = "File:M4A",
     .Key = "AAC Bitrate",
     .ControlName = "Set_AacBitrate",
     .Slider = &C::AacBitrate,
     .RunNumber = &R::AacBitrate,
     .Min = MinAacBitrate,
     .Max = MaxAacBitrate,
     .Preset = true},
    // A size this version cannot read keeps pictures as they are.
    {.Section = "Resize",
     .Key = "Size",
     .ControlName = "Set_Resize",
     .Text = &C::Resize,
     .RunText = &R::Resize,
     .TextValid = IsResizeText,
     .Preset = true},
    {.Section = "Resize",
     .Key = "Never enlarge",
     .ControlName = "Set_NeverEnlarge",
     .Check = &C::NeverEnlarge,
     .RunFlag = &R::NeverEnlarge,
     .Preset = true},
    {.Section = "Outputs",
     .Key = "TrashOriginals",
     .ControlName = "Set_TrashOriginals",
     .Check = &C::TrashOriginals,
     .RunFlag = &R::TrashOriginals},
    {.Section = "File:OPUS",
     .Key = "Bitrate",
     .ControlName = "Set_OpusBitrate",
     .Slider = &C::OpusBitrate,
     .RunNumber = &R::OpusBitrate,
     .Min = MinOpusBitrate,
     .Max = MaxOpusBitrate,
     .Preset = true},
    {.Section = "Outputs",
     .Key = "CheckOutputs",
     .ControlName = "Set_CheckOutputs",
     .Check = &C::CheckOutputs,
     .RunFlag = &R::CheckOutputs},
};

} // namespace

// Returns the whole array in file order. The array has static storage, so the span stays valid for
// as long as the program runs, and every caller walks the same rows.
std::span<const TSettingEntry> SettingsTable() {
    return Table;
}

namespace {

// Joins section and key, e.g. "File:WebP" and "Quality" give "File:WebP/Quality". The section is
// needed because WebP, AVIF and JPEG XL all use the key "Quality".
QString JournalKey(const TSettingEntry& entry) {
    return QString::fromLatin1(entry.Section) + QLatin1Char('/') + QString::fromLatin1(entry.Key);
}

} // namespace

// Yields one record for each row that has a run member, in table order. Rows that only the window
// uses ("Save path", "Last Path", "History Viewer" and the like) give an invalid RunValue and are
// left out.
std::vector<TJournalSetting> DescribeRunSettings(const ConversionSettings& settings) {
    std::vector<TJournalSetting> described;
    // QVariant would turn a bool into "true" or "false". ApplyRunSettings reads flags with toInt,
    // so such a text would be passed over there; the cast writes 0 or 1 instead.
    for (const TSettingEntry& entry : Table) {
        // Flags as the settings file writes them.
        if (entry.RunFlag)
            described.push_back({JournalKey(entry), QString::number(int(settings.*entry.RunFlag))});
        else if (const QVariant value = RunValue(entry, settings); value.isValid())
            described.push_back({JournalKey(entry), value.toString()});
    }
    // The records come back in table order; ApplyRunSettings does not depend on that order, as it
    // matches each record by its key.
    return described;
}

// Each record is matched against every row by its "Section/Key". A key that matches no row changes
// nothing. If a key appears twice, the later record is applied last and its value stays.
void ApplyRunSettings(const std::vector<TJournalSetting>& recorded, ConversionSettings& settings) {
    for (const TJournalSetting& setting : recorded) {
        for (const TSettingEntry& entry : Table) {
            if (JournalKey(entry) != setting.Key) continue;
            bool number = false;
            // A text that is not a whole number, e.g. "abc", leaves `number` false. Flag and
            // number members then keep what they held; text members do not look at `number`.
            const int value = setting.Value.toInt(&number);
            // Any nonzero number counts as set, so "2" gives true as well as "1".
            if (entry.RunFlag && number) settings.*entry.RunFlag = value != 0;
            if (entry.RunNumber && number) {
                // Every row in the table that has a RunNumber also has a slider or a list, so it
                // is brought into range. Examples: WebP "Quality" 150 clamps to 100; TIFF
                // "Compression" 99 gives -1.
                const int within = entry.IsNumber() ? WithinRange(entry, value) : value;
                // A -1 from a SelectNone row means the value was out of range. The member then
                // keeps its current value rather than taking an index that selects nothing.
                if (within >= 0) settings.*entry.RunNumber = within;
            }
            // The current value is the fallback, so a size that IsResizeText refuses leaves
            // settings.Resize as it was.
            if (entry.RunText)
                settings.*entry.RunText = ValidText(entry, setting.Value, settings.*entry.RunText);
        }
    }
}

// Each row in the table sets at most one run member, so the order of these checks never hides one
// behind another. The invalid result is how callers tell window-only rows apart.
QVariant RunValue(const TSettingEntry& entry, const ConversionSettings& settings) {
    if (entry.RunFlag) return QVariant(settings.*entry.RunFlag);
    if (entry.RunNumber) return QVariant(settings.*entry.RunNumber);
    if (entry.RunText) return QVariant(settings.*entry.RunText);
    return QVariant();
}

// A row without a validator takes any text, the empty one included.
QString ValidText(const TSettingEntry& entry, const QString& text, const QString& fallback) {
    return !entry.TextValid || entry.TextValid(text) ? text : fallback;
}

// For SelectNone rows, -1 stands for out of range. As a list index it selects no item: for "When
// Done" (0 to 3), a stored 5 becomes -1. For Clamp rows the value is pulled to the nearer end:
// AVIF "Speed" (0 to 10) turns 12 into 10 and -3 into 0.
int WithinRange(const TSettingEntry& entry, int value) {
    if (entry.Range == OutOfRange::SelectNone) return value >= entry.Min && value <= entry.Max ? value : -1;
    return std::clamp(value, entry.Min, entry.Max);
}
