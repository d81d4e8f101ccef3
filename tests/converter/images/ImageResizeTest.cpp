// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures resized on their way to the target: sizes read back by Qt's readers or
// ImageMagick's identify, never by our decoders; quality compared with libvips.
#include "converter/engine/ResizeRule.h"
#include "converter/images/ImageConverter.h"
#include "converter/images/JpegCodec.h"
#include "converter/images/Resample.h"
#include "tests/converter/images/ImageTestSupport.h"
#include "tests/converter/images/MetadataTestTools.h"
#include "tests/support/RunTool.h"

#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace imagetest;

namespace {

// The output's size as an independent reader sees it: Qt, or identify for formats Qt's
// plugins do not read here; invalid when neither reads it.
QSize OutputSize(const QString& path) {
    // Qt's reader answers first whenever a plugin recognises the file; the fallbacks below run
    // only when it does not.
    QImageReader reader(path);
    if (reader.canRead()) return reader.size();
    // JPEG XL is decoded with djxl into a PNG beside it, which Qt then reads. If djxl is present
    // but fails, the size is invalid at once rather than trying identify.
    if (path.endsWith(QLatin1String(".jxl")) && HaveTool(QStringLiteral("djxl"))) {
        const QString png = path + QStringLiteral(".png");
        if (!RunTool(QStringLiteral("djxl"), {path, png})) return {};
        return QImageReader(png).size();
    }
    if (!HaveTool(QStringLiteral("identify"))) return {};
    const std::optional<QByteArray> out =
        RunTool(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%wx%h "), path});
    if (!out) return {};
    // identify prints one "WxH " entry per frame, so only the first is kept. For example, "32x24
    // 32x24 " trims and splits to "32x24", then to {"32","24"}, giving QSize(32, 24). Any answer
    // that does not split into two parts gives an invalid QSize.
    const QList<QByteArray> sides = out->trimmed().split(' ').first().split('x');
    return sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
}

// The source is always declared as PNG, so callers must hand in a PNG file. The size text goes in
// unparsed, and enlarging is refused unless Enlarge::Allowed is passed.
ConversionJob ResizeJob(const QString& source, FormatTag to, const QString& folder, const char* size,
                        Enlarge enlarge = Enlarge::Never) {
    ConversionJob job = Job(source, FormatTag::PNG, to, folder);
    job.Settings.Resize = QString::fromUtf8(size);
    job.Settings.NeverEnlarge = enlarge == Enlarge::Never;
    return job;
}

// A failed write is only recorded as a test failure; the path is still returned, so the test goes
// on and fails later at conversion.
QString WritePng(const QImage& image, const QString& folder, const QString& name = QStringLiteral("source")) {
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    EXPECT_TRUE(WriteFile(path, QtWrite(image, "png")));
    return path;
}

// One row of the size table: the rule text, the source picture's size, whether enlarging is
// allowed, and the size the output must have.
struct TSizeCase {
    const char* Size;
    QSize Source;
    Enlarge Enlarging;
    QSize Expected;
};

class ResizeSizes : public testing::TestWithParam<TSizeCase> {};

TEST_P(ResizeSizes, TheOutputHasTheSizeAsked) {
    const TSizeCase c = GetParam();
    QTemporaryDir dir;
    const QString source = WritePng(PhotoLike(c.Source.width(), c.Source.height()), dir.path());
    const ConversionJob job = ResizeJob(source, FormatTag::PNG, dir.path(), c.Size, c.Enlarging);
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    // The output is read back with Qt's reader, not with the converter's decoder.
    EXPECT_EQ(QImageReader(job.OutputPath).size(), c.Expected) << c.Size;
}

// Short names so the table rows below stay readable.
constexpr Enlarge Never = Enlarge::Never, Allowed = Enlarge::Allowed;

// Worked rows: "32" fits the longer side, so 64×48 becomes 32×24 and 48×64 becomes 24×32. "40x40"
// is a box: 64 shrinks to 40, so 48 becomes 48·40/64 = 30. "!" ignores the aspect ratio. "1920",
// "200%" and "3x3!" on 1×10000 would enlarge, so they keep the source size unless Allowed. A side
// that would fall below one pixel stays 1: "8" on 1×10000 gives 1×8, and "1" on 64×48 gives 1×1.
INSTANTIATE_TEST_SUITE_P(
    Table, ResizeSizes,
    testing::Values(
        TSizeCase{"none", {64, 48}, Never, {64, 48}}, TSizeCase{"32", {64, 48}, Never, {32, 24}},
        TSizeCase{"32", {48, 64}, Never, {24, 32}}, TSizeCase{"1920", {64, 48}, Never, {64, 48}},
        TSizeCase{"128", {64, 48}, Allowed, {128, 96}}, TSizeCase{"40x40", {64, 48}, Never, {40, 30}},
        TSizeCase{"64x48", {64, 48}, Never, {64, 48}}, TSizeCase{"32x24", {64, 48}, Never, {32, 24}},
        TSizeCase{"10x40!", {64, 48}, Never, {10, 40}}, TSizeCase{"50%", {64, 48}, Never, {32, 24}},
        TSizeCase{"200%", {64, 48}, Never, {64, 48}}, TSizeCase{"200%", {64, 48}, Allowed, {128, 96}},
        TSizeCase{"1", {1, 1}, Never, {1, 1}}, TSizeCase{"5x5!", {1, 1}, Allowed, {5, 5}},
        TSizeCase{"8", {1, 10000}, Never, {1, 8}}, TSizeCase{"1x3!", {1, 10000}, Never, {1, 3}},
        TSizeCase{"3x3!", {1, 10000}, Never, {1, 10000}}, TSizeCase{"1", {64, 48}, Never, {1, 1}}));

class ResizeTarget : public testing::TestWithParam<FormatTag> {};

// ICO keeps the sizes its own writer makes; every other image format takes the resize.
TEST_P(ResizeTarget, EveryImageTargetButIcoIsResized) {
    const FormatTag target = GetParam();
    // HEIC output is checked only when libheif's command-line tools are installed.
    if (target == FormatTag::HEIC && !(HaveTool("heif-enc") && HaveTool("heif-convert")))
        GTEST_SKIP() << "libheif's tools are not installed";
    QTemporaryDir dir;
    const QString source = WritePng(PhotoLike(64, 48), dir.path());
    const ConversionJob job = ResizeJob(source, target, dir.path(), "32");
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    const QSize size = OutputSize(job.OutputPath);
    // A format that no independent reader on this machine can read is skipped, not failed.
    if (!size.isValid()) GTEST_SKIP() << "no reader for " << FormatName(target).toStdString();
    // For ICO, a second conversion with "none" is made in its own folder. Byte-equal outputs show
    // that "32" changed nothing, and the plain run must report no loss at all.
    if (target == FormatTag::ICO) {
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("plain")));
        ConversionJob plain = ResizeJob(source, target, dir.filePath(QStringLiteral("plain")), "none");
        QStringList losses;
        plain.ReportLoss = [&losses](const QString& what) { losses << what; };
        ASSERT_EQ(ConvertImage(plain), TModifyProgress::Finalised);
        EXPECT_EQ(ReadFile(job.OutputPath), ReadFile(plain.OutputPath));
        EXPECT_TRUE(losses.isEmpty()) << losses.join("; ").toStdString();
        return;
    }
    EXPECT_EQ(size, QSize(32, 24));
}

