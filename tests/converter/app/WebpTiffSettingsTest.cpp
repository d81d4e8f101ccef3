// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// How WebP and TIFF files are written: the options on the conversion page, stored with the
// others, read alike by the window and a background run, and overridden by switches.
#include "converter/app/CommandLine.h"
#include "converter/app/ConsoleRun.h"
#include "converter/app/FormshiftMain.h"
#include "converter/app/SettingsBinding.h"
#include "converter/app/StoredSettings.h"
#include "tests/converter/app/AppTestEnvironment.h"
#include "uilib/controls/FXCheckBox.h"
#include "uilib/controls/FXSlider.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One stored settings file: Ini is written verbatim as setings.ini, and the other fields are the
// values that both readers must produce from it.
struct TOptionsCase {
    const char* Name;
    const char* Ini;
    int Quality;
    bool Lossless;
    int Compression; // -1: the list selects none, and files are written with deflate
};

// googletest finds this overload by argument-dependent lookup and prints only the case name when a
// parameterised test fails.
void PrintTo(const TOptionsCase& c, std::ostream* out) {
    *out << c.Name;
}

class StoredWebpTiffOptions : public testing::TestWithParam<TOptionsCase> {};

// The same file is read twice, once directly and once by a window built on that folder, and the
// two results must agree.
TEST_P(StoredWebpTiffOptions, AreReadAlikeByTheWindowAndABackgroundRun) {
    const TOptionsCase& c = GetParam();
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data/"));
    QDir().mkpath(data);
    {
        // The file name is used as it stands. It is the same path that ReadStoredSettings reads
        // below and that the window built on `data` is expected to load.
        QFile file(data + QStringLiteral("setings.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The scope closes the file before it is read back, so the written bytes reach the disk
        // first.
        file.write(c.Ini);
    }
    const ConversionSettings read = ReadStoredSettings(data + QStringLiteral("setings.ini")).Run;
    TFormshift window(data);
    const ConversionSettings& shown = window.Driver().Settings;
    // The same three expectations are applied to both settings objects.
    for (const ConversionSettings* settings : {&read, &shown}) {
        EXPECT_EQ(settings->WebpQuality, c.Quality);
        EXPECT_EQ(settings->WebpLossless, c.Lossless);
        EXPECT_EQ(settings->TiffCompression, c.Compression);
    }
    // The controls must also show the stored values. A compression of -1 must leave the list with
    // no selection, since currentIndex is -1 then.
    EXPECT_EQ(window.findChild<FXSlider*>(QStringLiteral("Set_WebpQuality"))->Position(), c.Quality);
    EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("Set_TiffCompression"))->currentIndex(),
              c.Compression);
}

