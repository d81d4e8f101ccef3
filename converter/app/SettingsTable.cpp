#include "converter/app/SettingsTable.h"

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
     .RunFlag = &R::UltraIcoRes},
    {.Section = "File:Icons",
     .Key = "Pink Mask",
     .ControlName = "Set_FixWhitePng",
     .Check = &C::FixWhitePng,
     .RunFlag = &R::FixWhitePng},
    {.Section = "File:Icons",
     .Key = "Smooth Downsize",
     .ControlName = "Set_SmoothSize",
     .Check = &C::SmoothSize,
     .RunFlag = &R::SmoothSize},
    {.Section = "File:JPEG/HEIC",
     .Key = "Lossless Quality",
     .ControlName = "Set_Lossless",
     .Check = &C::Lossless,
     .RunFlag = &R::Lossless},
    {.Section = "File:JPEG/HEIC",
     .Key = "Image Quality",
     .ControlName = "Set_Quality",
     .Slider = &C::Quality,
     .RunNumber = &R::Quality,
     .Min = 0,
     .Max = 100},
    // Older files lack the key: JPEG files then keep the quality they were always written at.
    {.Section = "File:JPEG/HEIC",
     .Key = "JPEG Quality",
     .ControlName = "Set_JpegQuality",
     .Slider = &C::JpegQuality,
     .RunNumber = &R::JpegQuality,
     .Min = 1,
     .Max = 100},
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
     .Max = 100},
    {.Section = "File:WebP",
     .Key = "Lossless",
     .ControlName = "Set_WebpLossless",
     .Check = &C::WebpLossless,
     .RunFlag = &R::WebpLossless},
    // A compression this version does not know selects none, and files are written with deflate.
    {.Section = "File:TIFF",
     .Key = "Compression",
     .ControlName = "Set_TiffCompression",
     .List = &C::TiffCompression,
     .RunNumber = &R::TiffCompression,
     .Min = 0,
     .Max = int(TiffCompression::None),
     .Range = OutOfRange::SelectNone},
};

} // namespace

std::span<const TSettingEntry> SettingsTable() {
    return Table;
}

int WithinRange(const TSettingEntry& entry, int value) {
    if (entry.Range == OutOfRange::SelectNone) return value >= entry.Min && value <= entry.Max ? value : -1;
    return std::clamp(value, entry.Min, entry.Max);
}
