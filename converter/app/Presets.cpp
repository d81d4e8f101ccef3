// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/Presets.h"

#include "converter/app/IniDocument.h"
#include "converter/app/SettingsTable.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace {

// The three keys a preset's section holds besides its settings entries. IsOwnKey matches them in
// any letter case when it sorts a section's keys into known and foreign ones.
const QString NameKey = QStringLiteral("Name");
const QString BuiltInKey = QStringLiteral("BuiltIn");
const QString TargetKey = QStringLiteral("Target");

// An entry's key inside a preset's section: its settings section and key, which
// together are unique where the key alone is not ("Quality").
QString EntryKey(const TSettingEntry& entry) {
    // Example: an entry with Section "A" and Key "Quality" gives "A/Quality". ReadPresets,
    // WritePresets and IsOwnKey all build the key here, so they always agree.
    return QLatin1String(entry.Section) + QLatin1Char('/') + QLatin1String(entry.Key);
}

// True for a key that ReadPresets turns into a field of its own: the name, the built-in
// identifier, the target, or an entry marked Preset. Any other key ends up in Foreign, so
// WritePresets can write it back unchanged.
bool IsOwnKey(const QString& key) {
    if (!key.compare(NameKey, Qt::CaseInsensitive) || !key.compare(BuiltInKey, Qt::CaseInsensitive) ||
        !key.compare(TargetKey, Qt::CaseInsensitive))
        return true;
    for (const TSettingEntry& entry : SettingsTable())
        if (entry.Preset && !key.compare(EntryKey(entry), Qt::CaseInsensitive)) return true;
    return false;
}

// The program's presets' names, in the user's language where they are first written.
struct TShippedName {
    const char* Id;
    const char* Name;
};
// Each Id is what a preset's BuiltIn holds. The English text is only marked for translation here
// and is translated when a preset is built, which lets FindNamedPreset still match the English
// original.
constexpr TShippedName ShippedNames[] = {
    {"web-jpeg", QT_TRANSLATE_NOOP("TPresets", "Web JPEG 1920 px")},
    {"lossless-jxl", QT_TRANSLATE_NOOP("TPresets", "Lossless archive (JPEG XL)")},
    {"phone-heic", QT_TRANSLATE_NOOP("TPresets", "Phone-friendly (HEIC)")},
    {"podcast-opus", QT_TRANSLATE_NOOP("TPresets", "Podcast (Opus 64 kb/s)")},
};

// Nothing for an identifier the program does not know.
const char* EnglishName(QAnyStringView id) {
    // A linear search that compares exactly, letter case included, against the identifier.
    for (const TShippedName& shipped : ShippedNames)
        if (QAnyStringView::compare(id, QLatin1String(shipped.Id)) == 0) return shipped.Name;
    return nullptr;
}

// A built-in preset: its name translated into the running language, its identifier in BuiltIn, and
// options that start at ConversionSettings' defaults with only what `adjust` changes. `id` must be
// listed in ShippedNames.
TPreset Shipped(const char* id, FormatTag target, void (*adjust)(ConversionSettings&)) {
    TPreset preset;
    preset.Name = QCoreApplication::translate("TPresets", EnglishName(QLatin1String(id)));
    preset.BuiltIn = QLatin1String(id);
    preset.Target = target;
    adjust(preset.Options);
    return preset;
}

} // namespace

// Built afresh on each call, so the names follow the current translation. ChangedFromBuiltIn and
// RestoreBuiltInPresets compare against these.
TPresetList BuiltInPresets() {
    return {
        // Sharp enough for a full-HD screen, small enough for a page; 4:2:0 as the web expects.
        Shipped("web-jpeg", FormatTag::JPEG,
                [](ConversionSettings& s) {
                    s.JpegQuality = 85;
                    s.JpegChroma = int(JpegChroma::Quarter);
                    s.Resize = QStringLiteral("1920");
                    s.NeverEnlarge = true;
                }),
        // Every pixel kept, and a JPEG source can be rebuilt bit for bit.
        Shipped("lossless-jxl", FormatTag::JXL, [](ConversionSettings& s) { s.JxlLossless = true; }),
        // Lossless HEIC is RGB 4:4:4, which many phones do not open; lossy 4:2:0 they all do.
        Shipped("phone-heic", FormatTag::HEIC,
                [](ConversionSettings& s) {
                    s.Lossless = false;
                    s.Quality = 80;
                }),
        Shipped("podcast-opus", FormatTag::OPUS, [](ConversionSettings& s) { s.OpusBitrate = 64; }),
    };
}

// Example: "  Web\r\nJPEG " becomes "Web  JPEG". The \r and the \n each become a space, so a CRLF
// leaves two spaces inside, and trimmed removes only the outer blanks.
QString PresetName(const QString& typed) {
    QString name = typed;
    name.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return name.trimmed();
}

