// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/heic/HeicConversion.h"

#include "tests/converter/heic/HeicTestTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>

namespace {

// 40 × 24 halves evenly: quadrants of 20 × 12 with centres (10,6), (30,6), (10,18) and (30,18).
constexpr int Width = 40;
constexpr int Height = 24;

// Four flat quadrants: flat areas survive the encoder's chroma subsampling, so
// their centres can be compared closely.
QImage SamplePicture() {
    QImage picture(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            // x ≥ 20 is right, y ≥ 12 is bottom: green top left, red top right, near-white bottom
            // left, blue bottom right.
            const bool right = x >= Width / 2, bottom = y >= Height / 2;
            picture.setPixel(x, y,
                             right ? (bottom ? qRgb(30, 60, 200) : qRgb(220, 40, 40))
                                   : (bottom ? qRgb(250, 250, 250) : qRgb(40, 180, 60)));
        }
    return picture;
}

// Size must match exactly; each channel at each quadrant centre may differ from the sample by up
// to 12, room for lossy formats. The ASSERTs return early, so pixel() is never read from a null or
// smaller image.
void ExpectLooksLikeSample(const QImage& picture) {
    ASSERT_FALSE(picture.isNull());
    ASSERT_EQ(picture.size(), QSize(Width, Height));
    const QImage expected = SamplePicture();
    for (const QPoint centre : {QPoint(Width / 4, Height / 4), QPoint(3 * Width / 4, Height / 4),
                                QPoint(Width / 4, 3 * Height / 4), QPoint(3 * Width / 4, 3 * Height / 4)}) {
        const QRgb got = picture.pixel(centre), want = expected.pixel(centre);
        EXPECT_NEAR(qRed(got), qRed(want), 12) << centre.x() << "," << centre.y();
        EXPECT_NEAR(qGreen(got), qGreen(want), 12) << centre.x() << "," << centre.y();
        EXPECT_NEAR(qBlue(got), qBlue(want), 12) << centre.x() << "," << centre.y();
    }
}

// The format name Qt's image reader and writer take for each tag; any other tag, HEIC among them,
// gives nullptr, with which Qt goes by the file instead.
const char* QtFormat(FormatTag tag) {
    switch (tag) {
    case FormatTag::PNG:
        return "PNG";
    case FormatTag::JPEG:
        return "JPEG";
    case FormatTag::BMP:
        return "BMP";
    case FormatTag::ICO:
        return "ICO";
    case FormatTag::GIF:
        return "GIF";
    default:
        return nullptr;
    }
}

// Root holds every folder; the input folder's name has an apostrophe and double quotes, so every
// path given to the tools carries them.
class HeicConversionTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Root.isValid());
        In = Folder("in it's \"here\"");
        Out = Folder("out");
        // Not created here; tests expect it gone after each conversion.
        Job.TempFolder = QDir(Root.path()).filePath("data/Temp/");
    }

    // Makes Root/name with any parents and returns its path; the same name gives the same folder
    // again.
    QString Folder(const QString& name) {
        QDir(Root.path()).mkpath(name);
        return QDir(Root.path()).filePath(name);
    }

    // Tests needing the real libheif tools skip unless both were found.
    bool HaveTools() const { return Tools.HasDecoder() && Tools.HasEncoder(); }

    // Converts, expecting "Error!" (an exception) or "Format error"; either way the
    // user is told why, in a reason that ends with `ending`.
    testing::AssertionResult ReasonEndsWith(bool throws, const char* ending) {
        QString why;
        // A format error's reason comes through ExplainFormatError; a thrown error's comes from
        // what().
        Job.ExplainFormatError = [&why](const QString& text) { why = text; };
        try {
            const TModifyProgress result = Convert();
            // A result of FormatErr still fails when an exception was expected.
            if (throws) return testing::AssertionFailure() << "no error thrown";
            if (result != TModifyProgress::FormatErr) return testing::AssertionFailure() << "no format error";
        } catch (const ConversionError& error) {
            if (!throws) return testing::AssertionFailure() << "thrown: " << error.what();
            why = QString::fromUtf8(error.what());
        }
        if (!why.endsWith(QLatin1String(ending)))
            return testing::AssertionFailure() << "reason: " << why.toStdString();
        return testing::AssertionSuccess();
    }

    // Returns an empty path when saving fails, so callers assert it is non-empty.
    QString WriteSample(const QString& name, FormatTag format) {
        const QString path = QDir(In).filePath(name);
        return SamplePicture().save(path, QtFormat(format)) ? path : QString();
    }

    // The sample goes to made/sample.png first and MakeHeic turns it into the HEIC; an empty path
    // means either step failed.
    QString WriteSampleHeic(const QString& name) {
        const QString png = QDir(Folder("made")).filePath("sample.png");
        const QString heic = QDir(In).filePath(name);
        return SamplePicture().save(png) && MakeHeic(png, heic) ? heic : QString();
    }

    // The image converter's side, done with Qt's readers and writers and recorded.
    THeicImageSide ImageSide() {
        return {
            .SaveTargetFromPng =
                [this](const QString& png) {
                    // Recorded before the work, so tests see which PNG the conversion handed over
                    // even when saving then throws.
                    SavedFromPng.append(png);
                    const QImage picture(png, "PNG");
                    if (picture.isNull() || !picture.save(Job.OutputPath, QtFormat(Job.TargetFormat)))
                        throw ConversionError("test writer failed");
                },
            .WriteSourceAsPng =
                [this](const QString& png) {
                    WrittenAsPng.append(png);
                    // Reads Job at call time, so it follows changes made to Job between
                    // conversions.
                    const QImage picture(Job.SourcePath, QtFormat(Job.SourceFormat));
                    if (picture.isNull() || !picture.save(png, "PNG"))
                        throw ConversionError("test reader failed");
                },
        };
    }

    // Uses the fixture's Tools, which subclasses and tests replace.
    TModifyProgress Convert() { return ConvertHeicJob(Job, ImageSide(), Tools); }

    // Decodes through check/read back.png, removed first so a failed decode cannot return the
    // previous picture; null image on failure.
    QImage ReadHeic(const QString& heic) {
        const QString png = QDir(Folder("check")).filePath("read back.png");
        QFile::remove(png);
        return ReadHeicAsPng(heic, png) ? QImage(png) : QImage();
    }

    QTemporaryDir Root;
    QString In, Out;
    ConversionJob Job;
    THeifTools Tools{InstalledTool("heif-convert"), InstalledTool("heif-enc")};
    QStringList SavedFromPng, WrittenAsPng;
};

