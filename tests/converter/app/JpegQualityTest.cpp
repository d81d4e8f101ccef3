// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/CommandLine.h"
#include "converter/app/ConsoleRun.h"
#include "converter/app/FormshiftMain.h"
#include "converter/app/SettingsBinding.h"
#include "converter/app/StoredSettings.h"
#include "converter/engine/ConversionJob.h"
#include "converter/images/ImageConverter.h"
#include "tests/converter/app/AppTestEnvironment.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Tests that JPEG output follows the quality and chroma subsampling settings, from
// ConversionSettings through ConvertImage to the bytes on disk. The fixture draws a patterned PNG
// for each test, and Convert turns it into a named JPEG and returns its bytes. Byte comparisons
// show that the default equals quality 90 and that HEIC options leave JPEG output unchanged. When
// ImageMagick's identify is present, it reads back the sampling factors. The last two tests follow
// the chroma choice from the window's list and from the --jpeg-chroma switch into stored settings
// and background runs.
class JpegQualityTest : public testing::Test {
  protected:
    void SetUp() override {
        // Detail that a lower quality visibly gives up.
        QImage picture(96, 96, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) * 4 % 256));
        ASSERT_TRUE(picture.save(Dir.filePath("source.png")));
    }

    // Each call writes its own output file from the same source, so the results of two settings
    // can be compared byte for byte in one test.
    QByteArray Convert(const ConversionSettings& settings, const QString& name) {
        ConversionJob job;
        job.SourcePath = Dir.filePath("source.png");
        job.SourceFormat = FormatTag::PNG;
        job.TargetFormat = FormatTag::JPEG;
        job.OutputPath = Dir.filePath(name);
        job.TempFolder = Dir.filePath("temp/");
        job.Settings = settings;
        // ASSERT cannot be used in a function that returns a value, so a failure here is recorded
        // and the bytes read so far are still returned.
        EXPECT_EQ(ConvertImage(job), TModifyProgress::Finalised);
        QFile file(job.OutputPath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir Dir;
};

TEST_F(JpegQualityTest, JpegFilesFollowTheChosenQuality) {
    ConversionSettings low, high;
    low.JpegQuality = 20;
    high.JpegQuality = 98;
    const QByteArray small = Convert(low, "low.jpg");
    const QByteArray large = Convert(high, "high.jpg");
    // For the same picture, quality 20 must give a smaller file than quality 98, and the small
    // file must still decode.
    EXPECT_LT(small.size(), large.size());
    EXPECT_FALSE(QImage::fromData(small).isNull());
}

TEST_F(JpegQualityTest, TheDefaultWritesWhatTheProgramAlwaysWrote) {
    EXPECT_EQ(ConversionSettings().JpegQuality, 90);
    ConversionSettings ninety;
    ninety.JpegQuality = 90;
    // Default settings must give the same bytes as an explicit 90.
    EXPECT_EQ(Convert(ConversionSettings(), "default.jpg"), Convert(ninety, "ninety.jpg"));
}

TEST_F(JpegQualityTest, TheHeicOptionsDoNotChangeJpegFiles) {
    ConversionSettings lossy;
    lossy.Lossless = false;
    lossy.Quality = 5;
    // Lossless and Quality belong to HEIC; changing them must leave the JPEG bytes identical to
    // the defaults.
    EXPECT_EQ(Convert(lossy, "lossy.jpg"), Convert(ConversionSettings(), "plain.jpg"));
}

struct TChromaCase {
    // Used as the name suffix of each case by the generator at the end of
    // INSTANTIATE_TEST_SUITE_P.
    const char* Name;
    int Quality;
    JpegChroma Chroma;
    const char* Sampling; // as ImageMagick names the factors of the luma and chroma planes
};

class JpegChromaTest : public JpegQualityTest, public testing::WithParamInterface<TChromaCase> {};

// From quality 90 graphics keep sharp colour edges; below, files stay small.
TEST_P(JpegChromaTest, TheChosenSubsamplingIsWhatAReaderFinds) {
    const TChromaCase& c = GetParam();
    ConversionSettings settings;
    settings.JpegQuality = c.Quality;
    // The setting holds the enum as a plain int, which lets a case pass a number that has no named
    // value.
    settings.JpegChroma = int(c.Chroma);
    const QByteArray jpeg = Convert(settings, "chroma.jpg");
    ASSERT_FALSE(QImage::fromData(jpeg).isNull());
    const QString identify = QStandardPaths::findExecutable("identify");
    // Without identify the JPEG has still been checked to decode, but its sampling cannot be read.
    if (identify.isEmpty()) GTEST_SKIP() << "ImageMagick is not installed";
    QProcess probe;
    probe.start(identify, {"-format", "%[jpeg:sampling-factor]", Dir.filePath("chroma.jpg")});
    // A timeout of -1 waits with no limit.
    ASSERT_TRUE(probe.waitForFinished(-1));
    // identify prints one factor per plane; 2x2,1x1,1x1 means the chroma planes are kept at half
    // resolution in each direction.
    EXPECT_EQ(probe.readAllStandardOutput().trimmed(), QByteArray(c.Sampling));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, JpegChromaTest,
    testing::Values(TChromaCase{"AutomaticAtNinety", 90, JpegChroma::Automatic, "1x1,1x1,1x1"},
                    TChromaCase{"AutomaticBelowNinety", 89, JpegChroma::Automatic, "2x2,1x1,1x1"},
                    TChromaCase{"FullAtLowQuality", 40, JpegChroma::Full, "1x1,1x1,1x1"},
                    TChromaCase{"QuarterAtHighQuality", 98, JpegChroma::Quarter, "2x2,1x1,1x1"},
                    TChromaCase{"UnknownNumberIsAutomatic", 95, JpegChroma(7), "1x1,1x1,1x1"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(JpegChromaSetting, TheWindowsListReachesTheRunAndIsStored) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data/"));
    QDir().mkpath(data);
    TFormshift window(data);
    auto* list = window.findChild<QComboBox*>(QStringLiteral("Set_JpegChroma"));
    ASSERT_TRUE(list);
    // The list index equals the enum value, so setting the index chooses the enum directly; item 1
    // reads 4:4:4.
    EXPECT_EQ(list->currentIndex(), int(JpegChroma::Automatic));
    EXPECT_EQ(list->itemText(1), QStringLiteral("4:4:4"));
    list->setCurrentIndex(int(JpegChroma::Quarter));
    // Changing the list updates the driver's settings at once, with no separate apply step.
    EXPECT_EQ(window.Driver().Settings.JpegChroma, int(JpegChroma::Quarter));
    QString lastPath;
    // ExchangeSettingsFile returns an empty string on success, and ReadStoredSettings then
    // confirms that the choice reached the file.
    ASSERT_EQ(ExchangeSettingsFile(data + QStringLiteral("setings.ini"), window.SettingsControls(),
                                   SettingsDirection::Save, lastPath),
              QString());
    EXPECT_EQ(ReadStoredSettings(data + QStringLiteral("setings.ini")).Run.JpegChroma,
              int(JpegChroma::Quarter));
}

TEST(JpegChromaSetting, TheSwitchOverridesTheStoredChoiceAndWrongWordsAreUsageErrors) {
    // Both the -- and / switch forms are accepted, with = or a separate argument, and Auto is
    // accepted although the usage text writes auto.
    EXPECT_EQ(ParseCommandLine({"--jpeg-chroma", "444"}).JpegChroma, int(JpegChroma::Full));
    EXPECT_EQ(ParseCommandLine({"--jpeg-chroma=4:2:0"}).JpegChroma, int(JpegChroma::Quarter));
    EXPECT_EQ(ParseCommandLine({"/jpeg-chroma", "Auto"}).JpegChroma, int(JpegChroma::Automatic));
    // -1 means no switch was given, so the stored choice applies.
    EXPECT_EQ(ParseCommandLine({}).JpegChroma, -1);
    const TCommandLine bad = ParseCommandLine({"--jpeg-chroma", "422"});
    // An unknown word leaves -1 and sets a usage error that quotes the word.
    EXPECT_EQ(bad.JpegChroma, -1);
    EXPECT_TRUE(bad.UsageError.contains("auto, 444 or 420, not \"422\"")) << bad.UsageError.toStdString();
    EXPECT_TRUE(UsageText().contains("--jpeg-chroma auto|444|420"));

    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("a.png"));
    // An empty file stands in the photo's place; only the planned settings are checked.
    QFile(photo).open(QIODevice::WriteOnly);
    TStoredSettings stored;
    stored.Run.JpegChroma = int(JpegChroma::Full);
    // Without the switch the stored Full choice carries into the run, while the 420 switch below
    // overrides it to Quarter.
    EXPECT_EQ(
        PlanBackgroundRun(ParseCommandLine({"--directory", dir.path(), photo}), stored).Settings.JpegChroma,
        int(JpegChroma::Full));
    EXPECT_EQ(PlanBackgroundRun(ParseCommandLine({"--directory", dir.path(), "--jpeg-chroma", "420", photo}),
                                stored)
                  .Settings.JpegChroma,
              int(JpegChroma::Quarter));
}

} // namespace
