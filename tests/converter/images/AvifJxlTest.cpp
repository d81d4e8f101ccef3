// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// AVIF and JPEG XL written by us and read back by the formats' own tools (avifdec, djxl),
// and files of those tools read by us: sizes, pixels, alpha, metadata, orientation, damaged
// and animated files. Each test skips when the tool it needs is not installed.
#include "converter/engine/FormatSignature.h"
#include "converter/images/AvifImageCodec.h"
#include "converter/images/ImageConverter.h"
#include "converter/images/JxlImageCodec.h"
#include "converter/images/MemoryEstimate.h"
#include "tests/converter/images/ExifToolReader.h"
#include "tests/converter/images/ImageTestSupport.h"
#include "tests/converter/images/ProfileTestFiles.h"
#include "tests/support/RunTool.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace imagetest;

namespace {

// Any format other than AVIF maps to djxl, so only AVIF and JXL give a meaningful tool here.
QString DecoderOf(FormatTag format) {
    return format == FormatTag::AVIF ? QStringLiteral("avifdec") : QStringLiteral("djxl");
}

// Gives the encoding tool for the same two formats, with the same AVIF-or-else choice.
QString EncoderOf(FormatTag format) {
    return format == FormatTag::AVIF ? QStringLiteral("avifenc") : QStringLiteral("cjxl");
}

// Fixture: each test gets its own temporary directory, and jobs built through Job write numbered
// outputs and append every reported loss to FLosses, which builds up across jobs until a test
// clears it.
class AvifJxl : public testing::Test {
  protected:
    // Every path a test uses lives under FDir, so a directory that could not be made stops the
    // test before its body runs.
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    QString Path(const QString& name) const { return FDir.filePath(name); }

    ConversionJob Job(const QString& source, FormatTag from, FormatTag to) {
        ConversionJob job;
        job.SourcePath = source;
        job.SourceFormat = from;
        job.TargetFormat = to;
        // FOutputs is incremented first, so a test's first job writes out1.<ext> and its second
        // out2.<ext>. A round trip therefore never overwrites its own source.
        job.OutputPath = Path(QStringLiteral("out%1%2").arg(++FOutputs).arg(FormatExtension(to)));
        job.TempFolder = Path(QStringLiteral("Temp/"));
        // The callback captures this, so the job must not outlive the fixture.
        job.ReportLoss = [this](const QString& what) { FLosses << what; };
        return job;
    }

    // The picture in an AVIF or JPEG XL file as its own tool decodes it to PNG.
    QImage ToolRead(const QString& path, FormatTag format) {
        // The decoded PNG is written next to the input, with .png appended to its full name.
        const QString png = path + QStringLiteral(".png");
        // A failed tool run gives a null image, whose 0x0 size then fails ExpectAlike's size
        // assertion.
        if (!RunTool(DecoderOf(format), {path, png})) return QImage();
        return QtReadFile(png);
    }

    // On a failed save this records a non-fatal failure naming the file, and still returns the
    // path. A quality of -1 leaves Qt's default.
    QString Saved(const QImage& image, const QString& name, const char* format = "PNG", int quality = -1) {
        const QString path = Path(name);
        EXPECT_TRUE(image.save(path, format, quality)) << name.toStdString();
        return path;
    }