// Lossless always decodes at --quality 100, whatever the slider (40 gives 100), and encodes with
// the lossless flags; lossy passes the slider to both, from 0 to 100.
TEST(HeicOptionTextTest, DecoderAndEncoderOptionsFollowLosslessAndTheSlider) {
    struct Case {
        bool Lossless;
        int Quality;
        QString Decoder, Encoder;
    };
    for (const Case& c :
         {Case{true, 100, "--quality 100", "--lossless -p chroma=444 --matrix_coefficients=0"},
          Case{true, 40, "--quality 100", "--lossless -p chroma=444 --matrix_coefficients=0"},
          Case{false, 75, "--quality 75", "--quality 75"}, Case{false, 0, "--quality 0", "--quality 0"},
          Case{false, 100, "--quality 100", "--quality 100"}}) {
        ConversionSettings settings;
        settings.Lossless = c.Lossless;
        settings.Quality = c.Quality;
        EXPECT_EQ(DecoderOptionText(settings), c.Decoder) << c.Lossless << " " << c.Quality;
        EXPECT_EQ(EncoderOptionText(settings), c.Encoder) << c.Lossless << " " << c.Quality;
    }
    // Splits option text at spaces into separate arguments.
    EXPECT_EQ(OptionArguments("--quality 75"), (QStringList{"--quality", "75"}));
    EXPECT_EQ(OptionArguments("--lossless"), QStringList{"--lossless"});
}

