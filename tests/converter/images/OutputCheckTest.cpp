// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/OutputCheck.h"
#include "converter/engine/ConversionDriver.h"
#include "converter/images/ImageConverter.h"
#include "tests/support/CoreTestApplication.h"
#include "tests/support/Eventually.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedEnvironment.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What the stand-in encoder leaves of the file the real one wrote.
enum class Written { Whole, Half, WholeButToldAnotherSize };

struct CheckCase {
    const char* Name;
    FormatTag Target;
    Written What;
    bool Check;       // "Check each output"
    bool Placed;      // the output is put into place
};

class ImageOutputCheckTest : public testing::TestWithParam<CheckCase> {
  protected:
    static void SetUpTestSuite() { CoreTestApplication(); }
};

TEST_P(ImageOutputCheckTest, AnOutputThatDoesNotDecodeToItsSizeIsAnErrorAndIsNotPlaced) {
    const CheckCase& c = GetParam();
    QTemporaryDir dir;
    ScopedEnvironment env;
    env.Set("XDG_DATA_HOME", dir.filePath("data"));
    QImage picture(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y * 2, (x * y) % 256));
    for (const char* folder : {"in", "out", "scratch"})
        ASSERT_TRUE(QDir().mkpath(dir.filePath(folder)));
    ASSERT_TRUE(picture.save(dir.filePath("in/a.png")));

    TJobList jobs;
    TDriverView view;
    TFinishingActions actions;
    TConversionDriver driver(jobs, view, actions);
    // The real encoder writes aside; the stand-in hands on all of it or its first half.
    driver.Converters.Image = [&](const ConversionJob& job) {
        ConversionJob aside = job;
        aside.OutputPath = dir.filePath("scratch/whole");
        aside.OutputCreated = false;
        if (c.What == Written::WholeButToldAnotherSize)
            aside.ReportPictureSize = [&job](QSize size) { job.ReportPictureSize(size * 2); };
        const TModifyProgress result = ConvertImage(aside);
        QByteArray bytes = ReadBytes(aside.OutputPath);
        if (c.What == Written::Half) bytes.truncate(bytes.size() / 2);
        QFile output(job.OutputPath);
        if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size())
            throw ConversionError("cannot write");
        return result;
    };
    driver.Converters.CheckImage = CheckImageOutput;
    driver.Settings.CheckOutputs = c.Check;
    driver.Settings.SimultaneousConversions = 1;
    driver.DataFolder = dir.filePath("data/Formshift/");
    driver.ExportPath = dir.filePath("out");
    driver.TargetFormat = c.Target;
    jobs.Append(dir.filePath("in/a.png"));
    driver.ConvertAll();
    ASSERT_TRUE(Eventually([&] { return !driver.TimerActive() && driver.RunState() == RunStateKind::Idle; }));

    const QStringList out = QDir(dir.filePath("out")).entryList(QDir::Files | QDir::Hidden);
    if (c.Placed) {
        EXPECT_EQ(jobs.ItemStatus[0], TModifyProgress::Finalised) << jobs.ItemRemarks[0].toStdString();
        ASSERT_EQ(out.size(), 1);
        if (c.What == Written::Whole) {
            // An independent reader sees the picture whole, where it has a plugin for the format;
            // an icon holds the icon writer's own sizes.
            QImageReader reader(dir.filePath("out/") + out[0]);
            if (reader.canRead() && c.Target != FormatTag::ICO) {
                EXPECT_EQ(reader.size(), QSize(160, 120));
            }
        }
    } else {
        EXPECT_EQ(jobs.ItemStatus[0], TModifyProgress::Error);
        EXPECT_TRUE(jobs.ItemRemarks[0].contains(QLatin1String("written wrong")))
            << jobs.ItemRemarks[0].toStdString();
        EXPECT_TRUE(out.isEmpty()) << out.join(' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ImageOutputCheckTest,
    testing::Values(CheckCase{"PngWhole", FormatTag::PNG, Written::Whole, true, true},
                    CheckCase{"PngHalf", FormatTag::PNG, Written::Half, true, false},
                    CheckCase{"PngOfAnotherSize", FormatTag::PNG, Written::WholeButToldAnotherSize, true, false},
                    CheckCase{"JpegWhole", FormatTag::JPEG, Written::Whole, true, true},
                    CheckCase{"JpegHalf", FormatTag::JPEG, Written::Half, true, false},
                    CheckCase{"JpegOfAnotherSize", FormatTag::JPEG, Written::WholeButToldAnotherSize, true, false},
                    CheckCase{"GifWhole", FormatTag::GIF, Written::Whole, true, true},
                    CheckCase{"GifHalf", FormatTag::GIF, Written::Half, true, false},
                    CheckCase{"BmpWhole", FormatTag::BMP, Written::Whole, true, true},
                    CheckCase{"BmpHalf", FormatTag::BMP, Written::Half, true, false},
                    CheckCase{"WebpWhole", FormatTag::WEBP, Written::Whole, true, true},
                    CheckCase{"WebpHalf", FormatTag::WEBP, Written::Half, true, false},
                    CheckCase{"TiffWhole", FormatTag::TIFF, Written::Whole, true, true},
                    CheckCase{"TiffHalf", FormatTag::TIFF, Written::Half, true, false},
                    CheckCase{"AvifWhole", FormatTag::AVIF, Written::Whole, true, true},
                    CheckCase{"AvifHalf", FormatTag::AVIF, Written::Half, true, false},
                    CheckCase{"JxlWhole", FormatTag::JXL, Written::Whole, true, true},
                    CheckCase{"JxlHalf", FormatTag::JXL, Written::Half, true, false},
                    CheckCase{"IcoWhole", FormatTag::ICO, Written::Whole, true, true},
                    CheckCase{"IcoHalf", FormatTag::ICO, Written::Half, true, false},
                    CheckCase{"ImgBaseWhole", FormatTag::IMGBASE, Written::Whole, true, true},
                    CheckCase{"ImgBaseHalf", FormatTag::IMGBASE, Written::Half, true, false},
                    // Turned off, the half file is placed as written: the check is what catches it.
                    CheckCase{"PngHalfUnchecked", FormatTag::PNG, Written::Half, false, true}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
