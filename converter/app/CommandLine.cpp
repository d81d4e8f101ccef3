// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/CommandLine.h"

#include "converter/engine/ConversionSettings.h"
#include "converter/engine/ResizeRule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// Every word that names a format, in the catalogue's order; for a target, only the
// formats that are written.
QString FormatWords(bool sourceSide) {
    // Entries marked SourceOnly are skipped when listing target words, so the list printed after
    // FILETYPE holds only formats a run can write. Each entry gives its extension words first,
    // then its command word, all lower-cased.
    QStringList words;
    for (const TFormatEntry& entry : KnownFormats()) {
        if (entry.Use == FormatUse::SourceOnly && !sourceSide) continue;
        // Null pointers in an entry's word list are passed over rather than turned into empty
        // words.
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
        // This mirrors FormatWords but keeps only SourceOnly entries, and here the command word
        // comes before the extension words. UsageText prints it after FormatWords(false), so
        // together the two lists cover each catalogue entry once.
        if (entry.Use != FormatUse::SourceOnly) continue;
        if (entry.CommandWord) words << QString::fromLatin1(entry.CommandWord).toLower();
        for (const char* word : entry.Words)
            if (word) words << QString::fromLatin1(word).toLower();
    }
    return words.join(QStringLiteral(", "));
}

// This is called only after TakeFormat has refused the word. Both messages end with the full list
// of valid words for that side.
QString UnknownWordError(const QString& option, const QString& word, bool sourceSide) {
    const QString valid = FormatWords(sourceSide);
    // A missing value, from a switch given last, arrives here as a null string. It is reported as
    // "no format word" rather than as empty quotes.
    const QString what =
        word.isEmpty() ? QStringLiteral("no format word") : QStringLiteral("\"%1\"").arg(word);
    // On the target side, a refused word that still names a format must be one IsTargetFormat
    // rejects, so it gets its own message. Every other refusal, and each one on the source side,
    // gets the generic message.
    if (!sourceSide && FormatFromCommandWord(word) != FormatTag::Unknown)
        return QStringLiteral("%1 after %2 names a format that is only read, never written; the valid words "
                              "are: %3")
            .arg(what, option, valid);
    return QStringLiteral("%1 after %2 names no format; the valid words are: %3").arg(what, option, valid);
}

// This is what Recognise makes of one parameter. HasValue tells "--to=" (an empty value) from
// "--to" (no value).
struct TSwitch {
    QString Word;  // empty: the parameter names no switch
    QString Value; // the text after "=" of "--word=value"
    bool HasValue = false;
};

// This is declared ahead because Recognise needs it before the SwitchRules table it searches is
// defined.
bool IsSwitchWord(const QString& word);

// Three spellings are tried in order. "--to=jpeg" gives body "to=jpeg", name "to", value "jpeg"
// and HasValue true. "--recursive" gives name "recursive" with no value. "/to" and "-to" fail the
// "--" branch and fall through to the last test, which gives "to".
TSwitch Recognise(const QString& p) {
    if (p == QLatin1String("-h")) return {QStringLiteral("help"), QString(), false};
    // The size() > 2 test keeps a bare "--" out of this branch; such a parameter reaches Recognise
    // only when it is a switch's value.
    if (p.startsWith(QLatin1String("--")) && p.size() > 2) {
        const QString body = p.mid(2);
        const qsizetype equals = body.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? body : body.left(equals);
        if (IsSwitchWord(name)) return {name, equals < 0 ? QString() : body.mid(equals + 1), equals >= 0};
    }
    // The first character is never examined: "/help", "-help" and "+help" are the same.
    const QString w = p.mid(1, 255);
    // A "--" word that is no switch, such as "--frm", also falls through here as "-frm" and
    // matches nothing. Because the first character is dropped, "-to=jpeg" gives "to=jpeg", which
    // is no switch word, so the "=VALUE" form works only after "--". The text is cut at 255
    // characters, so overlong words never match.
    if (IsSwitchWord(w)) return {w, QString(), false};
    // An empty Word means no switch, and FindSwitchRule returns null for it.
    return {};
}

