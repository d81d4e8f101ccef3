// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// Files as they come from cameras, image libraries' test suites and other programs: each
// converts, says what the target could not keep, and reads back in an independent reader.
#include "converter/heic/HeifBoxes.h"
#include "converter/images/ByteIo.h"
#include "converter/images/ImageConverter.h"
#include "converter/images/ImageMetadata.h"
#include "tests/converter/images/ImageTestSupport.h"
#include "tests/converter/images/MetadataTestTools.h"
#include "tests/converter/images/ProfileTestFiles.h"

#include <QColorSpace>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace imagetest;

namespace {

// Compression value 3 in a BMP header: the pixel fields are placed by the masks that follow the
// header rather than by fixed bit positions.
constexpr std::uint32_t BiBitFields = 3;

// A BMP file with a V5 header: bit fields `masks` (red, green, blue, alpha) for 16 and 32
// bits, and `profile`, when given, embedded after the pixels.
QByteArray BmpV5File(int width, int height, int bits, std::array<std::uint32_t, 4> masks,
                     const QByteArray& pixels, const QByteArray& profile = {}) {
    // The V5 header is 124 bytes, so after the 14-byte file header the pixels start at byte 138,
    // and the profile, when given, follows straight after them.
    constexpr std::uint32_t HeaderSize = 124;
    const std::uint32_t pixelsAt = 14 + HeaderSize;
    QByteArray out("BM");
    // Total file size: 138 plus the pixels plus the profile, the same length as the concatenation
    // returned below.
    AppendU32(out, std::uint32_t(pixelsAt + pixels.size() + profile.size()));
    AppendU32(out, 0);
    AppendU32(out, pixelsAt);
    AppendU32(out, HeaderSize);
    AppendU32(out, std::uint32_t(width));
    // A positive height means rows are stored bottom-up, which is why callers list the bottom row
    // first.
    AppendU32(out, std::uint32_t(height));
    AppendU16(out, 1);
    AppendU16(out, std::uint32_t(bits));
    AppendU32(out, BiBitFields);
    AppendU32(out, std::uint32_t(pixels.size()));
    // Resolution in pixels per metre, the same for both axes, followed by zero colours used and
    // zero important colours.
    AppendU32(out, 2835);
    AppendU32(out, 2835);
    AppendU32(out, 0);
    AppendU32(out, 0);
    for (std::uint32_t mask : masks)
        AppendU32(out, mask);
    AppendU32(out, profile.isEmpty() ? 0x73524742 : 0x4D424544); // 'sRGB' or 'MBED'
    out.append(36 + 12, '\0');                                   // endpoints and gamma
    AppendU32(out, 4);                                           // perceptual
    // The profile offset counts from the start of the V5 header, not the file, so 124 plus the
    // pixel size points just past the pixels; with no profile both offset and size are 0.
    AppendU32(out, profile.isEmpty() ? 0 : std::uint32_t(HeaderSize + pixels.size()));
    AppendU32(out, std::uint32_t(profile.size()));
    AppendU32(out, 0);
    return out + pixels + profile;
}

// sRGB with its red and green primaries exchanged: a file's red is meant as green.
QByteArray SwappedProfile() {
    cmsCIExyY white;
    cmsWhitePointFromTemp(&white, 6504);
    // The first xy pair, which lcms takes as red, is sRGB's green, and the second is sRGB's red;
    // blue keeps sRGB's primary.
    const cmsCIExyYTRIPLE primaries = {{0.30, 0.60, 1}, {0.64, 0.33, 1}, {0.15, 0.06, 1}};
    // One 2.2 gamma curve serves all three channels and is freed once the profile is built.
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
    // Read through the masks: 0xFF00 is opaque red, 0x80F0 green at alpha 8 of 15, 0x000F blue at
    // alpha 0, and 0xFFFF opaque white.
    for (std::uint32_t p : {0x000Fu, 0xFFFFu, 0xFF00u, 0x80F0u}) // bottom row first
        AppendU16(pixels, p);
    return BmpV5File(2, 2, 16, {0x0F00, 0x00F0, 0x000F, 0xF000}, pixels);
}

QByteArray RampPng() {
    return QtWrite(PhotoLike(32, 16, true), "png");
}

QByteArray SixteenBitPng() {
    // No channel value has an exact 8-bit equivalent. Red steps by 2700 up to 62100, green by 4000
    // up to 60000, and blue stays 12345, so reducing to 8 bits changes them and must be reported
    // as a loss.
    QImage deep(24, 16, QImage::Format_RGBA64);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            deep.setPixelColor(x, y, QColor::fromRgba64(quint16(x * 2700), quint16(y * 4000), 12345));
    return QtWrite(deep, "png");
}

// Three frames of 8 × 6 on a screen of their size, each a tenth of a second.
QByteArray ThreeFrameGif() {
    std::vector<TGifFrame> frames;
    // Each frame is a different solid colour, so a reader showing only the first frame sees red.
    for (QRgb colour : {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}) {
        QImage image(8, 6, QImage::Format_RGBA8888);
        image.fill(QColor(colour));
        frames.push_back({image});
    }
    return GifFile(8, 6, frames);
}

// Four pixels red, green, green, red in 2 × 2, with a minimum LZW code size of 11: every
// code twelve bits, a clear code first and the end code last; `frames` times over.
QByteArray ElevenBitCodesGif(int frames = 1) {
    QByteArray out("GIF89a");
    // Logical screen of 2 × 2, the same as the frame.
    AppendU16(out, 2);
    AppendU16(out, 2);
    // Flag 0x80 with a size field of 0 gives a global table of 2^(0+1) = 2 entries. The next two
    // bytes are the background index and aspect ratio, then red and green as RGB triples.
    out.append(char(0x80)); // a global table of two colours
    out.append(2, '\0');
    out.append("\xFF\0\0\0\xFF\0", 6);
    for (int frame = 0; frame < frames; ++frame) {
        // Image descriptor: position 0, 0, size 2 × 2, then a zero flags byte for no local table
        // and no interlace.
        out.append(',');
        AppendU16(out, 0);
        AppendU16(out, 0);
        AppendU16(out, 2);
        AppendU16(out, 2);
        out.append('\0');
        // A minimum code size of 11 puts the clear code at 2^11 = 2048 and the end code at 2049,
        // and codes start at 11 + 1 = 12 bits; four data codes add too few table entries to
        // matter.
        out.append(char(11));
        QByteArray codes;
        std::uint32_t bits = 0;
        int held = 0;
        // Codes are packed least significant bit first, as GIF's LZW expects. Six 12-bit codes are
        // 72 bits, exactly nine bytes.
        for (int code : {2048, 0, 1, 1, 0, 2049}) {
            bits |= std::uint32_t(code) << held;
            held += 12;
            while (held >= 8) {
                codes.append(char(bits & 0xFF));
                bits >>= 8;
                held -= 8;
            }
        }
        // Flushes a partial last byte. With six 12-bit codes nothing is left over, but the step
        // keeps other code lists whole.
        if (held > 0) codes.append(char(bits & 0xFF));
        // One data sub-block: its length byte (9 here, so below 256), the bytes, then a
        // zero-length block that ends the image data.
        out.append(char(codes.size()));
        out.append(codes);
        out.append('\0');
    }
    // GIF trailer; it follows every frame.
    out.append(';');
    return out;
}

QByteArray PngChunk(const char* type, const QByteArray& data) {
    QByteArray chunk;
    // A PNG chunk is a big-endian data length, the four-letter type, the data, and a CRC-32 over
    // type and data but not the length.
    AppendU32BE(chunk, std::uint32_t(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    chunk += body;
    AppendU32BE(chunk,
                std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))));
    return chunk;
}

