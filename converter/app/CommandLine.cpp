// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/CommandLine.h"

#include "converter/engine/ConversionSettings.h"
#include "converter/engine/ResizeRule.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// Every word that names a format, in the catalogue's order; for a target, only the
// formats that are written.
QString FormatWords(bool sourceSide) {
    QStringList words;
    for (const TFormatEntry& entry : KnownFormats()) {
        if (entry.Use == FormatUse::SourceOnly && !sourceSide) continue;
        for (const char* word : entry.Words)
            if (word) words << QString::fromLatin1(word).toLower();
        if (entry.CommandWord) words << QString::fromLatin1(entry.CommandWord).toLower();
    }
    return words.join(QStringLiteral(", "));
}

// The words of the formats that are only read, AUTO first.
QString SourceOnlyWords() {
    QStringList words;
    for (const TFormatEntry& entry : KnownFormats()) {
        if (entry.Use != FormatUse::SourceOnly) continue;
        if (entry.CommandWord) words << QString::fromLatin1(entry.CommandWord).toLower();
        for (const char* word : entry.Words)
            if (word) words << QString::fromLatin1(word).toLower();
    }
    return words.join(QStringLiteral(", "));
}

QString UnknownWordError(const QString& option, const QString& word, bool sourceSide) {
    const QString valid = FormatWords(sourceSide);
    const QString what =
        word.isEmpty() ? QStringLiteral("no format word") : QStringLiteral("\"%1\"").arg(word);
    if (!sourceSide && FormatFromCommandWord(word) != FormatTag::Unknown)
        return QStringLiteral("%1 after %2 names a format that is only read, never written; the valid words "
                              "are: %3")
            .arg(what, option, valid);
    return QStringLiteral("%1 after %2 names no format; the valid words are: %3").arg(what, option, valid);
}

struct TSwitch {
    QString Word;  // empty: the parameter names no switch
    QString Value; // the text after "=" of "--word=value"
    bool HasValue = false;
};

bool IsSwitchWord(const QString& word) {
    for (const char* known :
         {"help",         "directory",     "convertnow",   "background",      "from",
          "to",           "memory-budget", "webp-quality", "webp-lossless",   "tiff-compression",
          "avif-quality", "avif-speed",    "jxl-quality",  "jxl-lossless",    "place",
          "existing",     "recursive",     "dry-run",      "jpeg-chroma",     "aac-bitrate",
          "resize",       "enlarge",       "undo-last",    "trash-originals", "resume",
          "no-check"}) {
        if (word == QLatin1String(known)) return true;
    }
    return false;
}

TSwitch Recognise(const QString& p) {
    if (p == QLatin1String("-h")) return {QStringLiteral("help"), QString(), false};
    if (p.startsWith(QLatin1String("--")) && p.size() > 2) {
        const QString body = p.mid(2);
        const qsizetype equals = body.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? body : body.left(equals);
        if (IsSwitchWord(name)) return {name, equals < 0 ? QString() : body.mid(equals + 1), equals >= 0};
    }
    // The first character is never examined: "/help", "-help" and "+help" are the same.
    const QString w = p.mid(1, 255);
    if (IsSwitchWord(w)) return {w, QString(), false};
    return {};
}

// Reads the value of "from" or "to"; a value that names no format is a usage error.
FormatTag TakeFormat(const QString& option, const QString& word, bool sourceSide, TCommandLine& line) {
    const FormatTag tag = FormatFromCommandWord(word);
    const bool usable = tag != FormatTag::Unknown && (sourceSide || IsTargetFormat(tag));
    if (!usable && line.UsageError.isEmpty()) line.UsageError = UnknownWordError(option, word, sourceSide);
    return usable ? tag : FormatTag::Unknown;
}

// Reads a whole number from `min` to `max` (`what`: "a number of megabytes"); -1 for
// anything else.
int TakeNumber(const QString& option, const QString& text, int min, int max, TCommandLine& line,
               const QString& what = QStringLiteral("a number")) {
    bool ok = false;
    const int number = text.toInt(&ok);
    if (ok && number >= min && number <= max) return number;
    if (line.UsageError.isEmpty())
        line.UsageError = QStringLiteral("%1 takes %2 from %3 to %4, not \"%5\"")
                              .arg(option, what)
                              .arg(min)
                              .arg(max)
                              .arg(text);
    return -1;
}

