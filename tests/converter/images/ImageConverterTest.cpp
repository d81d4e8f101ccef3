// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/ImageConverter.h"
#include "converter/engine/Base64.h"
#include "converter/images/ImgBase.h"
#include "tests/converter/images/ImageTestSupport.h"
#include "tests/converter/images/PngTestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace imagetest;

namespace {

// Every source is 64 × 48. ExpectedIcon's 32-pixel edge and the size checks in the pair test
// depend on these two values.
constexpr int Width = 64, Height = 48;

// IMG-BASE results are text, so they get ".txt". Every other tag uses its format's own extension.
QString Extension(FormatTag tag) {
    return tag == FormatTag::IMGBASE ? QStringLiteral(".txt") : FormatExtension(tag);
}

// IMG-BASE text read back without our code: Base64 by Qt, then the UTF-8 text turned into
// Windows-1252 bytes by Qt's codec.
QByteArray BmpFromImgBase(const QByteArray& text) {
    // Decoding the Base64 gives UTF-8 text, and each of its characters maps back to one
    // Windows-1252 byte, which restores the BMP bytes.
    const QString characters = QString::fromUtf8(QByteArray::fromBase64(text));
    QStringEncoder encoder("windows-1252");
    // The result is empty when Qt has no Windows-1252 codec.
    if (!encoder.isValid()) return {};
    return encoder.encode(characters);
}

// Pairs the path of a written source with the picture it holds, as Qt reads it.
struct TSource {
    QString Path;
    QImage Truth; // what the source file holds, as an independent reader sees it
};

// Writes a 64 × 48 source of the given format and returns what it holds.
TSource MakeSource(FormatTag tag, const QString& folder, bool alpha = false) {
    // The name is always "source" plus the extension, so a second call for the same tag in one
    // folder overwrites the first file.
    const QString path = folder + QStringLiteral("/source") + Extension(tag);
    const QImage photo = PhotoLike(Width, Height, alpha);
    QByteArray data;
    switch (tag) {
    case FormatTag::PNG:
        data = QtWrite(photo, "png");
        break;
    case FormatTag::BMP:
        // Converting to RGB32 drops any alpha before the picture is written as BMP.
        data = QtWrite(photo.convertToFormat(QImage::Format_RGB32), "bmp");
        break;
    case FormatTag::JPEG:
        // JPEG is written at quality 95.
        data = QtWrite(photo.convertToFormat(QImage::Format_RGB32), "jpeg", 95);
        break;
    case FormatTag::ICO:
        data = QtWrite(photo.convertToFormat(QImage::Format_ARGB32), "ico");
        break;
    case FormatTag::GIF:
        data = GifFile(Width, Height, {{CubeColours(photo)}});
        break;
    case FormatTag::IMGBASE: {
        // The BMP bytes go through Windows1252ToUtf8 and then Base64Encode, the layering that
        // BmpFromImgBase undoes with Qt alone.
        const QByteArray bmp = QtWrite(photo.convertToFormat(QImage::Format_RGB32), "bmp");
        data = Base64Encode(Windows1252ToUtf8(bmp));
        break;
    }
    // Other tags leave the data empty, so an empty file is written.
    default:
        break;
    }
    EXPECT_TRUE(WriteFile(path, data));
    // The truth is read back from the written bytes rather than taken from the photo, so JPEG's
    // losses and the GIF's colours become part of what a conversion must keep.
    QImage truth = tag == FormatTag::IMGBASE ? QtRead(BmpFromImgBase(data)) : QtRead(data);
    return {path, truth};
}

QImage ReadOutput(FormatTag tag, const QString& path) {
    const QByteArray data = ReadFile(path);
    // IMG-BASE output is unwrapped to BMP bytes first and read as "bmp". ICO is named explicitly,
    // and every other output is detected by Qt.
    if (tag == FormatTag::IMGBASE) return QtRead(BmpFromImgBase(data), "bmp");
    return QtRead(data, tag == FormatTag::ICO ? "ico" : nullptr);
}

ConversionJob MakeJob(const QString& source, FormatTag from, FormatTag to, const QString& folder) {
    ConversionJob job;
    job.SourcePath = source;
    job.SourceFormat = from;
    job.TargetFormat = to;
    // The output sits in the test folder as ".out.part" plus the target extension. The temp folder
    // "data/Temp/" sits beside it, and tests check that it is gone afterwards.
    job.OutputPath = folder + QStringLiteral("/.out.part") + Extension(to);
    job.TempFolder = folder + QStringLiteral("/data/Temp/");
    return job;
}

// The icon of the key-colour path as it should read: the picture scaled by nearest
// neighbour, with the bottom-left colour transparent.
QImage ExpectedIcon(const QImage& truth) {
    const int edge = 32; // 64 × 48 fits 32 first
    // The first conversion discards alpha and the second gives a four-channel picture, so the key
    // comparison sees opaque colours only.
    const QImage flat = truth.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_RGBA8888);
    // The key is the pixel at (0, 47). Every pixel equal to it becomes fully transparent black.
    const QRgb key = flat.pixel(0, flat.height() - 1);
    QImage icon(edge, edge, QImage::Format_RGBA8888);
    for (int y = 0; y < edge; ++y)
        for (int x = 0; x < edge; ++x) {
            // Sampling is nearest neighbour with integer division. For example, icon row 3 reads
            // source row 3 × 48 / 32 = 4, and icon column 3 reads source column 6.
            const QRgb p = flat.pixel(x * flat.width() / edge, y * flat.height() / edge);
            icon.setPixel(x, y, p == key ? qRgba(0, 0, 0, 0) : p);
        }
    return icon;
}

