// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/StreamedConversion.h"
#include "converter/engine/StagedOutput.h"
#include "converter/images/ImageConverter.h"
#include "converter/images/MemoryEstimate.h"
#include "converter/images/TiffCodec.h"
#include "tests/converter/images/CameraExifBlock.h"
#include "tests/converter/images/ImageTestSupport.h"
#include "tests/converter/images/JpegTestFiles.h"
#include "tests/converter/images/MetadataTestTools.h"
#include "tests/converter/images/PngTestFiles.h"

#include <QColorSpace>
#include <QDir>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace imagetest;

namespace {

// With 16-row bands, 70 rows split into four bands of 16 and a last band of 6.
constexpr int Width = 96, Height = 70;
// Several bands for a small picture, the last one short.
constexpr int BandRows = 16;

// Every picture streams that can, in bands of a few rows; restored after each case.
class Streaming : public testing::Test {
  protected:
    // An invalid temporary folder stops the case before any file is written. Stream then makes
    // every picture that can stream do so.
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        Stream();
    }
    // FThreshold was read when the fixture was constructed, before SetUp lowered it. Setting it
    // back therefore restores the value from before the case, even after WholePicture.
    void TearDown() override {
        SetStreamingThreshold(FThreshold);
        SetStreamingBandRows(0);
    }
    // A threshold of 1 byte leaves no picture small enough to skip streaming.
    static void Stream() {
        SetStreamingThreshold(1);
        SetStreamingBandRows(BandRows);
    }
    // Raises only the threshold and leaves the band rows alone. The highest qint64 means no
    // picture is big enough to stream.
    static void WholePicture() { SetStreamingThreshold(std::numeric_limits<qint64>::max()); }
    QString Path(const QString& name) const { return FDir.filePath(name); }

    QTemporaryDir FDir;
    qint64 FThreshold = StreamingThreshold();
};

// Encodes with Qt's JPEG writer at quality 92. The progressive flag gives the JpegProgressive
// case, which does not stream.
QByteArray Jpeg(const QImage& image, bool progressive = false) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(92);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return data;
}

// Builds a 96×70 picture through PngFile. Palette pictures get 16 entries, and their samples are
// taken modulo 16 so that every index names an entry.
QByteArray Png(int colorType, int depth, bool interlaced = false) {
    TPngFixture fixture;
    fixture.Width = Width;
    fixture.Height = Height;
    fixture.ColorType = colorType;
    fixture.Depth = depth;
    fixture.Interlaced = interlaced;
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        for (int i = 0; i < 16; ++i)
            fixture.Palette.push_back(png_color{png_byte(i * 16), png_byte(255 - i * 9), png_byte(i * 5)});
    // For example, depth 8 gives 255, depth 16 gives 65535 and depth 2 gives 3.
    const int range = (1 << depth) - 1;
    // Alpha runs from clear to opaque, with some pixels of each.
    return PngFile(fixture, [&](int x, int y, int c) {
        // Alpha is x·range/95. Column 0 is fully clear, column 95 fully opaque, and the columns
        // between rise steadily.
        if ((colorType == PNG_COLOR_TYPE_RGB_ALPHA && c == 3) ||
            (colorType == PNG_COLOR_TYPE_GRAY_ALPHA && c == 1))
            return unsigned(x * range / (Width - 1));
        // Pattern already stays within range + 1, so the modulo changes only palette samples,
        // keeping them below 16.
        return Pattern(depth)(x, y, c) % unsigned(colorType == PNG_COLOR_TYPE_PALETTE ? 16 : range + 1);
    });
}

// A 24-bit BMP stored top-down (negative height), as some scanners write them.
QByteArray TopDownBmp() {
    // The picture is first written bottom-up by Qt, then its header and rows are rewritten.
    QByteArray file = QtWrite(PhotoLike(Width, Height).convertToFormat(QImage::Format_RGB888), "bmp");
    const qint32 height = -Height;
    // Byte 22 is where the height sits in the BMP info header. A negative height marks the rows as
    // stored top-down.
    std::memcpy(file.data() + 22, &height, 4);
    // BMP rows are padded to four bytes. 96 × 3 = 288 bytes is already a multiple of four.
    const qint64 stride = (qint64(Width) * 3 + 3) / 4 * 4;
    // Bytes 10 and 11 are the low half of the pixel data offset from the BMP file header.
    const qsizetype at = qsizetype(std::uint8_t(file[10]) | std::uint8_t(file[11]) << 8);
    QByteArray flipped = file.left(at);
    // The rows are copied in reverse, so the last row Qt stored, which is the top row, comes
    // first, as the negative height requires.
    for (int y = Height - 1; y >= 0; --y)
        flipped += file.mid(at + y * stride, stride);
    return flipped;
}