// Reads the value of "from" or "to"; a value that names no format is a usage error.
FormatTag TakeFormat(const QString& option, const QString& word, bool sourceSide, TCommandLine& line) {
    // A format the catalogue knows is still refused as a "to" value when IsTargetFormat rejects
    // it. The source side takes any known format.
    const FormatTag tag = FormatFromCommandWord(word);
    const bool usable = tag != FormatTag::Unknown && (sourceSide || IsTargetFormat(tag));
    // Only the first usage error is kept, here as in every Take function, so the message names the
    // earliest bad parameter.
    if (!usable && line.UsageError.isEmpty()) line.UsageError = UnknownWordError(option, word, sourceSide);
    // A refusal returns Unknown and so overwrites an earlier good value: "--to png --to xyz" ends
    // with To Unknown and a usage error.
    return usable ? tag : FormatTag::Unknown;
}

// Reads a whole number from `min` to `max` (`what`: "a number of megabytes"); -1 for
// anything else.
int TakeNumber(const QString& option, const QString& text, int min, int max, TCommandLine& line,
               const QString& what = QStringLiteral("a number")) {
    bool ok = false;
    // Text that is not a whole number leaves ok false and is refused exactly like a number out of
    // range.
    const int number = text.toInt(&ok);
    if (ok && number >= min && number <= max) return number;
    // For example, "--avif-speed 11" records `--avif-speed takes a number from 0 to 10, not "11"`,
    // and the field gets -1, the same as not given.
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
    // TakeNumber's -1 becomes 0, which TCommandLine reads as not given, so the stored budget
    // applies alongside the usage error.
    return megabytes < 0 ? 0 : megabytes;
}

// Only "on" and "off" are accepted, in any letter case. They give 1 and 0; anything else gives -1
// (not given) and a usage error.
int TakeOnOff(const QString& option, const QString& text, TCommandLine& line) {
    if (text.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0) return 1;
    if (text.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0) return 0;
    if (line.UsageError.isEmpty())
        line.UsageError = QStringLiteral("%1 takes \"on\" or \"off\", not \"%2\"").arg(option, text);
    return -1;
}

// Reads the value of "webp-quality": a number from 1 to 100; 0 for anything else.
int TakeWebpQuality(const QString& option, const QString& text, TCommandLine& line) {
    // As in TakeMemoryBudget, the -1 from TakeNumber is raised to 0, this field's not-given value.
    return std::max(TakeNumber(option, text, 1, 100, line), 0);
}

// Reads the value of "tiff-compression": one of the words, any letter case.
int TakeTiffCompression(const QString& option, const QString& text, TCommandLine& line) {
    // Lower-casing first makes "LZW" and "lzw" equal. The result is the TiffCompression enumerator
    // as an int, or -1 when refused.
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
    // The split is at the first colon only, so "subfolder:a:b" gives word "subfolder" and name
    // "a:b". The word is lower-cased, but the name keeps its case.
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const QString word = (colon < 0 ? text : text.left(colon)).toLower();
    const QString name = colon < 0 ? QString() : text.mid(colon + 1);
    const auto usage = [&](const QString& why) {
        if (line.UsageError.isEmpty()) line.UsageError = why;
    };
    if (word == QLatin1String("subfolder")) {
        // Subfolder is the only word that may carry a name. A refused name still sets Placement
        // and stores the name, and the usage error records why the line cannot be acted on.
        line.Placement = int(OutputPlacement::Subfolder);
        if (colon >= 0 && !IsSubfolderName(name))
            usage(QStringLiteral(
                      "%1: \"%2\" cannot name a sub-folder (no \"/\", not empty, not \".\" or \"..\")")
                      .arg(option, name));
        // A plain "subfolder" clears any name left by an earlier "place", so the later switch wins
        // whole.
        line.SubfolderName = colon >= 0 ? name : QString();
        return;
    }
    // The other words take no name. "beside:x" is refused and leaves Placement as it was before
    // this switch.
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

// This follows the other word readers: a lower-cased match gives the ExistingPolicy as an int;
// anything else gives -1 (not given) and a usage error.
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
    // Colons are removed before matching, so "4:2:0" and "420" give the same value.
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
    // A blank value is caught here, with the list of accepted forms, before ParseResizeRule sees
    // it.
    if (text.trimmed().isEmpty())
        why = QStringLiteral("a size is none, N (the longest side), WxH (fit into), WxH! (exactly) or N%");
    else if (ParseResizeRule(text, &why))
        line.Resize = text.trimmed();
    // An error is recorded only when why was filled, either by the blank check or by
    // ParseResizeRule.
    if (!why.isEmpty() && line.UsageError.isEmpty())
        line.UsageError = QStringLiteral("%1 cannot be acted on: %2").arg(option, why);
}

