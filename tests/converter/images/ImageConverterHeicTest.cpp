// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/heic/HeifTools.h"
#include "converter/images/ImageConverter.h"
#include "tests/converter/images/ImageTestSupport.h"
#include "tests/converter/images/JpegTestFiles.h"
#include "tests/converter/images/PngTestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace imagetest;

namespace {

const QString HeicDecoder = QStringLiteral("heif-convert");
const QString HeicEncoder = QStringLiteral("heif-enc");

ConversionJob MakeJob(const QString& source, FormatTag from, FormatTag to, const QString& folder) {
    ConversionJob job;
    job.SourcePath = source;
    job.SourceFormat = from;
    job.TargetFormat = to;
    job.OutputPath = folder + QStringLiteral("/.out.part") +
                     (to == FormatTag::IMGBASE ? QStringLiteral(".txt") : FormatExtension(to));
    job.TempFolder = folder + QStringLiteral("/data/Temp/");
    return job;
}

// PATH for the duration of a test, so the tools found are the ones the test puts there.
class TPath {
  public:
    explicit TPath(const QString& folder) : FOld(qgetenv("PATH")) { qputenv("PATH", folder.toLocal8Bit()); }
    ~TPath() { qputenv("PATH", FOld); }

  private:
    QByteArray FOld;
};

// A stand-in tool: a shell script that records its arguments, one a line, and then runs `body`.
void FakeTool(const QString& folder, const QString& name, const QString& record, const QString& body) {
    const QString path = folder + QLatin1Char('/') + name;
    WriteFile(path, ("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record + "'\n" + body + "\n").toUtf8());
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

QStringList Recorded(const QString& record) {
    QStringList lines = QString::fromUtf8(ReadFile(record)).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// The last argument is the output; the fakes write a whole sample of the kind its
// extension names there, since a tool's output is only taken once it is whole
// (by full path: PATH holds only the stand-ins).
const QString WriteLast = QStringLiteral(
    "for last; do :; done\n"
    "case \"$last\" in *.heic) s=meadow-heic.heic ;; *.png) s=sunset.png ;; *) s=meadow.jpg ;; esac\n"
    "/bin/cat \"" BRENVALE_SOURCE_DIR "/resources/samples/$s\" > \"$last\"");

TEST(ImageConverterHeic, ArgumentsTravelAsAVectorWhateverThePaths) {
    QTemporaryDir tools, dir;
    const QString record = tools.filePath("args");
    FakeTool(tools.path(), HeicEncoder, record, WriteLast);
    FakeTool(tools.path(), HeicDecoder, record, WriteLast);
    const TPath path(tools.path());
    const QString odd = dir.filePath(QStringLiteral("-it's \"a\" $(test)"));
    ASSERT_TRUE(QDir().mkpath(odd));

    const QString png = odd + QStringLiteral("/o'hara photo.png");
    ASSERT_TRUE(WriteFile(png, QtWrite(PhotoLike(20, 10), "png")));
    ConversionJob encode = MakeJob(png, FormatTag::PNG, FormatTag::HEIC, odd);
    encode.Settings.Lossless = false;
    encode.Settings.Quality = 70;
    ASSERT_EQ(ConvertImage(encode), TModifyProgress::Finalised);
    EXPECT_EQ(Recorded(record), (QStringList{"--quality", "70", png, "-o", encode.OutputPath}));

    const QString heic = odd + QStringLiteral("/o'hara photo.heic");
    ASSERT_TRUE(WriteFile(heic, "stand-in"));
    const ConversionJob direct = MakeJob(heic, FormatTag::HEIC, FormatTag::JPEG, odd);
    ASSERT_EQ(ConvertImage(direct), TModifyProgress::Finalised);
    // The decoder writes into a private folder first, so only the exact result reaches the output.
    const QStringList decoded = Recorded(record);
    ASSERT_EQ(decoded.size(), 4);
    EXPECT_EQ(decoded.mid(0, 3), (QStringList{"--quality", "100", heic}));
    EXPECT_TRUE(decoded[3].endsWith(".jpeg"));
}

TEST(ImageConverterHeic, OtherSourcesReachTheEncoderAsATemporaryPng) {
    QTemporaryDir tools, dir;
    const QString record = tools.filePath("args");
    FakeTool(tools.path(), HeicEncoder, record, WriteLast);
    const TPath path(tools.path());
    const QString bmp = dir.filePath("photo.bmp");
    ASSERT_TRUE(WriteFile(bmp, QtWrite(PhotoLike(20, 10).convertToFormat(QImage::Format_RGB32), "bmp")));
    const ConversionJob job = MakeJob(bmp, FormatTag::BMP, FormatTag::HEIC, dir.path());
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    const QString temporary = QDir(job.TempFolder).filePath("photo.png");
    EXPECT_EQ(Recorded(record), (QStringList{"--lossless", "-p", "chroma=444", "--matrix_coefficients=0",
                                             temporary, "-o", job.OutputPath}));
    EXPECT_FALSE(QDir(job.TempFolder).exists()); // cleared afterwards
}

// A PNG whose data is far too short for the size it declares would have the encoder
// allocate that size: it never reaches the encoder, and ends with its reason.
TEST(ImageConverterHeic, APngTooShortForItsSizeIsRefusedBeforeTheEncoder) {
    QTemporaryDir tools, dir;
    const QString record = tools.filePath("args");
    FakeTool(tools.path(), HeicEncoder, record, WriteLast);
    const TPath path(tools.path());
    QByteArray file = QtWrite(PhotoLike(20, 10).convertToFormat(QImage::Format_RGB32), "png");
    ASSERT_EQ(file.mid(12, 4), "IHDR");
    ASSERT_EQ(file[24], 8);
    // 16000 × 16000 with the header's check sum mended.
    for (int at : {16, 20}) {
        file[at] = file[at + 1] = 0;
        file[at + 2] = char(0x3E);
        file[at + 3] = char(0x80);
    }
    const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(file.constData() + 12), 17));
    for (int i = 0; i < 4; ++i)
        file[29 + i] = char(crc >> (24 - 8 * i));
    const QString png = dir.filePath("claims.png");
    ASSERT_TRUE(WriteFile(png, file));
    const ConversionJob job = MakeJob(png, FormatTag::PNG, FormatTag::HEIC, dir.path());
    try {
        ConvertImage(job);
        ADD_FAILURE() << "converted";
    } catch (const ConversionError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QLatin1String("far too short"))) << error.what();
    }
    EXPECT_FALSE(QFileInfo::exists(record));
    EXPECT_FALSE(QFileInfo::exists(job.OutputPath));
}

TEST(ImageConverterHeic, MissingToolsGiveFormatErrorOrError) {
    QTemporaryDir empty, dir;
    const TPath path(empty.path());
    const QString heic = dir.filePath("a.heic");
    ASSERT_TRUE(WriteFile(heic, "stand-in"));
    EXPECT_EQ(ConvertImage(MakeJob(heic, FormatTag::HEIC, FormatTag::PNG, dir.path())),
              TModifyProgress::FormatErr);
    EXPECT_EQ(ConvertImage(MakeJob(heic, FormatTag::HEIC, FormatTag::JPEG, dir.path())),
              TModifyProgress::FormatErr);
    EXPECT_THROW(ConvertImage(MakeJob(heic, FormatTag::HEIC, FormatTag::BMP, dir.path())), ConversionError);
    const QString png = dir.filePath("b.png");
    ASSERT_TRUE(WriteFile(png, QtWrite(PhotoLike(8, 8), "png")));
    EXPECT_EQ(ConvertImage(MakeJob(png, FormatTag::PNG, FormatTag::HEIC, dir.path())),
              TModifyProgress::FormatErr);
    // Conversions without HEIC are unaffected.
    EXPECT_EQ(ConvertImage(MakeJob(png, FormatTag::PNG, FormatTag::BMP, dir.path())),
              TModifyProgress::Finalised);
}

TEST(ImageConverterHeic, AFailingToolsHalfFileIsNoSuccess) {
    QTemporaryDir tools, dir;
    FakeTool(tools.path(), HeicDecoder, tools.filePath("args"), WriteLast + QStringLiteral("; exit 1"));
    const TPath path(tools.path());
    const QString heic = dir.filePath("a.heic");
    ASSERT_TRUE(WriteFile(heic, "stand-in"));
    EXPECT_EQ(ConvertImage(MakeJob(heic, FormatTag::HEIC, FormatTag::PNG, dir.path())),
              TModifyProgress::FormatErr);
    EXPECT_THROW(ConvertImage(MakeJob(heic, FormatTag::HEIC, FormatTag::GIF, dir.path())), ConversionError);
}

// A PNG with its header's sizes replaced and the header's check sum mended.
QByteArray PngDeclaring(quint32 width, quint32 height) {
    QByteArray f = QtWrite(PhotoLike(16, 16).convertToFormat(QImage::Format_RGB32), "png");
    for (int i = 0; i < 4; ++i) {
        f[16 + i] = char(width >> (24 - 8 * i));
        f[20 + i] = char(height >> (24 - 8 * i));
    }
    const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(f.constData() + 12), 17));
    for (int i = 0; i < 4; ++i)
        f[29 + i] = char(crc >> (24 - 8 * i));
    return f;
}