// A 32-bit BMP whose fourth bytes carry the picture's alpha.
QByteArray Bmp32(const QImage& source) {
    // The file has a 14-byte header and a 40-byte info header, 54 bytes in all, with no palette.
    // The pixel data is 96 × 4 × 70 = 26880 bytes.
    const QImage image = source.convertToFormat(QImage::Format_RGBA8888);
    const auto u32 = [](QByteArray& out, quint32 v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    const quint32 rows = quint32(image.width()) * 4 * image.height();
    QByteArray file("BM");
    // In order: the file size, the reserved word, the pixel data offset of 54, and the info header
    // size of 40.
    u32(file, 54 + rows);
    u32(file, 0);
    u32(file, 54);
    u32(file, 40);
    u32(file, quint32(image.width()));
    u32(file, quint32(image.height()));
    // The planes and bit-count fields are 16 bits each, so both fit in one little-endian word.
    u32(file, 1 | 32 << 16); // planes, bits per pixel
    // The six words are compression (0, uncompressed), image size, the two resolutions and the two
    // colour counts. Only the image size is non-zero.
    for (int i = 0; i < 6; ++i)
        u32(file, i == 1 ? rows : 0);
    // A positive height means bottom-up rows. The bottom row of the image is written first.
    for (int y = image.height() - 1; y >= 0; --y) {
        const uchar* p = image.constScanLine(y);
        // Each RGBA pixel is written as blue, green, red, alpha.
        for (int x = 0; x < image.width(); ++x, p += 4)
            for (int c : {2, 1, 0, 3})
                file.append(char(p[c]));
    }
    return file;
}

struct TSourceCase {
    const char* Name;
    FormatTag Format;
    // Make produces the source file's bytes. It is called once per case, when the source is
    // written.
    std::function<QByteArray()> Make;
    // Whether its rows come in order, so that it streams; the others go the whole way.
    bool Streams;
    // Whether it has an alpha channel, which into BMP goes the whole way.
    bool Alpha = false;
};

// A photograph meant in Adobe RGB, which BMP gets converted to sRGB.
QImage InAdobeRgb(QImage image) {
    // Only the colour space tag changes; the pixel values stay as they are.
    image.setColorSpace(QColorSpace::AdobeRgb);
    return image;
}

// Holds 21 sources. Alpha only changes the expectation when the target is BMP. PngAdobeRgb is
// marked as having alpha.
std::vector<TSourceCase> SourceCases() {
    return {
        {"PngRgb", FormatTag::PNG, [] { return Png(PNG_COLOR_TYPE_RGB, 8); }, true},
        {"PngRgbAlpha", FormatTag::PNG, [] { return Png(PNG_COLOR_TYPE_RGB_ALPHA, 8); }, true, true},
        {"PngSixteenBits", FormatTag::PNG, [] { return Png(PNG_COLOR_TYPE_RGB, 16); }, true},
        {"PngSixteenBitsAlpha", FormatTag::PNG, [] { return Png(PNG_COLOR_TYPE_RGB_ALPHA, 16); }, true, true},
        {"PngGrey", FormatTag::PNG, [] { return Png(PNG_COLOR_TYPE_GRAY, 8); }, true},
        {"PngGreyAlpha", FormatTag::PNG, [] { return Png(PNG_COLOR_TYPE_GRAY_ALPHA, 8); }, true, true},
        {"PngAdobeRgb", FormatTag::PNG, [] { return QtWrite(InAdobeRgb(PhotoLike(Width, Height)), "png"); },
         true, true},
        {"PngTwoBitGrey", FormatTag::PNG, [] { return Png(PNG_COLOR_TYPE_GRAY, 2); }, true},
        {"PngPalette", FormatTag::PNG, [] { return Png(PNG_COLOR_TYPE_PALETTE, 4); }, true},
        {"PngInterlaced", FormatTag::PNG, [] { return Png(PNG_COLOR_TYPE_RGB, 8, true); }, false},
        {"JpegBaseline", FormatTag::JPEG, [] { return Jpeg(PhotoLike(Width, Height)); }, true},
        {"JpegAdobeRgb", FormatTag::JPEG, [] { return Jpeg(InAdobeRgb(PhotoLike(Width, Height))); }, true},
        {"JpegGrey", FormatTag::JPEG,
         [] { return Jpeg(PhotoLike(Width, Height).convertToFormat(QImage::Format_Grayscale8)); }, true},
        {"JpegCmyk", FormatTag::JPEG, [] { return CmykFile(JCS_CMYK); }, true},
        {"JpegProgressive", FormatTag::JPEG, [] { return Jpeg(PhotoLike(Width, Height), true); }, false},
        {"BmpRgb", FormatTag::BMP,
         [] { return QtWrite(PhotoLike(Width, Height).convertToFormat(QImage::Format_RGB32), "bmp"); }, true},
        {"BmpPalette", FormatTag::BMP,
         [] { return QtWrite(PhotoLike(Width, Height).convertToFormat(QImage::Format_Indexed8), "bmp"); },
         true},
        {"BmpTopDown", FormatTag::BMP, [] { return TopDownBmp(); }, true},
        {"TiffRgb", FormatTag::TIFF,
         [] { return EncodeTiff(RasterOf(PhotoLike(Width, Height)), TiffCompression::Deflate, {}, {}); },
         true},
        {"TiffRgbAlpha", FormatTag::TIFF,
         [] { return EncodeTiff(RasterOf(PhotoLike(Width, Height, true)), TiffCompression::Lzw, {}, {}); },
         true, true},
        // Whether its fourth bytes are alpha shows only once every pixel is read.
        {"BmpWithFourthByte", FormatTag::BMP, [] { return Bmp32(PhotoLike(Width, Height, true)); }, false},
    };
}

// Qt reads no TIFF; ImageMagick does, as the format's own tests trust it to.
QImage ReadOutput(const QString& path, FormatTag format) {
    // Every format except TIFF is read by Qt. A TIFF is converted to 32-bit PNG beside it, and a
    // failed tool run returns a null image, which the callers assert against.
    if (format != FormatTag::TIFF) return QtReadFile(path);
    const QString png = path + QStringLiteral(".read.png");
    const bool read = RunTool(QStringLiteral("convert"), {path, QStringLiteral("PNG32:") + png}).has_value();
    return read ? QtReadFile(png) : QImage();
}

// Combines the Streaming fixture with a pair of source case and target format.
class StreamedPair : public Streaming,
                     public testing::WithParamInterface<std::tuple<TSourceCase, FormatTag>> {};

// Both targets are written from the same rows by the same encoders: the pixels agree
// exactly, the JPEG's too, and so do the losses named.
TEST_P(StreamedPair, GivesThePixelsAndLossesOfTheWholePictureWay) {
    const auto& [source, target] = GetParam();
    const QString path = Path(QStringLiteral("source") + FormatExtension(source.Format));
    ASSERT_TRUE(WriteFile(path, source.Make()));
    QStringList streamedLosses, wholeLosses;
    std::vector<int> percents;
    // percents records each progress report, so the order and the final value can be checked
    // afterwards.
    ConversionJob streamed = Job(path, source.Format, target, Path("streamed"), &streamedLosses);
    streamed.SetItemPercent = [&percents](int percent) { percents.push_back(percent); };
    QDir().mkpath(Path("streamed"));
    QDir().mkpath(Path("whole"));
    // A streaming source with alpha going into BMP is expected to go the whole way. For example,
    // PngRgbAlpha to BMP must not stream.
    const bool streams = source.Streams && !(target == FormatTag::BMP && source.Alpha);
    EXPECT_EQ(StreamedMemory(streamed).has_value(), streams);
    ASSERT_EQ(ConvertImage(streamed), TModifyProgress::Finalised);
    // The threshold is raised before the second job is built and checked, so that job must go the
    // whole way. The streamed job has already finished by then.
    WholePicture();
    const ConversionJob whole = Job(path, source.Format, target, Path("whole"), &wholeLosses);
    EXPECT_FALSE(StreamedMemory(whole).has_value());
    ASSERT_EQ(ConvertImage(whole), TModifyProgress::Finalised);

    // The skip comes after both conversions, so they are still checked where ImageMagick is
    // missing.
    if (target == FormatTag::TIFF && !HaveTool("convert")) GTEST_SKIP() << "ImageMagick is not installed";
    const QImage fromStream = ReadOutput(streamed.OutputPath, target),
                 fromWhole = ReadOutput(whole.OutputPath, target);
    ASSERT_FALSE(fromStream.isNull());
    ASSERT_FALSE(fromWhole.isNull());
    // A maximum difference of 0 requires identical pixels, for JPEG targets as well, because both
    // ways write the same rows with the same encoder.
    EXPECT_EQ(Compare(fromStream, fromWhole).Max, 0);
    // Sorting ignores the order in which the two ways report their losses.
    streamedLosses.sort();
    wholeLosses.sort();
    EXPECT_EQ(streamedLosses, wholeLosses);
    // The same fields and strips as well, compared row by row after decompression.
    if (target == FormatTag::TIFF && HaveTool("tiffcmp")) {
        EXPECT_TRUE(RunTool(QStringLiteral("tiffcmp"), {whole.OutputPath, streamed.OutputPath}));
    }
    // At 70 rows, every streaming case passes the height test. At least two reports, never
    // decreasing and ending at 100, show progress advancing band by band.
    if (streams && fromStream.height() > BandRows) {
        // A band at a time: the row's progress moves on before the end.
        ASSERT_GE(percents.size(), 2u);
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
        EXPECT_EQ(percents.back(), 100);
    }
}

// 21 sources across 4 targets make 84 cases. Each is named by the source name, "To" and the
// target's format name.
INSTANTIATE_TEST_SUITE_P(Sources, StreamedPair,
                         testing::Combine(testing::ValuesIn(SourceCases()),
                                          testing::Values(FormatTag::PNG, FormatTag::JPEG, FormatTag::BMP,
                                                          FormatTag::TIFF)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) + "To" +
                                    FormatName(std::get<1>(info.param)).toStdString();
                         });

