// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The options a run reads at the moment it needs them. The window's option
// controls write into this; their designed states are the defaults here.
#include <QString>
#include <algorithm>
#include <thread>
#include <unistd.h>

enum class DoneAction { DoNothing = 0, PlaySound = 1, Close = 2, ShutDown = 3 };

constexpr int MinSimultaneousConversions = 1;
constexpr int MaxSimultaneousConversions = 64;

inline int ClampSimultaneousConversions(int count) {
    return std::clamp(count, MinSimultaneousConversions, MaxSimultaneousConversions);
}

// One conversion per core keeps every core busy without making files wait on each other.
inline int DefaultSimultaneousConversions() {
    return ClampSimultaneousConversions(static_cast<int>(std::thread::hardware_concurrency()));
}

constexpr int MinMemoryBudgetMiB = 256;
constexpr int MaxMemoryBudgetMiB = 65536;

// A quarter of the machine's memory leaves room for the desktop and the user's
// other work beside a run.
inline int DefaultMemoryBudgetMiB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    const long long quarter = pages > 0 && pageSize > 0 ? (long long)pages * pageSize / 4 / (1024 * 1024) : 0;
    return int(std::clamp<long long>(quarter, MinMemoryBudgetMiB, MaxMemoryBudgetMiB));
}

// The AAC bit rate setting's range, in kbps for two channels.
constexpr int MinAacBitrate = 32;
constexpr int MaxAacBitrate = 512;
constexpr int DefaultAacBitrate = 192;
// The Opus bit rate setting's range, in kbps for up to two channels.
constexpr int MinOpusBitrate = 16;
constexpr int MaxOpusBitrate = 256;
constexpr int DefaultOpusBitrate = 128;

// How TIFF files are compressed; stored as these numbers.
enum class TiffCompression { Deflate = 0, Lzw = 1, None = 2 };

// Where a file's output goes; stored as these numbers.
enum class OutputPlacement {
    ExportFolder = 0, // the chosen export folder
    Beside = 1,       // the source's own folder
    Subfolder = 2,    // a sub-folder of the source's folder, named by "Sub-folder name"
    Mirror = 3,       // the export folder, keeping the path below the folder that was added
};
constexpr int LastOutputPlacement = int(OutputPlacement::Mirror);

// What happens when an output's name exists; stored as these numbers.
enum class ExistingPolicy {
    Number = 0,  // " (1)" before the extension, then " (2)", …
    Skip = 1,    // the file is not converted: "Skipped: exists"
    Replace = 2, // written beside, renamed over the old file, which goes to the Trash
};
constexpr int LastExistingPolicy = int(ExistingPolicy::Replace);

inline const QString DefaultSubfolderName = QStringLiteral("Converted");

// Whether `name` can be the name of one sub-folder: not empty, no "/", not "." or "..".
inline bool IsSubfolderName(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..") && !name.contains(QChar(0));
}

// How deep a folder added to the list is taken: 1 is the files directly inside it.
// The largest depth stands for every level; deeper trees are rare enough.
constexpr int MinFolderDepth = 1;
constexpr int MaxFolderDepth = 64;
// How JPEG files keep their colour: for every pixel (4:4:4), for every four (4:2:0), or
// the first from quality 90 and the second below; stored as these numbers.
enum class JpegChroma { Automatic = 0, Full = 1, Quarter = 2 };

struct ConversionSettings {
    bool IgnoreComplete = false; // "Ignore completed"
    bool IgnoreForErr = true;    // "Ignore format error"
    int DoneConvert = 1;         // item index of "ON CONVERT DONE"; outside 0..3 selects nothing
    bool UltraIcoRes = false;    // "Ultra-High Rez Icons"
    bool FixWhitePng = false;    // "Use pink mask"
    bool SmoothSize = true;      // "Smooth on downsize"
    bool Lossless = true;        // HEIC: "Lossless quality"
    int Quality = 100;           // HEIC: "HEIC quality (0-100)"
    int JpegQuality = 90;        // "JPEG quality (1-100)"; 90 is what JPEG files were always written at
    int JpegChroma = 0;          // "Chroma subsampling": a JpegChroma; any other number is automatic
    int WebpQuality = 90;        // "WebP quality (1-100)"; with lossless, the effort spent on size
    bool WebpLossless = false;   // "Lossless WebP"
    int TiffCompression = 0;     // "TIFF compression": a TiffCompression
    int AvifQuality = 80;        // "AVIF quality (1-100)"
    int AvifSpeed = 6;           // "AVIF encoder speed (0-10)": 0 slowest and smallest, 10 fastest
    int JxlQuality = 90;         // "JPEG XL quality (1-100)", when not lossless
    bool JxlLossless = false;    // "Lossless JPEG XL": pixels kept, a JPEG rebuildable bit for bit
    bool KeepFileDates = true;   // "Keep file dates": outputs get their source's modification time
    // "AAC bit rate": kbps of M4A (AAC) files for two channels, other counts in proportion.
    int AacBitrate = DefaultAacBitrate;
    // "Opus bit rate": kbps of Opus files with up to two channels, more channels in proportion.
    int OpusBitrate = DefaultOpusBitrate;
    // "Simultaneous conversions": how many files convert at once; 1 converts them
    // one after the other in list order. A run clamps it to 1..64.
    int SimultaneousConversions = DefaultSimultaneousConversions();
    // "Memory for conversions": what the files converting at once may take
    // together, in MiB; a file that does not fit waits for the running ones.
    int MemoryBudgetMiB = DefaultMemoryBudgetMiB();
    int Placement = 0;                            // "Where outputs go": an OutputPlacement
    QString SubfolderName = DefaultSubfolderName; // "Sub-folder name", for OutputPlacement::Subfolder
    int Existing = 0;                             // "A name that exists": an ExistingPolicy
    // "Sub-folder levels" of a folder added to the list: 1 takes the files directly inside.
    int FolderDepth = 1;
    // "Resize" of image targets other than ICO, as ResizeRule.h reads it; empty for none.
    QString Resize;
    bool NeverEnlarge = true; // "Never enlarge": a resize leaves smaller pictures as they are
    // "Originals to the Trash": a source goes to the Trash once its output is in place
    // and read back whole; never for a file that failed, was skipped or stopped.
    bool TrashOriginals = false;
    // "Check each output": what was written is read back before it gets its name (a
    // picture decodes to its size, audio opens and lasts as long as its source, Base64
    // decodes to its source's bytes); one that does not is an error and is not placed.
    bool CheckOutputs = true;
};