// TempFolder plus the source's name with its last suffix swapped for .png: "it's a.b.heic" gives
// "it's a.b.png", and "noext" gets ".png" added.
TEST(HeicOptionTextTest, TemporaryPngIsNamedAfterTheSource) {
    ConversionJob job;
    job.TempFolder = "/data/Temp/";
    for (const auto& [source, png] : {std::pair{"/in/photo.bmp", "/data/Temp/photo.png"},
                                      std::pair{"/in/it's a.b.heic", "/data/Temp/it's a.b.png"},
                                      std::pair{"/in/noext", "/data/Temp/noext.png"}}) {
        job.SourcePath = source;
        EXPECT_EQ(TemporaryPngPath(job), png);
    }
}

class HeicFromTest : public HeicConversionTest, public testing::WithParamInterface<FormatTag> {};

TEST_P(HeicFromTest, DecodesToTheTargetAndBackWithTheRightSizeAndColours) {
    if (!HaveTools()) GTEST_SKIP() << "libheif's tools are not installed";
    // The name starts with "-" and holds quotes, so it must reach the tools as one argument and
    // never as an option.
    Job.SourcePath = WriteSampleHeic("-it's a \"photo\".heic");
    ASSERT_FALSE(Job.SourcePath.isEmpty());
    Job.SourceFormat = FormatTag::HEIC;
    Job.TargetFormat = GetParam();
    // Named like a staging file, ".<name>.x1.part<ext>".
    Job.OutputPath = QDir(Out).filePath(".-it's a \"photo\".x1.part" + FormatExtension(GetParam()));

    ASSERT_EQ(Convert(), TModifyProgress::Finalised);

    ExpectLooksLikeSample(QImage(Job.OutputPath, QtFormat(GetParam())));
    // PNG and JPEG are written by the decoder itself; BMP and ICO go through the temporary PNG
    // named after the source, handed to SaveTargetFromPng.
    const bool direct = GetParam() == FormatTag::PNG || GetParam() == FormatTag::JPEG;
    EXPECT_EQ(SavedFromPng,
              direct ? QStringList() : QStringList{QDir(Job.TempFolder).filePath("-it's a \"photo\".png")});
    EXPECT_TRUE(WrittenAsPng.isEmpty());
    // Only the output is left in Out.
    EXPECT_EQ(QDir(Out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(Job.TempFolder));

    // And back: the written file as the source of a HEIC.
    Job.SourcePath = Job.OutputPath;
    Job.SourceFormat = GetParam();
    Job.TargetFormat = FormatTag::HEIC;
    Job.OutputPath = QDir(Out).filePath("back.heic");
    ASSERT_EQ(Convert(), TModifyProgress::Finalised);
    ExpectLooksLikeSample(ReadHeic(Job.OutputPath));
    EXPECT_FALSE(QFileInfo::exists(Job.TempFolder));
}

INSTANTIATE_TEST_SUITE_P(Targets, HeicFromTest,
                         testing::Values(FormatTag::PNG, FormatTag::JPEG, FormatTag::BMP, FormatTag::ICO),
                         [](const auto& info) { return FormatName(info.param).toStdString(); });

class HeicToTest : public HeicConversionTest, public testing::WithParamInterface<FormatTag> {};

// BMP and ICO sources are first written as a PNG by WriteSourceAsPng; PNG and JPEG go to the
// encoder as they are.
TEST_P(HeicToTest, EncodesTheSourceIntoAHeicThatReadsBack) {
    if (!HaveTools()) GTEST_SKIP() << "libheif's tools are not installed";
    const FormatTag source = GetParam();
    Job.SourcePath = WriteSample("it's photo" + FormatExtension(source), source);
    ASSERT_FALSE(Job.SourcePath.isEmpty());
    Job.SourceFormat = source;
    Job.TargetFormat = FormatTag::HEIC;
    Job.OutputPath = QDir(Out).filePath("-it's photo.heic");

    ASSERT_EQ(Convert(), TModifyProgress::Finalised);

    ExpectLooksLikeSample(ReadHeic(Job.OutputPath));
    const bool direct = source == FormatTag::PNG || source == FormatTag::JPEG;
    EXPECT_EQ(WrittenAsPng,
              direct ? QStringList() : QStringList{QDir(Job.TempFolder).filePath("it's photo.png")});
    EXPECT_TRUE(SavedFromPng.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Job.TempFolder));
}