// Each case pairs a compression with the scheme name tiffinfo prints for it.
class StreamedTiff : public Streaming,
                     public testing::WithParamInterface<std::pair<TiffCompression, const char*>> {};

// Each compression the whole-picture way writes, with its predictor and strips: tiffcmp finds
// the same fields and rows in both files, and tiffinfo the scheme asked for.
TEST_P(StreamedTiff, WritesTheCompressionOfTheWholePictureWay) {
    // The skip comes before any conversion, since both tools are needed for the checks.
    if (!HaveTool("tiffcmp") || !HaveTool("tiffinfo")) GTEST_SKIP() << "libtiff's tools are not installed";
    const auto& [compression, scheme] = GetParam();
    const QString source = Path("source.png");
    ASSERT_TRUE(WriteFile(source, Png(PNG_COLOR_TYPE_RGB_ALPHA, 8)));
    // The array is indexed by the bool: outputs[1] is streamed and outputs[0] whole. Streaming
    // runs first because WholePicture can only be undone by TearDown.
    QString outputs[2];
    for (const bool streams : {true, false}) {
        if (!streams) WholePicture();
        const QString folder = Path(streams ? "streamed" : "whole");
        QDir().mkpath(folder);
        ConversionJob job = Job(source, FormatTag::PNG, FormatTag::TIFF, folder);
        job.Settings.TiffCompression = int(compression);
        EXPECT_EQ(StreamedMemory(job).has_value(), streams);
        ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
        outputs[streams] = job.OutputPath;
    }
    EXPECT_TRUE(RunTool(QStringLiteral("tiffcmp"), {outputs[0], outputs[1]}));
    // Reads the streamed file's description.
    const auto info = RunTool(QStringLiteral("tiffinfo"), {outputs[1]});
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->contains(QByteArray("Compression Scheme: ") + scheme)) << info->toStdString();
}

