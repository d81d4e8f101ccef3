// Files as they come from cameras, image libraries' test suites and other programs: each
// converts, says what the target could not keep, and reads back in an independent reader.
#include "converter/images/ByteIo.h"
#include "converter/images/ImageConverter.h"
#include "tests/converter/images/ImageTestSupport.h"
#include "tests/converter/images/MetadataTestTools.h"
#include "tests/converter/images/ProfileTestFiles.h"

#include <QColorSpace>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace imagetest;

namespace {

constexpr std::uint32_t BiBitFields = 3;

// A BMP file with a V5 header: bit fields `masks` (red, green, blue, alpha) for 16 and 32
// bits, and `profile`, when given, embedded after the pixels.
QByteArray BmpV5File(int width, int height, int bits, std::array<std::uint32_t, 4> masks,
                     const QByteArray& pixels, const QByteArray& profile = {}) {
    constexpr std::uint32_t HeaderSize = 124;
    const std::uint32_t pixelsAt = 14 + HeaderSize;
    QByteArray out("BM");
    AppendU32(out, std::uint32_t(pixelsAt + pixels.size() + profile.size()));
    AppendU32(out, 0);
    AppendU32(out, pixelsAt);
    AppendU32(out, HeaderSize);
    AppendU32(out, std::uint32_t(width));
    AppendU32(out, std::uint32_t(height));
    AppendU16(out, 1);
    AppendU16(out, std::uint32_t(bits));
    AppendU32(out, BiBitFields);
    AppendU32(out, std::uint32_t(pixels.size()));
    AppendU32(out, 2835);
    AppendU32(out, 2835);
    AppendU32(out, 0);
    AppendU32(out, 0);
    for (std::uint32_t mask : masks)
        AppendU32(out, mask);
    AppendU32(out, profile.isEmpty() ? 0x73524742 : 0x4D424544); // 'sRGB' or 'MBED'
    out.append(36 + 12, '\0');                                   // endpoints and gamma
    AppendU32(out, 4);                                           // perceptual
    AppendU32(out, profile.isEmpty() ? 0 : std::uint32_t(HeaderSize + pixels.size()));
    AppendU32(out, std::uint32_t(profile.size()));
    AppendU32(out, 0);
    return out + pixels + profile;
}

// sRGB with its red and green primaries exchanged: a file's red is meant as green.
QByteArray SwappedProfile() {
    cmsCIExyY white;
    cmsWhitePointFromTemp(&white, 6504);
    const cmsCIExyYTRIPLE primaries = {{0.30, 0.60, 1}, {0.64, 0.33, 1}, {0.15, 0.06, 1}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(gamma);
    return ProfileBytes(profile);
}

// Red over green over blue over white, 24 bits in 32 without alpha, 2 × 2.
QByteArray ProfiledBmp() {
    QByteArray pixels;
    for (std::uint32_t p : {0x0000FFu, 0xFFFFFFu, 0xFF0000u, 0x00FF00u}) // bottom row first
        AppendU32(pixels, p << 8);
    return BmpV5File(2, 2, 32, {0xFF000000, 0x00FF0000, 0x0000FF00, 0}, pixels, SwappedProfile());
}

// Four bits each of alpha, red, green and blue: opaque red, half-transparent green,
// transparent blue, opaque white (top row first).
QByteArray AlphaBmp16() {
    QByteArray pixels;
    for (std::uint32_t p : {0x000Fu, 0xFFFFu, 0xFF00u, 0x80F0u}) // bottom row first
        AppendU16(pixels, p);
    return BmpV5File(2, 2, 16, {0x0F00, 0x00F0, 0x000F, 0xF000}, pixels);
}

QByteArray RampPng() {
    return QtWrite(PhotoLike(32, 16, true), "png");
}

QByteArray SixteenBitPng() {
    QImage deep(24, 16, QImage::Format_RGBA64);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            deep.setPixelColor(x, y, QColor::fromRgba64(quint16(x * 2700), quint16(y * 4000), 12345));
    return QtWrite(deep, "png");
}

using TCheck = std::function<void(const QString& output)>;

struct TAwkwardCase {
    const char* Name;
    const char* SourceName;
    FormatTag Source;
    std::function<QByteArray()> Make;
    FormatTag Target;
    QStringList Losses;
    TCheck Check;
};

void PrintTo(const TAwkwardCase& c, std::ostream* out) {
    *out << c.Name;
}

class AwkwardSource : public testing::TestWithParam<TAwkwardCase> {};

TEST_P(AwkwardSource, ConvertsAndNamesWhatIsLost) {
    const TAwkwardCase& c = GetParam();
    QTemporaryDir dir;
    const QString source = dir.filePath(QString::fromLatin1(c.SourceName));
    ASSERT_TRUE(WriteFile(source, c.Make()));
    QStringList losses;
    const ConversionJob job = Job(source, c.Source, c.Target, dir.path(), &losses);
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    EXPECT_EQ(losses, c.Losses);
    c.Check(job.OutputPath);
}

// Qt reads the output; `expect` sees its pixels.
TCheck QtSees(std::function<void(const QImage&)> expect) {
    return [expect](const QString& output) {
        const QImage image = QtReadFile(output);
        ASSERT_FALSE(image.isNull()) << "Qt cannot read the output";
        expect(image);
    };
}

void ExpectNear(QRgb actual, QRgb expected, int tolerance) {
    EXPECT_NEAR(qRed(actual), qRed(expected), tolerance) << std::hex << actual;
    EXPECT_NEAR(qGreen(actual), qGreen(expected), tolerance) << std::hex << actual;
    EXPECT_NEAR(qBlue(actual), qBlue(expected), tolerance) << std::hex << actual;
    EXPECT_NEAR(qAlpha(actual), qAlpha(expected), tolerance) << std::hex << actual;
}

const TAwkwardCase Cases[] = {
    {"SixteenBitBmpKeepsItsAlpha",
     "a.bmp",
     FormatTag::BMP,
     AlphaBmp16,
     FormatTag::PNG,
     {},
     QtSees([](const QImage& image) {
         ExpectNear(image.pixel(0, 0), qRgba(255, 0, 0, 255), 0);
         EXPECT_EQ(qAlpha(image.pixel(1, 0)), 0x88);
         EXPECT_EQ(qAlpha(image.pixel(0, 1)), 0);
         ExpectNear(image.pixel(1, 1), qRgba(255, 255, 255, 255), 0);
     })},
    {"BmpProfileCarriedIntoPng",
     "p.bmp",
     FormatTag::BMP,
     ProfiledBmp,
     FormatTag::PNG,
     {},
     [](const QString& output) {
         const QImage image = QtReadFile(output);
         EXPECT_EQ(image.colorSpace().iccProfile(), SwappedProfile());
         ExpectNear(image.pixel(0, 0), qRgb(255, 0, 0), 0); // as stored; the profile says what it means
     }},
    {"BmpProfileAppliedForBmp",
     "p.bmp",
     FormatTag::BMP,
     ProfiledBmp,
     FormatTag::BMP,
     {"colour profile converted to sRGB: BMP holds no profile"},
     QtSees([](const QImage& image) {
         ExpectNear(image.pixel(0, 0), qRgb(0, 255, 0), 3); // the file's red is meant as green
         ExpectNear(image.pixel(1, 0), qRgb(255, 0, 0), 3);
         ExpectNear(image.pixel(1, 1), qRgb(255, 255, 255), 3);
     })},
    {"AlphaFlattenedForJpeg",
     "ramp.png",
     FormatTag::PNG,
     RampPng,
     FormatTag::JPEG,
     {"transparency flattened onto white: JPEG holds none"},
     QtSees([](const QImage& image) {
         EXPECT_GT(qGray(image.pixel(0, 8)), 240); // the transparent edge
     })},
    {"AlphaMadeAllOrNothingForGif",
     "ramp.png",
     FormatTag::PNG,
     RampPng,
     FormatTag::GIF,
     {"partial transparency made all or nothing: GIF pixels are either transparent or opaque"},
     QtSees([](const QImage& image) {
         for (int x = 0; x < image.width(); ++x) {
             const int alpha = qAlpha(image.pixel(x, 8));
             EXPECT_TRUE(alpha == 0 || alpha == 255) << x << ": " << alpha;
         }
     })},
    {"SixteenBitsReducedForJpeg",
     "deep.png",
     FormatTag::PNG,
     SixteenBitPng,
     FormatTag::JPEG,
     {"16-bit samples reduced to 8 bits"},
     QtSees([](const QImage& image) { EXPECT_EQ(image.width(), 24); })},
    {"SixteenBitsReducedForGif",
     "deep.png",
     FormatTag::PNG,
     SixteenBitPng,
     FormatTag::GIF,
     {"16-bit samples reduced to 8 bits"},
     QtSees([](const QImage& image) { EXPECT_EQ(image.width(), 24); })},
};

INSTANTIATE_TEST_SUITE_P(Files, AwkwardSource, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<TAwkwardCase>& info) { return info.param.Name; });

} // namespace
