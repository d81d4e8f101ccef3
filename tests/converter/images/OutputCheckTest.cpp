// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/OutputCheck.h"
#include "converter/engine/ConversionDriver.h"
#include "converter/images/ImageConverter.h"
#include "converter/images/JpegCodec.h"
#include "converter/images/PngCodec.h"
#include "tests/converter/StandInEncoderRun.h"
#include "tests/support/CoreTestApplication.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// What the stand-in encoder leaves of the file the real one wrote.
enum class Written { Whole, Half, WholeButToldAnotherSize };

struct CheckCase {
    const char* Name;
    FormatTag Target;
    Written What;
    bool Check;  // "Check each output"
    bool Placed; // the output is put into place
};

class ImageOutputCheckTest : public testing::TestWithParam<CheckCase> {
  protected:
    // The core application is made once for the whole suite before any case runs.
    static void SetUpTestSuite() { CoreTestApplication(); }
};

TEST_P(ImageOutputCheckTest, AnOutputThatDoesNotDecodeToItsSizeIsAnErrorAndIsNotPlaced) {
    const CheckCase& c = GetParam();
    QTemporaryDir dir;
    ScopedEnvironment env;
    // Points XDG_DATA_HOME into the temporary folder for this run.
    env.Set("XDG_DATA_HOME", dir.filePath("data"));
    QImage picture(160, 120, QImage::Format_RGB32);
    // Each pixel is filled from its coordinates, so the picture is not a flat colour.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y * 2, (x * y) % 256));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("in")));
    ASSERT_TRUE(picture.save(dir.filePath("in/a.png")));

    // This is the real conversion on the job handed aside; for WholeButToldAnotherSize, 160 × 120
    // is reported as 320 × 240 while the file still holds 160 × 120.
    const Converter real = [&c](ConversionJob aside) {
        if (c.What == Written::WholeButToldAnotherSize) {
            // The original reporter is copied before being replaced, so the wrapper calls it
            // rather than itself.
            const auto tell = aside.ReportPictureSize;
            aside.ReportPictureSize = [tell](QSize size) { tell(size * 2); };
        }
        return ConvertImage(aside);
    };
    // This decides what is kept of the real file's bytes: the first half for Half, everything
    // otherwise.
    const auto keep = [&c](QByteArray bytes) {
        if (c.What == Written::Half) bytes.truncate(bytes.size() / 2);
        return bytes;
    };
    const TStandInRun run =
        RunThroughStandInEncoder(dir, dir.filePath("in/a.png"), c.Target, &TConverterSet::Image, real, keep,
                                 [&c](TConversionDriver& driver) {
                                     // CheckImageOutput is installed as the image check, and the
                                     // case's setting decides whether the driver runs it.
                                     driver.Converters.CheckImage = CheckImageOutput;
                                     driver.Settings.CheckOutputs = c.Check;
                                 });

    // A placed case must finish with exactly one output.
    if (c.Placed) {
        EXPECT_EQ(run.Status, TModifyProgress::Finalised) << run.Remark.toStdString();
        ASSERT_EQ(run.Outputs.size(), 1);
        if (c.What == Written::Whole) {
            // An independent reader sees the picture whole, where it has a plugin for the format;
            // an icon holds the icon writer's own sizes.
            QImageReader reader(QDir(run.OutputFolder).filePath(run.Outputs[0]));
            if (reader.canRead() && c.Target != FormatTag::ICO) {
                EXPECT_EQ(reader.size(), QSize(160, 120));
            }
        }
    } else {
        // A refused output must end in Error, with a remark containing "written wrong", and leave
        // no output listed.
        EXPECT_EQ(run.Status, TModifyProgress::Error);
        EXPECT_TRUE(run.Remark.contains(QLatin1String("written wrong"))) << run.Remark.toStdString();
        EXPECT_TRUE(run.Outputs.isEmpty()) << run.Outputs.join(' ').toStdString();
    }
}

// Every target has a whole and a half case; only PNG and JPEG also get a wrongly reported size.
INSTANTIATE_TEST_SUITE_P(
    Targets, ImageOutputCheckTest,
    testing::Values(
        CheckCase{"PngWhole", FormatTag::PNG, Written::Whole, true, true},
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

namespace {

// Every chunk gets its checksum made again, so only the deflate data's own check can tell
// that something is wrong.
void FixChunkChecksums(QByteArray& png) {
    // The walk starts after the 8-byte signature; each chunk is a 4-byte length, a 4-byte type,
    // its data and a 4-byte CRC, which is 12 bytes plus its length.
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        // A chunk running past the end stops the walk and leaves later bytes untouched.
        if (at + 12 + qsizetype(length) > png.size()) return;
        // The CRC covers type and data, length + 4 bytes from at + 4, and is stored at at + 8 +
        // length. For IHDR of length 13 at 8, 17 bytes from 12 are summed, the CRC goes at 29, and
        // the next chunk starts at 33.
        const quint32 crc =
            quint32(crc32(0, reinterpret_cast<const Bytef*>(png.constData() + at + 4), uInt(length + 4)));
        qToBigEndian(crc, png.data() + at + 8 + length);
        at += 12 + qsizetype(length);
    }
}

// Damage edits the written bytes; Whole says whether CheckPngWhole should accept them.
struct WholePngCase {
    const char* Name;
    QImage::Format Format;
    std::function<void(QByteArray&)> Damage; // none: left whole
    bool Whole;
};

class WholePngTest : public testing::TestWithParam<WholePngCase> {};

TEST_P(WholePngTest, APngReadsWholeOnlyWhenEveryByteOfItIsThere) {
    const WholePngCase& c = GetParam();
    // This is 97 × 61 in the case's format; every third pixel gets a colour whose alpha runs from
    // 128 on the top row to 188 on the bottom.
    QImage picture(97, 61, c.Format);
    picture.fill(Qt::white);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); x += 3)
            picture.setPixelColor(x, y, QColor::fromHsv((x * y) % 360, 200, 200, 128 + y));
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    if (c.Damage) c.Damage(png);
    if (c.Whole) {
        // A whole file returns its picture size from the check.
        EXPECT_EQ(CheckPngWhole(png), QSize(97, 61));
    } else {
        EXPECT_THROW(CheckPngWhole(png), ConversionError);
    }
}