// An animated PNG of two frames made of a still PNG's own data: the still is the first
// frame, or (`stillIsFrame` false) a picture apart, shown by readers without animation.
QByteArray AnimatedPng(bool stillIsFrame) {
    const QImage image = PhotoLike(8, 6);
    const QByteArray still = QtWrite(image, "png");
    // Signature and IHDR, then the rest; Qt writes a single IDAT.
    const qsizetype afterHeader = 8 + 25;
    // Steps back from the type to the start of the chunk, its length field.
    const qsizetype idat = still.indexOf("IDAT") - 4;
    const std::uint32_t idatLength = (std::uint8_t(still[idat]) << 24) |
                                     (std::uint8_t(still[idat + 1]) << 16) |
                                     (std::uint8_t(still[idat + 2]) << 8) | std::uint8_t(still[idat + 3]);
    // The compressed pixel data alone, without length, type and CRC, reused below as the fdAT
    // payload.
    const QByteArray pixels = still.mid(idat + 8, idatLength);
    // Builds an fcTL chunk for a full 8 × 6 frame at offset 0, 0, carrying the given sequence
    // number.
    auto frameControl = [](std::uint32_t sequence) {
        QByteArray data;
        AppendU32BE(data, sequence);
        AppendU32BE(data, 8);
        AppendU32BE(data, 6);
        AppendU32BE(data, 0);
        AppendU32BE(data, 0);
        data.append("\0\x0A\0\x64\0\0", 6); // 10/100 s, no disposal, source blending
        return PngChunk("fcTL", data);
    };
    QByteArray animationControl;
    // acTL holds the frame count, then 0 plays, which APNG takes as looping forever. A still that
    // is not a frame does not count, leaving 1.
    AppendU32BE(animationControl, stillIsFrame ? 2 : 1);
    AppendU32BE(animationControl, 0);
    QByteArray out = still.left(afterHeader) + PngChunk("acTL", animationControl);
    // fcTL and fdAT share one sequence counter from 0. With stillIsFrame the order is fcTL 0,
    // IDAT, fcTL 1, fdAT 2; without it, IDAT, fcTL 0, fdAT 1.
    std::uint32_t sequence = 0;
    // An fcTL before the IDAT makes the still the first frame. Without it the IDAT is a default
    // image outside the animation.
    if (stillIsFrame) out += frameControl(sequence++);
    // The whole IDAT chunk: 4 length bytes, 4 type bytes, the data and 4 CRC bytes.
    out += still.mid(idat, 12 + idatLength);
    out += frameControl(sequence++);
    QByteArray frameData;
    // fdAT data is its sequence number followed by frame data, here the still's compressed pixels
    // again.
    AppendU32BE(frameData, sequence++);
    out += PngChunk("fdAT", frameData + pixels);
    // What follows the IDAT, Qt's IEND chunk, closes the file.
    return out + still.mid(idat + 12 + idatLength);
}