// The pair test combines these six formats into 36 source-to-target cases.
const FormatTag Formats[] = {FormatTag::PNG, FormatTag::BMP, FormatTag::JPEG,
                             FormatTag::GIF, FormatTag::ICO, FormatTag::IMGBASE};

// These are the formats whose written picture differs from its input, so tests against them allow
// a margin.
bool Lossy(FormatTag tag) {
    return tag == FormatTag::JPEG || tag == FormatTag::GIF;
}

class ConvertPair : public testing::TestWithParam<std::tuple<FormatTag, FormatTag>> {};

TEST_P(ConvertPair, WritesTheSourcePictureInTheTargetFormat) {
    const auto [from, to] = GetParam();
    QTemporaryDir dir;
    const TSource source = MakeSource(from, dir.path());
    ASSERT_FALSE(source.Truth.isNull());
    // The skip applies only to IMG-BASE targets.
    if (to == FormatTag::IMGBASE && !QStringEncoder("windows-1252").isValid())
        GTEST_SKIP() << "no Windows-1252 codec in Qt";

    const ConversionJob job = MakeJob(source.Path, from, to, dir.path());
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    const QImage out = ReadOutput(to, job.OutputPath);
    ASSERT_FALSE(out.isNull());

    if (to == FormatTag::ICO) {
        // Whatever the source, the icon file must have this exact byte size.
        EXPECT_EQ(QFileInfo(job.OutputPath).size(), 4286);
        const TDiff diff = Compare(out, ExpectedIcon(source.Truth));
        // A lossy source may hit the key colour in a few more or fewer pixels.
        if (Lossy(from))
            EXPECT_LT(diff.Mean, 3.0);
        else
            EXPECT_EQ(diff.Max, 0);
        return;
    }
    ASSERT_EQ(out.size(), QSize(Width, Height));
    const TDiff diff = Compare(out, source.Truth);
    if (to == FormatTag::JPEG) {
        // The hard edges of a GIF's few colours cost JPEG more than smooth photographs.
        EXPECT_LT(diff.Mean, from == FormatTag::GIF ? 6.0 : 2.5);
    } else if (to == FormatTag::GIF) {
        // GIF to GIF must come out almost unchanged. Other sources are reduced to GIF's few
        // colours and get a wider margin.
        EXPECT_LT(diff.Mean, from == FormatTag::GIF ? 0.01 : 6.0);
    } else {
        // PNG, BMP, ICO-free and IMG-BASE targets must match the truth exactly.
        EXPECT_EQ(diff.Max, 0) << "lossless target";
    }
    // After a successful conversion the temp folder no longer exists.
    EXPECT_FALSE(QDir(job.TempFolder).exists());
}