INSTANTIATE_TEST_SUITE_P(Sources, HeicToTest,
                         testing::Values(FormatTag::PNG, FormatTag::JPEG, FormatTag::BMP, FormatTag::ICO),
                         [](const auto& info) { return FormatName(info.param).toStdString(); });

// Neither image-side callback is used for HEIC to HEIC; the check allows for the lossy quality 90.
TEST_F(HeicConversionTest, HeicToHeicGoesThroughTheTemporaryPng) {
    if (!HaveTools()) GTEST_SKIP() << "libheif's tools are not installed";
    Job.SourcePath = WriteSampleHeic("a.heic");
    Job.SourceFormat = Job.TargetFormat = FormatTag::HEIC;
    Job.Settings.Lossless = false;
    Job.Settings.Quality = 90;
    Job.OutputPath = QDir(Out).filePath("a.heic");

    ASSERT_EQ(Convert(), TModifyProgress::Finalised);
    ExpectLooksLikeSample(ReadHeic(Job.OutputPath));
    EXPECT_TRUE(SavedFromPng.isEmpty() && WrittenAsPng.isEmpty());
}

// Both tools are scripts made by WriteFakeTool, whose arguments RecordedArguments returns; the
// source it's.heic is never written, and outputs are compared by size with SampleFor files.
class HeicFakeToolsTest : public HeicConversionTest {
  protected:
    void SetUp() override {
        HeicConversionTest::SetUp();
        const QString tools = Folder("tools");
        Decoder = WriteFakeTool(tools, "heif-convert", WholeSampleBody());
        Encoder = WriteFakeTool(tools, "heif-enc", WholeSampleBody());
        Tools = THeifTools(Decoder, Encoder);
        Job.SourcePath = QDir(In).filePath("it's.heic");
        Job.SourceFormat = FormatTag::HEIC;
        Job.Settings.Lossless = false;
        Job.Settings.Quality = 75;
    }
    QString Decoder, Encoder;
};

// A JPEG target gives the decoder four arguments, --quality 75, the source and a path ending
// /decoded.jpeg, and the output ends up with the sample JPEG's size.
TEST_F(HeicFakeToolsTest, DirectDecodingPassesTheQualityOption) {
    Job.TargetFormat = FormatTag::JPEG;
    Job.OutputPath = QDir(Out).filePath("it's.jpeg");

    ASSERT_EQ(Convert(), TModifyProgress::Finalised);
    const QStringList arguments = RecordedArguments(Decoder);
    ASSERT_EQ(arguments.size(), 4);
    EXPECT_EQ(arguments.mid(0, 3), (QStringList{"--quality", "75", Job.SourcePath}));
    EXPECT_TRUE(arguments[3].endsWith("/decoded.jpeg"));
    EXPECT_EQ(QFileInfo(Job.OutputPath).size(), QFileInfo(SampleFor(".jpeg")).size());
}

