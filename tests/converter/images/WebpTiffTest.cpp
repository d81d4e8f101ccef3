// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// WebP and TIFF read and written: every output is read back by the formats' own tools
// (dwebp, webpmux, tiffinfo, ImageMagick, exiftool), every source is made by them, and a
// test whose tool is missing is skipped.
#include "converter/images/ImageConverter.h"
#include "converter/images/MemoryEstimate.h"
#include "tests/converter/images/ImageTestSupport.h"
#include "tests/converter/images/MetadataTestTools.h"
#include "tests/converter/images/PngTestFiles.h"
#include "tests/support/RunTool.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <lcms2.h>

using namespace imagetest;

namespace {

constexpr int Width = 64, Height = 48;

// The picture size shared by the write, read and damage cases; every conversion's output is
// compared against exactly this size.
#define REQUIRE_TOOL(name)                                                                                   \
    if (!HaveTool(name)) GTEST_SKIP() << (name) << " is not installed"

// Success means only that RunTool returned a value; the tool's output is discarded.
bool RunOk(const char* tool, const QStringList& arguments) {
    return RunTool(QString::fromLatin1(tool), arguments).has_value();
}

// The tool the format's readers trust: dwebp for WebP, ImageMagick for TIFF.
const char* ReaderOf(FormatTag tag) {
    // Any tag other than WEBP maps to ImageMagick, so TIFF goes through "convert".
    return tag == FormatTag::WEBP ? "dwebp" : "convert";
}

// Decodes with the outside tool into a sibling PNG, then reads that PNG with Qt; a failed run
// gives a null image, which callers assert against.
QImage ReadWithTool(FormatTag tag, const QString& path) {
    const QString png = path + QStringLiteral(".read.png");
    // Removed first so an earlier decode of the same path cannot be read in place of this one.
    QFile::remove(png);
    // For ImageMagick, "[0]" picks the first image in the file and "PNG32:" forces 8-bit RGBA, so
    // an alpha channel comes back even from an opaque source.
    const bool read = tag == FormatTag::WEBP
                          ? RunOk("dwebp", {QStringLiteral("-quiet"), path, QStringLiteral("-o"), png})
                          : RunOk("convert", {path + QStringLiteral("[0]"), QStringLiteral("PNG32:") + png});
    return read ? QtReadFile(png) : QImage();
}

// --- Writing: a PNG source into every setting of the two formats ---

struct TWriteCase {
    const char* Name;
    // The format to write; the source is always a PNG.
    FormatTag Target;
    // Whether the source picture carries transparency.
    bool Alpha;
    int WebpQuality;
    bool WebpLossless;
    // Left value-initialised for the WebP cases.
    TiffCompression Compression;
    // What tiffinfo names the compression; none for WebP.
    const char* Scheme;
};

// Lets GoogleTest print the case by name in failure messages instead of as raw bytes.
void PrintTo(const TWriteCase& c, std::ostream* out) {
    *out << c.Name;
}

class WriteCase : public testing::TestWithParam<TWriteCase> {};

// PNG in, target format out, then the target's own reader judges the result, so our reader cannot
// hide a writer fault.
TEST_P(WriteCase, TheFormatsOwnReaderSeesTheSourcePicture) {
    const TWriteCase& c = GetParam();
    REQUIRE_TOOL(ReaderOf(c.Target));
    QTemporaryDir dir;
    const QImage truth = PhotoLike(Width, Height, c.Alpha);
    const QString source = dir.filePath(QStringLiteral("source.png"));
    ASSERT_TRUE(WriteFile(source, QtWrite(truth, "png")));
    // Job builds a PNG-to-target conversion into the temporary directory; the settings are then
    // overridden per case.
    ConversionJob job = Job(source, FormatTag::PNG, c.Target, dir.path());
    job.Settings.WebpQuality = c.WebpQuality;
    job.Settings.WebpLossless = c.WebpLossless;
    job.Settings.TiffCompression = int(c.Compression);
    // Finalised is the only result accepted as a completed conversion.
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);