// Both tools must be found on the search path. heif-enc builds the HEIC sources, and one check
// runs heif-convert itself.
bool HaveHeifTools() {
    return !QStandardPaths::findExecutable("heif-enc").isEmpty() &&
           !QStandardPaths::findExecutable("heif-convert").isEmpty();
}

// heif-enc's file of the given pictures, in order (the first primary), or of one JPEG.
QByteArray HeifEncoded(const QList<QByteArray>& inputs, const char* suffix) {
    QTemporaryDir dir;
    // Each input is named after the argument count at that moment: the first is "2.png", the next
    // "3.png". Names stay distinct and keep the inputs' order on the command line.
    QStringList arguments{"--quality", "90"};
    for (const QByteArray& input : inputs) {
        arguments << dir.filePath(QStringLiteral("%1.%2").arg(arguments.size()).arg(QLatin1String(suffix)));
        WriteFile(arguments.last(), input);
    }
    const QString heic = dir.filePath("out.heic");
    QProcess encoder;
    // The encoder runs without a timeout; the function returns whatever heif-enc left at out.heic.
    encoder.start(QStandardPaths::findExecutable("heif-enc"), arguments << "-o" << heic);
    encoder.waitForFinished(-1);
    return ReadFile(heic);
}

QByteArray FilledPng(int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return QtWrite(image, "png");
}

QByteArray JpegWithProfile(const QByteArray& icc) {
    const QByteArray jpeg = QtWrite(PhotoLike(16, 12), "jpg", 95);
    TImageMetadata metadata;
    metadata.Icc = icc;
    // JpegMetadataInsert gives an offset and bytes carrying the profile, and splicing them in at
    // that offset yields the JPEG with its profile. The callback ignores the text it is given.
    const TMetadataInsert insert = JpegMetadataInsert(jpeg, metadata, [](const QString&) {});
    return jpeg.left(insert.At) + insert.Bytes + jpeg.mid(insert.At);
}