// A BMP target decodes to decoded.png with no quality option; the only callback copies the
// temporary PNG, so the output has the sample PNG's size.
TEST_F(HeicFakeToolsTest, DecodingToTheTemporaryPngHasNoQualityOption) {
    Job.TargetFormat = FormatTag::BMP;
    Job.OutputPath = QDir(Out).filePath("it's.bmp");
    THeicImageSide side;
    side.SaveTargetFromPng = [this](const QString& png) {
        SavedFromPng.append(png);
        QFile::copy(png, Job.OutputPath);
    };

    ASSERT_EQ(ConvertHeicJob(Job, side, Tools), TModifyProgress::Finalised);
    const QStringList arguments = RecordedArguments(Decoder);
    ASSERT_EQ(arguments.size(), 2);
    EXPECT_EQ(arguments[0], Job.SourcePath);
    EXPECT_TRUE(arguments[1].endsWith("/decoded.png"));
    EXPECT_EQ(SavedFromPng, QStringList{QDir(Job.TempFolder).filePath("it's.png")});
    EXPECT_EQ(QFileInfo(Job.OutputPath).size(), QFileInfo(SampleFor(".png")).size());
    EXPECT_FALSE(QFileInfo::exists(Job.TempFolder));
}

// The encoder gets the options, the source itself, "-o" and the output; switching Lossless on for
// the same job swaps in the lossless flags, with no PNG written.
TEST_F(HeicFakeToolsTest, EncodingPassesTheEncoderOptionAndTheSourceItself) {
    Job.SourcePath = QDir(In).filePath("-photo.jpeg");
    Job.SourceFormat = FormatTag::JPEG;
    Job.TargetFormat = FormatTag::HEIC;
    Job.OutputPath = QDir(Out).filePath("-photo.heic");

    ASSERT_EQ(Convert(), TModifyProgress::Finalised);
    EXPECT_EQ(RecordedArguments(Encoder),
              (QStringList{"--quality", "75", Job.SourcePath, "-o", Job.OutputPath}));
    Job.Settings.Lossless = true;
    Job.OutputPath = QDir(Out).filePath("-photo again.heic");
    ASSERT_EQ(Convert(), TModifyProgress::Finalised);
    EXPECT_EQ(RecordedArguments(Encoder),
              (QStringList{"--lossless", "-p", "chroma=444", "--matrix_coefficients=0", Job.SourcePath, "-o",
                           Job.OutputPath}));
    EXPECT_TRUE(WrittenAsPng.isEmpty());
}

// A tool that would run for ten minutes is killed by a stop, in each direction.
TEST_F(HeicFakeToolsTest, AStopKillsTheRunningToolAndWritesNothing) {
    const QString slow = Folder("slow");
    const QString marker = QDir(slow).filePath("started");
    // The script makes the marker first, then exec makes sleep the tool's own process, so stopping
    // the tool ends the sleep.
    const QString body = QStringLiteral("touch '%1'; exec sleep 600").arg(marker);
    Tools = THeifTools(WriteFakeTool(slow, "heif-convert", body), WriteFakeTool(slow, "heif-enc", body));
    struct Case {
        FormatTag Source, Target;
        const char* Input;
        const char* Output;
    };
    for (const Case& c : {Case{FormatTag::HEIC, FormatTag::PNG, "it's.heic", "a.png"},
                          Case{FormatTag::HEIC, FormatTag::BMP, "it's.heic", "a.bmp"},
                          Case{FormatTag::JPEG, FormatTag::HEIC, "photo.jpeg", "a.heic"}}) {
        // Removed before each case, so the stop comes only once this case's tool has started.
        QFile::remove(marker);
        Job.SourcePath = QDir(In).filePath(c.Input);
        Job.SourceFormat = c.Source;
        Job.TargetFormat = c.Target;
        Job.OutputPath = QDir(Out).filePath(c.Output);
        // The stop arrives once the tool runs.
        Job.CheckCancelled = [&] { return QFileInfo::exists(marker); };
        EXPECT_EQ(Convert(), TModifyProgress::Cancelled) << c.Output;
        EXPECT_FALSE(QFileInfo::exists(Job.OutputPath));
        EXPECT_FALSE(QFileInfo::exists(Job.TempFolder));
    }
}