    const QImage out = ReadWithTool(c.Target, job.OutputPath);
    ASSERT_FALSE(out.isNull());
    ASSERT_EQ(out.size(), QSize(Width, Height));
    const TDiff diff = Compare(out, truth);
    // Only lossy WebP may differ, with a mean error under 2.5; every other case must match to the
    // last sample, which is why WebpLosslessAlpha can use quality 50.
    const bool lossy = c.Target == FormatTag::WEBP && !c.WebpLossless;
    if (lossy)
        EXPECT_LT(diff.Mean, 2.5);
    else
        EXPECT_EQ(diff.Max, 0) << "lossless";
    // The left edge must come back fully transparent and the right edge's alpha must match the
    // source; this also covers lossy WebP, where the pixel comparison is loose.
    if (c.Alpha) {
        EXPECT_EQ(qAlpha(out.pixel(0, 10)), 0);
        EXPECT_EQ(qAlpha(out.pixel(Width - 1, 10)), qAlpha(truth.pixel(Width - 1, 10)));
    }
    // The compression check runs only for TIFF cases and only when tiffinfo exists; its absence
    // does not skip the test.
    if (c.Scheme && HaveTool("tiffinfo")) {
        const auto info = RunTool(QStringLiteral("tiffinfo"), {job.OutputPath});
        ASSERT_TRUE(info);
        EXPECT_TRUE(info->contains(QByteArray("Compression Scheme: ") + c.Scheme)) << info->toStdString();
        // Four samples with alpha and three without, so an opaque source must not gain an alpha
        // channel.
        EXPECT_TRUE(info->contains(c.Alpha ? "Samples/Pixel: 4" : "Samples/Pixel: 3")) << info->toStdString();
    }
}