// Reads the value of "memory-budget": megabytes within the setting's range; 0 for anything else.
int TakeMemoryBudget(const QString& option, const QString& text, TCommandLine& line) {
    const int megabytes = TakeNumber(option, text, MinMemoryBudgetMiB, MaxMemoryBudgetMiB, line,
                                     QStringLiteral("a number of megabytes"));
    return megabytes < 0 ? 0 : megabytes;
}

int TakeOnOff(const QString& option, const QString& text, TCommandLine& line) {
    if (text.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0) return 1;
    if (text.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0) return 0;
    if (line.UsageError.isEmpty())
        line.UsageError = QStringLiteral("%1 takes \"on\" or \"off\", not \"%2\"").arg(option, text);
    return -1;
}

// Reads the value of "webp-quality": a number from 1 to 100; 0 for anything else.
int TakeWebpQuality(const QString& option, const QString& text, TCommandLine& line) {
    return std::max(TakeNumber(option, text, 1, 100, line), 0);
}

// Reads the value of "tiff-compression": one of the words, any letter case.
int TakeTiffCompression(const QString& option, const QString& text, TCommandLine& line) {
    const QString word = text.toLower();
    if (word == QLatin1String("deflate")) return int(TiffCompression::Deflate);
    if (word == QLatin1String("lzw")) return int(TiffCompression::Lzw);
    if (word == QLatin1String("none")) return int(TiffCompression::None);
    if (line.UsageError.isEmpty())
        line.UsageError = QStringLiteral("%1 takes deflate, lzw or none, not \"%2\"").arg(option, text);
    return -1;
}

// Reads the value of "place": folder, beside, subfolder, subfolder:NAME or mirror.
void TakePlacement(const QString& option, const QString& text, TCommandLine& line) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const QString word = (colon < 0 ? text : text.left(colon)).toLower();
    const QString name = colon < 0 ? QString() : text.mid(colon + 1);
    const auto usage = [&](const QString& why) {
        if (line.UsageError.isEmpty()) line.UsageError = why;
    };
    if (word == QLatin1String("subfolder")) {
        line.Placement = int(OutputPlacement::Subfolder);
        if (colon >= 0 && !IsSubfolderName(name))
            usage(QStringLiteral(
                      "%1: \"%2\" cannot name a sub-folder (no \"/\", not empty, not \".\" or \"..\")")
                      .arg(option, name));
        line.SubfolderName = colon >= 0 ? name : QString();
        return;
    }
    if (colon < 0 && word == QLatin1String("folder")) {
        line.Placement = int(OutputPlacement::ExportFolder);
    } else if (colon < 0 && word == QLatin1String("beside")) {
        line.Placement = int(OutputPlacement::Beside);
    } else if (colon < 0 && word == QLatin1String("mirror")) {
        line.Placement = int(OutputPlacement::Mirror);
    } else {
        usage(QStringLiteral("%1 takes folder, beside, subfolder, subfolder:NAME or mirror, not \"%2\"")
                  .arg(option, text));
    }
}

int TakeExisting(const QString& option, const QString& text, TCommandLine& line) {
    const QString word = text.toLower();
    if (word == QLatin1String("number")) return int(ExistingPolicy::Number);
    if (word == QLatin1String("skip")) return int(ExistingPolicy::Skip);
    if (word == QLatin1String("replace")) return int(ExistingPolicy::Replace);
    if (line.UsageError.isEmpty())
        line.UsageError = QStringLiteral("%1 takes number, skip or replace, not \"%2\"").arg(option, text);
    return -1;
}