// A baseline JPEG with the sizes in its frame header replaced.
QByteArray JpegDeclaring(quint16 width, quint16 height) {
    QByteArray f = QtWrite(PhotoLike(16, 16), "jpeg", 90);
    for (qsizetype at = 2; at + 9 < f.size();) {
        const auto marker = quint8(f[at + 1]);
        if (marker == 0xC0) {
            f[at + 5] = char(height >> 8);
            f[at + 6] = char(height);
            f[at + 7] = char(width >> 8);
            f[at + 8] = char(width);
            return f;
        }
        at += 2 + (quint8(f[at + 2]) << 8 | quint8(f[at + 3]));
    }
    return {};
}

struct TOversizedSource {
    const char* Name;
    FormatTag Format;
    std::function<QByteArray()> File;
    const char* Reason;
};

class OversizedHeicSource : public testing::TestWithParam<TOversizedSource> {};

// The encoder believes a header's sizes and takes gigabytes for a file of a few hundred
// bytes: what our own decoders refuse never reaches it.
TEST_P(OversizedHeicSource, IsAnErrorWithItsReasonAndTheEncoderNeverStarts) {
    const TOversizedSource& c = GetParam();
    QTemporaryDir tools, dir;
    const QString record = tools.filePath("args");
    FakeTool(tools.path(), HeicEncoder, record, WriteLast);
    const TPath path(tools.path());
    const QByteArray file = c.File();
    ASSERT_FALSE(file.isEmpty());
    const QString source = dir.filePath(QStringLiteral("huge") + FormatExtension(c.Format));
    ASSERT_TRUE(WriteFile(source, file));
    const ConversionJob job = MakeJob(source, c.Format, FormatTag::HEIC, dir.path());

    try {
        ConvertImage(job);
        ADD_FAILURE() << "converted";
    } catch (const ConversionError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QLatin1String(c.Reason))) << error.what();
    }
    EXPECT_FALSE(QFileInfo::exists(record)) << "the encoder was started";
    EXPECT_FALSE(QFileInfo::exists(job.OutputPath));
    EXPECT_FALSE(QDir(job.TempFolder).exists());
    EXPECT_EQ(ReadFile(source), file);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OversizedHeicSource,
    testing::Values(TOversizedSource{"JpegBeyondThePixelLimit", FormatTag::JPEG,
                                     [] { return JpegDeclaring(60000, 60000); }, "the picture is too large"},
                    TOversizedSource{"JpegFarLargerThanItsData", FormatTag::JPEG,
                                     [] { return JpegDeclaring(10000, 10000); }, "far too short"},
                    TOversizedSource{"PngBeyondThePixelLimit", FormatTag::PNG,
                                     [] { return PngDeclaring(60000, 60000); }, "the picture is too large"},
                    TOversizedSource{"PngFarLargerThanItsData", FormatTag::PNG,
                                     [] { return PngDeclaring(8192, 8192); }, "far too short"}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- with the real tools ----------------------------------------------------------------

class RealHeic : public testing::TestWithParam<FormatTag> {
  protected:
    void SetUp() override {
        const THeifTools tools = THeifTools::Locate();
        if (!tools.HasDecoder() || !tools.HasEncoder())
            GTEST_SKIP() << "heif-convert and heif-enc are not installed";
    }
};

// A HEIC made by heif-enc converts to every format, also from a path with an apostrophe.
TEST_P(RealHeic, ConvertsToTheTarget) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("it's here"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QImage photo = PhotoLike(64, 48);
    const QString png = folder + QStringLiteral("/o'hara.png");
    ASSERT_TRUE(WriteFile(png, QtWrite(photo.convertToFormat(QImage::Format_RGB32), "png")));
    const ConversionJob encode = MakeJob(png, FormatTag::PNG, FormatTag::HEIC, folder);
    ASSERT_EQ(ConvertImage(encode), TModifyProgress::Finalised);
    const QString heic = folder + QStringLiteral("/o'hara.heic");
    ASSERT_TRUE(QFile::rename(encode.OutputPath, heic));

    const FormatTag target = GetParam();
    const ConversionJob job = MakeJob(heic, FormatTag::HEIC, target, folder);
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    EXPECT_FALSE(QDir(job.TempFolder).exists());
    if (target == FormatTag::HEIC) {
        EXPECT_GT(QFileInfo(job.OutputPath).size(), 0);
        return;
    }
    const QImage out = QtReadFile(job.OutputPath, target == FormatTag::ICO ? "ico" : nullptr);
    ASSERT_FALSE(out.isNull());
    if (target == FormatTag::ICO) {
        EXPECT_EQ(out.size(), QSize(32, 32));
        return;
    }
    EXPECT_EQ(out.size(), photo.size());
    // The tools' lossless mode still halves the colour resolution; GIF dithers on top.
    EXPECT_LT(Compare(out, photo, false).Mean, target == FormatTag::GIF ? 10.0 : 6.0);
}

// The picture over a plain background, as a viewer shows it: transparency that went
// missing shows there.
QImage Over(const QImage& image, Qt::GlobalColor background) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(background);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

// The source converted to HEIC and read back through heif-convert, an independent
// reader; a null picture when either step failed.
QImage ThroughHeic(const QString& source, FormatTag from, const QString& folder) {
    ConversionJob job = MakeJob(source, from, FormatTag::HEIC, folder);
    QFile::remove(job.OutputPath);
    if (ConvertImage(job) != TModifyProgress::Finalised) return {};
    const QString back = QDir(folder).filePath(QStringLiteral("back.png"));
    QFile::remove(back);
    QProcess decoder;
    decoder.start(HeicDecoder, {job.OutputPath, back});
    if (!decoder.waitForFinished(30000)) return {};
    return QtReadFile(back);
}

// Lossless keeps every sample: no halved colour resolution, no YCbCr rounding worth the
// name, as an independent reader (heif-convert) sees it.
TEST(ImageConverterHeic, LosslessKeepsEverySample) {
    const THeifTools tools = THeifTools::Locate();
    if (!tools.HasDecoder() || !tools.HasEncoder())
        GTEST_SKIP() << "heif-convert and heif-enc are not installed";
    QTemporaryDir dir;
    const QImage photo = PhotoLike(64, 48).convertToFormat(QImage::Format_RGB32);
    const QString png = dir.filePath("photo.png");
    ASSERT_TRUE(WriteFile(png, QtWrite(photo, "png")));
    const QImage out = ThroughHeic(png, FormatTag::PNG, dir.path());
    ASSERT_EQ(out.size(), photo.size());
    const TDiff diff = Compare(out, photo, false);
    EXPECT_LE(diff.Max, 2);
    EXPECT_LT(diff.Mean, 0.5);
}

// A picture of flat 8 x 8 blocks, which the encoder's halved colour resolution leaves alone.
unsigned Block(int x, int y, unsigned values) {
    return unsigned(x / 8 + 3 * (y / 8)) % values;
}

QByteArray LowDepthPng(int colorType, int depth) {
    TPngFixture fixture;
    fixture.Width = fixture.Height = 32;
    fixture.ColorType = colorType;
    fixture.Depth = depth;
    const unsigned values = colorType == PNG_COLOR_TYPE_PALETTE ? std::min(1u << depth, 8u) : 1u << depth;
    const std::vector<png_color> palette = {{220, 20, 20}, {20, 20, 220},   {20, 190, 20}, {240, 230, 30},
                                            {0, 0, 0},     {255, 255, 255}, {130, 0, 130}, {0, 130, 130}};
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        fixture.Palette.assign(palette.begin(), palette.begin() + values);
    return PngFile(fixture, [values](int x, int y, int) { return Block(x, y, values); });
}

QByteArray PaletteWithTransparency() {
    TPngFixture fixture;
    fixture.Width = fixture.Height = 32;
    fixture.ColorType = PNG_COLOR_TYPE_PALETTE;
    fixture.Palette = {{220, 20, 20}, {20, 20, 220}, {20, 190, 20}, {240, 230, 30}};
    fixture.PaletteAlpha = {0, 255, 255, 128};
    return PngFile(fixture, [](int x, int y, int) { return Block(x, y, 4); });
}

QByteArray RgbWithTransparentColour() {
    TPngFixture fixture;
    fixture.Width = fixture.Height = 32;
    fixture.TransparentColour = true;
    fixture.Transparent.red = 220;
    fixture.Transparent.green = 20;
    fixture.Transparent.blue = 20;
    return PngFile(fixture, [](int x, int y, int c) {
        const unsigned colours[3][3] = {{220, 20, 20}, {20, 20, 220}, {20, 190, 20}};
        return colours[Block(x, y, 3)][c];
    });
}

QByteArray GifWithTransparency() {
    QImage image(32, 32, QImage::Format_RGBA8888);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const unsigned b = Block(x, y, 3);
            image.setPixelColor(x, y,
                                b == 0   ? QColor(0, 0, 0, 0)
                                : b == 1 ? QColor(0, 51, 204)
                                         : QColor(204, 153, 0));
        }
    return GifFile(32, 32, {{image}});
}

