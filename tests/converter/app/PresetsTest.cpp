// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// Presets as "presets.ini" keeps them and a background run reads them.
#include "converter/app/Presets.h"
#include "converter/app/ConsoleRun.h"
#include "converter/app/SettingsTable.h"
#include "platform/Translations.h"
#include "tests/converter/app/AppTestEnvironment.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Every entry a preset holds at a value other than its default, so a field that is not
// written or not read back shows.
ConversionSettings OddSettings() {
    // Starts from the defaults and changes each preset entry: flags are negated, numbers take Max
    // unless the default is already Max and then Min (a 0..100 entry defaulting to 100 gets 0),
    // and texts take "800x600!" if the entry's TextValid accepts it, otherwise a non-ASCII text
    // containing an equals sign.
    ConversionSettings s;
    const ConversionSettings defaults;
    for (const TSettingEntry& entry : SettingsTable()) {
        // Entries that presets do not hold keep their defaults.
        if (!entry.Preset) continue;
        if (entry.RunFlag) s.*entry.RunFlag = !(defaults.*entry.RunFlag);
        if (entry.RunNumber)
            s.*entry.RunNumber = defaults.*entry.RunNumber == entry.Max ? entry.Min : entry.Max;
        if (entry.RunText)
            s.*entry.RunText = entry.TextValid(QStringLiteral("800x600!")) ? QStringLiteral("800x600!")
                                                                           : QStringLiteral("Übersetzt = ja");
    }
    return s;
}

// How each format is written, the resize and the placement are presets' business; a new
// row of those sections joins presets, or this says so.
TEST(Presets, EveryFormatResizeAndPlacementSettingIsHeldByPresets) {
    for (const TSettingEntry& entry : SettingsTable()) {
        SCOPED_TRACE(std::string(entry.Section) + "/" + entry.Key);
        const QString section = QLatin1String(entry.Section);
        // Preset entries are exactly these: every section starting with "File:", all of "Resize",
        // and "Outputs" except FolderDepth, TrashOriginals and CheckOutputs.
        const bool expected =
            section.startsWith("File:") || section == "Resize" ||
            (section == "Outputs" && QLatin1String(entry.Key) != "FolderDepth" &&
             QLatin1String(entry.Key) != "TrashOriginals" && QLatin1String(entry.Key) != "CheckOutputs");
        EXPECT_EQ(entry.Preset, expected);
        if (entry.Preset) {
            // A preset entry must be tied to at least one run field, or nothing could be applied
            // from it.
            EXPECT_TRUE(entry.RunFlag || entry.RunNumber || entry.RunText);
        }
    }
}

class PresetFileTest : public OneFileTest {
  protected:
    // Every test in this fixture works on the file presets.ini through File, Write and Read.
    PresetFileTest() : OneFileTest("presets.ini") {}
};

TEST_F(PresetFileTest, EveryFieldAndOddNamesSurviveTheFile) {
    // Names that an ini writer can get wrong: surrounding spaces, equals signs, brackets, a
    // leading semicolon, non-ASCII characters and a tab.
    const QStringList names{"Plain",       "  spaced   out  ", "a = b",          "=leading equals",
                            "[bracketed]", "; not a comment",  "Ünïcødé 写真 📷", "tab\tinside"};
    TPresetList written;
    for (const QString& name : names)
        written << MakePreset(name, FormatTag::WEBP, OddSettings());
    // Only the first two presets get a BuiltIn value and a different Target, so both set and unset
    // values must survive the round trip.
    written[0].BuiltIn = QStringLiteral("web-jpeg");
    written[1].Target = FormatTag::OPUS;
    // An empty string is what counts as a successful write here.
    ASSERT_EQ(WritePresets(File(), written), QString());

    TPresetList read;
    QString error;
    ASSERT_TRUE(ReadPresets(File(), read, &error)) << error.toStdString();
    ASSERT_EQ(read.size(), written.size());
    for (int i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        // Names come back trimmed: "  spaced   out  " reads as "spaced   out", with the inner
        // spaces kept.
        EXPECT_EQ(read[i].Name, names[i].trimmed());
        EXPECT_EQ(read[i].BuiltIn, written[i].BuiltIn);
        EXPECT_EQ(read[i].Target, written[i].Target);
        EXPECT_TRUE(SameContents(read[i], written[i]));
        for (const TSettingEntry& entry : SettingsTable()) {
            if (!entry.Preset) continue;
            SCOPED_TRACE(entry.Key);
            if (entry.RunFlag) {
                // OddSettings is rebuilt from the defaults on each call, so it yields the same
                // values that were written.
                EXPECT_EQ(read[i].Options.*entry.RunFlag, OddSettings().*entry.RunFlag);
            }
            if (entry.RunNumber) {
                EXPECT_EQ(read[i].Options.*entry.RunNumber, OddSettings().*entry.RunNumber);
            }
            if (entry.RunText) {
                EXPECT_EQ(read[i].Options.*entry.RunText, OddSettings().*entry.RunText);
            }
        }
        // FindPreset ignores case: each upper-cased name finds its own index.
        EXPECT_EQ(FindPreset(read, names[i].toUpper()), i);
    }
}