// The wanted name is normalised the same way as stored names, so "web jpeg 1920 px\n" finds "Web
// JPEG 1920 px". The first match wins; ReadPresets skips later sections of a name already read.
int FindPreset(const TPresetList& presets, const QString& name) {
    const QString wanted = PresetName(name);
    for (int i = 0; i < presets.size(); ++i)
        if (!presets[i].Name.compare(wanted, Qt::CaseInsensitive)) return i;
    return -1;
}

// The identifier and English name are tried only when no preset holds the name itself. That way a
// built-in preset the user renamed is still found by "web-jpeg", in any letter case, and the first
// such preset is returned.
int FindNamedPreset(const TPresetList& presets, const QString& name) {
    if (const int found = FindPreset(presets, name); found >= 0) return found;
    const QString wanted = PresetName(name);
    for (int i = 0; i < presets.size(); ++i) {
        const QString& id = presets[i].BuiltIn;
        const char* english = EnglishName(id);
        // `english` is null for the user's own presets (empty BuiltIn) and for identifiers the
        // program does not list, so those are never matched here.
        if (english && (!id.compare(wanted, Qt::CaseInsensitive) ||
                        !QString::fromUtf8(english).compare(wanted, Qt::CaseInsensitive)))
            return i;
    }
    return -1;
}

// `except` lets a rename keep a preset's own name. Example: renaming index 2 with except 2 to the
// name index 2 already has gives no problem. The same name found at index 0 gives a message
// quoting index 0's stored spelling.
QString PresetNameProblem(const TPresetList& presets, const QString& typed, int except) {
    const QString name = PresetName(typed);
    if (name.isEmpty()) return QCoreApplication::translate("TPresets", "A preset needs a name.");
    const int other = FindPreset(presets, name);
    if (other >= 0 && other != except)
        return QCoreApplication::translate("TPresets", "There is a preset named \"%1\" already.")
            .arg(presets[other].Name);
    return QString();
}

// Example: names A and B give "A", "B" joined by a comma and a space; an empty list gives the
// fixed text instead.
QString PresetNames(const TPresetList& presets) {
    QStringList names;
    for (const TPreset& preset : presets)
        names << QLatin1Char('"') + preset.Name + QLatin1Char('"');
    return names.isEmpty() ? QStringLiteral("there are none") : names.join(QStringLiteral(", "));
}

// A missing file is not an error: the built-ins are returned so a first start has them. When Load
// fails, the function returns before `presets` is touched.
bool ReadPresets(const QString& fileName, TPresetList& presets, QString* error) {
    if (!QFileInfo::exists(fileName)) {
        presets = BuiltInPresets();
        return true;
    }
    TIniDocument ini;
    if (!ini.Load(fileName, error)) return false;
    // Cleared only once the file has loaded, so a read failure leaves the caller's list as it was.
    presets.clear();
    for (const QString& section : ini.SectionNames()) {
        TPreset preset;
        preset.Name = PresetName(ini.ReadString(section, NameKey, QString()));
        // A section without a name, or a second of a name, is nothing a user could pick.
        if (preset.Name.isEmpty() || FindPreset(presets, preset.Name) >= 0) continue;
        preset.BuiltIn = ini.ReadString(section, BuiltInKey, QString()).trimmed();
        // A missing key reads as 0. Any value is clamped into 0..255 before it becomes a
        // FormatTag, so a tag in that range that this version does not know is kept as read.
        preset.Target = FormatTag(std::clamp(ini.ReadInteger(section, TargetKey, 0), 0, 255));
        ConversionSettings& s = preset.Options;
        // Each entry starts at the ConversionSettings default and is read with that default as
        // fallback, so a key missing from the file keeps it. Text passes through ValidText and
        // numbers through WithinRange.
        for (const TSettingEntry& entry : SettingsTable()) {
            if (!entry.Preset) continue;
            const QString key = EntryKey(entry);
            if (entry.RunFlag)
                s.*entry.RunFlag = ini.ReadBool(section, key, s.*entry.RunFlag);
            else if (entry.RunText)
                s.*entry.RunText =
                    ValidText(entry, ini.ReadString(section, key, s.*entry.RunText), s.*entry.RunText);
            else if (entry.RunNumber)
                s.*entry.RunNumber = WithinRange(entry, ini.ReadInteger(section, key, s.*entry.RunNumber));
        }
        // Every key this version does not own is kept with its value, in the order Keys gives.
        for (const QString& key : ini.Keys(section))
            if (!IsOwnKey(key)) preset.Foreign.append({key, ini.ReadString(section, key, QString())});
        presets.append(preset);
    }
    return true;
}