// An empty file gives the defaults of 90, lossless off and index 0. A quality of 400 is clamped to
// 100 and 0 is raised to 1, while a compression outside the list (9 or -3) becomes -1.
INSTANTIATE_TEST_SUITE_P(
    Files, StoredWebpTiffOptions,
    testing::Values(
        TOptionsCase{"Missing", "", 90, false, 0},
        TOptionsCase{"Changed", "[File:WebP]\nQuality=35\nLossless=1\n[File:TIFF]\nCompression=1\n", 35, true,
                     1},
        TOptionsCase{"Uncompressed", "[File:TIFF]\nCompression=2\n", 90, false, 2},
        TOptionsCase{"OutOfRange", "[File:WebP]\nQuality=400\n[File:TIFF]\nCompression=9\n", 100, false, -1},
        TOptionsCase{"BelowRange", "[File:WebP]\nQuality=0\n[File:TIFF]\nCompression=-3\n", 1, false, -1}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(WebpTiffOptions, TheWindowsControlsReachTheRunAndAreStored) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data/"));
    QDir().mkpath(data);
    // The window starts from a folder holding no settings file, so the control changes below are
    // the only values that are not defaults.
    TFormshift window(data);
    window.findChild<FXSlider*>(QStringLiteral("Set_WebpQuality"))->setPosition(42);
    window.findChild<FXCheckBox*>(QStringLiteral("Set_WebpLossless"))->setChecked(true);
    window.findChild<QComboBox*>(QStringLiteral("Set_TiffCompression"))->setCurrentIndex(2);
    // The settings update as soon as the controls change, with no separate apply step. List index
    // 2 is TiffCompression::None.
    const ConversionSettings& run = window.Driver().Settings;
    EXPECT_EQ(run.WebpQuality, 42);
    EXPECT_TRUE(run.WebpLossless);
    EXPECT_EQ(run.TiffCompression, int(TiffCompression::None));
    QString lastPath;
    // An empty returned string means the save succeeded. lastPath is an out argument that the test
    // does not inspect.
    ASSERT_EQ(ExchangeSettingsFile(data + QStringLiteral("setings.ini"), window.SettingsControls(),
                                   SettingsDirection::Save, lastPath),
              QString());
    const ConversionSettings stored = ReadStoredSettings(data + QStringLiteral("setings.ini")).Run;
    EXPECT_EQ(stored.WebpQuality, 42);
    EXPECT_TRUE(stored.WebpLossless);
    EXPECT_EQ(stored.TiffCompression, int(TiffCompression::None));
}

TEST(WebpTiffOptions, SwitchesSetThemAndWrongValuesAreUsageErrors) {
    // The switch spellings accepted include "--name=value", "--name value", "/name" and "-name",
    // and the value text is matched without regard to case ("LZW", "none").
    const TCommandLine line = ParseCommandLine(
        {"--webp-quality=55", "/webp-lossless", "--tiff-compression", "LZW", "--to", "webp"});
    EXPECT_EQ(line.UsageError, QString());
    EXPECT_EQ(line.WebpQuality, 55);
    EXPECT_TRUE(line.WebpLossless);
    EXPECT_EQ(line.TiffCompression, int(TiffCompression::Lzw));
    EXPECT_EQ(line.To, FormatTag::WEBP);
    EXPECT_EQ(ParseCommandLine({"-tiff-compression", "none"}).TiffCompression, int(TiffCompression::None));
    EXPECT_EQ(ParseCommandLine({"--tiff-compression=deflate"}).TiffCompression,
              int(TiffCompression::Deflate));
    // "tif" is accepted as a name for TIFF.
    EXPECT_EQ(ParseCommandLine({"--to", "tif"}).To, FormatTag::TIFF);

    // With no switches, a quality of 0 and a compression of -1 mean "not given", so stored values
    // are left alone.
    const TCommandLine none = ParseCommandLine({});
    EXPECT_EQ(none.WebpQuality, 0);
    EXPECT_FALSE(none.WebpLossless);
    EXPECT_EQ(none.TiffCompression, -1);

    // 0 and 101 fall just outside 1 to 100, and "best" and "" are not numbers. The quality stays
    // unset, and the error states the range.
    for (const char* wrong : {"0", "101", "best", ""}) {
        const TCommandLine bad = ParseCommandLine({"--webp-quality", wrong});
        EXPECT_EQ(bad.WebpQuality, 0) << wrong;
        EXPECT_TRUE(bad.UsageError.contains("from 1 to 100")) << bad.UsageError.toStdString();
    }
    const TCommandLine zstd = ParseCommandLine({"--tiff-compression", "zstd"});
    EXPECT_EQ(zstd.TiffCompression, -1);
    EXPECT_TRUE(zstd.UsageError.contains("deflate, lzw or none, not \"zstd\""))
        << zstd.UsageError.toStdString();
    // A flag switch given a value is a usage error.
    EXPECT_TRUE(ParseCommandLine({"--webp-lossless=1"}).UsageError.contains("takes no value"));
    EXPECT_TRUE(UsageText().contains("--webp-quality N"));
    EXPECT_TRUE(UsageText().contains("--tiff-compression deflate|lzw|none"));
}

TEST(WebpTiffOptions, ABackgroundRunTakesTheSwitchesOverTheStoredOptions) {
    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("a.png"));
    // The photo only needs to exist for the plan, so an empty file is created.
    QFile(photo).open(QIODevice::WriteOnly);
    TStoredSettings stored;
    stored.Run.WebpQuality = 70;
    stored.Run.TiffCompression = int(TiffCompression::Lzw);
    TCommandLine line = ParseCommandLine({"--directory", dir.path(), photo});
    // Without switches, the plan keeps the stored quality and compression.
    EXPECT_EQ(PlanBackgroundRun(line, stored).Settings.WebpQuality, 70);
    EXPECT_EQ(PlanBackgroundRun(line, stored).Settings.TiffCompression, int(TiffCompression::Lzw));
    // The switches replace the stored 70 and LZW, and "--webp-lossless" turns on lossless, which
    // the stored settings leave unset.
    line = ParseCommandLine({"--directory", dir.path(), "--webp-quality", "20", "--webp-lossless",
                             "--tiff-compression", "none", photo});
    const TBackgroundPlan plan = PlanBackgroundRun(line, stored);
    EXPECT_EQ(plan.Settings.WebpQuality, 20);
    EXPECT_TRUE(plan.Settings.WebpLossless);
    EXPECT_EQ(plan.Settings.TiffCompression, int(TiffCompression::None));
}

} // namespace