// Reads the value of "jpeg-chroma": "auto", "444" or "420", also written "4:4:4" and "4:2:0".
int TakeJpegChroma(const QString& option, const QString& text, TCommandLine& line) {
    const QString word = text.toLower().remove(QLatin1Char(':'));
    if (word == QLatin1String("auto") || word == QLatin1String("automatic"))
        return int(JpegChroma::Automatic);
    if (word == QLatin1String("444")) return int(JpegChroma::Full);
    if (word == QLatin1String("420")) return int(JpegChroma::Quarter);
    if (line.UsageError.isEmpty())
        line.UsageError = QStringLiteral("%1 takes auto, 444 or 420, not \"%2\"").arg(option, text);
    return -1;
}

// Reads the value of "resize"; an empty value is refused rather than taken for none.
void TakeResize(const QString& option, const QString& text, TCommandLine& line) {
    QString why;
    if (text.trimmed().isEmpty())
        why = QStringLiteral("a size is none, N (the longest side), WxH (fit into), WxH! (exactly) or N%");
    else if (ParseResizeRule(text, &why))
        line.Resize = text.trimmed();
    if (!why.isEmpty() && line.UsageError.isEmpty())
        line.UsageError = QStringLiteral("%1 cannot be acted on: %2").arg(option, why);
}

} // namespace

bool IsUnnamablePath(const QString& path) {
    // Undecodable bytes become U+FFFD; a name really holding that character is a file.
    return path.contains(QChar::ReplacementCharacter) && !QFileInfo(path).isFile();
}

FormatTag FormatFromCommandWord(const QString& word) {
    for (const TFormatEntry& entry : KnownFormats()) {
        if (entry.CommandWord && word.compare(QLatin1String(entry.CommandWord), Qt::CaseInsensitive) == 0)
            return entry.Tag;
    }
    return FormatFromExtension(word);
}