    QTemporaryDir FDir;
    // Every message passed to ReportLoss by any job this fixture built, in the order reported.
    QStringList FLosses;
    int FOutputs = 0;
};

// The same size, every sample exact (maxMeanDiff 0) or close on average, and transparent
// at the left edge exactly when the source is.
void ExpectAlike(const QImage& read, const QImage& source, bool alpha, int maxMeanDiff) {
    // An ASSERT in a void helper returns only from this helper; the calling test goes on.
    ASSERT_EQ(read.size(), source.size());
    const TDiff diff = Compare(read, source, alpha);
    if (maxMeanDiff == 0) {
        EXPECT_EQ(diff.Max, 0);
    } else {
        EXPECT_LT(diff.Mean, maxMeanDiff);
    }
    // A pixel with alpha below 16 counts as transparent. An opaque source therefore passes only if
    // the read image has no alpha channel or is opaque at (0, 10).
    EXPECT_EQ(read.hasAlphaChannel() && read.pixelColor(0, 10).alpha() < 16, alpha);
}

// Written by us, read by the format's own tool.
struct TWriteCase {
    const char* Name;
    FormatTag Target;
    bool Alpha;
    // Copied into Settings.JxlLossless; the AVIF cases leave it false.
    bool Lossless;
    int MaxMeanDiff; // 0: every sample exact
};

// Lets gtest show a case by its name in messages instead of its raw bytes.
void PrintTo(const TWriteCase& c, std::ostream* os) {
    *os << c.Name;
}

class AvifJxlWrite : public AvifJxl, public testing::WithParamInterface<TWriteCase> {};

// Only the decoding tool is checked, since the writing is ours; the source is saved as PNG first
// so it has a path to convert from.
TEST_P(AvifJxlWrite, TheFormatsOwnDecoderReadsThePicture) {
    const TWriteCase& c = GetParam();
    if (!HaveTool(DecoderOf(c.Target)))
        GTEST_SKIP() << DecoderOf(c.Target).toStdString() << " is not installed";
    const QImage source = PhotoLike(96, 64, c.Alpha);
    ConversionJob job = Job(Saved(source, QStringLiteral("source.png")), FormatTag::PNG, c.Target);
    job.Settings.JxlLossless = c.Lossless;
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    const QByteArray written = ReadFile(job.OutputPath);
    EXPECT_EQ(DetectFormatSignature(written), c.Target) << "AUTO takes the file for what it is";
    // The header's declared size must give 96 * 64 = 6144 pixels.
    EXPECT_EQ(DeclaredSize(written, c.Target).Pixels, 96 * 64);

    ExpectAlike(ToolRead(job.OutputPath, c.Target), source, c.Alpha, c.MaxMeanDiff);
    // Any reported loss fails the case, and the messages are printed one per line.
    EXPECT_TRUE(FLosses.isEmpty()) << FLosses.join('\n').toStdString();
}

// Lossy AVIF is allowed a mean difference below 4 and lossy JPEG XL below 3; lossless JPEG XL must
// match every sample.
INSTANTIATE_TEST_SUITE_P(Cases, AvifJxlWrite,
                         testing::Values(TWriteCase{"AvifOpaque", FormatTag::AVIF, false, false, 4},
                                         TWriteCase{"AvifAlpha", FormatTag::AVIF, true, false, 4},
                                         TWriteCase{"JxlOpaque", FormatTag::JXL, false, false, 3},
                                         TWriteCase{"JxlAlpha", FormatTag::JXL, true, false, 3},
                                         TWriteCase{"JxlLossless", FormatTag::JXL, false, true, 0},
                                         TWriteCase{"JxlLosslessAlpha", FormatTag::JXL, true, true, 0}),
                         [](const testing::TestParamInfo<TWriteCase>& info) {
                             return std::string(info.param.Name);
                         });

// Written by the format's own tool, read by us.
struct TReadCase {
    const char* Name;
    FormatTag Source;
    // Passed to the encoding tool ahead of the input and output paths.
    QStringList ToolOptions;
    bool Alpha;
    int MaxMeanDiff;
};

void PrintTo(const TReadCase& c, std::ostream* os) {
    *os << c.Name;
}

class AvifJxlRead : public AvifJxl, public testing::WithParamInterface<TReadCase> {};

// Only the encoding tool is needed, because the reading is done by ConvertImage and the check by
// Qt's PNG reader.
TEST_P(AvifJxlRead, OurDecoderReadsTheToolsFile) {
    const TReadCase& c = GetParam();
    if (!HaveTool(EncoderOf(c.Source)))
        GTEST_SKIP() << EncoderOf(c.Source).toStdString() << " is not installed";
    const QImage source = PhotoLike(80, 48, c.Alpha);
    const QString file = Path(QStringLiteral("tool") + FormatExtension(c.Source));
    // The tool encodes the same picture that ExpectAlike later compares against.
    ASSERT_TRUE(RunTool(EncoderOf(c.Source), c.ToolOptions + QStringList{Saved(source, "source.png"), file}));
    const ConversionJob job = Job(file, c.Source, FormatTag::PNG);
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    ExpectAlike(QtReadFile(job.OutputPath), source, c.Alpha, c.MaxMeanDiff);
}

// avifenc's --min and --max pin both quantizer bounds to 10. The two cases expected to be exact
// are avifenc --lossless and cjxl -q 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, AvifJxlRead,
    testing::Values(TReadCase{"Avif", FormatTag::AVIF, {"--min", "10", "--max", "10"}, false, 4},
                    TReadCase{"AvifAlpha", FormatTag::AVIF, {"--min", "10", "--max", "10"}, true, 4},
                    TReadCase{"AvifLossless", FormatTag::AVIF, {"--lossless"}, false, 0},
                    TReadCase{"Jxl", FormatTag::JXL, {"-q", "90"}, false, 3},
                    TReadCase{"JxlLosslessAlpha", FormatTag::JXL, {"-q", "100"}, true, 0}),
    [](const testing::TestParamInfo<TReadCase>& info) { return std::string(info.param.Name); });