INSTANTIATE_TEST_SUITE_P(Compressions, StreamedTiff,
                         testing::Values(std::pair(TiffCompression::Deflate, "AdobeDeflate"),
                                         std::pair(TiffCompression::Lzw, "LZW"),
                                         std::pair(TiffCompression::None, "None")),
                         [](const auto& info) { return std::string(info.param.second); });

// The staged output of the driver: a failed or stopped conversion leaves no file.
struct TStaged {
    // The tests point the job at StagingPath and then look in the folder of finalPath for any
    // file.
    explicit TStaged(const QString& finalPath) : Output(finalPath, StagedOutput::Kind::Unnamed) {}
    StagedOutput Output;
};

QStringList FilesIn(const QString& folder) {
    // Hidden files are listed too, so a staging file whose name starts with a dot would still
    // count.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A source of the format that streams.
QByteArray Made(FormatTag format) {
    // Any format other than PNG and BMP gets a baseline JPEG, which streams.
    switch (format) {
    case FormatTag::PNG:
        return Png(PNG_COLOR_TYPE_RGB, 8);
    case FormatTag::BMP:
        return QtWrite(PhotoLike(Width, Height).convertToFormat(QImage::Format_RGB32), "bmp");
    default:
        return Jpeg(PhotoLike(Width, Height));
    }
}

class StreamedDamage : public Streaming, public testing::WithParamInterface<FormatTag> {};
// A separate fixture lets the stop test include BMP, while the damage test takes only PNG and
// JPEG.
class StreamedStop : public Streaming, public testing::WithParamInterface<FormatTag> {};

TEST_P(StreamedDamage, ACutShortFileEndsAsErrorWithNothingWritten) {
    const FormatTag format = GetParam();
    const QByteArray whole = Made(format);
    const QString path = Path(QStringLiteral("cut") + FormatExtension(format));
    // Keeps the first three fifths of the bytes. A 1000-byte file would keep 600.
    ASSERT_TRUE(WriteFile(path, whole.left(whole.size() * 3 / 5)));
    for (FormatTag target : {FormatTag::PNG, FormatTag::JPEG, FormatTag::BMP, FormatTag::TIFF}) {
        SCOPED_TRACE(FormatName(target).toStdString());
        // Each target gets its own folder, named by the enum's integer, so a file left by one
        // target cannot affect another.
        const QString folder = Path(QStringLiteral("out") + QString::number(int(target)));
        QDir().mkpath(folder);
        TStaged staged(folder + QStringLiteral("/out") + FormatExtension(target));
        ConversionJob job = Job(path, format, target, folder);
        job.OutputPath = staged.Output.StagingPath();
        // Requiring streaming means the cut is met partway through the bands rather than while
        // decoding a whole picture.
        ASSERT_TRUE(StreamedMemory(job).has_value());
        try {
            ConvertImage(job);
            ADD_FAILURE() << "a file cut short converted";
        } catch (const ConversionError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QLatin1String("cut short"))) << error.what();
        }
        // This check runs while `staged` is still alive, at the end of each pass of the loop.
        EXPECT_TRUE(FilesIn(folder).isEmpty()) << FilesIn(folder).join(' ').toStdString();
    }
}