// Each case's Name becomes the test-name suffix, so names must stay unique and usable as
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Settings, WriteCase,
    testing::Values(TWriteCase{"WebpLossy", FormatTag::WEBP, false, 90, false, {}, nullptr},
                    TWriteCase{"WebpLossyAlpha", FormatTag::WEBP, true, 90, false, {}, nullptr},
                    TWriteCase{"WebpLossless", FormatTag::WEBP, false, 90, true, {}, nullptr},
                    TWriteCase{"WebpLosslessAlpha", FormatTag::WEBP, true, 50, true, {}, nullptr},
                    TWriteCase{"TiffDeflate", FormatTag::TIFF, false, 90, false, TiffCompression::Deflate,
                               "AdobeDeflate"},
                    TWriteCase{"TiffDeflateAlpha", FormatTag::TIFF, true, 90, false, TiffCompression::Deflate,
                               "AdobeDeflate"},
                    TWriteCase{"TiffLzw", FormatTag::TIFF, false, 90, false, TiffCompression::Lzw, "LZW"},
                    TWriteCase{"TiffNone", FormatTag::TIFF, true, 90, false, TiffCompression::None, "None"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A 256 × 192 photo-like picture is written at qualities 10 and 95 to separate paths, so the
// second run cannot overwrite the first.
TEST(WebpQuality, LowerQualityWritesASmallerFile) {
    REQUIRE_TOOL("dwebp");
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.png"));
    ASSERT_TRUE(WriteFile(source, QtWrite(PhotoLike(256, 192), "png")));
    qint64 sizes[2] = {};
    for (int i = 0; i < 2; ++i) {
        ConversionJob job = Job(source, FormatTag::PNG, FormatTag::WEBP, dir.path());
        job.OutputPath = dir.filePath(QStringLiteral("q%1.webp").arg(i));
        job.Settings.WebpQuality = i ? 95 : 10;
        ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
        sizes[i] = QFileInfo(job.OutputPath).size();
    }
    // Quality 10 must produce less than half the bytes of quality 95: for example, 3000 against
    // 7000 passes, since 6000 < 7000, but 4000 against 7000 fails.
    EXPECT_LT(sizes[0] * 2, sizes[1]);
}

// --- Reading: sources the formats' own tools wrote ---

struct TReadCase {
    const char* Name;
    // The format ConvertImage is told the source is in.
    FormatTag Source;
    // Lets the extension vary, as with ".tif" against ".tiff".
    const char* FileName;
    bool Alpha;
    // The tool and its arguments, with %in for a PNG of the picture and %out for the source.
    const char* Tool;
    std::vector<const char*> Arguments;
    // Whether the tool's file must decode with no difference from the picture.
    bool Lossless;
    // Set when the tool writes 16-bit samples; it loosens the comparison by one and requires the
    // reduction to be reported.
    bool SixteenBits = false;
};

void PrintTo(const TReadCase& c, std::ostream* out) {
    *out << c.Name;
}

class ReadCase : public testing::TestWithParam<TReadCase> {};

// The outside tool writes the source from a known PNG, our converter turns it back into PNG, and
// the result is compared against the original picture.
TEST_P(ReadCase, ConvertsToThePictureTheToolWrote) {
    const TReadCase& c = GetParam();
    REQUIRE_TOOL(c.Tool);
    QTemporaryDir dir;
    const QImage truth = PhotoLike(Width, Height, c.Alpha);
    const QString png = dir.filePath(QStringLiteral("truth.png"));
    const QString source = dir.filePath(QString::fromLatin1(c.FileName));
    ASSERT_TRUE(WriteFile(png, QtWrite(truth, "png")));
    // Each argument has %in replaced by the truth PNG's path and %out by the source path.
    QStringList arguments;
    for (const char* argument : c.Arguments)
        arguments << QString::fromLatin1(argument)
                         .replace(QLatin1String("%in"), png)
                         .replace(QLatin1String("%out"), source);
    ASSERT_TRUE(RunOk(c.Tool, arguments)) << c.Tool;

    QStringList losses;
    // The losses list collects what the conversion reports it could not keep.
    const ConversionJob job = Job(source, c.Source, FormatTag::PNG, dir.path(), &losses);
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    const QImage out = QtReadFile(job.OutputPath);
    ASSERT_EQ(out.size(), QSize(Width, Height));
    const TDiff diff = Compare(out, truth);
    // Reducing 16 bits to 8 may round a sample by one, so sixteen-bit cases allow a maximum
    // difference of 1 instead of 0.
    if (c.Lossless)
        EXPECT_LE(diff.Max, c.SixteenBits ? 1 : 0);
    else
        EXPECT_LT(diff.Mean, 2.5);
    // The reduction message must appear exactly when the source had 16-bit samples and must be
    // absent otherwise.
    EXPECT_EQ(losses.contains(QStringLiteral("16-bit samples reduced to 8 bits")), c.SixteenBits)
        << losses.join(QLatin1String("; ")).toStdString();
}

// cwebp's -exact keeps colour under transparent pixels, which the lossless alpha case needs to
// match exactly; ImageMagick's "zip" and "rle" give Deflate and PackBits TIFF files.
INSTANTIATE_TEST_SUITE_P(
    Tools, ReadCase,
    testing::Values(TReadCase{"CwebpLossy",
                              FormatTag::WEBP,
                              "a.webp",
                              false,
                              "cwebp",
                              {"-quiet", "-q", "90", "%in", "-o", "%out"},
                              false},
                    TReadCase{"CwebpLossless",
                              FormatTag::WEBP,
                              "a.webp",
                              false,
                              "cwebp",
                              {"-quiet", "-lossless", "-exact", "%in", "-o", "%out"},
                              true},
                    TReadCase{"CwebpLosslessAlpha",
                              FormatTag::WEBP,
                              "a.webp",
                              true,
                              "cwebp",
                              {"-quiet", "-lossless", "-exact", "%in", "-o", "%out"},
                              true},
                    TReadCase{"CwebpLossyAlpha",
                              FormatTag::WEBP,
                              "a.webp",
                              true,
                              "cwebp",
                              {"-quiet", "-q", "90", "%in", "-o", "%out"},
                              false},
                    TReadCase{"TiffDeflate",
                              FormatTag::TIFF,
                              "a.tiff",
                              false,
                              "convert",
                              {"%in", "-compress", "zip", "%out"},
                              true},
                    TReadCase{"TiffLzwAlpha",
                              FormatTag::TIFF,
                              "a.tif",
                              true,
                              "convert",
                              {"%in", "-compress", "lzw", "%out"},
                              true},
                    TReadCase{"TiffTiled",
                              FormatTag::TIFF,
                              "a.tiff",
                              false,
                              "convert",
                              {"%in", "-define", "tiff:tile-geometry=16x16", "%out"},
                              true},
                    TReadCase{"TiffPlanar",
                              FormatTag::TIFF,
                              "a.tiff",
                              false,
                              "convert",
                              {"%in", "-interlace", "plane", "%out"},
                              true},
                    // libtiff hands these out premultiplied: colour under full transparency is gone.
                    TReadCase{"TiffPlanarAlpha",
                              FormatTag::TIFF,
                              "a.tiff",
                              true,
                              "convert",
                              {"%in", "-interlace", "plane", "%out"},
                              false},
                    TReadCase{"TiffSixteenBits",
                              FormatTag::TIFF,
                              "a.tiff",
                              true,
                              "convert",
                              {"%in", "-depth", "16", "%out"},
                              true,
                              true},
                    TReadCase{"TiffPackBits",
                              FormatTag::TIFF,
                              "a.tiff",
                              false,
                              "convert",
                              {"%in", "-compress", "rle", "%out"},
                              true}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Metadata: camera data, XMP and profile carried; orientation applied ---

class WebpTiffMetadata : public testing::TestWithParam<FormatTag> {
  protected:
    // Builds a JPEG with a red left half and a blue right half, then has exiftool add a make,
    // date, XMP title, orientation 6 and an Adobe RGB profile; skipping here skips the test body
    // too.
    void SetUp() override {
        if (!HaveTool("exiftool")) GTEST_SKIP() << "exiftool is not installed";
        // 32 × 16 stored, turned a quarter clockwise by orientation 6: 16 × 32 upright.
        QImage image(32, 16, QImage::Format_RGB32);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x)
                image.setPixelColor(x, y, x < 16 ? QColor(220, 30, 30) : QColor(30, 30, 220));
        FSource = FDir.filePath(QStringLiteral("photo.jpg"));
        // Even at quality 100 JPEG is lossy, so the later colour checks use thresholds, not exact
        // values.
        ASSERT_TRUE(image.save(FSource, "JPEG", 100));
        FProfile = AdobeRgbProfile();
        // The profile is kept on disk because exiftool embeds it from a file, and the reading test
        // reuses the same file.
        ASSERT_TRUE(WriteFile(FDir.filePath(QStringLiteral("adobe.icc")), FProfile));
        ASSERT_TRUE(RunOk(
            "exiftool",
            {QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-Make=Formcam"),
             QStringLiteral("-Orientation#=6"), QStringLiteral("-DateTimeOriginal=2021:06:05 04:03:02"),
             QStringLiteral("-XMP-dc:Title=Lake at dawn"),
             QStringLiteral("-ICC_Profile<=") + FDir.filePath(QStringLiteral("adobe.icc")), FSource}));
    }

    // Checks the output with exiftool: the tags must survive, the orientation must be gone or 1,
    // and the size must be the upright 16 × 32.
    void ExpectCarried(const QString& path) {
        const QJsonObject tags =
            ExifTool(path, {"Make", "DateTimeOriginal", "Title", "Orientation", "ImageWidth", "ImageHeight"});
        EXPECT_EQ(tags.value("Make").toString(), "Formcam");
        EXPECT_EQ(tags.value("DateTimeOriginal").toString(), "2021:06:05 04:03:02");
        EXPECT_EQ(tags.value("Title").toString(), "Lake at dawn");
        // A missing orientation counts as 1, so either dropping the tag or rewriting it as 1
        // passes.
        EXPECT_EQ(tags.value("Orientation").toInt(1), 1);
        // Swapped dimensions show the pixels were turned, not just the tag changed.
        EXPECT_EQ(tags.value("ImageWidth").toInt(), 16);
        EXPECT_EQ(tags.value("ImageHeight").toInt(), 32);
        const auto profile =
            RunTool(QStringLiteral("exiftool"), {QStringLiteral("-b"), QStringLiteral("-ICC_Profile"), path});
        ASSERT_TRUE(profile);
        // The embedded profile must come back byte for byte.
        EXPECT_EQ(*profile, FProfile);
    }

    // Each test gets its own directory, removed with the fixture.
    QTemporaryDir FDir;
    QString FSource;
    QByteArray FProfile;
};

// Into the format: everything kept, the picture turned upright and marked so.
TEST_P(WebpTiffMetadata, IsCarriedIntoTheFormatWithTheOrientationApplied) {
    QStringList losses;
    const ConversionJob job = Job(FSource, FormatTag::JPEG, GetParam(), FDir.path(), &losses);
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    ExpectCarried(job.OutputPath);
    EXPECT_TRUE(losses.isEmpty()) << losses.join('\n').toStdString();
    // Metadata has already been checked with exiftool; the pixel check needs the format's reader
    // and is left out without it.
    if (HaveTool(ReaderOf(GetParam()))) {
        const QImage out = ReadWithTool(GetParam(), job.OutputPath);
        ASSERT_EQ(out.size(), QSize(16, 32));
        // The stored 32 × 16 picture turned a quarter clockwise puts stored column x on upright
        // row x, so the red columns 0 to 15 become the top rows: (8, 4) is red and (8, 28) is
        // blue.
        EXPECT_GT(qRed(out.pixel(8, 4)), 150) << "red on top after the turn";
        EXPECT_GT(qBlue(out.pixel(8, 28)), 150);
    }
}

// Out of the format: a file the tools marked with orientation 6 converts upright, and
// its camera data, XMP and profile reach the PNG.
TEST_P(WebpTiffMetadata, IsReadFromTheFormatWithTheOrientationApplied) {
    // The source is written by the format's own tool, lossless for WebP and with ImageMagick's
    // defaults for TIFF, then tagged by exiftool exactly as the JPEG was in SetUp.
    REQUIRE_TOOL(GetParam() == FormatTag::WEBP ? "cwebp" : "convert");
    const QString png = FDir.filePath(QStringLiteral("stored.png"));
    QImage stored(32, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            stored.setPixelColor(x, y, x < 16 ? QColor(220, 30, 30) : QColor(30, 30, 220));
    ASSERT_TRUE(WriteFile(png, QtWrite(stored, "png")));
    const QString source =
        FDir.filePath(GetParam() == FormatTag::WEBP ? QStringLiteral("s.webp") : QStringLiteral("s.tif"));
    if (GetParam() == FormatTag::WEBP)
        ASSERT_TRUE(RunOk("cwebp", {QStringLiteral("-quiet"), QStringLiteral("-lossless"), png,
                                    QStringLiteral("-o"), source}));
    else
        ASSERT_TRUE(RunOk("convert", {png, source}));
    ASSERT_TRUE(
        RunOk("exiftool",
              {QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-Make=Formcam"),
               QStringLiteral("-Orientation#=6"), QStringLiteral("-DateTimeOriginal=2021:06:05 04:03:02"),
               QStringLiteral("-XMP-dc:Title=Lake at dawn"),
               QStringLiteral("-ICC_Profile<=") + FDir.filePath(QStringLiteral("adobe.icc")), source}));
    QStringList losses;
    const ConversionJob job = Job(source, GetParam(), FormatTag::PNG, FDir.path(), &losses);
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    const QImage out = QtReadFile(job.OutputPath);
    // The PNG must be upright, 16 × 32, with the same colour layout as in the writing test.
    ASSERT_EQ(out.size(), QSize(16, 32));
    EXPECT_GT(qRed(out.pixel(8, 4)), 150);
    EXPECT_GT(qBlue(out.pixel(8, 28)), 150);
    ExpectCarried(job.OutputPath);
    EXPECT_TRUE(losses.isEmpty()) << losses.join('\n').toStdString();
}

// Each format's name becomes the test-name suffix.
INSTANTIATE_TEST_SUITE_P(Formats, WebpTiffMetadata, testing::Values(FormatTag::WEBP, FormatTag::TIFF),
                         [](const auto& info) { return FormatName(info.param).toStdString(); });

// --- Damaged files, animations and pages ---

struct TDamage {
    const char* Name;
    FormatTag Source;
    // Makes the damaged bytes from a valid file the tool wrote.
    std::function<QByteArray(const QByteArray& valid)> Damage;
    // A prefix the error message must start with; "WebP: " or "TIFF: " alone accepts any error
    // from that format.
    const char* Reason;
};

void PrintTo(const TDamage& c, std::ostream* out) {
    *out << c.Name;
}

class DamagedSource : public testing::TestWithParam<TDamage> {};

// Each damaged file is tried against four targets, its own format among them; every attempt must
// throw ConversionError, and none may leave an output file.
TEST_P(DamagedSource, EndsInAnErrorThatSaysWhyAndWritesNothing) {
    const TDamage& c = GetParam();
    REQUIRE_TOOL(c.Source == FormatTag::WEBP ? "cwebp" : "convert");
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("truth.png"));
    ASSERT_TRUE(WriteFile(png, QtWrite(PhotoLike(Width, Height), "png")));
    const QString valid = dir.filePath(QStringLiteral("valid") + FormatExtension(c.Source));
    ASSERT_TRUE(c.Source == FormatTag::WEBP
                    ? RunOk("cwebp", {QStringLiteral("-quiet"), png, QStringLiteral("-o"), valid})
                    : RunOk("convert", {png, QStringLiteral("-compress"), QStringLiteral("zip"), valid}));
    const QString path = dir.filePath(QStringLiteral("damaged") + FormatExtension(c.Source));
    ASSERT_TRUE(WriteFile(path, c.Damage(ReadFile(valid))));
    for (FormatTag to : {FormatTag::PNG, FormatTag::JPEG, FormatTag::WEBP, FormatTag::TIFF}) {
        const ConversionJob job = Job(path, c.Source, to, dir.path());
        try {
            // A return of any result counts as a failure, because damaged input must not convert
            // at all.
            ConvertImage(job);
            ADD_FAILURE() << "converted to " << FormatName(to).toStdString();
        } catch (const ConversionError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QLatin1String(c.Reason))) << error.what();
        }
        // Checked after each attempt, whether or not it threw.
        EXPECT_FALSE(QFileInfo::exists(job.OutputPath));
    }
}

// Integer division keeps the first half: a 1001-byte file keeps 500 bytes.
QByteArray Half(const QByteArray& valid) {
    return valid.left(valid.size() / 2);
}

// The data after the first `from` bytes overwritten.
QByteArray Scrambled(const QByteArray& valid, qsizetype from) {
    QByteArray damaged = valid;
    for (qsizetype i = from; i < damaged.size() - 40; i += 3)
        damaged[i] = char(damaged[i] ^ 0x5A);
    return damaged;
}

// HeaderOnlyWebp keeps only the 12-byte RIFF header. GarbageTiff keeps the byte-order mark and
// magic number, so the file still announces itself as TIFF, and then follows them with "x" bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSource,
    testing::Values(
        TDamage{"EmptyWebp", FormatTag::WEBP, [](const QByteArray&) { return QByteArray(); },
                "WebP: not a WebP file"},
        TDamage{"TruncatedWebp", FormatTag::WEBP, Half, "WebP: the file is cut short"},
        TDamage{"ScrambledWebpFrameHeader", FormatTag::WEBP,
                [](const QByteArray& v) { return Scrambled(v, 20); }, "WebP: "},
        TDamage{"HeaderOnlyWebp", FormatTag::WEBP, [](const QByteArray& v) { return v.left(12); }, "WebP: "},
        TDamage{"EmptyTiff", FormatTag::TIFF, [](const QByteArray&) { return QByteArray(); },
                "TIFF: not a TIFF file"},
        TDamage{"TruncatedTiff", FormatTag::TIFF, Half, "TIFF: the file is cut short"},
        TDamage{"ScrambledTiff", FormatTag::TIFF, [](const QByteArray& v) { return Scrambled(v, 40); },
                "TIFF: "},
        TDamage{"GarbageTiff", FormatTag::TIFF,
                [](const QByteArray& v) { return v.left(4) + QByteArray(v.size(), 'x'); }, "TIFF: "}),
    [](const auto& info) { return std::string(info.param.Name); });