// What a preset covers, given before it: the preset takes its place.
void ForgetPresetSwitches(TCommandLine& line) {
    // A default-constructed TCommandLine supplies each field's not-given value. "--to png --preset
    // web" ends with To Unknown, so the preset's target applies, while "--preset web --to png"
    // keeps png, because the reset runs when "preset" is met. From, Directories, MemoryBudgetMiB,
    // FolderDepth and the run switches such as DryRun or TrashOriginals are not reset.
    const TCommandLine fresh;
    line.To = fresh.To;
    line.WebpQuality = fresh.WebpQuality;
    line.WebpLossless = fresh.WebpLossless;
    line.TiffCompression = fresh.TiffCompression;
    line.AvifQuality = fresh.AvifQuality;
    line.AvifSpeed = fresh.AvifSpeed;
    line.JxlQuality = fresh.JxlQuality;
    line.JxlLossless = fresh.JxlLossless;
    line.Placement = fresh.Placement;
    line.SubfolderName = fresh.SubfolderName;
    line.Existing = fresh.Existing;
    line.Resize = fresh.Resize;
    line.Enlarge = fresh.Enlarge;
    line.JpegChroma = fresh.JpegChroma;
    line.AacBitrate = fresh.AacBitrate;
    line.OpusBitrate = fresh.OpusBitrate;
}

// How a switch takes its value: not at all, as "=VALUE" or the next parameter, or only as
// "=VALUE" (a value that may be left out cannot be the next parameter).
enum class SwitchValue { None, Required, OnlyAfterEquals };

// This is one switch as met in a parameter, with its value taken from "=VALUE" or from the next
// parameter. It is what each rule's Apply receives.
struct TSwitchUse {
    QString Parameter; // as written: "--to=jpeg", "/help"
    QString Name;      // its switch without the value: "--to"
    // The value is null when the switch came last and needed a value.
    QString Value;
    bool HasValue = false;
};

// A switch in one place: its word, its value, what it sets, and its lines in the usage
// text (none for the switches the help text describes).
struct TSwitchRule {
    // The word is compared exactly, case-sensitively, with the word Recognise produced.
    const char* Word;
    SwitchValue Takes;
    // This is a plain function pointer, so the table's lambdas must capture nothing.
    void (*Apply)(const TSwitchUse& use, TCommandLine& line);
    // The text is marked with QT_TRANSLATE_NOOP and translated only when UsageText prints it, in
    // context "TCommandLine". It is null for the switches HelpText covers.
    const char* Usage;
};