TEST_P(StreamedStop, BetweenBandsEndsItWithNothingWritten) {
    const FormatTag format = GetParam();
    const QString path = Path(QStringLiteral("source") + FormatExtension(format));
    ASSERT_TRUE(WriteFile(path, Made(format)));
    const QString folder = Path("out");
    QDir().mkpath(folder);
    {
        TStaged staged(folder + QStringLiteral("/out.jpg"));
        ConversionJob job = Job(path, format, FormatTag::JPEG, folder);
        job.OutputPath = staged.Output.StagingPath();
        int asked = 0, lastPercent = 0;
        // Cancellation is answered on the third call. An exact count of 3 shows the conversion
        // stops asking once told to stop.
        job.CheckCancelled = [&asked] { return ++asked == 3; };
        job.SetItemPercent = [&lastPercent](int percent) { lastPercent = percent; };
        // A stop returns Cancelled rather than throwing ConversionError.
        EXPECT_EQ(ConvertImage(job), TModifyProgress::Cancelled);
        EXPECT_EQ(asked, 3);
        // A percentage strictly between 0 and 100 shows the stop came between bands, after some
        // rows were written.
        EXPECT_GT(lastPercent, 0);
        EXPECT_LT(lastPercent, 100);
    }
    EXPECT_TRUE(FilesIn(folder).isEmpty()) << FilesIn(folder).join(' ').toStdString();
}

// A BMP file cut short is refused from its header on, before anything is read or written.
INSTANTIATE_TEST_SUITE_P(Sources, StreamedDamage, testing::Values(FormatTag::PNG, FormatTag::JPEG),
                         [](const auto& info) { return FormatName(info.param).toStdString(); });
// Covers the three source formats that stream.
INSTANTIATE_TEST_SUITE_P(Sources, StreamedStop,
                         testing::Values(FormatTag::PNG, FormatTag::JPEG, FormatTag::BMP),
                         [](const auto& info) { return FormatName(info.param).toStdString(); });