// The decoder exits 1 while a PNG already sits at the temporary path: the conversion must throw,
// hand nothing to SaveTargetFromPng and remove the temporary folder.
TEST_F(HeicFakeToolsTest, AStaleTemporaryPngIsNeverTakenForTheDecodedPicture) {
    Tools = THeifTools(WriteFakeTool(Folder("failing"), "heif-convert", "exit 1"), Encoder);
    Job.TargetFormat = FormatTag::BMP;
    Job.OutputPath = QDir(Out).filePath("it's.bmp");
    QDir().mkpath(Job.TempFolder);
    ASSERT_TRUE(SamplePicture().save(TemporaryPngPath(Job)));

    EXPECT_THROW(Convert(), ConversionError);
    EXPECT_TRUE(SavedFromPng.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Job.OutputPath));
    EXPECT_FALSE(QFileInfo::exists(Job.TempFolder));
}

struct NeverEndingCase {
    const char* Name;
    FormatTag Source, Target;
    bool Throws; // "Error!" rather than "Format error"
    // The reason expected word for word.
    const char* Reason;
};

class HeicNeverEndingToolTest : public HeicFakeToolsTest,
                                public testing::WithParamInterface<NeverEndingCase> {};

// A damaged file kept heif-enc busy for minutes: a tool that outlives the time its
// picture's size allows is killed, and the file fails with that reason.
TEST_P(HeicNeverEndingToolTest, IsKilledAtTheLimitForThePicturesSize) {
    const NeverEndingCase& c = GetParam();
    const QString stuck = Folder("stuck");
    Tools = THeifTools(WriteFakeTool(stuck, "heif-convert", "exec sleep 600"),
                       WriteFakeTool(stuck, "heif-enc", "exec sleep 600"));
    // With these limits and 100000 pixels, each case expects a limit of 0.4 s in its reason.
    Tools.SetTimeLimit({std::chrono::milliseconds(200), std::chrono::milliseconds(2000)});
    Job.SourceFormat = c.Source;
    Job.TargetFormat = c.Target;
    // A HEIC of 320 × 240 pixels; the encoder's input counts as a tenth of a megapixel.
    Job.SourcePath = QDir(In).filePath("a" + FormatExtension(c.Source));
    ASSERT_TRUE(QFile::copy(SampleFor(FormatExtension(c.Source)), Job.SourcePath));
    Job.OutputPath = QDir(Out).filePath(".a.x1.part" + FormatExtension(c.Target));
    THeicImageSide side = ImageSide();
    // Fixes the pixel count, so the limit does not hang on reading the picture.
    side.PicturePixels = [](const QString&) { return qint64(100000); };
    QString why;
    Job.ExplainFormatError = [&why](const QString& text) { why = text; };

    try {
        // On a throw the next check is skipped and the catch checks Throws instead.
        EXPECT_EQ(ConvertHeicJob(Job, side, Tools), TModifyProgress::FormatErr);
        EXPECT_FALSE(c.Throws);
    } catch (const ConversionError& error) {
        EXPECT_TRUE(c.Throws);
        why = QString::fromUtf8(error.what());
    }
    EXPECT_EQ(why, QLatin1String(c.Reason));
    // Killing the tool leaves nothing in Out, hidden staging files included.
    EXPECT_TRUE(QDir(Out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Job.TempFolder));
}