// In the order of the usage text.
const TSwitchRule SwitchRules[] = {
    {"help", SwitchValue::None,
     [](const TSwitchUse& use, TCommandLine& line) {
         line.Help = true;
         // Only the exact "--help" and "-h" print the usage and end. "/help" and "-help" set Help
         // alone, and "--help=x" does neither, because Parameter keeps its "=x".
         if (use.Parameter == QLatin1String("--help") || use.Parameter == QLatin1String("-h"))
             line.HelpAndEnd = true;
     },
     nullptr},
    {"convertnow", SwitchValue::None, [](const TSwitchUse&, TCommandLine& line) { line.ConvertNow = true; },
     nullptr},
    {"background", SwitchValue::None, [](const TSwitchUse&, TCommandLine& line) { line.Background = true; },
     nullptr},
    {"from", SwitchValue::Required,
     [](const TSwitchUse& use, TCommandLine& line) {
         line.From = TakeFormat(use.Name, use.Value, true, line);
     },
     nullptr},
    {"to", SwitchValue::Required,
     [](const TSwitchUse& use, TCommandLine& line) {
         // This is the target side, where a format that is only read is refused with its own
         // message.
         line.To = TakeFormat(use.Name, use.Value, false, line);
     },
     nullptr},
    {"directory", SwitchValue::Required,
     [](const TSwitchUse& use, TCommandLine& line) { line.Directories << use.Value; }, nullptr},
    {"memory-budget", SwitchValue::Required,
     [](const TSwitchUse& use, TCommandLine& line) {
         line.MemoryBudgetMiB = TakeMemoryBudget(use.Name, use.Value, line);
     },
     QT_TRANSLATE_NOOP("TCommandLine",
                       "--memory-budget MB - what the files converting at once may take together\n")},
    {"webp-quality", SwitchValue::Required,
     [](const TSwitchUse& use, TCommandLine& line) {
         line.WebpQuality = TakeWebpQuality(use.Name, use.Value, line);
     },
     QT_TRANSLATE_NOOP("TCommandLine", "--webp-quality N - WebP files written at quality N (1-100)\n")},
    {"webp-lossless", SwitchValue::None,
     [](const TSwitchUse&, TCommandLine& line) { line.WebpLossless = true; },
     QT_TRANSLATE_NOOP("TCommandLine", "--webp-lossless - WebP files written lossless\n")},
    {"tiff-compression", SwitchValue::Required,
     [](const TSwitchUse& use, TCommandLine& line) {
         line.TiffCompression = TakeTiffCompression(use.Name, use.Value, line);
     },
     QT_TRANSLATE_NOOP("TCommandLine",
                       "--tiff-compression deflate|lzw|none - how TIFF files are compressed\n")},
    {"avif-quality", SwitchValue::Required,
     [](const TSwitchUse& use, TCommandLine& line) {
         // A bad value sets -1, the same as not given, alongside the usage error.
         line.AvifQuality = TakeNumber(use.Name, use.Value, 1, 100, line);
     },
     QT_TRANSLATE_NOOP("TCommandLine", "--avif-quality N - quality of AVIF files, 1-100 (80)\n")},
    {"avif-speed", SwitchValue::Required,
     [](const TSwitchUse& use, TCommandLine& line) {
         // Here 0 is a valid value, unlike for the quality switches.
         line.AvifSpeed = TakeNumber(use.Name, use.Value, 0, 10, line);
     },
     QT_TRANSLATE_NOOP("TCommandLine", "--avif-speed N - AVIF encoder speed, 0 slowest to 10 fastest (6)\n")},
    {"jxl-quality", SwitchValue::Required,
     [](const TSwitchUse& use, TCommandLine& line) {
         line.JxlQuality = TakeNumber(use.Name, use.Value, 1, 100, line);
     },
     QT_TRANSLATE_NOOP("TCommandLine", "--jxl-quality N - quality of JPEG XL files, 1-100 (90)\n")},
    {"jxl-lossless", SwitchValue::Required,
     [](const TSwitchUse& use, TCommandLine& line) {
         line.JxlLossless = TakeOnOff(use.Name, use.Value, line);
     },
     QT_TRANSLATE_NOOP("TCommandLine",
                       "--jxl-lossless on|off - lossless JPEG XL; a JPEG can then be rebuilt bit for bit\n")},
    {"place", SwitchValue::Required,
     [](const TSwitchUse& use, TCommandLine& line) { TakePlacement(use.Name, use.Value, line); },
     QT_TRANSLATE_NOOP("TCommandLine",
                       "--place folder|beside|subfolder[:NAME]|mirror - where outputs go: the export\n"
                       "    folder (folder), each source's folder (beside), a sub-folder there (subfolder,\n"
                       "    named \"Converted\" unless NAME), or the export folder keeping the tree below\n"
                       "    each folder named on the command line (mirror)\n")},
    {"existing", SwitchValue::Required,
     [](const TSwitchUse& use, TCommandLine& line) {
         line.Existing = TakeExisting(use.Name, use.Value, line);
     },
     QT_TRANSLATE_NOOP("TCommandLine",
                       "--existing number|skip|replace - an output's name that exists: number the new\n"
                       "    file \"photo (1).jpeg\", skip the file, or replace it (the old file goes to\n"
                       "    the Trash); a run never writes over its own sources\n")},
    {"recursive", SwitchValue::OnlyAfterEquals,
     [](const TSwitchUse& use, TCommandLine& line) {
         // Without "=DEPTH", every level is taken; a refused depth becomes 0, the stored setting.
         // Because the value may only follow "=", "--recursive 3" takes no value, and 3 is then
         // examined as a file name.
         line.FolderDepth = use.HasValue
                                ? std::max(TakeNumber(use.Name, use.Value, MinFolderDepth, MaxFolderDepth,
                                                      line, QStringLiteral("a number of levels")),
                                           0)
                                : MaxFolderDepth;
     },
     QT_TRANSLATE_NOOP("TCommandLine",
                       "--recursive[=DEPTH] - folders named take DEPTH levels of sub-folders (1: the files\n"
                       "    directly inside; without DEPTH every level)\n")},
    {"resize", SwitchValue::Required,
     [](const TSwitchUse& use, TCommandLine& line) { TakeResize(use.Name, use.Value, line); },
     QT_TRANSLATE_NOOP("TCommandLine",
                       "--resize none|N|WxH|WxH!|N% - pictures written to any image format but ICO\n"
                       "    get N pixels on their longest side, fit into W x H, are made exactly W x H,\n"
                       "    or N percent of their size; none keeps it (the stored setting applies\n"
                       "    when not given)\n")},
    {"enlarge", SwitchValue::None, [](const TSwitchUse&, TCommandLine& line) { line.Enlarge = true; },
     QT_TRANSLATE_NOOP("TCommandLine",
                       "--enlarge - a resize may make pictures larger; without it, a picture the size\n"
                       "    would enlarge keeps its own\n")},
    {"dry-run", SwitchValue::None, [](const TSwitchUse&, TCommandLine& line) { line.DryRun = true; },
     QT_TRANSLATE_NOOP("TCommandLine",
                       "--dry-run - prints each file's source, output and action, and writes nothing\n")},
    {"jpeg-chroma", SwitchValue::Required,
     [](const TSwitchUse& use, TCommandLine& line) {
         line.JpegChroma = TakeJpegChroma(use.Name, use.Value, line);
     },
     QT_TRANSLATE_NOOP("TCommandLine",
                       "--jpeg-chroma auto|444|420 - JPEG colour for every pixel or every four; auto\n"
                       "    takes 444 from quality 90\n")},
    {"aac-bitrate", SwitchValue::Required,
     [](const TSwitchUse& use, TCommandLine& line) {
         line.AacBitrate = TakeNumber(use.Name, use.Value, MinAacBitrate, MaxAacBitrate, line,
                                      QStringLiteral("a number of kilobits per second"));
     },
     QT_TRANSLATE_NOOP("TCommandLine",
                       "--aac-bitrate KBPS - bit rate of M4A (AAC) files for two channels, 32-512 (192)\n")},
    {"opus-bitrate", SwitchValue::Required,
     [](const TSwitchUse& use, TCommandLine& line) {
         line.OpusBitrate = TakeNumber(use.Name, use.Value, MinOpusBitrate, MaxOpusBitrate, line,
                                       QStringLiteral("a number of kilobits per second"));
     },
     QT_TRANSLATE_NOOP(
         "TCommandLine",
         "--opus-bitrate KBPS - bit rate of Opus files for up to two channels, 16-256 (128)\n")},
    {"preset", SwitchValue::Required,
     [](const TSwitchUse& use, TCommandLine& line) {
         // The reset runs before the name is stored. That is what makes earlier covered switches
         // lose to the preset and later ones win over it.
         ForgetPresetSwitches(line);
         // Null means "not given"; an empty name is one no preset has.
         line.Preset = use.Value.isNull() ? QLatin1String("") : use.Value;
     },
     QT_TRANSLATE_NOOP("TCommandLine",
                       "--preset NAME - the target format and the file, size and placement settings of\n"
                       "    the preset saved as NAME in the window; switches after it override it, and\n"
                       "    it overrides those before it\n")},
    {"trash-originals", SwitchValue::None,
     [](const TSwitchUse&, TCommandLine& line) { line.TrashOriginals = true; },
     QT_TRANSLATE_NOOP("TCommandLine",
                       "--trash-originals - each original goes to the Trash once its output is written\n"
                       "    and reads back whole; never for a file that failed, was skipped or stopped\n")},
    {"no-check", SwitchValue::None, [](const TSwitchUse&, TCommandLine& line) { line.NoCheck = true; },
     QT_TRANSLATE_NOOP("TCommandLine",
                       "--no-check - outputs are put in place without being decoded again first; by\n"
                       "    default a picture that does not decode to its size, audio that does not last\n"
                       "    as long as its source or Base64 that does not decode to its source's bytes\n"
                       "    is an error and is not placed\n")},
    {"resume", SwitchValue::None, [](const TSwitchUse&, TCommandLine& line) { line.Resume = true; },
     QT_TRANSLATE_NOOP(
         "TCommandLine",
         "--resume --background - converts the files of a run that was killed, or ended\n"
         "    by a crash or a power cut, that it did not get to, with its folder and formats\n")},
    {"undo-last", SwitchValue::None, [](const TSwitchUse&, TCommandLine& line) { line.UndoLast = true; },
     QT_TRANSLATE_NOOP("TCommandLine",
                       "--undo-last - undoes the last run: removes the outputs it wrote that are\n"
                       "    unchanged since, puts back from the Trash the files it replaced and the\n"
                       "    originals it sent there, and names what it could not undo and why\n")},
};