// Camera data, place, XMP and the colour profile go with the streamed picture as with the
// whole one, read back by exiftool.
TEST_F(Streaming, CarriesMetadataAsTheWholePictureWayDoes) {
    if (!HaveTool("exiftool")) GTEST_SKIP() << "exiftool is not installed";
    // The profile, built by Little CMS with the description "Test Adobe RGB", is written to a file
    // so exiftool can embed it.
    const QByteArray profile = AdobeRgbProfile();
    ASSERT_TRUE(WriteFile(Path("adobe.icc"), profile));
    // The "<=" form makes exiftool take the ICC profile's value from the named file.
    const QStringList tagged{QStringLiteral("-Make=Formcam"),
                             QStringLiteral("-Model=F2"),
                             QStringLiteral("-DateTimeOriginal=2021:06:05 04:03:02"),
                             QStringLiteral("-ExposureTime=1/250"),
                             QStringLiteral("-FNumber=2.8"),
                             QStringLiteral("-ISO=400"),
                             QStringLiteral("-GPSLatitude=48.2"),
                             QStringLiteral("-GPSLatitudeRef=N"),
                             QStringLiteral("-XMP-dc:Title=Lake at dawn"),
                             QStringLiteral("-ICC_Profile<=") + Path("adobe.icc")};
    // Title is read from XMP and ProfileDescription from the embedded profile.
    const QStringList tags{"Make",        "Model", "DateTimeOriginal",  "ExposureTime", "FNumber", "ISO",
                           "GPSLatitude", "Title", "ProfileDescription"};
    // Two sources times three targets make six conversions. Each must stream and keep every tag.
    for (FormatTag from : {FormatTag::JPEG, FormatTag::PNG}) {
        const QString source = Path(QStringLiteral("photo") + FormatExtension(from));
        ASSERT_TRUE(WriteFile(source, from == FormatTag::JPEG ? Jpeg(PhotoLike(Width, Height))
                                                              : Png(PNG_COLOR_TYPE_RGB, 8)));
        // -overwrite_original edits the source in place without a backup copy, and -q silences
        // exiftool's messages.
        ASSERT_TRUE(RunTool(QStringLiteral("exiftool"),
                            QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")} +
                                tagged + QStringList{source}));
        for (FormatTag to : {FormatTag::JPEG, FormatTag::PNG, FormatTag::TIFF}) {
            SCOPED_TRACE((FormatName(from) + QStringLiteral(" to ") + FormatName(to)).toStdString());
            QStringList losses;
            const QString folder = Path(QStringLiteral("out%1-%2").arg(int(from)).arg(int(to)));
            QDir().mkpath(folder);
            const ConversionJob job = Job(source, from, to, folder, &losses);
            ASSERT_TRUE(StreamedMemory(job).has_value());
            ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
            const QJsonObject read = ExifTool(job.OutputPath, tags);
            EXPECT_EQ(read.value("Make").toString(), "Formcam");
            EXPECT_EQ(read.value("Model").toString(), "F2");
            EXPECT_EQ(read.value("DateTimeOriginal").toString(), "2021:06:05 04:03:02");
            EXPECT_NEAR(read.value("ExposureTime").toDouble(), 1.0 / 250, 1e-6);
            EXPECT_NEAR(read.value("FNumber").toDouble(), 2.8, 1e-4);
            EXPECT_EQ(read.value("ISO").toInt(), 400);
            EXPECT_NEAR(read.value("GPSLatitude").toDouble(), 48.2, 1e-4);
            EXPECT_EQ(read.value("Title").toString(), "Lake at dawn");
            EXPECT_EQ(read.value("ProfileDescription").toString(), "Test Adobe RGB");
            // -b prints the profile's raw bytes, which must equal the bytes embedded into the
            // source.
            const auto icc = RunTool(QStringLiteral("exiftool"),
                                     {QStringLiteral("-b"), QStringLiteral("-ICC_Profile"), job.OutputPath});
            ASSERT_TRUE(icc);
            EXPECT_EQ(*icc, profile);
            EXPECT_TRUE(losses.isEmpty()) << losses.join('\n').toStdString();
        }
    }
}

// A TIFF written as its rows come holds the EXIF tags libtiff has directories for; the
// others are named, while the whole-picture way, through Exiv2, keeps them.
TEST_F(Streaming, NamesTheExifTagsItsTiffCannotHold) {
    // Only InteropIndex is set in the source, yet the expected loss names two tags.
    if (!HaveTool("exiftool")) GTEST_SKIP() << "exiftool is not installed";
    const QString source = Path("photo.jpg");
    ASSERT_TRUE(WriteFile(source, Jpeg(PhotoLike(Width, Height))));
    ASSERT_TRUE(RunTool(QStringLiteral("exiftool"),
                        {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                         QStringLiteral("-Make=Formcam"), QStringLiteral("-InteropIndex=R98"), source}));
    QStringList losses;
    // A large threshold is not set here, so the job must stream into TIFF.
    const ConversionJob job = Job(source, FormatTag::JPEG, FormatTag::TIFF, FDir.path(), &losses);
    ASSERT_TRUE(StreamedMemory(job).has_value());
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    EXPECT_EQ(
        losses,
        QStringList{
            "EXIF: 2 tags could not be written into TIFF (InteroperabilityIndex, InteroperabilityVersion)"})
        << losses.join('\n').toStdString();
    const QJsonObject read = ExifTool(job.OutputPath, {"Make", "Orientation", "InteropIndex"});
    EXPECT_EQ(read.value("Make").toString(), "Formcam");
    // The streamed TIFF must read back Orientation 1, while InteropIndex must be absent.
    EXPECT_EQ(read.value("Orientation").toInt(), 1);
    EXPECT_FALSE(read.contains("InteropIndex"));
}