// Only the BMP target, which goes through the image side, ends as an error; the others are format
// errors.
INSTANTIATE_TEST_SUITE_P(Pairs, HeicNeverEndingToolTest,
                         testing::Values(NeverEndingCase{"PngToHeic", FormatTag::PNG, FormatTag::HEIC, false,
                                                         "heif-enc did not finish in 0.4 s"},
                                         NeverEndingCase{"HeicToPng", FormatTag::HEIC, FormatTag::PNG, false,
                                                         "heif-convert did not finish in 0.4 s"},
                                         NeverEndingCase{"HeicToBmp", FormatTag::HEIC, FormatTag::BMP, true,
                                                         "heif-convert did not finish in 0.4 s"}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct CutShortCase {
    const char* Name;
    FormatTag Source, Target;
    bool Throws; // "Error!" rather than "Format error"
};

class HeicCutShortOutputTest : public HeicFakeToolsTest, public testing::WithParamInterface<CutShortCase> {};

// A full disk makes the tools write half a file and still exit 0.
TEST_P(HeicCutShortOutputTest, HalfAFileFromAToolThatExitedCleanlyIsNoResult) {
    const CutShortCase& c = GetParam();
    const QString tools = Folder("half");
    Tools = THeifTools(WriteFakeTool(tools, "heif-convert", HalfSampleBody()),
                       WriteFakeTool(tools, "heif-enc", HalfSampleBody()));
    Job.SourceFormat = c.Source;
    Job.TargetFormat = c.Target;
    // A HEIC source keeps the unwritten it's.heic from SetUp.
    if (c.Source != FormatTag::HEIC) Job.SourcePath = WriteSample("a" + FormatExtension(c.Source), c.Source);
    Job.OutputPath = QDir(Out).filePath(".a.x1.part" + FormatExtension(c.Target));

    // Only the ending is checked, not the tool named before it.
    EXPECT_TRUE(ReasonEndsWith(c.Throws, " wrote no complete file"));
    EXPECT_TRUE(QDir(Out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_TRUE(SavedFromPng.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Pairs, HeicCutShortOutputTest,
                         testing::Values(CutShortCase{"PngToHeic", FormatTag::PNG, FormatTag::HEIC, false},
                                         CutShortCase{"JpegToHeic", FormatTag::JPEG, FormatTag::HEIC, false},
                                         CutShortCase{"BmpToHeic", FormatTag::BMP, FormatTag::HEIC, false},
                                         CutShortCase{"HeicToPng", FormatTag::HEIC, FormatTag::PNG, false},
                                         CutShortCase{"HeicToJpeg", FormatTag::HEIC, FormatTag::JPEG, false},
                                         CutShortCase{"HeicToBmp", FormatTag::HEIC, FormatTag::BMP, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct MissingToolCase {
    const char* Name;
    FormatTag Source, Target;
    bool Throws; // "Error!" rather than "Format error"
};

class HeicMissingToolTest : public HeicConversionTest, public testing::WithParamInterface<MissingToolCase> {};

// An empty THeifTools has neither tool; each pair must end with a reason ending " is not
// installed", write nothing to Out and leave no temporary folder.
TEST_P(HeicMissingToolTest, EndsAsFormatErrorOrErrorAndWritesNothing) {
    const MissingToolCase& c = GetParam();
    Tools = THeifTools();
    Job.SourceFormat = c.Source;
    Job.TargetFormat = c.Target;
    // The HEIC source a.heic is never written.
    Job.SourcePath = c.Source == FormatTag::HEIC ? QDir(In).filePath("a.heic")
                                                 : WriteSample("a" + FormatExtension(c.Source), c.Source);
    Job.OutputPath = QDir(Out).filePath("a" + FormatExtension(c.Target));

    EXPECT_TRUE(ReasonEndsWith(c.Throws, " is not installed"));
    EXPECT_TRUE(QDir(Out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_TRUE(SavedFromPng.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Job.TempFolder));
}

// HEIC to BMP, ICO or HEIC throw; HEIC to PNG or JPEG, and PNG or BMP to HEIC, are format errors.
INSTANTIATE_TEST_SUITE_P(
    Pairs, HeicMissingToolTest,
    testing::Values(MissingToolCase{"HeicToPng", FormatTag::HEIC, FormatTag::PNG, false},
                    MissingToolCase{"HeicToJpeg", FormatTag::HEIC, FormatTag::JPEG, false},
                    MissingToolCase{"HeicToBmp", FormatTag::HEIC, FormatTag::BMP, true},
                    MissingToolCase{"HeicToIco", FormatTag::HEIC, FormatTag::ICO, true},
                    MissingToolCase{"HeicToHeic", FormatTag::HEIC, FormatTag::HEIC, true},
                    MissingToolCase{"PngToHeic", FormatTag::PNG, FormatTag::HEIC, false},
                    MissingToolCase{"BmpToHeic", FormatTag::BMP, FormatTag::HEIC, false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