struct TTarget {
    const char* Name;
    FormatTag Format;
    bool Lossless;
};

void PrintTo(const TTarget& c, std::ostream* os) {
    *os << c.Name;
}

// Shared by the four AvifJxlTarget tests: lossy AVIF, lossy JPEG XL and lossless JPEG XL.
const auto Targets =
    testing::Values(TTarget{"Avif", FormatTag::AVIF, false}, TTarget{"Jxl", FormatTag::JXL, false},
                    TTarget{"JxlLossless", FormatTag::JXL, true});
const auto TargetName = [](const testing::TestParamInfo<TTarget>& info) {
    return std::string(info.param.Name);
};

class AvifJxlTarget : public AvifJxl, public testing::WithParamInterface<TTarget> {};

// A JPEG photograph with camera data, XMP and a wide-gamut profile keeps all three, and
// they come back out of the file into a JPEG again.
TEST_P(AvifJxlTarget, CameraDataXmpAndTheProfileAreCarried) {
    // Both the tagging and every check go through exiftool, so without it there is nothing to
    // test.
    if (!HaveTool(QStringLiteral("exiftool"))) GTEST_SKIP() << "exiftool is not installed";
    const FormatTag target = GetParam().Format;
    const QString source = Saved(PhotoLike(64, 32), QStringLiteral("photo.jpg"), "JPEG", 95);
    const QByteArray profile = AdobeRgbProfile();
    // exiftool's -ICC_Profile<= takes the profile from a file, so the bytes are written out first.
    ASSERT_TRUE(WriteFile(Path("adobe.icc"), profile));
    // A turned JPEG is never kept bit for bit: its pixels go through our encoder even losslessly.
    ASSERT_TRUE(RunTool(QStringLiteral("exiftool"),
                        {"-q", "-overwrite_original", "-Make=Formcam", "-XMP-dc:Title=Lake at dawn",
                         "-Orientation#=3", "-ICC_Profile<=" + Path("adobe.icc"), source}));
    ConversionJob job = Job(source, FormatTag::JPEG, target);
    job.Settings.JxlLossless = GetParam().Lossless;
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    // Converting the result back to JPEG makes the metadata survive both directions. Since Job
    // numbers its outputs, this job cannot overwrite its own source.
    const ConversionJob back = Job(job.OutputPath, target, FormatTag::JPEG);
    ASSERT_EQ(ConvertImage(back), TModifyProgress::Finalised);
    for (const QString& file : {job.OutputPath, back.OutputPath}) {
        SCOPED_TRACE(file.toStdString());
        const QJsonObject tags = ExifTool(file, {"Make", "Title", "Orientation"});
        EXPECT_EQ(tags.value("Make").toString(), "Formcam");
        EXPECT_EQ(tags.value("Title").toString(), "Lake at dawn");
        // toInt(1) also gives 1 when the tag is absent. So both a missing tag and 1 pass, and only
        // a kept 3 fails.
        EXPECT_EQ(tags.value("Orientation").toInt(1), 1);
    }
    // exiftool reads no profile out of a JPEG XL codestream; djxl writes it into its PNG
    // where the pixels are in it (lossless), and ours comes back out into the JPEG.
    const bool toolHoldsProfile = target == FormatTag::AVIF || (GetParam().Lossless && HaveTool("djxl"));
    QString inTarget = job.OutputPath;
    // For lossless JPEG XL the profile is looked for in djxl's PNG rather than in the codestream.
    // For lossy JPEG XL only the JPEG made from it is checked.
    if (target == FormatTag::JXL && toolHoldsProfile) {
        inTarget = Path("djxl.png");
        ASSERT_TRUE(RunTool("djxl", {job.OutputPath, inTarget}));
    }
    for (const QString& file :
         toolHoldsProfile ? QStringList{inTarget, back.OutputPath} : QStringList{back.OutputPath}) {
        SCOPED_TRACE(file.toStdString());
        // -b prints the tag's raw bytes, which must equal the profile written in byte for byte.
        const auto written = RunTool(QStringLiteral("exiftool"), {"-b", "-ICC_Profile", file});
        ASSERT_TRUE(written);
        EXPECT_EQ(*written, profile);
    }
    // Lossy targets must report nothing. Lossless JPEG XL must report only that the turned JPEG
    // could not be recompressed as it stands.
    const QStringList said = GetParam().Lossless ? QStringList{"JPEG not kept bit for bit: it is turned by "
                                                               "its EXIF orientation; its pixels were stored "
                                                               "losslessly"}
                                                 : QStringList{};
    EXPECT_EQ(FLosses, said);
}