// heif-enc reads grey and RGB samples of eight bits or more, with or without an alpha
// channel. It gives palettes wrong colours, stops on grey of fewer bits and drops the
// transparency of a tRNS chunk: such sources, and every temporary PNG, reach it as a
// layout it reads.
TEST_F(RealHeic, SourcesTheEncoderMisreadsKeepTheirColoursAndTransparency) {
    const struct {
        const char* Name;
        FormatTag Source;
        QByteArray File;
    } cases[] = {
        {"palette-1", FormatTag::PNG, LowDepthPng(PNG_COLOR_TYPE_PALETTE, 1)},
        {"palette-2", FormatTag::PNG, LowDepthPng(PNG_COLOR_TYPE_PALETTE, 2)},
        {"palette-4", FormatTag::PNG, LowDepthPng(PNG_COLOR_TYPE_PALETTE, 4)},
        {"palette-8", FormatTag::PNG, LowDepthPng(PNG_COLOR_TYPE_PALETTE, 8)},
        {"grey-1", FormatTag::PNG, LowDepthPng(PNG_COLOR_TYPE_GRAY, 1)},
        {"grey-2", FormatTag::PNG, LowDepthPng(PNG_COLOR_TYPE_GRAY, 2)},
        {"grey-4", FormatTag::PNG, LowDepthPng(PNG_COLOR_TYPE_GRAY, 4)},
        {"palette-alpha", FormatTag::PNG, PaletteWithTransparency()},
        {"rgb-key", FormatTag::PNG, RgbWithTransparentColour()},
        {"gif-transparent", FormatTag::GIF, GifWithTransparency()},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString source = dir.filePath(QLatin1String(c.Name) + FormatExtension(c.Source));
        ASSERT_TRUE(WriteFile(source, c.File));
        const QImage expected = QtReadFile(source);
        const QImage out = ThroughHeic(source, c.Source, dir.path());
        ASSERT_EQ(out.size(), expected.size());
        for (Qt::GlobalColor background : {Qt::white, Qt::black})
            EXPECT_LT(Compare(Over(out, background), Over(expected, background), false).Mean, 4.0);
    }
}