// The document is built from nothing, so a preset removed from the list disappears from the file.
// Sections are renumbered "Preset 1", "Preset 2", … in list order on each write.
QString WritePresets(const QString& fileName, const TPresetList& presets) {
    TIniDocument ini;
    // Sections are numbered rather than named after the preset, as a name may hold any
    // character, "]" and "=" among them; a value holds them all.
    for (int i = 0; i < presets.size(); ++i) {
        const TPreset& preset = presets[i];
        const QString section = QStringLiteral("Preset %1").arg(i + 1);
        ini.WriteString(section, NameKey, preset.Name);
        // A user's preset gets no BuiltIn key and therefore reads back with an empty BuiltIn.
        if (!preset.BuiltIn.isEmpty()) ini.WriteString(section, BuiltInKey, preset.BuiltIn);
        ini.WriteInteger(section, TargetKey, int(preset.Target));
        const ConversionSettings& s = preset.Options;
        for (const TSettingEntry& entry : SettingsTable()) {
            if (!entry.Preset) continue;
            const QString key = EntryKey(entry);
            if (entry.RunFlag)
                ini.WriteBool(section, key, s.*entry.RunFlag);
            else if (entry.RunText)
                ini.WriteString(section, key, s.*entry.RunText);
            else if (entry.RunNumber)
                ini.WriteInteger(section, key, s.*entry.RunNumber);
        }
        // Foreign keys go into the same section after the known ones.
        for (const auto& [key, value] : preset.Foreign)
            ini.WriteString(section, key, value);
    }
    QString error;
    if (ini.Save(fileName, &error)) return QString();
    // Empty means success. Otherwise Save's own reason is returned, or a generic one naming the
    // file when Save gave none.
    return error.isEmpty() ? QStringLiteral("Cannot write %1").arg(fileName) : error;
}

// Names, BuiltIn and Foreign are ignored; only the target and the entries marked Preset are
// compared.
bool SameContents(const TPreset& a, const TPreset& b) {
    if (a.Target != b.Target) return false;
    for (const TSettingEntry& entry : SettingsTable()) {
        if (!entry.Preset) continue;
        if (entry.RunFlag && a.Options.*entry.RunFlag != b.Options.*entry.RunFlag) return false;
        if (entry.RunText && a.Options.*entry.RunText != b.Options.*entry.RunText) return false;
        if (entry.RunNumber && a.Options.*entry.RunNumber != b.Options.*entry.RunNumber) return false;
    }
    return true;
}

// A rename alone counts as a change. Since the shipped name is translated at call time, a preset
// saved under another language's name also counts as changed. An identifier the program no longer
// ships gives false.
bool ChangedFromBuiltIn(const TPreset& preset) {
    if (preset.BuiltIn.isEmpty()) return false;
    for (const TPreset& shipped : BuiltInPresets())
        if (shipped.BuiltIn == preset.BuiltIn)
            return shipped.Name != preset.Name || !SameContents(shipped, preset);
    return false;
}

// For each shipped preset, any one left unchanged is skipped. A changed one is replaced where it
// stands, keeping its Foreign keys. A deleted one is appended at the end.
int RestoreBuiltInPresets(TPresetList& presets) {
    int restored = 0;
    for (TPreset shipped : BuiltInPresets()) {
        int at = -1;
        for (int i = 0; i < presets.size(); ++i)
            if (presets[i].BuiltIn == shipped.BuiltIn) at = i;
        if (at >= 0 && !ChangedFromBuiltIn(presets[at])) continue;
        const int holder = FindPreset(presets, shipped.Name);
        // The preset being replaced may hold the name itself; only another one holding it, in any
        // letter case, adds the suffix. Example: the user's own "Web JPEG 1920 px" with the
        // built-in deleted gives an appended "Web JPEG 1920 px (built-in)".
        if (holder >= 0 && holder != at) shipped.Name += QStringLiteral(" (built-in)");
        if (at >= 0) {
            shipped.Foreign = presets[at].Foreign;
            presets[at] = shipped;
        } else {
            presets.append(shipped);
        }
        ++restored;
    }
    return restored;
}

// Each entry has one of three member pointers, and only entries marked Preset are copied.
// Everything else in `settings` keeps its value.
void ApplyPreset(const TPreset& preset, ConversionSettings& settings) {
    for (const TSettingEntry& entry : SettingsTable()) {
        if (!entry.Preset) continue;
        if (entry.RunFlag) settings.*entry.RunFlag = preset.Options.*entry.RunFlag;
        if (entry.RunText) settings.*entry.RunText = preset.Options.*entry.RunText;
        if (entry.RunNumber) settings.*entry.RunNumber = preset.Options.*entry.RunNumber;
    }
}

// Going through ApplyPreset copies only the entries marked Preset into default options, so two
// presets made from differing settings still compare equal in SameContents when those entries
// agree.
TPreset MakePreset(const QString& name, FormatTag target, const ConversionSettings& settings) {
    TPreset preset;
    preset.Name = PresetName(name);
    preset.Target = target;
    ApplyPreset(TPreset{QString(), QString(), target, settings, {}}, preset.Options);
    return preset;
}
