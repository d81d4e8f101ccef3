// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The converter's command line: switches with any leading character ("/help",
// "-help"), the same words after "--" ("--to jpeg", "--to=jpeg"), and file
// names, examined one by one from the first to the last.
#include "converter/engine/FormatCatalogue.h"

#include <QString>
#include <QStringList>

struct TCommandLine {
    bool Help = false;
    // "--help" or "-h": the usage goes to standard output and the program ends.
    bool HelpAndEnd = false;
    bool ConvertNow = false;
    bool Background = false;
    QStringList Directories; // every "directory" value, in order
    // "memory-budget": what the files converting at once may take together, in
    // MiB; 0 when not given (the stored setting applies).
    int MemoryBudgetMiB = 0;
    // "webp-quality" (1..100), "webp-lossless" and "tiff-compression" (deflate, lzw or
    // none): what a background run writes those formats with; when not given, 0, false
    // and -1, and the stored settings apply.
    int WebpQuality = 0;
    bool WebpLossless = false;
    int TiffCompression = -1;
    // "avif-quality", "avif-speed", "jxl-quality", "jxl-lossless": a background run's encoder
    // settings in place of the stored ones; -1 when not given.
    int AvifQuality = -1;
    int AvifSpeed = -1;
    int JxlQuality = -1;
    int JxlLossless = -1; // 1 for "on", 0 for "off"
    // "place" (folder, beside, subfolder[:NAME], mirror): an OutputPlacement, -1 when
    // not given; SubfolderName is the NAME, empty when none was given.
    int Placement = -1;
    QString SubfolderName;
    // "existing" (number, skip, replace): an ExistingPolicy, -1 when not given.
    int Existing = -1;
    // "recursive[=DEPTH]": how many levels of sub-folders a folder named here takes;
    // every level without a number, 0 when not given (the stored setting applies).
    int FolderDepth = 0;
    // "resize": the size as ResizeRule.h reads it, trimmed; null when not given.
    QString Resize;
    // "enlarge": a resize may make pictures larger for this run.
    bool Enlarge = false;
    // "dry-run": print where each file would go and what would happen, write nothing.
    bool DryRun = false;
    // "jpeg-chroma" (auto, 444 or 420): a JpegChroma; -1 when not given.
    int JpegChroma = -1;
    // "aac-bitrate": kbps of M4A (AAC) files for two channels; -1 when not given.
    int AacBitrate = -1;
    // "opus-bitrate": kbps of Opus files for up to two channels; -1 when not given.
    int OpusBitrate = -1;
    // "preset": the name of a saved preset, null when not given. Its target and settings
    // take the place of the stored ones; the switches after it override it, and those
    // before it that it covers are overridden by it, as the later word wins.
    QString Preset;
    // "undo-last": undo the last run, with or without "background"; no window is needed.
    bool UndoLast = false;
    // "resume" with "background": converts the files a killed run did not get to.
    bool Resume = false;
    // "trash-originals": a background run sends each original to the Trash after its
    // output is in place and checked; when not given, the stored setting applies.
    bool TrashOriginals = false;
    // "no-check": outputs are put into place without being read back first.
    bool NoCheck = false;
    FormatTag From = FormatTag::Unknown; // the last "from" value, Unknown when none or unrecognised
    FormatTag To = FormatTag::Unknown;
    QStringList Files; // parameters that name existing files, made absolute
    // Parameters that name existing folders (not the values of switches), made absolute:
    // their files are converted, down to the depth of "recursive".
    QStringList Folders;
    // Parameters whose bytes were no UTF-8 text: Qt cannot name such a file, so
    // it cannot be opened and must be reported rather than passed over.
    QStringList UnnamableFiles;
    // Parameters that are neither a switch, nor the value of one, nor an existing
    // file. The window passes over them; a background run reports each one.
    QStringList NotFound;
    // Parameters written like a switch ("-x", "--form") that name none.
    QStringList UnknownSwitches;
    // Why the command line cannot be acted on (a format word that names no
    // format), with the valid words; empty when it can.
    QString UsageError;

    // "convertnow" and "background" together, or a dry run: an unattended run that
    // needs no window.
    bool BackgroundRun() const { return (ConvertNow && Background) || DryRun || (Resume && Background); }
};

// What a starting program does with its command line: print the usage and end,
// convert in the background without a window, or open the window. Decided here
// once, for the command-line program and the window program alike.
enum class TStartPath { Usage, BackgroundRun, Window, UndoLast };
TStartPath DecideStart(const TCommandLine& line);

// The format a "from" or "to" value names: the catalogue's words, any letter case,
// and "img-base" for IMG-BASE; Unknown for anything else.
FormatTag FormatFromCommandWord(const QString& word);

TCommandLine ParseCommandLine(const QStringList& parameters);
// The program's own arguments, read before any Qt application object exists.
TCommandLine ParseCommandLine(int argc, char* argv[]);

// A path that is no file because its bytes were not UTF-8 text when it was read.
bool IsUnnamablePath(const QString& path);

// Every switch's word ("to", "dry-run"), in the order of the usage text.
QStringList SwitchWords();

// The help text, lines joined by a carriage return alone.
QString HelpText();
// The help text for a terminal: the same lines, then the long spellings and the
// exit statuses; lines end with LF.
QString UsageText();