// heif-enc makes a whole picture of a JPEG cut short (its missing rows grey): such a
// source ends as "Error!" with its reason, as it does for every other target.
TEST_F(RealHeic, SourcesCutShortAreAnErrorAndWriteNothing) {
    QTemporaryDir dir;
    const QImage photo = PhotoLike(64, 48);
    for (const char* format : {"jpeg", "png"}) {
        SCOPED_TRACE(format);
        const QByteArray whole = QtWrite(photo.convertToFormat(QImage::Format_RGB32), format, 90);
        const QString source = dir.filePath(QStringLiteral("cut.") + QLatin1String(format));
        ASSERT_TRUE(WriteFile(source, whole.left(whole.size() * 2 / 3)));
        const FormatTag from =
            QLatin1String(format) == QLatin1String("png") ? FormatTag::PNG : FormatTag::JPEG;
        ConversionJob job = MakeJob(source, from, FormatTag::HEIC, dir.path());
        try {
            ConvertImage(job);
            ADD_FAILURE() << "converted";
        } catch (const ConversionError& error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QLatin1String("cut short"))) << error.what();
        }
        EXPECT_FALSE(QFileInfo::exists(job.OutputPath));
    }
}

// heif-enc reads no inks: a CMYK or YCCK JPEG reaches it as the light our decoder makes of it.
TEST_F(RealHeic, JpegSourcesOfInksKeepTheirColours) {
    QTemporaryDir dir;
    for (J_COLOR_SPACE stored : {JCS_CMYK, JCS_YCCK}) {
        SCOPED_TRACE(stored == JCS_CMYK ? "CMYK" : "YCCK");
        const QString source = dir.filePath(QStringLiteral("inks.jpg"));
        ASSERT_TRUE(WriteFile(source, CmykFile(stored)));
        ExpectInkQuarters(ThroughHeic(source, FormatTag::JPEG, dir.path()), 24);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, RealHeic,
                         testing::Values(FormatTag::PNG, FormatTag::JPEG, FormatTag::BMP, FormatTag::GIF,
                                         FormatTag::ICO, FormatTag::HEIC),
                         [](const auto& info) { return FormatName(info.param).toStdString(); });

} // namespace