// Every tag of a camera's block goes into libtiff's EXIF and GPS directories with its own
// type: fractions, a signed one, a short, undefined bytes, text. The block once found
// libtiff keeping the values of each directory written before the main one.
TEST(TiffRowWriter, WritesTheExifAndGpsDirectoriesOfACameraBlock) {
    // The writer is used directly, inside braces, so it is destroyed before the file is checked.
    QTemporaryDir dir;
    const QString path = dir.filePath("camera.tif");
    TImageMetadata metadata;
    metadata.Exif = CameraExifBlock();
    QStringList losses;
    constexpr int Wide = 7, High = 5;
    {
        TTiffRowWriter writer(path, {Wide, High, false}, TiffCompression::Lzw, metadata,
                              [&losses](const QString& loss) { losses.append(loss); });
        // The buffer holds four bytes per pixel even though the third size field is false: 7 × 5 ×
        // 4 = 140 bytes, each set to 90.
        const std::vector<std::uint8_t> rows(std::size_t(Wide) * High * 4, 90);
        // Two calls of 2 and 3 rows add up to the 5 rows of the picture. Both calls read from the
        // start of the same buffer.
        writer.WriteRows(rows.data(), 2);
        writer.WriteRows(rows.data(), High - 2);
        writer.Finish();
    }
    EXPECT_TRUE(losses.isEmpty()) << losses.join('\n').toStdString();
    // The loss check runs before the skip, so it is made even without exiftool.
    if (!HaveTool("exiftool")) GTEST_SKIP() << "exiftool is not installed";
    const QJsonObject read =
        ExifTool(path, {"ImageWidth", "Orientation", "Make", "ExposureTime", "ISO", "ExifVersion",
                        "ExposureCompensation", "UserComment", "GPSLatitude", "GPSLatitudeRef"});
    EXPECT_EQ(read.value("ImageWidth").toInt(), Wide);
    EXPECT_EQ(read.value("Orientation").toInt(), 1);
    EXPECT_EQ(read.value("Make").toString(), "Formcam");
    EXPECT_NEAR(read.value("ExposureTime").toDouble(), 1.0 / 250, 1e-6);
    EXPECT_EQ(read.value("ISO").toInt(), 400);
    EXPECT_EQ(read.value("ExifVersion").toVariant().toString(), "0232");
    // −2/3 is about −0.667. A tolerance of 1e-3 allows for the stored fraction's rounding.
    EXPECT_NEAR(read.value("ExposureCompensation").toDouble(), -2.0 / 3, 1e-3);
    EXPECT_EQ(read.value("UserComment").toString(), "Lake at");
    // 48°12′30.30″ is 48 + 0.2 + 0.0084167, about 48.208417.
    EXPECT_NEAR(read.value("GPSLatitude").toDouble(), 48 + 12.0 / 60 + 30.30 / 3600, 1e-5);
    EXPECT_EQ(read.value("GPSLatitudeRef").toString(), "N");
}

struct TUnfitTag {
    const char* Name;
    QByteArray Exif;
    // Lost is the tag name the single loss message must carry.
    const char* Lost;
};

QByteArray Bytes(std::initializer_list<std::uint32_t> words) {
    // Each word is appended in the byte order AppendU32 writes, to form a tag's value bytes.
    QByteArray out;
    for (std::uint32_t word : words)
        AppendU32(out, word);
    return out;
}

// Lets gtest print a case by its name instead of the raw bytes of its block.
void PrintTo(const TUnfitTag& c, std::ostream* out) {
    *out << c.Name;
}

class TiffRowWriterUnfit : public testing::TestWithParam<TUnfitTag> {};