// A JPEG to be turned a quarter clockwise arrives upright, its orientation 1.
TEST_P(AvifJxlTarget, TheExifOrientationIsApplied) {
    const FormatTag target = GetParam().Format;
    if (!HaveTool(DecoderOf(target)) || !HaveTool(QStringLiteral("exiftool")))
        GTEST_SKIP() << "the decoder or exiftool is not installed";
    // The left 16x16 half is red and the right half blue, so the direction of the turn shows in
    // which half ends up on top.
    QImage stored(32, 16, QImage::Format_RGB32);
    stored.fill(QColor(30, 30, 220));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            stored.setPixelColor(x, y, QColor(220, 30, 30));
    const QString source = Saved(stored, QStringLiteral("turned.jpg"), "JPEG", 100);
    // EXIF orientation 6 asks for the picture to be turned 90 degrees clockwise before it is
    // shown.
    ASSERT_TRUE(
        RunTool(QStringLiteral("exiftool"), {"-q", "-overwrite_original", "-Orientation#=6", source}));
    ConversionJob job = Job(source, FormatTag::JPEG, target);
    job.Settings.JxlLossless = GetParam().Lossless;
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    const QImage read = ToolRead(job.OutputPath, target);
    // A quarter turn swaps the sides, so 32x16 becomes 16x32.
    ASSERT_EQ(read.size(), QSize(16, 32));
    // Turned clockwise, the red left half is on top.
    EXPECT_GT(read.pixelColor(8, 4).red(), 150);
    // The point (8, 28) lies in the lower half, where the blue right half must be.
    EXPECT_GT(read.pixelColor(8, 28).blue(), 150);
    // contains is used because this test only requires the message to be among those reported.
    if (target == FormatTag::JXL && GetParam().Lossless) {
        EXPECT_TRUE(FLosses.contains("JPEG not kept bit for bit: it is turned by its EXIF orientation; its "
                                     "pixels were stored losslessly"))
            << FLosses.join('\n').toStdString();
    }
}

