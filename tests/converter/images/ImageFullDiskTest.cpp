// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/ImageConverter.h"
#include "converter/images/StreamedConversion.h"

#include "tests/converter/images/ImageTestSupport.h"
#include "tests/platform/FileSizeLimit.h"
#include "tests/platform/SmallDisk.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

using namespace imagetest;

namespace {

// Noise compresses to nothing less than its own size in any format.
QImage Noise(int width, int height) {
    // A linear congruential step with a fixed seed of 12345 gives the same noise on every run, so
    // a failure can be repeated; unsigned arithmetic wraps the state modulo 2^32.
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            // The shift keeps the upper 24 bits of the state, which vary more from step to step
            // than the low ones, as the RGB value; OR-ing in 0xFF000000 makes every pixel fully
            // opaque.
            image.setPixel(x, y, 0xFF000000u | (state >> 8));
        }
    return image;
}

// One case per target format, run once through the streamed way and once through the whole-picture
// way.
struct TFullDiskCase {
    FormatTag Target;
    // Written by the streamed way's writers, which hand the output's own reason up through
    // their codec libraries as the whole-picture way does.
    bool Streamed;
};

// A picture whose output, in any of the targets, is far larger than the small disk.
class ImageFullDiskTest : public testing::TestWithParam<TFullDiskCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Out = Dir.filePath("export");
        ASSERT_TRUE(QDir().mkpath(Out));
        Job.SourcePath = Dir.filePath("photo.png");
        ASSERT_TRUE(WriteFile(Job.SourcePath, QtWrite(Noise(400, 300), "png")));
        Job.SourceFormat = FormatTag::PNG;
        Job.TargetFormat = GetParam().Target;
        // The output is a part file inside the export folder, so each expected message must name
        // Out, the folder that holds it.
        Job.OutputPath = QDir(Out).filePath(".formshift-7-a1.part" + FormatExtension(GetParam().Target));
        Job.TempFolder = Dir.filePath("data/Temp/");
        // A threshold of 1 sends even this 400 x 300 picture the streamed way, and the largest
        // qint64 keeps it whole; the assertion then confirms that the way chosen is the one the
        // case asks for.
        SetStreamingThreshold(GetParam().Streamed ? 1 : std::numeric_limits<qint64>::max());
        ASSERT_EQ(StreamedMemory(Job).has_value(), GetParam().Streamed);
    }
    // Puts back the threshold read when the fixture was built, so later tests see the setting they
    // started with.
    void TearDown() override { SetStreamingThreshold(FThreshold); }

    // Turns each ending into text, either a result or the error's message, so that one string
    // comparison covers success and failure alike.
    std::string Outcome() {
        try {
            return ConvertImage(Job) == TModifyProgress::Finalised ? "written" : "not written";
        } catch (const ConversionError& error) {
            return error.what();
        }
    }

    QTemporaryDir Dir;
    QString Out;
    ConversionJob Job;
    // Read as the fixture is constructed, before SetUp changes it.
    qint64 FThreshold = StreamingThreshold();
};

TEST_P(ImageFullDiskTest, IsNamedAsSuchWithTheExportFolder) {
    const std::optional<std::string> outcome =
        RunOnSmallDisk(Out, 64 * 1024, false, [this] { return Outcome(); });
    // An empty result means the disk could not be set up, not that the conversion failed.
    if (!outcome) GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(*outcome, "the disk holding " + Out.toStdString() + " is full");
}

TEST_P(ImageFullDiskTest, AnExportFolderThatCannotBeWrittenToIsNamed) {
    const std::optional<std::string> outcome =
        RunOnSmallDisk(Out, 64 * 1024, true, [this] { return Outcome(); });
    if (!outcome) GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(*outcome, Out.toStdString() + " cannot be written to: Read-only file system");
}

TEST_P(ImageFullDiskTest, AFileSizeLimitIsNamedWithTheExportFolder) {
    std::string outcome;
    {
        // The limit lives only inside this block, so it is lifted again before the expectation
        // runs.
        const TFileSizeLimit limit(16 * 1024);
        if (!limit.Active()) GTEST_SKIP() << "cannot set a file-size limit";
        outcome = Outcome();
    }
    EXPECT_EQ(outcome,
              "the output grew beyond the largest file the disk holding " + Out.toStdString() + " takes");
}

// Test names may hold only letters, digits and underscores, so hyphens are removed; the Streamed
// suffix keeps the two ways of the same target apart.
std::string CaseName(const testing::TestParamInfo<TFullDiskCase>& info) {
    std::string name = FormatName(info.param.Target).toStdString();
    std::erase(name, '-');
    return name + (info.param.Streamed ? "Streamed" : "");
}

// Nine cases, five whole-picture and four streamed.
INSTANTIATE_TEST_SUITE_P(
    Targets, ImageFullDiskTest,
    testing::Values(TFullDiskCase{FormatTag::BMP, false}, TFullDiskCase{FormatTag::PNG, false},
                    TFullDiskCase{FormatTag::JPEG, false}, TFullDiskCase{FormatTag::IMGBASE, false},
                    TFullDiskCase{FormatTag::TIFF, false}, TFullDiskCase{FormatTag::BMP, true},
                    TFullDiskCase{FormatTag::PNG, true}, TFullDiskCase{FormatTag::JPEG, true},
                    TFullDiskCase{FormatTag::TIFF, true}),
    CaseName);

} // namespace