INSTANTIATE_TEST_SUITE_P(AllPairs, ConvertPair,
                         testing::Combine(testing::ValuesIn(Formats), testing::ValuesIn(Formats)),
                         [](const auto& info) {
                             // Test names join the two format names with "_to_".
                             QString name = FormatName(std::get<0>(info.param)) + QStringLiteral("_to_") +
                                            FormatName(std::get<1>(info.param));
                             return name.toStdString();
                         });

// Runs the alpha source into each target listed below. BMP is among them and must match exactly,
// alpha included.
class AlphaTarget : public testing::TestWithParam<FormatTag> {};

// Transparency survives into every target that can hold it.
TEST_P(AlphaTarget, KeepsTransparency) {
    QTemporaryDir dir;
    const TSource source = MakeSource(FormatTag::PNG, dir.path(), true);
    const ConversionJob job = MakeJob(source.Path, FormatTag::PNG, GetParam(), dir.path());
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    const QImage out = ReadOutput(GetParam(), job.OutputPath);
    ASSERT_FALSE(out.isNull());
    const TDiff diff = Compare(out, source.Truth);
    if (GetParam() == FormatTag::GIF) {
        // Left half transparent, right half opaque, as the alpha ramp crosses 128.
        EXPECT_EQ(qAlpha(out.pixel(5, 10)), 0);
        // Width - 5 is column 59, on the opaque side of the ramp.
        EXPECT_EQ(qAlpha(out.pixel(Width - 5, 10)), 255);
    } else {
        EXPECT_EQ(diff.Max, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, AlphaTarget,
                         testing::Values(FormatTag::PNG, FormatTag::BMP, FormatTag::GIF));

TEST(ImageConverter, JpegFromATransparentPngIsFlattenedOverWhite) {
    QTemporaryDir dir;
    const TSource source = MakeSource(FormatTag::PNG, dir.path(), true);
    const ConversionJob job = MakeJob(source.Path, FormatTag::PNG, FormatTag::JPEG, dir.path());
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    const QImage out = ReadOutput(FormatTag::JPEG, job.OutputPath);
    // The expected picture is the truth painted over white, which is how a flattened JPEG should
    // look.
    QImage white(Width, Height, QImage::Format_RGBA8888);
    white.fill(Qt::white);
    QImage expected = white;
    {
        QPainter painter(&expected);
        painter.drawImage(0, 0, source.Truth);
    }
    EXPECT_LT(Compare(out, expected).Mean, 2.5);
    // Pixel (0, 0) of the source is fully transparent, so only the white background shows there.
    EXPECT_GT(qGray(out.pixel(0, 0)), 240); // fully transparent corner
}

// Pictures are held at eight bits per sample: a 16-bit source says so, whether the target
// could hold more or not; an 8-bit one says nothing.
TEST(ImageConverter, SixteenBitSamplesReducedToEightAreNamed) {
    QTemporaryDir dir;
    for (int depth : {16, 8}) {
        TPngFixture fixture;
        fixture.Depth = depth;
        const QString source = dir.filePath(QStringLiteral("deep%1.png").arg(depth));
        ASSERT_TRUE(WriteFile(source, PngFile(fixture, Pattern(depth))));
        for (FormatTag target : {FormatTag::PNG, FormatTag::BMP}) {
            SCOPED_TRACE(testing::Message() << depth << " bits to " << FormatName(target).toStdString());
            QStringList losses;
            ConversionJob job = MakeJob(source, FormatTag::PNG, target, dir.path());
            // Every loss the converter reports is collected, so the test can check for the one
            // about 16-bit samples.
            job.ReportLoss = [&losses](const QString& what) { losses << what; };
            // Both depths write the same output path for a given target, so the previous result is
            // removed first.
            QFile::remove(job.OutputPath);
            ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
            EXPECT_EQ(losses.contains(QStringLiteral("16-bit samples reduced to 8 bits")), depth == 16)
                << losses.join(QLatin1String("; ")).toStdString();
        }
    }
}

// The decoder follows the file's extension, not the chosen source format.
TEST(ImageConverter, DecoderFollowsTheExtension) {
    QTemporaryDir dir;
    const TSource gif = MakeSource(FormatTag::GIF, dir.path());
    // The job claims PNG but the file is a ".gif". The output matches the GIF's truth exactly, so
    // the GIF was decoded.
    const ConversionJob job = MakeJob(gif.Path, FormatTag::PNG, FormatTag::BMP, dir.path());
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    EXPECT_EQ(Compare(ReadOutput(FormatTag::BMP, job.OutputPath), gif.Truth).Max, 0);
}

TEST(ImageConverter, PngNamedJfifFailsAndWritesNothing) {
    QTemporaryDir dir;
    const TSource png = MakeSource(FormatTag::PNG, dir.path());
    const QString jfif = dir.filePath(QStringLiteral("picture.jfif"));
    // The PNG bytes now carry a JPEG-style extension, so the JPEG decoder is chosen and fails on
    // them.
    ASSERT_TRUE(QFile::rename(png.Path, jfif));
    const ConversionJob job = MakeJob(jfif, FormatTag::PNG, FormatTag::JPEG, dir.path());
    EXPECT_THROW(ConvertImage(job), ConversionError);
    EXPECT_FALSE(QFileInfo::exists(job.OutputPath));
}

struct TBadSource {
    const char* Name;
    FormatTag Tag;
    const char* FileName;
    std::function<QByteArray(const QByteArray& valid)> Damage;
};

class BadSource : public testing::TestWithParam<TBadSource> {};

TEST_P(BadSource, EndsAsErrorWithNothingWritten) {
    const TBadSource& bad = GetParam();
    QTemporaryDir dir;
    const TSource valid = MakeSource(bad.Tag, dir.path());
    const QString path = dir.filePath(QString::fromLatin1(bad.FileName));
    // Damage receives the bytes of a valid source of the same format and returns the file to be
    // written.
    ASSERT_TRUE(WriteFile(path, bad.Damage(ReadFile(valid.Path))));
    // Each damaged file must fail for every target, including its own format, and must leave no
    // output behind.
    for (FormatTag to : Formats) {
        const ConversionJob job = MakeJob(path, bad.Tag, to, dir.path());
        EXPECT_THROW(ConvertImage(job), ConversionError) << FormatName(to).toStdString();
        EXPECT_FALSE(QFileInfo::exists(job.OutputPath));
    }
}

QByteArray Empty(const QByteArray&) {
    return {};
}
// Keeps the first half, rounded down: 1001 bytes become 500.
QByteArray Half(const QByteArray& valid) {
    return valid.left(valid.size() / 2);
}
// Same length as the valid file, with every byte set to 'x'.
QByteArray Garbage(const QByteArray& valid) {
    return QByteArray(valid.size(), 'x');
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadSource,
    testing::Values(TBadSource{"EmptyPng", FormatTag::PNG, "a.png", Empty},
                    TBadSource{"TruncatedPng", FormatTag::PNG, "a.png", Half},
                    TBadSource{"TruncatedBmp", FormatTag::BMP, "a.bmp", Half},
                    TBadSource{"GarbageBmp", FormatTag::BMP, "a.bmp", Garbage},
                    TBadSource{"TruncatedJpeg", FormatTag::JPEG, "a.jpg", Half},
                    TBadSource{"EmptyJpeg", FormatTag::JPEG, "a.jpeg", Empty},
                    TBadSource{"TruncatedGif", FormatTag::GIF, "a.gif", Half},
                    TBadSource{"TruncatedIco", FormatTag::ICO, "a.ico", Half},
                    TBadSource{"GarbageIco", FormatTag::ICO, "a.ico", Garbage},
                    TBadSource{"TruncatedImgBase", FormatTag::IMGBASE, "a.txt", Half},
                    TBadSource{"EmptyImgBase", FormatTag::IMGBASE, "a.txt", Empty},
                    TBadSource{"PngNamedJpg", FormatTag::JPEG, "a.jpg",
                               [](const QByteArray&) { return QtWrite(PhotoLike(8, 8), "png"); }},
                    TBadSource{"JpegNamedPng", FormatTag::PNG, "a.png",
                               [](const QByteArray&) { return QtWrite(PhotoLike(8, 8), "jpeg"); }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ImageConverter, MissingSourceIsAnError) {
    QTemporaryDir dir;
    const ConversionJob job = MakeJob(dir.filePath("absent.png"), FormatTag::PNG, FormatTag::BMP, dir.path());
    EXPECT_THROW(ConvertImage(job), ConversionError);
    EXPECT_FALSE(QFileInfo::exists(job.OutputPath));
}

TEST(ImageConverter, ClearsTheTempFolderAfterEachConversion) {
    QTemporaryDir dir;
    const TSource source = MakeSource(FormatTag::PNG, dir.path());
    const ConversionJob job = MakeJob(source.Path, FormatTag::PNG, FormatTag::BMP, dir.path());
    // Plants a nested leftover before the conversion. Success must remove the whole temp folder,
    // contents included, while the source stays.
    ASSERT_TRUE(QDir().mkpath(job.TempFolder + QStringLiteral("inner")));
    ASSERT_TRUE(WriteFile(job.TempFolder + QStringLiteral("inner/leftover.png"), "x"));
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    EXPECT_FALSE(QDir(job.TempFolder).exists());
    EXPECT_TRUE(QFileInfo::exists(source.Path));
}

TEST(ImageConverter, AStopIsHonouredBeforeAndBetweenDecodingAndEncoding) {
    for (const int stopAtQuestion : {1, 2}) {
        QTemporaryDir dir;
        const TSource source = MakeSource(FormatTag::PNG, dir.path());
        ConversionJob job = MakeJob(source.Path, FormatTag::PNG, FormatTag::JPEG, dir.path());
        // The counter is shared, so every copy of the lambda increments the same value.
        auto asked = std::make_shared<int>(0);
        // With stopAtQuestion 1 the first question already stops the job. With 2 the first answer
        // is false and the second is true. In both cases exactly that many questions must be
        // asked, and nothing is written.
        job.CheckCancelled = [asked, stopAtQuestion] { return ++*asked >= stopAtQuestion; };
        EXPECT_EQ(ConvertImage(job), TModifyProgress::Cancelled) << stopAtQuestion;
        EXPECT_EQ(*asked, stopAtQuestion);
        EXPECT_FALSE(QFileInfo::exists(job.OutputPath));
    }
}

TEST(ImageConverter, FailedConversionLeavesTheTempFolder) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.png");
    ASSERT_TRUE(WriteFile(path, "not a picture"));
    const ConversionJob job = MakeJob(path, FormatTag::PNG, FormatTag::BMP, dir.path());
    // A temp folder that existed before a failed conversion must still be there after the
    // exception.
    ASSERT_TRUE(QDir().mkpath(job.TempFolder));
    EXPECT_THROW(ConvertImage(job), ConversionError);
    EXPECT_TRUE(QDir(job.TempFolder).exists());
}

TEST(ImageConverter, ClearTempFolderNeverTouchesTheWorkingFolder) {
    QTemporaryDir dir;
    const QString keep = dir.filePath("keep.txt");
    ASSERT_TRUE(WriteFile(keep, "x"));
    const QString previous = QDir::currentPath();
    // The working folder is made the test folder, so an empty or relative path resolved against it
    // would reach keep.txt.
    QDir::setCurrent(dir.path());
    ImageConversion::ClearTempFolder(QString());
    ImageConversion::ClearTempFolder(QStringLiteral("relative/"));
    // The working folder is restored before the check, so a failure cannot leave it changed for
    // later tests.
    QDir::setCurrent(previous);
    EXPECT_TRUE(QFileInfo::exists(keep));
}

} // namespace