TCommandLine ParseCommandLine(const QStringList& parameters) {
    TCommandLine line;
    bool switchesEnded = false;
    qsizetype valueIndex = -1; // the parameter that is the value of the one before it
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const QString& p = parameters[i];
        const bool isValue = i == valueIndex;
        // As on every Unix command line, "--" makes every later parameter a file name.
        if (!switchesEnded && !isValue && p == QLatin1String("--")) {
            switchesEnded = true;
            continue;
        }
        const TSwitch option = switchesEnded ? TSwitch{} : Recognise(p);
        const QString& word = option.Word;
        const auto value = [&]() -> QString {
            if (option.HasValue) return option.Value;
            valueIndex = i + 1;
            return i + 1 < parameters.size() ? parameters[i + 1] : QString();
        };
        const bool takesValue = word == QLatin1String("directory") || word == QLatin1String("from") ||
                                word == QLatin1String("to") || word == QLatin1String("memory-budget") ||
                                word == QLatin1String("webp-quality") ||
                                word == QLatin1String("tiff-compression") ||
                                word == QLatin1String("avif-quality") ||
                                word == QLatin1String("avif-speed") || word == QLatin1String("jxl-quality") ||
                                word == QLatin1String("jxl-lossless") || word == QLatin1String("place") ||
                                word == QLatin1String("existing") || word == QLatin1String("jpeg-chroma") ||
                                word == QLatin1String("aac-bitrate") || word == QLatin1String("resize");
        // Its number is optional, so it can only come after "=".
        const bool optionalValue = word == QLatin1String("recursive");
        if (option.HasValue && !takesValue && !optionalValue && line.UsageError.isEmpty())
            line.UsageError = QStringLiteral("%1 takes no value").arg(p.left(p.indexOf(QLatin1Char('='))));
        if (word == QLatin1String("help")) {
            line.Help = true;
            if (p == QLatin1String("--help") || p == QLatin1String("-h")) line.HelpAndEnd = true;
        }
        if (word == QLatin1String("directory")) line.Directories << value();
        if (word == QLatin1String("convertnow")) line.ConvertNow = true;
        if (word == QLatin1String("background")) line.Background = true;
        const QString optionName = option.HasValue ? p.left(p.indexOf(QLatin1Char('='))) : p;
        if (word == QLatin1String("from")) line.From = TakeFormat(optionName, value(), true, line);
        if (word == QLatin1String("to")) line.To = TakeFormat(optionName, value(), false, line);
        if (word == QLatin1String("memory-budget"))
            line.MemoryBudgetMiB = TakeMemoryBudget(optionName, value(), line);
        if (word == QLatin1String("webp-quality"))
            line.WebpQuality = TakeWebpQuality(optionName, value(), line);
        if (word == QLatin1String("webp-lossless")) line.WebpLossless = true;
        if (word == QLatin1String("tiff-compression"))
            line.TiffCompression = TakeTiffCompression(optionName, value(), line);
        if (word == QLatin1String("avif-quality"))
            line.AvifQuality = TakeNumber(optionName, value(), 1, 100, line);
        if (word == QLatin1String("avif-speed"))
            line.AvifSpeed = TakeNumber(optionName, value(), 0, 10, line);
        if (word == QLatin1String("jxl-quality"))
            line.JxlQuality = TakeNumber(optionName, value(), 1, 100, line);
        if (word == QLatin1String("jxl-lossless")) line.JxlLossless = TakeOnOff(optionName, value(), line);
        if (word == QLatin1String("place")) TakePlacement(optionName, value(), line);
        if (word == QLatin1String("existing")) line.Existing = TakeExisting(optionName, value(), line);
        if (word == QLatin1String("recursive"))
            line.FolderDepth =
                option.HasValue
                    ? std::max(TakeNumber(optionName, option.Value, MinFolderDepth, MaxFolderDepth, line,
                                          QStringLiteral("a number of levels")),
                               0)
                    : MaxFolderDepth;
        if (word == QLatin1String("dry-run")) line.DryRun = true;
        if (word == QLatin1String("jpeg-chroma")) line.JpegChroma = TakeJpegChroma(optionName, value(), line);
        if (word == QLatin1String("aac-bitrate"))
            line.AacBitrate = TakeNumber(optionName, value(), MinAacBitrate, MaxAacBitrate, line,
                                         QStringLiteral("a number of kilobits per second"));
        if (word == QLatin1String("resize")) TakeResize(optionName, value(), line);
        if (word == QLatin1String("enlarge")) line.Enlarge = true;
        if (word == QLatin1String("undo-last")) line.UndoLast = true;
        if (word == QLatin1String("resume")) line.Resume = true;
        if (word == QLatin1String("trash-originals")) line.TrashOriginals = true;
        if (word == QLatin1String("no-check")) line.NoCheck = true;
        // The value after a switch is examined again as a parameter of its own.
        const QFileInfo file(p);
        if (!p.isEmpty() && file.isFile()) {
            line.Files << file.absoluteFilePath();
        } else if (!p.isEmpty() && file.isDir() && !isValue && word.isEmpty()) {
            line.Folders << QDir::cleanPath(file.absoluteFilePath());
        } else if (IsUnnamablePath(p)) {
            line.UnnamableFiles << p;
        } else if (word.isEmpty() && !isValue) {
            // A path beginning with "/" is a file name that does not exist, not a switch.
            const bool switchLike = !switchesEnded && p.size() > 1 && p.startsWith(QLatin1Char('-'));
            (switchLike ? line.UnknownSwitches : line.NotFound) << p;
        }
    }
    return line;
}

QString HelpText() {
    return QStringList{
        QStringLiteral("Parameters you can use"),
        QStringLiteral("=========="),
        QStringLiteral("/help - shows this dialog"),
        QStringLiteral("/convertnow - Starts conversion without user interaction"),
        QStringLiteral(
            "/background - Hides the userinterface, converts in the background, then closes program"),
        QStringLiteral("/from FILETYPE - the file type to convert from"),
        QStringLiteral("/to FILETYPE - convert to filetype"),
        QStringLiteral("/directory PATH - give the path to the directory"),
        QStringLiteral("filename - File to convert"),
    }
        .join(QLatin1Char('\r'));
}