// This is a linear search of the table that returns the first rule with an equal word. An empty
// word returns null at once.
const TSwitchRule* FindSwitchRule(const QString& word) {
    if (word.isEmpty()) return nullptr;
    for (const TSwitchRule& rule : SwitchRules)
        if (word == QLatin1String(rule.Word)) return &rule;
    return nullptr;
}

bool IsSwitchWord(const QString& word) {
    return FindSwitchRule(word) != nullptr;
}

} // namespace

// The isFile check keeps a real file whose name holds U+FFFD out of this list. ParseCommandLine
// has already put such files in Files before it asks.
bool IsUnnamablePath(const QString& path) {
    // Undecodable bytes become U+FFFD; a name really holding that character is a file.
    return path.contains(QChar::ReplacementCharacter) && !QFileInfo(path).isFile();
}

// Catalogue command words are tried first, in any letter case; any other word is handed to
// FormatFromExtension.
FormatTag FormatFromCommandWord(const QString& word) {
    for (const TFormatEntry& entry : KnownFormats()) {
        if (entry.CommandWord && word.compare(QLatin1String(entry.CommandWord), Qt::CaseInsensitive) == 0)
            return entry.Tag;
    }
    return FormatFromExtension(word);
}

// Each parameter is examined once, in order, and may be both a switch's value and a file. Later
// switches overwrite earlier ones, and the list fields keep the order of appearance. A parameter
// left unclaimed goes to UnknownSwitches only when it starts with "-", has more after it and comes
// before "--". A lone "-" or a missing "/path" goes to NotFound.
TCommandLine ParseCommandLine(const QStringList& parameters) {
    TCommandLine line;
    bool switchesEnded = false;
    // Only one parameter ahead is ever reserved, since no switch takes more than one value.
    qsizetype valueIndex = -1; // the parameter that is the value of the one before it
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const QString& p = parameters[i];
        // A value is never taken as "--", as a folder or as an unknown switch, so "--preset --"
        // takes "--" as the preset's name.
        const bool isValue = i == valueIndex;
        // As on every Unix command line, "--" makes every later parameter a file name.
        if (!switchesEnded && !isValue && p == QLatin1String("--")) {
            switchesEnded = true;
            continue;
        }
        // After "--" nothing is recognised: FindSwitchRule gets an empty word and returns null.
        const TSwitch option = switchesEnded ? TSwitch{} : Recognise(p);
        const TSwitchRule* rule = FindSwitchRule(option.Word);
        if (rule) {
            // Name drops "=VALUE", so "--to=jpeg" gives "--to" and messages quote the switch as it
            // was spelled.
            TSwitchUse use{p, option.HasValue ? p.left(p.indexOf(QLatin1Char('='))) : p, option.Value,
                           option.HasValue};
            // The switch is still applied after this error, so "--dry-run=yes" both records the
            // error and sets DryRun.
            if (option.HasValue && rule->Takes == SwitchValue::None && line.UsageError.isEmpty())
                line.UsageError = QStringLiteral("%1 takes no value").arg(use.Name);
            // A required value not given after "=" is taken from the next parameter, which
            // valueIndex then marks. A switch given last gets a null Value with HasValue false,
            // and its Apply still runs.
            if (!option.HasValue && rule->Takes == SwitchValue::Required) {
                valueIndex = i + 1;
                use.HasValue = i + 1 < parameters.size();
                use.Value = use.HasValue ? parameters[i + 1] : QString();
            }
            rule->Apply(use, line);
        }
        // The value after a switch is examined again as a parameter of its own.
        const QFileInfo file(p);
        // For example, "--directory pics", where pics is a folder, adds nothing to Folders because
        // pics is a value. A value that names an existing file, though, is also added to Files.
        if (!p.isEmpty() && file.isFile()) {
            line.Files << file.absoluteFilePath();
        } else if (!p.isEmpty() && file.isDir() && !isValue && !rule) {
            line.Folders << QDir::cleanPath(file.absoluteFilePath());
        } else if (IsUnnamablePath(p)) {
            line.UnnamableFiles << p;
        } else if (!rule && !isValue) {
            // A path beginning with "/" is a file name that does not exist, not a switch.
            const bool switchLike = !switchesEnded && p.size() > 1 && p.startsWith(QLatin1Char('-'));
            (switchLike ? line.UnknownSwitches : line.NotFound) << p;
        }
    }
    return line;
}