// A profile header of the grey colour space, which libpng refuses on a colour picture, as it
// refuses HP's classic sRGB profile: heif-convert cannot write either into a PNG.
QByteArray GreyProfile() {
    // 128 header bytes plus a 4-byte tag count left at zero: a header with no tags.
    QByteArray icc(132, '\0');
    auto put = [&icc](int at, const char* text) { icc.replace(at, 4, text, 4); };
    // The size field is big-endian at offset 0; only its lowest byte is set, giving 132.
    icc[3] = char(132);
    // Version 2.1 goes in bytes 8 and 9, then the device class, colour space, connection space and
    // 'acsp' signature at their ICC header offsets.
    icc[8] = 2;
    icc[9] = 0x10;
    put(12, "mntr");
    put(16, "GRAY");
    put(20, "XYZ ");
    put(36, "acsp");
    const unsigned char d50[12] = {0, 0, 0xF6, 0xD6, 0, 1, 0, 0, 0, 0, 0xD3, 0x2D};
    // The header's illuminant field at offset 68, three s15Fixed16 numbers.
    icc.replace(68, 12, reinterpret_cast<const char*>(d50), 12);
    return icc;
}

using TCheck = std::function<void(const QString& output)>;

// One conversion: Make's bytes are saved as SourceName and converted from Source to Target. The
// run must report exactly Losses, in order, before Check looks at the output.
struct TAwkwardCase {
    const char* Name;
    const char* SourceName;
    FormatTag Source;
    std::function<QByteArray()> Make;
    FormatTag Target;
    QStringList Losses;
    TCheck Check;
    // Marks cases that run heif-enc or heif-convert; they are skipped when either tool is missing.
    bool NeedsHeifTools = false;
};

// Lets gtest show a case by its name in messages instead of dumping its fields.
void PrintTo(const TAwkwardCase& c, std::ostream* out) {
    *out << c.Name;
}

class AwkwardSource : public testing::TestWithParam<TAwkwardCase> {};

TEST_P(AwkwardSource, ConvertsAndNamesWhatIsLost) {
    const TAwkwardCase& c = GetParam();
    if (c.NeedsHeifTools && !HaveHeifTools()) GTEST_SKIP() << "libheif's tools are not installed";
    QTemporaryDir dir;
    const QString source = dir.filePath(QString::fromLatin1(c.SourceName));
    ASSERT_TRUE(WriteFile(source, c.Make()));
    QStringList losses;
    // losses collects the converter's loss messages, and EXPECT_EQ below compares their text,
    // count and order.
    const ConversionJob job = Job(source, c.Source, c.Target, dir.path(), &losses);
    // Anything but Finalised stops the case before losses and output are checked.
    ASSERT_EQ(ConvertImage(job), TModifyProgress::Finalised);
    EXPECT_EQ(losses, c.Losses);
    c.Check(job.OutputPath);
}

// Frames and their delays (unless negative) as Qt's reader finds them, and the frame count
// ImageMagick finds.
TCheck AnimationIs(int frames, int delayMs) {
    // Frame count and delays come from Qt. identify's "%T\n" prints one line per frame, so its
    // line count is ImageMagick's frame count; without identify, only Qt's view is checked.
    return [frames, delayMs](const QString& output) {
        QImageReader reader(output);
        EXPECT_EQ(reader.imageCount(), frames);
        for (int i = 0; i < frames; ++i) {
            EXPECT_FALSE(reader.read().isNull()) << "frame " << i;
            if (delayMs >= 0) {
                // The delay Qt reports after reading each frame, in milliseconds; 100 matches a
                // tenth of a second.
                EXPECT_EQ(reader.nextImageDelay(), delayMs) << "frame " << i;
            }
        }
        const QString identify = QStandardPaths::findExecutable("identify");
        if (identify.isEmpty()) return;
        QProcess probe;
        probe.start(identify, {"-format", "%T\n", output});
        ASSERT_TRUE(probe.waitForFinished(-1));
        EXPECT_EQ(probe.readAllStandardOutput().trimmed().split('\n').size(), frames);
    };
}

// Qt reads the output; `expect` sees its pixels.
TCheck QtSees(std::function<void(const QImage&)> expect) {
    return [expect](const QString& output) {
        const QImage image = QtReadFile(output);
        ASSERT_FALSE(image.isNull()) << "Qt cannot read the output";
        expect(image);
    };
}