QString UsageText() {
    QString text = QStringLiteral("Usage: formshift [SWITCH]... [FILE]...\n\n");
    text += HelpText().replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text +=
        QStringLiteral("\n\n"
                       "Every switch may also begin with \"--\": --from png --to jpeg --directory DIR,\n"
                       "or --to=jpeg. After \"--\" every parameter is a file name.\n"
                       "--memory-budget MB - what the files converting at once may take together\n"
                       "--webp-quality N - WebP files written at quality N (1-100)\n"
                       "--webp-lossless - WebP files written lossless\n"
                       "--tiff-compression deflate|lzw|none - how TIFF files are compressed\n"
                       "--avif-quality N - quality of AVIF files, 1-100 (80)\n"
                       "--avif-speed N - AVIF encoder speed, 0 slowest to 10 fastest (6)\n"
                       "--jxl-quality N - quality of JPEG XL files, 1-100 (90)\n"
                       "--jxl-lossless on|off - lossless JPEG XL; a JPEG can then be rebuilt bit for bit\n"
                       "--place folder|beside|subfolder[:NAME]|mirror - where outputs go: the export\n"
                       "    folder (folder), each source's folder (beside), a sub-folder there (subfolder,\n"
                       "    named \"Converted\" unless NAME), or the export folder keeping the tree below\n"
                       "    each folder named on the command line (mirror)\n"
                       "--existing number|skip|replace - an output's name that exists: number the new\n"
                       "    file \"photo (1).jpeg\", skip the file, or replace it (the old file goes to\n"
                       "    the Trash); a run never writes over its own sources\n"
                       "--recursive[=DEPTH] - folders named take DEPTH levels of sub-folders (1: the files\n"
                       "    directly inside; without DEPTH every level)\n"
                       "--resize none|N|WxH|WxH!|N% - pictures written to any image format but ICO\n"
                       "    get N pixels on their longest side, fit into W x H, are made exactly W x H,\n"
                       "    or N percent of their size; none keeps it (the stored setting applies\n"
                       "    when not given)\n"
                       "--enlarge - a resize may make pictures larger; without it, a picture the size\n"
                       "    would enlarge keeps its own\n"
                       "--dry-run - prints each file's source, output and action, and writes nothing\n"
                       "--jpeg-chroma auto|444|420 - JPEG colour for every pixel or every four; auto\n"
                       "    takes 444 from quality 90\n"
                       "--aac-bitrate KBPS - bit rate of M4A (AAC) files for two channels, 32-512 (192)\n"
                       "--trash-originals - each original goes to the Trash once its output is written\n"
                       "    and reads back whole; never for a file that failed, was skipped or stopped\n"
                       "--no-check - outputs are put in place without being decoded again first; by\n"
                       "    default a picture that does not decode to its size, audio that does not last\n"
                       "    as long as its source or Base64 that does not decode to its source's bytes\n"
                       "    is an error and is not placed\n"
                       "--resume --background - converts the files of a run that was killed, or ended\n"
                       "    by a crash or a power cut, that it did not get to, with its folder and formats\n"
                       "--undo-last - undoes the last run: removes the outputs it wrote that are\n"
                       "    unchanged since, puts back from the Trash the files it replaced and the\n"
                       "    originals it sent there, and names what it could not undo and why\n"
                       "--help, -h - shows this text\n"
                       "--version - shows the version\n\n"
                       "FILETYPE: ");
    text += FormatWords(false);
    text += QStringLiteral("; for --from also: ") + SourceOnlyWords();
    text += QStringLiteral("\n\n"
                           "A background run (--convertnow --background) prints one line for each file that\n"
                           "failed, with the reason; on a terminal also its progress and a summary.\n"
                           "Exit status: 0 when every file was converted or skipped as its output\n"
                           "exists, 1 when any file failed (for --dry-run: would fail), 2 when the\n"
                           "command line cannot be acted on. --undo-last ends with 0 when everything\n"
                           "was undone, 1 when something was not.\n");
    return text;
}

TStartPath DecideStart(const TCommandLine& line) {
    if (line.HelpAndEnd) return TStartPath::Usage;
    if (line.UndoLast) return TStartPath::UndoLast;
    if (line.BackgroundRun()) return TStartPath::BackgroundRun;
    return TStartPath::Window;
}

TCommandLine ParseCommandLine(int argc, char* argv[]) {
    QStringList parameters;
    for (int i = 1; i < argc; ++i)
        parameters << QString::fromLocal8Bit(argv[i]);
    return ParseCommandLine(parameters);
}