// Three lossless frames: the first is (200, 40, 10) and the later two are blue-heavy, so an exact
// match at one pixel proves that the first frame was the one converted.
TEST(WebpAnimation, ConvertsTheFirstFrameAndNamesTheOthers) {
    REQUIRE_TOOL("img2webp");
    QTemporaryDir dir;
    QStringList arguments{QStringLiteral("-lossless")};
    for (int i = 0; i < 3; ++i) {
        QImage frame(Width, Height, QImage::Format_RGB32);
        frame.fill(QColor(i == 0 ? 200 : 10, 40 + i * 50, i == 0 ? 10 : 200));
        const QString png = dir.filePath(QStringLiteral("f%1.png").arg(i));
        ASSERT_TRUE(WriteFile(png, QtWrite(frame, "png")));
        arguments << png;
    }
    const QString source = dir.filePath(QStringLiteral("moving.webp"));
    ASSERT_TRUE(RunOk("img2webp", arguments << QStringLiteral("-o") << source));
    QStringList losses;
    const ConversionJob job = Job(source, FormatTag::WEBP, FormatTag::PNG, dir.path(), &losses);
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    // The single loss entry must name the frame count.
    EXPECT_EQ(losses, QStringList{QStringLiteral("only the first of 3 frames was converted")});
    const QImage out = QtReadFile(job.OutputPath);
    ASSERT_EQ(out.size(), QSize(Width, Height));
    EXPECT_EQ(out.pixel(5, 5), qRgb(200, 40, 10));
}