// Checks each of the four channels on its own within the tolerance, so 0 demands an exact pixel,
// alpha included. Every failure shows the actual pixel in hex.
void ExpectNear(QRgb actual, QRgb expected, int tolerance) {
    EXPECT_NEAR(qRed(actual), qRed(expected), tolerance) << std::hex << actual;
    EXPECT_NEAR(qGreen(actual), qGreen(expected), tolerance) << std::hex << actual;
    EXPECT_NEAR(qBlue(actual), qBlue(expected), tolerance) << std::hex << actual;
    EXPECT_NEAR(qAlpha(actual), qAlpha(expected), tolerance) << std::hex << actual;
}

// Each row gives, in order: name, source file name, source format, maker, target format, expected
// losses, output check and, where true, the need for libheif's tools.
const TAwkwardCase Cases[] = {
    {"SixteenBitBmpKeepsItsAlpha",
     "a.bmp",
     FormatTag::BMP,
     AlphaBmp16,
     FormatTag::PNG,
     {},
     QtSees([](const QImage& image) {
         ExpectNear(image.pixel(0, 0), qRgba(255, 0, 0, 255), 0);
         // The alpha field 8 of 15 scaled over the full range: 8 × 255 / 15 = 136 = 0x88.
         EXPECT_EQ(qAlpha(image.pixel(1, 0)), 0x88);
         // Bottom-left is the first stored pixel, the blue with alpha 0.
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
         // The embedded profile must come through byte for byte.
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
         // The file's green, top right, is meant as red.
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
         // Row 8 is the middle of the 16-row source; every pixel there must end fully transparent
         // or fully opaque.
         for (int x = 0; x < image.width(); ++x) {
             const int alpha = qAlpha(image.pixel(x, 8));
             EXPECT_TRUE(alpha == 0 || alpha == 255) << x << ": " << alpha;
         }
     })},
    {"AlphaFlattenedForAKeyColourIcon",
     "ramp.png",
     FormatTag::PNG,
     RampPng,
     FormatTag::ICO,
     {"transparency flattened onto white: the icon marks pixels of its bottom-left colour transparent, not "
      "degrees of alpha"},
     QtSees([](const QImage& image) {
         // The 32 × 16 source comes out as a 16 × 16 icon.
         ASSERT_EQ(image.size(), QSize(16, 16));
         EXPECT_EQ(qAlpha(image.pixel(0, 8)), 0);    // transparent, as white, the corner's colour
         EXPECT_EQ(qAlpha(image.pixel(15, 8)), 255); // the opaque edge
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
    {"AnimatedGifIntoPngKeepsTheFirstFrame",
     "anim.gif",
     FormatTag::GIF,
     ThreeFrameGif,
     FormatTag::PNG,
     {"only the first of 3 frames was converted"},
     QtSees([](const QImage& image) { ExpectNear(image.pixel(3, 3), qRgb(255, 0, 0), 0); })},
    {"AnimatedGifIntoGifKeepsEveryFrameAndItsTiming",
     "anim.gif",
     FormatTag::GIF,
     ThreeFrameGif,
     FormatTag::GIF,
     {},
     AnimationIs(3, 100)},
    {"AnimatedPngIntoJpegKeepsTheFirstFrame",
     "anim.png",
     FormatTag::PNG,
     [] { return AnimatedPng(true); },
     FormatTag::JPEG,
     {"only the first of 2 frames was converted"},
     QtSees([](const QImage& image) { EXPECT_EQ(image.size(), QSize(8, 6)); })},
    {"AnimatedPngWithAStillApart",
     "anim.png",
     FormatTag::PNG,
     [] { return AnimatedPng(false); },
     FormatTag::BMP,
     {"only the still picture was converted, not its animation of 1 frame"},
     QtSees([](const QImage& image) { EXPECT_LT(Compare(image, PhotoLike(8, 6)).Max, 1); })},
    {"AnimationGiflibCannotCopyGoesOutAsItsFirstFrame",
     "wide.gif",
     FormatTag::GIF,
     [] { return ElevenBitCodesGif(2); },
     FormatTag::GIF,
     {"only the first of 2 frames was converted"},
     AnimationIs(1, -1)},
    {"GifWithElevenBitCodes",
     "wide.gif",
     FormatTag::GIF,
     [] { return ElevenBitCodesGif(); },
     FormatTag::PNG,
     {},
     QtSees([](const QImage& image) {
         // Codes 0, 1, 1, 0 fill the rows top first: red, green over green, red.
         ExpectNear(image.pixel(0, 0), qRgb(255, 0, 0), 0);
         ExpectNear(image.pixel(1, 0), qRgb(0, 255, 0), 0);
         ExpectNear(image.pixel(0, 1), qRgb(0, 255, 0), 0);
         ExpectNear(image.pixel(1, 1), qRgb(255, 0, 0), 0);
     })},
    {"HeicOfSeveralPicturesGivesThePrimaryOne",
     "burst.heic",
     FormatTag::HEIC,
     [] {
         // The first input, 8 × 8 red, becomes the primary, and the 12 × 6 blue picture is the
         // other one, so an 8 × 8 output shows the primary was taken.
         return HeifEncoded({FilledPng(8, 8, qRgb(200, 0, 0)), FilledPng(12, 6, qRgb(0, 0, 200))}, "png");
     },
     FormatTag::PNG,
     {"only the primary picture was converted, not the file's 1 other picture"},
     QtSees([](const QImage& image) { EXPECT_EQ(image.size(), QSize(8, 8)); }),
     true},
    {"HeicWithAProfileTheDecoderRefuses",
     "grey.heic",
     FormatTag::HEIC,
     [] { return HeifEncoded({JpegWithProfile(GreyProfile())}, "jpg"); },
     FormatTag::BMP,
     {"colour profile left out: heif-convert cannot decode the picture with it, so its colours are taken as "
      "sRGB"},
     // Twice lossy on a tiny picture: only the colours' place is checked.
     QtSees([](const QImage& image) { EXPECT_LT(Compare(image, PhotoLike(16, 12)).Mean, 16); }),
     true},
    {"TenBitHeicIntoJpeg",
     "deep.heic",
     FormatTag::HEIC,
     [] { return HeifEncoded({SixteenBitPng()}, "png"); },
     FormatTag::JPEG,
     {"10-bit samples reduced to 8 bits"},
     QtSees([](const QImage& image) { EXPECT_EQ(image.size(), QSize(24, 16)); }),
     true},
    {"TenBitHeicIntoBmp",
     "deep.heic",
     FormatTag::HEIC,
     [] { return HeifEncoded({SixteenBitPng()}, "png"); },
     FormatTag::BMP,
     {"10-bit samples reduced to 8 bits"},
     QtSees([](const QImage& image) { EXPECT_EQ(image.size(), QSize(24, 16)); }),
     true},
    {"TenBitHeicIntoPngKeepsItsBits",
     "deep.heic",
     FormatTag::HEIC,
     [] { return HeifEncoded({SixteenBitPng()}, "png"); },
     FormatTag::PNG,
     {},
     [](const QString& output) {
         QImageReader reader(output);
         const QImage image = reader.read();
         EXPECT_EQ(image.size(), QSize(24, 16));
         // Depth 64 is four 16-bit channels, so the PNG kept more than 8 bits per sample.
         EXPECT_EQ(image.depth(), 64) << "not 16 bits per sample";
     },
     true},
    {"SrgbProfileIsNotWrittenIntoHeic",
     "srgb.jpg",
     FormatTag::JPEG,
     [] { return JpegWithProfile(SrgbProfile()); },
     FormatTag::HEIC,
     {},
     [](const QString& output) {
         EXPECT_EQ(HeifWithoutProfiles(ReadFile(output)), QByteArray()) << "a profile was written";
         QTemporaryDir dir;
         const QString png = dir.filePath("back.png");
         QProcess decoder;
         // heif-convert decodes the HEIC back to PNG. After the JPEG and HEIC compressions, its
         // mean difference from the 16 × 12 source must stay below 6.
         decoder.start(QStandardPaths::findExecutable("heif-convert"), {output, png});
         ASSERT_TRUE(decoder.waitForFinished(-1));
         EXPECT_LT(Compare(QtReadFile(png), PhotoLike(16, 12)).Mean, 6);
     },
     true},
};

// Test names come from each case's Name, so names must be distinct and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, AwkwardSource, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<TAwkwardCase>& info) { return info.param.Name; });

} // namespace