// A file cut short or overwritten in its middle is an error that says why, and leaves no output.
TEST_P(AvifJxlTarget, ADamagedFileIsAnErrorWithItsReason) {
    const FormatTag format = GetParam().Format;
    // A valid file is made first with our own encoder, so each damage below starts from known good
    // bytes.
    ConversionJob make = Job(Saved(PhotoLike(64, 48), QStringLiteral("source.png")), FormatTag::PNG, format);
    make.Settings.JxlLossless = GetParam().Lossless;
    ASSERT_EQ(ConvertImage(make), TModifyProgress::Finalised);
    const QByteArray whole = ReadFile(make.OutputPath);
    QByteArray scribbled = whole;
    // From the first third onward, byte i becomes i * 7 cut to a char. The head of the file stays
    // intact and the rest is garbage.
    for (qsizetype i = scribbled.size() / 3; i < scribbled.size(); ++i)
        scribbled[i] = char(i * 7);
    const QString expected = format == FormatTag::AVIF ? "damaged AVIF file: " : "damaged JPEG XL file: ";
    for (const QByteArray& damaged :
         {whole.left(whole.size() / 2), whole.left(20), scribbled, QByteArray()}) {
        // The same source path is rewritten on each round, while Job gives every round a fresh
        // output path.
        const QString path = Path(QStringLiteral("damaged") + FormatExtension(format));
        ASSERT_TRUE(WriteFile(path, damaged));
        const ConversionJob job = Job(path, format, FormatTag::PNG);
        // ConvertImage must throw; any return at all, whatever progress it gives, counts as a
        // failure.
        try {
            ConvertImage(job);
            ADD_FAILURE() << "a damaged file of " << damaged.size() << " bytes converted";
        } catch (const ConversionError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(expected)) << error.what();
        }
        // The output path must not exist after the error.
        EXPECT_FALSE(QFileInfo::exists(job.OutputPath));
    }
}

// Samples of more than eight bits are held at eight, and that is said.
TEST_P(AvifJxlTarget, SixteenBitSamplesAreNamedAsReduced) {
    QImage deep(40, 24, QImage::Format_RGBA64);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
            deep.setPixelColor(x, y, QColor::fromRgba64(quint16(x * 1600), quint16(y * 2700), 12345));
    ConversionJob job = Job(Saved(deep, QStringLiteral("deep.png")), FormatTag::PNG, GetParam().Format);
    job.Settings.JxlLossless = GetParam().Lossless;
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    // Exactly one message is expected, also for lossless JPEG XL.
    EXPECT_EQ(FLosses, QStringList{"16-bit samples reduced to 8 bits"});
}

INSTANTIATE_TEST_SUITE_P(Targets, AvifJxlTarget, Targets, TargetName);

// Of an animation, the first frame is converted and the others are named as lost.
TEST_F(AvifJxl, AnAnimationConvertsItsFirstFrameAndNamesTheRest) {
    QStringList frames;
    for (int i = 0; i < 3; ++i) {
        QImage frame(48, 32, QImage::Format_RGB32);
        // The frames are (40,200,90), (100,140,90) and (160,80,90), so the red channel tells which
        // frame was kept.
        frame.fill(QColor(60 * i + 40, 200 - 60 * i, 90));
        frames << Saved(frame, QStringLiteral("frame%1.png").arg(i));
    }
    // Tool is checked for presence before Make is tried; Make reports whether it produced the
    // animated file.
    struct TMaker {
        FormatTag Format;
        QString Tool;
        std::function<bool(const QString&)> Make;
    };
    const QString gif = Path("frames.gif");
    const TMaker makers[] = {
        {FormatTag::AVIF, "avifenc",
         [&](const QString& out) {
             // The three PNGs are given as separate inputs, one per frame.
             return bool(RunTool("avifenc", {"--lossless", frames[0], frames[1], frames[2], out}));
         }},
        // cjxl takes animations from GIF files; ImageMagick makes the GIF.
        {FormatTag::JXL, "cjxl", [&](const QString& out) {
             // Without ImageMagick's convert this returns false and the JPEG XL format is passed
             // over.
             return HaveTool("convert") &&
                    RunTool("convert", {"-delay", "10", frames[0], frames[1], frames[2], gif}) &&
                    RunTool("cjxl", {gif, out});
         }}};
    for (const TMaker& maker : makers) {
        SCOPED_TRACE(maker.Tool.toStdString());
        // A missing tool or a failed Make skips only that format. With neither tool present, the
        // loop checks nothing.
        if (!HaveTool(maker.Tool)) continue;
        const QString file = Path("animation" + FormatExtension(maker.Format));
        if (!maker.Make(file)) continue;
        // Cleared for each format so that the AVIF messages are not counted again for JPEG XL.
        FLosses.clear();
        const ConversionJob job = Job(file, maker.Format, FormatTag::PNG);
        ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
        EXPECT_EQ(FLosses, QStringList{"only the first of 3 frames was converted"});
        const QImage read = QtReadFile(job.OutputPath);
        ASSERT_EQ(read.size(), QSize(48, 32));
        // The first frame's red is 40, and a difference below 6 is allowed for encoding.
        EXPECT_LT(std::abs(read.pixelColor(10, 10).red() - 40), 6);
    }
}