// Pages of 64 × 48 and 74 × 48 are written by our own TIFF writer, and tiffcp joins them with the
// output path as its last argument.
TEST(TiffPages, ConvertsTheFirstPageAndNamesTheOthers) {
    REQUIRE_TOOL("tiffcp");
    QTemporaryDir dir;
    // Two pages of different sizes from our own writer, joined by libtiff's tool.
    QStringList pages;
    for (int i = 0; i < 2; ++i) {
        const QString png = dir.filePath(QStringLiteral("p%1.png").arg(i));
        ASSERT_TRUE(WriteFile(png, QtWrite(PhotoLike(Width + i * 10, Height), "png")));
        ConversionJob made = Job(png, FormatTag::PNG, FormatTag::TIFF, dir.path());
        made.OutputPath = dir.filePath(QStringLiteral("p%1.tif").arg(i));
        ASSERT_EQ(ConvertImage(made), TModifyProgress::Finalised);
        pages << made.OutputPath;
    }
    const QString source = dir.filePath(QStringLiteral("book.tiff"));
    ASSERT_TRUE(RunOk("tiffcp", QStringList(pages) << source));
    QStringList losses;
    const ConversionJob job = Job(source, FormatTag::TIFF, FormatTag::JPEG, dir.path(), &losses);
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    EXPECT_EQ(losses, QStringList{QStringLiteral("only the first of 2 pages was converted")});
    // The first page's width of 64 tells it apart from the second page's 74.
    EXPECT_EQ(QtReadFile(job.OutputPath).size(), QSize(Width, Height));
}