INSTANTIATE_TEST_SUITE_P(Formats, ResizeTarget,
                         testing::Values(FormatTag::PNG, FormatTag::JPEG, FormatTag::BMP, FormatTag::GIF,
                                         FormatTag::WEBP, FormatTag::TIFF, FormatTag::AVIF, FormatTag::JXL,
                                         FormatTag::HEIC, FormatTag::ICO),
                         [](const testing::TestParamInfo<FormatTag>& info) {
                             std::string name;
                             for (char c : FormatName(info.param).toStdString())
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

// Once per file, for any size but none, as other losses are named.
TEST(ImageResize, AnIconSaysTheResizeWasNotApplied) {
    // "800x" is included because, as the next test shows, it fails a PNG target; with an icon
    // target the conversion must still finalise and only report the notice.
    for (const char* size : {"32", "50%", "800x"}) {
        SCOPED_TRACE(size);
        QTemporaryDir dir;
        const QString source = WritePng(PhotoLike(64, 48), dir.path());
        ConversionJob job = ResizeJob(source, FormatTag::ICO, dir.path(), size);
        QStringList losses;
        job.ReportLoss = [&losses](const QString& what) { losses << what; };
        ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
        // Exactly one notice is expected, not one per size or per icon image.
        EXPECT_EQ(losses.count(IcoIgnoresResize()), 1) << losses.join("; ").toStdString();
    }
}

// "800x" has no height and no "!". The error must point at the accepted "WxH!" form, and no output
// file may be left behind.
TEST(ImageResize, AnUnreadableSizeFailsTheFileWithTheReason) {
    QTemporaryDir dir;
    const QString source = WritePng(PhotoLike(16, 16), dir.path());
    const ConversionJob job = ResizeJob(source, FormatTag::PNG, dir.path(), "800x");
    try {
        ConvertImage(job);
        FAIL() << "converted with a size that cannot be read";
    } catch (const ConversionError& error) {
        EXPECT_NE(std::string(error.what()).find("WxH!"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(QFileInfo::exists(job.OutputPath));
}

// The alpha ramp survives, and a transparent pixel's colour does not bleed into its
// visible neighbours.
TEST(ImageResize, AlphaIsKeptAndHiddenColourDoesNotBleed) {
    // The left half is fully transparent but coloured pure red; the right half is opaque blue.
    // "20" turns 60×40 into 20×13, since 40·20/60 = 13.3.
    QTemporaryDir dir;
    QImage image(60, 40, QImage::Format_RGBA8888);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            image.setPixelColor(x, y, x < 30 ? QColor(255, 0, 0, 0) : QColor(0, 0, 255, 255));
    const QString source = WritePng(image, dir.path());
    const ConversionJob job = ResizeJob(source, FormatTag::PNG, dir.path(), "20");
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    const QImage out = QtReadFile(job.OutputPath);
    ASSERT_EQ(out.size(), QSize(20, 13));
    EXPECT_EQ(out.pixelColor(2, 6).alpha(), 0);
    EXPECT_EQ(out.pixelColor(18, 6).alpha(), 255);
    // Along row 6, every pixel with any opacity must be nearly free of red. The red held by
    // transparent pixels may only reach the output weighted by their zero alpha.
    for (int x = 0; x < 20; ++x) {
        const QColor c = out.pixelColor(x, 6);
        if (c.alpha() > 0) {
            EXPECT_LE(c.red(), 2) << "column " << x << " alpha " << c.alpha();
        }
    }

    // The ramp runs from alpha 0 at the left to 255 at the right; 50% halves 64×48 to 32×24.
    const QString ramp = WritePng(PhotoLike(64, 48, true), dir.path(), QStringLiteral("ramp"));
    const ConversionJob half = ResizeJob(ramp, FormatTag::PNG, dir.path(), "50%");
    ASSERT_EQ(ConvertImage(half), TModifyProgress::Finalised);
    const QImage small = QtReadFile(half.OutputPath);
    // Qt's own smooth scaling, premultiplied as ours is, is the reference.
    const QImage expected = PhotoLike(64, 48, true)
                                .convertToFormat(QImage::Format_RGBA8888_Premultiplied)
                                .scaled(32, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Compare converts both images to non-premultiplied RGBA8888 and includes alpha, so the ramp's
    // alpha counts toward the mean.
    EXPECT_LT(Compare(small, expected).Mean, 3.0);
}

// A camera's picture stored on its side arrives upright at the size asked for.
TEST(ImageResize, TheOrientationIsAppliedBeforeTheSize) {
    // exiftool is needed to write the orientation tag.
    if (!HaveTool("exiftool")) GTEST_SKIP() << "exiftool is not installed";
    QTemporaryDir dir;
    // Stored 40 × 80, seen 80 × 40 once turned; red on the seen left half.
    QImage seen(80, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            seen.setPixelColor(x, y, x < 40 ? QColor(220, 30, 30) : QColor(30, 30, 220));
    const QString jpeg = dir.filePath(QStringLiteral("source.jpg"));
    // The picture is turned by 270° and stored as 40×80 at quality 100. Orientation 6 then tells
    // readers to turn it 90° clockwise, which shows it upright again.
    ASSERT_TRUE(seen.transformed(QTransform().rotate(270)).save(jpeg, nullptr, 100));
    ASSERT_TRUE(
        RunTool(QStringLiteral("exiftool"), {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                             QStringLiteral("-Orientation#=6"), jpeg}));
    // "40" must act on the upright 80×40 and give 40×20. Had it acted on the stored 40×80, the
    // result would be 20×40 and the size assertion would fail.
    for (FormatTag target : {FormatTag::PNG, FormatTag::JPEG}) {
        ConversionJob job = Job(jpeg, FormatTag::JPEG, target, dir.path());
        job.Settings.Resize = QStringLiteral("40");
        ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
        const QImage out = QtReadFile(job.OutputPath);
        ASSERT_EQ(out.size(), QSize(40, 20));
        // Red must be on the left and blue on the right, so the picture was turned in the right
        // direction, not just given the right size.
        EXPECT_GT(out.pixelColor(5, 10).red(), 180);
        EXPECT_GT(out.pixelColor(35, 10).blue(), 180);
        // The output must read as orientation 1; otherwise viewers would turn the already upright
        // pixels a second time.
        EXPECT_EQ(ExifTool(job.OutputPath, {QStringLiteral("Orientation")}).value("Orientation").toInt(1), 1);
    }
}

// Lines three pixels apart, far finer than the smaller picture can hold, must blur to
// an even grey rather than come back as coarse false stripes.
TEST(ImageResize, ReducingSixTimesDoesNotAlias) {
    // One white column in every three: the average brightness is 255/3 = 85, and the 3-pixel
    // period is finer than a sixfold reduction can keep.
    QImage lines(600, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 600; ++x)
            lines.setPixel(x, y, x % 3 == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    // The resampler is called directly, reducing 600×60 to 100×10 without any file conversion.
    const TRaster small = ResampledRaster(RasterOf(lines), 100, 10);
    int lowest = 255, highest = 0;
    // The edge columns are left out. Row(5)[4 * x] is the red byte of pixel x in the RGBA row, and
    // the middle of the range must sit within 6 of 85 with a spread of at most 6.
    for (int x = 3; x < 97; ++x) {
        lowest = std::min<int>(lowest, small.Row(5)[4 * x]);
        highest = std::max<int>(highest, small.Row(5)[4 * x]);
    }
    EXPECT_NEAR((lowest + highest) / 2, 85, 6);
    EXPECT_LE(highest - lowest, 6);
}

// Alpha is dropped by converting to RGB888, and the squared error is averaged over the three
// channels. Both images must have the same size; callers assert this first. Identical images give
// 99 instead of dividing by zero. For example, an MSE of 20.7 gives 10·log10(65025/20.7) ≈ 35 dB,
// so the 35 dB thresholds below need an MSE under about 20.7.
double Psnr(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB888), y = b.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int i = 0; i < x.width() * 3; ++i) {
            const double d = double(x.constScanLine(row)[i]) - double(y.constScanLine(row)[i]);
            sum += d * d;
        }
    const double mse = sum / (double(x.width()) * x.height() * 3);
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// A detailed picture made six times smaller comes out as libvips's thumbnail does.
TEST(ImageResize, SixfoldReductionMatchesLibvips) {
    if (!HaveTool("vips")) GTEST_SKIP() << "libvips's vips tool is not installed";
    QTemporaryDir dir;
    QImage photo = PhotoLike(1200, 900);
    for (int y = 0; y < 900; ++y)
        for (int x = 0; x < 1200; ++x) {
            const QColor c = photo.pixelColor(x, y);
            // A fine wave of about ±40 is added to red, taken from green and half added to blue,
            // with each channel clamped to 0–255. This gives the reduction detail to lose.
            const int grain = int(40 * std::sin(0.9 * x + 0.3 * y) * std::cos(0.7 * y));
            photo.setPixelColor(x, y,
                                QColor(std::clamp(c.red() + grain, 0, 255),
                                       std::clamp(c.green() - grain, 0, 255),
                                       std::clamp(c.blue() + grain / 2, 0, 255)));
        }
    const QString source = WritePng(photo, dir.path());
    // Both "200" here and vips's "200" fit the 1200-pixel width, giving 200×150.
    const ConversionJob job = ResizeJob(source, FormatTag::PNG, dir.path(), "200");
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    const QString reference = dir.filePath(QStringLiteral("vips.png"));
    ASSERT_TRUE(RunTool(QStringLiteral("vips"),
                        {QStringLiteral("thumbnail"), source, reference, QStringLiteral("200")}));
    const QImage ours = QtReadFile(job.OutputPath), theirs = QtReadFile(reference);
    ASSERT_EQ(ours.size(), theirs.size());
    EXPECT_GE(Psnr(ours, theirs), 35.0);
}

// Needed is what the callback returns for the stored size; Decoded is the raster size that must
// come out.
struct TReductionCase {
    QSize Needed;
    QSize Decoded;
};

class JpegReduction : public testing::TestWithParam<TReductionCase> {};

// A JPEG is decoded at the smallest eighth, quarter or half that still holds the size needed.
TEST_P(JpegReduction, DecodesNoLargerThanNeeded) {
    const TReductionCase c = GetParam();
    const QByteArray jpeg = QtWrite(PhotoLike(1600, 1200).convertToFormat(QImage::Format_RGB32), "jpeg", 90);
    QSize asked;
    // The callback is given the JPEG's stored size and answers with the size the caller needs.
    const TRaster raster = DecodeJpegReduced(jpeg, [&](QSize stored) {
        asked = stored;
        return c.Needed;
    });
    EXPECT_EQ(asked, QSize(1600, 1200));
    EXPECT_EQ(QSize(raster.Width(), raster.Height()), c.Decoded);
    // The reference is Qt's full-size decode, smoothly scaled to the same size. Only colour is
    // compared, since alpha is not passed.
    const QImage truth = QtRead(jpeg).scaled(c.Decoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(Compare(ImageOf(raster), truth, false).Mean, 3.0);
}

// Traced rows: an eighth of 1600×1200 is 200×150, so a need of 200×150 or of 100×1 decodes at an
// eighth, because nothing smaller is offered. Needing 201 wide goes up to a quarter, 400×300.
// Needing 801 wide, or more than the stored size, as with 3200×2400, decodes at the full
// 1600×1200.
INSTANTIATE_TEST_SUITE_P(
    Table, JpegReduction,
    testing::Values(TReductionCase{{200, 150}, {200, 150}}, TReductionCase{{201, 150}, {400, 300}},
                    TReductionCase{{100, 1}, {200, 150}}, TReductionCase{{800, 600}, {800, 600}},
                    TReductionCase{{801, 600}, {1600, 1200}}, TReductionCase{{1600, 1200}, {1600, 1200}},
                    TReductionCase{{3200, 2400}, {1600, 1200}}));

// JPEG to JPEG XL without loss cannot hand the source's own bytes on once it is resized.
TEST(ImageResize, ALosslessJpegXlOfAJpegIsResizedToo) {
    QTemporaryDir dir;
    const QString jpeg = dir.filePath(QStringLiteral("source.jpg"));
    ASSERT_TRUE(
        WriteFile(jpeg, QtWrite(PhotoLike(64, 48).convertToFormat(QImage::Format_RGB32), "jpeg", 90)));
    QStringList losses;
    ConversionJob job = Job(jpeg, FormatTag::JPEG, FormatTag::JXL, dir.path(), &losses);
    // Lossless JPEG XL from a JPEG is asked for together with a resize; the loss report must give
    // the resize as what changed the result.
    job.Settings.JxlLossless = true;
    job.Settings.Resize = QStringLiteral("32");
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    const QSize size = OutputSize(job.OutputPath);
    if (!size.isValid()) GTEST_SKIP() << "no reader for JPEG XL";
    EXPECT_EQ(size, QSize(32, 24));
    EXPECT_TRUE(losses.join('\n').contains("it is resized")) << losses.join('\n').toStdString();
}

// A JPEG reduced while decoding still comes out as libvips's thumbnail does.
TEST(ImageResize, AReducedJpegMatchesLibvips) {
    if (!HaveTool("vips")) GTEST_SKIP() << "libvips's vips tool is not installed";
    QTemporaryDir dir;
    const QString jpeg = dir.filePath(QStringLiteral("source.jpg"));
    // By the table above, a need of 300×225 from 1600×1200 lies between an eighth and a quarter,
    // so it would be decoded at 400×300.
    ASSERT_TRUE(
        WriteFile(jpeg, QtWrite(PhotoLike(1600, 1200).convertToFormat(QImage::Format_RGB32), "jpeg", 95)));
    ConversionJob job = Job(jpeg, FormatTag::JPEG, FormatTag::PNG, dir.path());
    job.Settings.Resize = QStringLiteral("300");
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    const QString reference = dir.filePath(QStringLiteral("vips.png"));
    ASSERT_TRUE(RunTool(QStringLiteral("vips"),
                        {QStringLiteral("thumbnail"), jpeg, reference, QStringLiteral("300")}));
    const QImage ours = QtReadFile(job.OutputPath), theirs = QtReadFile(reference);
    // "300" fits the 1600 width, and 1200·300/1600 gives a height of 225.
    ASSERT_EQ(ours.size(), QSize(300, 225));
    ASSERT_EQ(ours.size(), theirs.size());
    EXPECT_GE(Psnr(ours, theirs), 35.0);
}

} // namespace