TEST_F(PresetFileTest, AFirstStartHasTheBuiltInPresets) {
    TPresetList presets;
    // No file has been written yet, and the read still succeeds, yielding the four built-in
    // presets.
    ASSERT_TRUE(ReadPresets(File(), presets));
    QStringList names;
    for (const TPreset& preset : presets)
        names << preset.Name;
    EXPECT_EQ(names, QStringList({"Web JPEG 1920 px", "Lossless archive (JPEG XL)", "Phone-friendly (HEIC)",
                                  "Podcast (Opus 64 kb/s)"}));
    EXPECT_EQ(presets[0].Target, FormatTag::JPEG);
    EXPECT_EQ(presets[0].Options.Resize, "1920");
    EXPECT_TRUE(presets[1].Options.JxlLossless);
    EXPECT_FALSE(presets[2].Options.Lossless);
    EXPECT_EQ(presets[3].Target, FormatTag::OPUS);
    EXPECT_EQ(presets[3].Options.OpusBitrate, 64);
}

TEST_F(PresetFileTest, AnEmptyFileMeansEveryPresetWasDeleted) {
    // An existing empty file is not the same as a missing one: it gives no presets at all, and the
    // stale entry already in the list is cleared.
    Write("");
    TPresetList presets{MakePreset("stale", FormatTag::PNG, {})};
    ASSERT_TRUE(ReadPresets(File(), presets));
    EXPECT_TRUE(presets.isEmpty());
}

// What a newer version wrote, and sections no one could pick, as the file holds them.
TEST_F(PresetFileTest, KeysOfANewerVersionAreKeptAndBadSectionsSkipped) {
    // Preset 1 is valid apart from an out-of-range quality and an unknown key; Preset 2 has no
    // Name; Preset 3 repeats "Mine" in other case; Preset 4 has target 200 and a resize value that
    // is not a size. The reader keeps only the first and the last.
    Write("[Preset 1]\r\nName=Mine\r\nTarget=4\r\nFile:JPEG/HEIC/JPEG Quality=300\r\nFuture/Knob=7\r\n"
          "[Preset 2]\r\nTarget=2\r\n"
          "[Preset 3]\r\nName=MINE\r\nTarget=5\r\n"
          "[Preset 4]\r\nName=From the future\r\nTarget=200\r\nResize/Size=twice\r\n");
    TPresetList presets;
    ASSERT_TRUE(ReadPresets(File(), presets));
    ASSERT_EQ(presets.size(), 2);
    // The stored 300 comes back as 100.
    EXPECT_EQ(presets[0].Options.JpegQuality, 100);
    EXPECT_EQ(presets[1].Options.Resize, QString());
    EXPECT_FALSE(IsTargetFormat(presets[1].Target));
    // Written back, the unknown key and the unknown target appear just as they were read.
    ASSERT_EQ(WritePresets(File(), presets), QString());
    const QByteArray text = Read();
    EXPECT_TRUE(text.contains("Future/Knob=7\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Target=200\r\n")) << text.toStdString();
}