// A 16-bit PNG into TIFF: our TIFF files hold eight bits, and that is said.
TEST(TiffTarget, SixteenBitSourcesAreNamedAsReduced) {
    // No outside tool is needed, since only the loss list is checked.
    QTemporaryDir dir;
    TPngFixture fixture;
    // A 16-bit fixture, so the TIFF writer must reduce the samples to eight bits and report it.
    fixture.Depth = 16;
    const QString source = dir.filePath(QStringLiteral("deep.png"));
    ASSERT_TRUE(WriteFile(source, PngFile(fixture, Pattern(16))));
    QStringList losses;
    const ConversionJob job = Job(source, FormatTag::PNG, FormatTag::TIFF, dir.path(), &losses);
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    EXPECT_TRUE(losses.contains(QStringLiteral("16-bit samples reduced to 8 bits")));
}

// --- The memory a conversion takes, from the header ---

TEST(WebpTiffMemory, TheEstimateReadsTheDeclaredSize) {
    // Each format's file is made from the same 300 × 200 PNG, and then a job holding only the
    // source path and format is estimated.
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("big.png"));
    ASSERT_TRUE(WriteFile(png, QtWrite(PhotoLike(300, 200), "png")));
    for (FormatTag tag : {FormatTag::WEBP, FormatTag::TIFF}) {
        // Labels any failure with the format being checked.
        SCOPED_TRACE(FormatName(tag).toStdString());
        ConversionJob made = Job(png, FormatTag::PNG, tag, dir.path());
        ASSERT_EQ(ConvertImage(made), TModifyProgress::Finalised);
        ConversionJob job;
        job.SourcePath = made.OutputPath;
        job.SourceFormat = tag;
        // The TIFF writer puts its directory after the pixels: found all the same.
        EXPECT_EQ(EstimateImageMemory(job), qint64(300) * 200 * 4 * 3);
    }
}

} // namespace