// The file's own rotation property is how it is shown: avifenc's --irot 1 turns the
// picture a quarter anticlockwise.
TEST_F(AvifJxl, AnAvifsRotationPropertyIsApplied) {
    if (!HaveTool("avifenc")) GTEST_SKIP() << "avifenc is not installed";
    QImage stored(32, 16, QImage::Format_RGB32);
    stored.fill(QColor(30, 30, 220));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            stored.setPixelColor(x, y, QColor(220, 30, 30));
    const QString file = Path("turned.avif");
    // The left half of the stored picture is red and the right half blue.
    ASSERT_TRUE(RunTool("avifenc", {"--lossless", "--irot", "1", Saved(stored, "turned.png"), file}));
    const ConversionJob job = Job(file, FormatTag::AVIF, FormatTag::PNG);
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    const QImage read = QtReadFile(job.OutputPath);
    // The quarter turn swaps the sides, as in the EXIF test.
    ASSERT_EQ(read.size(), QSize(16, 32));
    // Anticlockwise, the red left half ends at the bottom.
    EXPECT_GT(read.pixelColor(8, 28).red(), 150);
    // The upper half must now be the blue right half.
    EXPECT_GT(read.pixelColor(8, 4).blue(), 150);
}

// What avifenc's crop and pixel-aspect properties make of a 32x16 picture whose 4x2 top
// left corner is red: a crop is applied, and non-square pixels are named.
TEST_F(AvifJxl, AnAvifsCropIsAppliedAndNonSquarePixelsAreNamed) {
    if (!HaveTool("avifenc")) GTEST_SKIP() << "avifenc is not installed";
    QImage stored(32, 16, QImage::Format_RGB32);
    stored.fill(QColor(30, 30, 220));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            stored.setPixelColor(x, y, QColor(220, 30, 30));
    const QString png = Saved(stored, "cornered.png");
    struct TCase {
        const char* Name;
        QStringList Options;
        QSize Size;
        bool RedCorner;
        QStringList Losses;
    };
    // Crops read x,y,width,height. "4,2,20,10" starts just past the 4x2 red corner, so its (0,0)
    // is blue; "0,0,8,4" keeps the corner. A stated 3:3 ratio equals square, so it reports
    // nothing.
    const TCase cases[] = {
        {"no property", {}, {32, 16}, true, {}},
        {"crop", {"--crop", "4,2,20,10"}, {20, 10}, false, {}},
        {"crop at the corner", {"--crop", "0,0,8,4"}, {8, 4}, true, {}},
        {"wide pixels",
         {"--pasp", "2,1"},
         {32, 16},
         true,
         {"its pixels are not square (2:1) and are written square"}},
        {"square pixels stated", {"--pasp", "3,3"}, {32, 16}, true, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own file, named after the case.
        const QString file = Path(QStringLiteral("%1.avif").arg(QString::fromLatin1(c.Name)));
        QStringList arguments{"--lossless"};
        arguments << c.Options << png << file;
        ASSERT_TRUE(RunTool("avifenc", arguments));
        FLosses.clear();
        const ConversionJob job = Job(file, FormatTag::AVIF, FormatTag::PNG);
        ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
        EXPECT_EQ(FLosses, c.Losses);
        const QImage read = QtReadFile(job.OutputPath);
        ASSERT_EQ(read.size(), c.Size);
        EXPECT_EQ(read.pixelColor(0, 0).red() > 150, c.RedCorner);
        // The bottom-right pixel is blue in every case; for "4,2,20,10" it is the source's (23,
        // 11).
        EXPECT_GT(read.pixelColor(c.Size.width() - 1, c.Size.height() - 1).blue(), 150);
    }
}

// Lossless JPEG XL of a JPEG is the JPEG recompressed: djxl rebuilds the very same file.
TEST_F(AvifJxl, AJpegRecompressedLosslesslyIsRebuiltBitForBit) {
    const QString source = Saved(PhotoLike(120, 80), QStringLiteral("photo.jpg"), "JPEG", 88);
    ConversionJob job = Job(source, FormatTag::JPEG, FormatTag::JXL);
    job.Settings.JxlLossless = true;
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    EXPECT_EQ(FLosses, QStringList{"JPEG recompressed losslessly: the original can be rebuilt bit for bit"});
    // The recompressed file must be smaller than the JPEG it holds.
    EXPECT_LT(QFileInfo(job.OutputPath).size(), QFileInfo(source).size());
    // The skip comes after the conversion checks, so they still run without djxl.
    if (!HaveTool("djxl")) GTEST_SKIP() << "djxl is not installed";
    const QString rebuilt = Path("rebuilt.jpg");
    ASSERT_TRUE(RunTool("djxl", {job.OutputPath, rebuilt}));
    EXPECT_EQ(ReadFile(rebuilt), ReadFile(source));
}

// Quality 100 gives quantizer 0, 80 gives 13 and 1 gives 62. JPEG XL distance is 1.0 at 90 and 0
// at 100, and it grows as quality falls.
TEST(AvifJxlScales, QualityMapsOntoTheToolsScales) {
    EXPECT_EQ(AvifQuantizer(100), 0);
    EXPECT_EQ(AvifQuantizer(80), 13);
    EXPECT_EQ(AvifQuantizer(1), 62);
    EXPECT_FLOAT_EQ(JxlDistance(90), 1.0f);
    EXPECT_FLOAT_EQ(JxlDistance(100), 0.0f);
    EXPECT_GT(JxlDistance(1), JxlDistance(30));
}

// Decoders stop at the picture limit before allocating what a header claims.
TEST(AvifJxlLimits, PicturesBeyondTheLimitAreRefused) {
    QTemporaryDir dir;
    for (FormatTag format : {FormatTag::AVIF, FormatTag::JXL}) {
        ConversionJob job;
        const QString png = dir.filePath("big.png");
        ASSERT_TRUE(PhotoLike(200, 100).save(png));
        job.SourcePath = png;
        job.SourceFormat = FormatTag::PNG;
        job.TargetFormat = format;
        job.OutputPath = dir.filePath("big" + FormatExtension(format));
        ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
        const QByteArray file = ReadFile(job.OutputPath);
        // The limit is global, so its value is kept here and put back after the refusal has been
        // checked.
        const qint64 limit = MaxPicturePixels();
        // 100 * 100 = 10000 pixels is below the picture's 200 * 100 = 20000.
        SetMaxPicturePixels(100 * 100);
        const auto decode = [&] {
            return format == FormatTag::AVIF ? DecodeAvif(file, [](const QString&) {})
                                             : DecodeJxl(file, [](const QString&) {});
        };
        EXPECT_THROW(decode(), ConversionError);
        // EXPECT_THROW does not abort, so the limit is restored even when the refusal check fails,
        // and later tests see the original value.
        SetMaxPicturePixels(limit);
        // The same bytes must decode once the limit is restored, which shows the refusal came from
        // the limit alone.
        EXPECT_EQ(decode().Picture->Width(), 200);
    }
}

} // namespace