// Returns the offset just past the first "IDAT" type, where that chunk's compressed data begins.
qsizetype ImageDataAt(const QByteArray& png) {
    return png.indexOf("IDAT") + 4;
}

// Chopping 12 bytes removes exactly the IEND chunk: zero length, type and CRC. Flipping one data
// bit without new checksums leaves that chunk's CRC wrong.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholePngTest,
    testing::Values(WholePngCase{"Rgb", QImage::Format_RGB32, nullptr, true},
                    WholePngCase{"Rgba", QImage::Format_ARGB32, nullptr, true},
                    WholePngCase{"Grey", QImage::Format_Grayscale8, nullptr, true},
                    WholePngCase{"Palette", QImage::Format_Indexed8, nullptr, true},
                    WholePngCase{"CutShort", QImage::Format_RGB32,
                                 [](QByteArray& png) { png.truncate(png.size() * 2 / 3); }, false},
                    WholePngCase{"WithoutItsEndChunk", QImage::Format_RGB32,
                                 [](QByteArray& png) { png.chop(12); }, false},
                    WholePngCase{"AByteOfTheImageDataChanged", QImage::Format_RGB32,
                                 [](QByteArray& png) { png[ImageDataAt(png) + 20] ^= 0x10; }, false},
                    // What the walk cannot see: data its encoder got wrong under right
                    // checksums, which only a decode would find.
                    WholePngCase{"ImageDataChangedUnderNewChecksums", QImage::Format_RGB32,
                                 [](QByteArray& png) {
                                     // Flips bit 0x10 of the 21st data byte, then remakes every
                                     // CRC; the case expects CheckPngWhole to return the size
                                     // anyway.
                                     png[ImageDataAt(png) + 20] ^= 0x10;
                                     FixChunkChecksums(png);
                                 },
                                 true}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace

namespace {

// Progressive picks the scan layout, Damage edits the written bytes, and Whole says whether
// CheckJpegWhole should accept them.
struct WholeJpegCase {
    const char* Name;
    bool Progressive;
    std::function<void(QByteArray&)> Damage; // none: left whole
    bool Whole;
};

class WholeJpegTest : public testing::TestWithParam<WholeJpegCase> {};

TEST_P(WholeJpegTest, AJpegIsWholeOnlyWithEveryByteToItsEndMarker) {
    const WholeJpegCase& c = GetParam();
    // 203 × 77 is a multiple of neither 8 nor 16, so the edge blocks are partial.
    QImage picture(203, 77, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y * 3, (x ^ y) & 0xFF));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    QImageWriter writer(&buffer, "JPEG");
    // The damage is applied only after the writer has finished the file.
    writer.setProgressiveScanWrite(c.Progressive);
    ASSERT_TRUE(writer.write(picture));
    if (c.Damage) c.Damage(jpeg);
    if (c.Whole) {
        // A whole file returns the picture's size from the check.
        EXPECT_EQ(CheckJpegWhole(jpeg), QSize(203, 77));
    } else {
        EXPECT_THROW(CheckJpegWhole(jpeg), ConversionError);
    }
}

// chop(2) drops exactly the 2-byte end marker, so the scans are all present but the file must
// still be refused; the progressive file is cut at three quarters, the baseline at half.
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeJpegTest,
    testing::Values(WholeJpegCase{"Baseline", false, nullptr, true},
                    WholeJpegCase{"Progressive", true, nullptr, true},
                    WholeJpegCase{"CutShort", false, [](QByteArray& j) { j.truncate(j.size() / 2); }, false},
                    WholeJpegCase{"ProgressiveCutShort", true,
                                  [](QByteArray& j) { j.truncate(j.size() * 3 / 4); }, false},
                    WholeJpegCase{"WithoutItsEndMarker", false, [](QByteArray& j) { j.chop(2); }, false},
                    WholeJpegCase{"CutInsideTheHeader", false, [](QByteArray& j) { j.truncate(40); }, false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