TEST(Presets, RestoringBringsBackDeletedAndChangedBuiltInsAndKeepsTheUsersOwn) {
    // Starts from the four built-ins in their shipped order.
    TPresetList presets = BuiltInPresets();
    presets.removeAt(3);                                                     // the podcast deleted
    presets[0].Options.JpegQuality = 40;                                     // the web preset changed
    presets[1].Name = QStringLiteral("My archive");                          // the archive renamed
    presets << MakePreset("Lossless archive (JPEG XL)", FormatTag::PNG, {}); // its name taken
    presets << MakePreset("Mine", FormatTag::BMP, {});
    EXPECT_TRUE(ChangedFromBuiltIn(presets[0]));
    EXPECT_FALSE(ChangedFromBuiltIn(presets[2]));

    // Three restorations: the web preset's settings are put back in place, the renamed archive
    // gets its name back with " (built-in)" added because the user's PNG preset holds the plain
    // name, and the podcast is appended at the end.
    EXPECT_EQ(RestoreBuiltInPresets(presets), 3);
    QStringList names;
    for (const TPreset& preset : presets)
        names << preset.Name;
    EXPECT_EQ(names, QStringList({"Web JPEG 1920 px", "Lossless archive (JPEG XL) (built-in)",
                                  "Phone-friendly (HEIC)", "Lossless archive (JPEG XL)", "Mine",
                                  "Podcast (Opus 64 kb/s)"}));
    EXPECT_EQ(presets[0].Options.JpegQuality, BuiltInPresets()[0].Options.JpegQuality);
    // The user's preset that holds the built-in name keeps its own PNG target.
    EXPECT_EQ(presets[3].Target, FormatTag::PNG);
    // The second call still counts the archive, whose name differs from the built-in by the
    // suffix.
    EXPECT_EQ(RestoreBuiltInPresets(presets), 1) << "only the one still named apart";
}

// A typed name, the index of the preset being renamed (-1 for none), and text expected in the
// refusal.
struct NameCase {
    const char* Typed;
    int Except;
    const char* Problem; // a part of the reason; empty when the name may be used
};

class PresetNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(PresetNameTest, NamesAreRefusedWithAReason) {
    const TPresetList presets{MakePreset("Web", FormatTag::JPEG, {}),
                              MakePreset("Archive", FormatTag::JXL, {})};
    const QString problem =
        PresetNameProblem(presets, QString::fromUtf8(GetParam().Typed), GetParam().Except);
    // An empty Problem means the name must be accepted with no message at all.
    if (!*GetParam().Problem) {
        EXPECT_EQ(problem, QString());
    } else {
        EXPECT_TRUE(problem.contains(QString::fromUtf8(GetParam().Problem))) << problem.toStdString();
    }
}

// Blank and whitespace-only names are refused; "web" clashes with "Web" regardless of case unless
// that preset is the one being renamed (Except 0); renaming index 1 to "web" still clashes; a line
// break inside a name is accepted.
INSTANTIATE_TEST_SUITE_P(Presets, PresetNameTest,
                         testing::Values(NameCase{"", -1, "needs a name"},
                                         NameCase{"   \n ", -1, "needs a name"},
                                         NameCase{"web", -1, "named \"Web\" already"},
                                         NameCase{" Web ", 0, ""}, NameCase{"web", 1, "already"},
                                         NameCase{"Web 2", -1, ""}, NameCase{"a\nb", -1, ""}));