// A value the field libtiff has for its tag cannot hold is a tag named as lost, never a
// value cut to fit nor a complaint on the terminal; the rest of the block is written.
TEST_P(TiffRowWriterUnfit, NamesTheTagAndWritesTheRest) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.tif");
    TImageMetadata metadata;
    metadata.Exif = GetParam().Exif;
    QStringList losses;
    {
        TTiffRowWriter writer(path, {2, 2, false}, TiffCompression::None, metadata,
                              [&losses](const QString& loss) { losses.append(loss); });
        // 2 × 2 pixels at four bytes each make 16 bytes.
        const std::uint8_t rows[16] = {};
        writer.WriteRows(rows, 2);
        writer.Finish();
    }
    // Exactly one loss, naming the tag, and no other message.
    EXPECT_EQ(losses, QStringList{QStringLiteral("EXIF: 1 tag could not be written into TIFF (%1)")
                                      .arg(QLatin1String(GetParam().Lost))});
    if (!HaveTool("exiftool")) GTEST_SKIP() << "exiftool is not installed";
    // Make comes from the rest of the block, so finding it shows the other tags were written.
    EXPECT_EQ(ExifTool(path, {"Make"}).value("Make").toString(), "Formcam");
}

// 70000 is above a short's limit of 65535. The fraction −1/250 is stored as 0xFFFFFFFF over 250.
INSTANTIATE_TEST_SUITE_P(
    Tags, TiffRowWriterUnfit,
    testing::Values(
        // ISO is a short.
        TUnfitTag{"LongIntoShort", ExifBlockWithTag(0x8827, 4, 1, Bytes({70000})), "ISOSpeedRatings"},
        // An exposure time has no sign.
        TUnfitTag{"NegativeIntoUnsignedFraction",
                  ExifBlockWithTag(0x829A, 10, 1, Bytes({std::uint32_t(-1), 250})), "ExposureTime"},
        // Found by fuzzing: a huge real converted into a short's integer.
        TUnfitTag{"HugeRealIntoShort", ExifBlockWithTag(0x8830, 11, 1, Bytes({0x5EF9CCD9})),
                  "SensitivityType"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A turned picture goes the whole way, to come out upright.
TEST_F(Streaming, LeavesATurnedPictureToTheWholePictureWay) {
    // -n makes exiftool write 6 as the plain number. In EXIF, 6 means the picture must be turned
    // 90° clockwise to display upright.
    if (!HaveTool("exiftool")) GTEST_SKIP() << "exiftool is not installed";
    const QString source = Path("turned.jpg");
    ASSERT_TRUE(WriteFile(source, Jpeg(PhotoLike(Width, Height))));
    ASSERT_TRUE(RunTool(QStringLiteral("exiftool"),
                        {QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-n"),
                         QStringLiteral("-Orientation=6"), source}));
    const ConversionJob job = Job(source, FormatTag::JPEG, FormatTag::PNG, FDir.path());
    // With the threshold at 1, only the orientation can be what keeps this job from streaming.
    EXPECT_FALSE(StreamedMemory(job).has_value());
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    // Turning swaps the sides, so 96×70 comes out 70 wide and 96 high.
    EXPECT_EQ(QtReadFile(job.OutputPath).size(), QSize(Height, Width));
}

// A picture of 64 megapixels that streams asks the budget for a few megabytes, not for
// the three rasters of the whole-picture way; one that cannot stream still asks for those.
TEST(StreamedMemoryEstimate, IsTheWorkingSetOfAFewBandsAtTheDefaultThreshold) {
    // 8000 × 8000 one-bit grey is 64 megapixels in a small file. The threshold is left at its
    // default here.
    QTemporaryDir dir;
    TPngFixture fixture;
    fixture.Width = 8000;
    fixture.Height = 8000;
    fixture.ColorType = PNG_COLOR_TYPE_GRAY;
    fixture.Depth = 1;
    for (const bool interlaced : {false, true}) {
        fixture.Interlaced = interlaced;
        const QString path = dir.filePath(interlaced ? "interlaced.png" : "large.png");
        // Pattern(1) gives a checkerboard, which compresses well.
        ASSERT_TRUE(WriteFile(path, PngFile(fixture, Pattern(1))));
        const ConversionJob job = Job(path, FormatTag::PNG, FormatTag::JPEG, dir.path());
        const qint64 estimate = EstimateImageMemory(job);
        // Interlaced must ask for at least one four-byte raster of 256000000 bytes. Non-interlaced
        // must stay under 64 MiB, which is 67108864 bytes.
        if (interlaced)
            EXPECT_GE(estimate, qint64(8000) * 8000 * 4);
        else
            EXPECT_LT(estimate, qint64(64) << 20);
    }
}

} // namespace