// The underline row is not translated; every other line is looked up in context "TCommandLine".
QString HelpText() {
    return QStringList{
        QCoreApplication::translate("TCommandLine", "Parameters you can use"),
        QStringLiteral("=========="),
        QCoreApplication::translate("TCommandLine", "/help - shows this dialog"),
        QCoreApplication::translate("TCommandLine",
                                    "/convertnow - Starts conversion without user interaction"),
        QCoreApplication::translate(
            "TCommandLine",
            "/background - Hides the userinterface, converts in the background, then closes program"),
        QCoreApplication::translate("TCommandLine", "/from FILETYPE - the file type to convert from"),
        QCoreApplication::translate("TCommandLine", "/to FILETYPE - convert to filetype"),
        QCoreApplication::translate("TCommandLine", "/directory PATH - give the path to the directory"),
        QCoreApplication::translate("TCommandLine", "filename - File to convert"),
    }
        .join(QLatin1Char('\r'));
}

// The terminal text is built in this order: the synopsis, HelpText with its '\r' turned into '\n',
// the long spellings, each rule that has a Usage line, then the format words and the exit
// statuses. Help, convertnow, background, from, to and directory have no Usage line and appear
// only through HelpText.
QString UsageText() {
    QString text = QCoreApplication::translate("TCommandLine", "Usage: formshift [SWITCH]... [FILE]...\n\n");
    text += HelpText().replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text += QCoreApplication::translate(
        "TCommandLine", "\n\n"
                        "Every switch may also begin with \"--\": --from png --to jpeg --directory DIR,\n"
                        "or --to=jpeg. After \"--\" every parameter is a file name.\n");
    for (const TSwitchRule& rule : SwitchRules)
        if (rule.Usage) text += QCoreApplication::translate("TCommandLine", rule.Usage);
    text += QCoreApplication::translate("TCommandLine", "--help, -h - shows this text\n"
                                                        "--version - shows the version\n\n"
                                                        "FILETYPE: ");
    // The target words come first and the source-only words follow, so no catalogue entry is
    // listed twice.
    text += FormatWords(false);
    text += QCoreApplication::translate("TCommandLine", "; for --from also: ") + SourceOnlyWords();
    text += QCoreApplication::translate(
        "TCommandLine", "\n\n"
                        "A background run (--convertnow --background) prints one line for each file that\n"
                        "failed, with the reason; on a terminal also its progress and a summary.\n"
                        "Exit status: 0 when every file was converted or skipped as its output\n"
                        "exists, 1 when any file failed (for --dry-run: would fail), 2 when the\n"
                        "command line cannot be acted on. --undo-last ends with 0 when everything\n"
                        "was undone, 1 when something was not.\n");
    return text;
}

// The order of the tests decides ties. "--help --undo-last" prints the usage, and "--undo-last
// --dry-run" undoes the last run. "/help" alone never ends the program, since it leaves HelpAndEnd
// false.
TStartPath DecideStart(const TCommandLine& line) {
    if (line.HelpAndEnd) return TStartPath::Usage;
    if (line.UndoLast) return TStartPath::UndoLast;
    if (line.BackgroundRun()) return TStartPath::BackgroundRun;
    return TStartPath::Window;
}

// argv[0], the program's own path, is skipped. The rest are decoded with the local 8-bit encoding,
// where undecodable bytes become U+FFFD for IsUnnamablePath.
TCommandLine ParseCommandLine(int argc, char* argv[]) {
    QStringList parameters;
    for (int i = 1; i < argc; ++i)
        parameters << QString::fromLocal8Bit(argv[i]);
    return ParseCommandLine(parameters);
}

// The list includes every rule, also those with no usage line, in table order.
QStringList SwitchWords() {
    QStringList words;
    for (const TSwitchRule& rule : SwitchRules)
        words << QLatin1String(rule.Word);
    return words;
}