TEST(Presets, APresetTakesThePlaceOfTheStoredSettingsAndLaterSwitchesOverrideIt) {
    // The stored values differ from the web preset's, so the plan shows which source won.
    TStoredSettings stored;
    stored.Run.JpegQuality = 95;
    stored.Run.Resize = QStringLiteral("50%");
    stored.Run.MemoryBudgetMiB = 1234;
    const TPresetList presets = BuiltInPresets();

    TBackgroundPlan plan =
        PlanBackgroundRun(ParseCommandLine({"--preset", "web jpeg 1920 PX"}), stored, presets);
    EXPECT_EQ(plan.To, FormatTag::JPEG);
    EXPECT_EQ(plan.Settings.JpegQuality, 85);
    EXPECT_EQ(plan.Settings.Resize, "1920");
    EXPECT_EQ(plan.Settings.MemoryBudgetMiB, 1234) << "how a run behaves is no part of a preset";

    // Switches given after the preset override it: --to and --resize win, while JpegQuality keeps
    // the preset's 85.
    plan = PlanBackgroundRun(
        ParseCommandLine({"--preset=Web JPEG 1920 px", "--resize", "800x600", "--to", "png"}), stored,
        presets);
    EXPECT_EQ(plan.To, FormatTag::PNG);
    EXPECT_EQ(plan.Settings.Resize, "800x600");
    EXPECT_EQ(plan.Settings.JpegQuality, 85);

    // Here the preset comes last, so it overrides the target and resize given before it; the
    // memory budget is no part of a preset and keeps its switch value.
    plan = PlanBackgroundRun(ParseCommandLine({"--to", "png", "--resize", "800x600", "--memory-budget", "512",
                                               "--preset", "Web JPEG 1920 px"}),
                             stored, presets);
    EXPECT_EQ(plan.To, FormatTag::JPEG);
    EXPECT_EQ(plan.Settings.Resize, "1920");
    EXPECT_EQ(plan.Settings.MemoryBudgetMiB, 512) << "a switch the preset does not cover stays";
}

TEST(Presets, AnUnknownPresetIsAUsageErrorThatListsThePresets) {
    const TCommandLine line = ParseCommandLine({"--preset", "Nope", "--convertnow", "--background"});
    // An unknown name becomes a usage error that names it and lists every known preset in quotes.
    const TBackgroundPlan plan = PlanBackgroundRun(line, {}, BuiltInPresets());
    EXPECT_TRUE(plan.UsageError.contains("no preset named \"Nope\"")) << plan.UsageError.toStdString();
    EXPECT_TRUE(plan.UsageError.contains("\"Podcast (Opus 64 kb/s)\"")) << plan.UsageError.toStdString();
    // --preset with no name and no presets still yields a usage error, saying there are none to
    // pick from.
    EXPECT_TRUE(
        PlanBackgroundRun(ParseCommandLine({"--preset"}), {}, {}).UsageError.contains("there are none"));
}

// The program's presets are named in the user's language when the file is first written; a
// script names them in any language by their English names or their identifiers, also after
// the user renamed them.
TEST(Presets, BuiltInsSpeakTheUsersLanguageAndScriptsNameThemInAny) {
    // German translations are active only while BuiltInPresets names the presets; every translator
    // owned by the application is then removed and deleted, so later tests run without them.
    ASSERT_TRUE(InstallTranslations(QStringLiteral("formshift"), QLocale(QLocale::German)));
    TPresetList presets = BuiltInPresets();
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    ASSERT_EQ(presets.size(), 4);
    EXPECT_EQ(presets[0].Name, QStringLiteral("Web-JPEG 1920 px"));
    presets[1].Name = QStringLiteral("Mein Archiv");
    // Each case is a name a script might give and the index it must find, -1 for none.
    struct {
        const char* Named;
        int Found;
    } cases[] = {{"Web-JPEG 1920 px", 0},
                 {"Web JPEG 1920 px", 0},
                 {"WEB-JPEG", 0},
                 {"lossless-jxl", 1},
                 {"Lossless archive (JPEG XL)", 1},
                 {"mein archiv", 1},
                 {"Podcast (Opus 64 kb/s)", 3},
                 {"Nope", -1},
                 {"", -1}};
    // FindNamedPreset accepts the translated name, the English name, an identifier such as
    // "lossless-jxl" and the user's own rename, each regardless of case.
    for (const auto& c : cases)
        EXPECT_EQ(FindNamedPreset(presets, QString::fromUtf8(c.Named)), c.Found) << c.Named;
    // The window's own checks of a typed name know names only.
    EXPECT_EQ(FindPreset(presets, QStringLiteral("web-jpeg")), -1);
}

} // namespace
