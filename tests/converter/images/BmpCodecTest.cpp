// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/BmpCodec.h"
#include "converter/engine/ConversionJob.h"
#include "converter/images/ByteIo.h"
#include "tests/converter/images/ImageTestSupport.h"

#include <gtest/gtest.h>

using namespace imagetest;

namespace {

// A BMP file with a 40-byte header (or the 12-byte core header), `table` as colour table
// (or masks) and `pixels` as the pixel data.
QByteArray BmpFile(int width, int height, int bits, std::uint32_t compression, const QByteArray& table,
                   const QByteArray& pixels, bool core = false) {
    // Colours used is the table's length over 4 for palette pictures. With 16 or 32 bits the table
    // holds masks, and the field stays 0.
    const std::uint32_t coloursUsed = bits <= 8 ? std::uint32_t(table.size() / 4) : 0;
    const std::uint32_t headerSize = core ? 12 : 40;
    QByteArray out("BM");
    AppendU32(out, std::uint32_t(14 + headerSize + table.size() + pixels.size()));
    AppendU32(out, 0);
    // Pixel offset: file header, info header and table, in that order.
    AppendU32(out, std::uint32_t(14 + headerSize + table.size()));
    AppendU32(out, headerSize);
    // The 12-byte core header stores width and height in 16 bits and has no compression or
    // colour-count fields.
    if (core) {
        AppendU16(out, std::uint32_t(width));
        AppendU16(out, std::uint32_t(height));
        AppendU16(out, 1);
        AppendU16(out, std::uint32_t(bits));
    } else {
        AppendU32(out, std::uint32_t(width));
        AppendU32(out, std::uint32_t(height));
        AppendU16(out, 1);
        AppendU16(out, std::uint32_t(bits));
        // Compression 3 with this 40-byte header reads three masks from `table`, which sits right
        // after the header.
        AppendU32(out, compression);
        AppendU32(out, std::uint32_t(pixels.size()));
        AppendU32(out, 2835);
        AppendU32(out, 2835);
        AppendU32(out, coloursUsed);
        AppendU32(out, 0);
    }
    return out + table + pixels;
}

// Entries are blue, green, red, plus a zero byte in 4-byte entries; 3-byte entries suit the core
// header.
QByteArray Palette(std::initializer_list<QRgb> colours, int entrySize = 4) {
    QByteArray out;
    for (QRgb c : colours) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        if (entrySize == 4) out.append('\0');
    }
    return out;
}

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

struct TBmpCase {
    const char* Name;
    QByteArray File;
    // Qt scales fields narrower than 8 bits without reaching 255 (31 → 248); we use the full range.
    int Tolerance = 0;
};

class BmpVariant : public testing::TestWithParam<TBmpCase> {};

// Every variant decodes to what Qt's own BMP reader sees in it.
TEST_P(BmpVariant, MatchesQtsReading) {
    const QByteArray& file = GetParam().File;
    const QImage expected = QtRead(file, "bmp");
    ASSERT_FALSE(expected.isNull()) << "Qt cannot read the fixture";
    const TRaster raster = DecodeBmp(file);
    // The largest channel difference from Qt's picture must stay within the case's tolerance.
    EXPECT_LE(Compare(ImageOf(raster), expected, false).Max, GetParam().Tolerance);
}

const QRgb Red = qRgb(255, 0, 0), Green = qRgb(0, 255, 0), Blue = qRgb(0, 0, 255),
           White = qRgb(255, 255, 255);

std::vector<TBmpCase> Variants() {
    // Qt writes three variants itself; the rest are built by hand. For example, Rle4's (5, 0x12)
    // gives nibbles 1, 2, 1, 2, 1. Its literal of three nibbles 3, 1, 2 takes two bytes, and a run
    // of two 3s completes the second row of five.
    std::vector<TBmpCase> cases;
    // An odd width of 37 exercises row padding: 24-bit rows are 111 bytes, padded to 112, and
    // 1-bit rows are 5 bytes, padded to 8.
    const QImage photo = PhotoLike(37, 23);
    cases.push_back({"Qt24Bit", QtWrite(photo.convertToFormat(QImage::Format_RGB32), "bmp")});
    cases.push_back({"Qt8BitIndexed", QtWrite(photo.convertToFormat(QImage::Format_Indexed8), "bmp")});
    cases.push_back({"Qt1BitMono", QtWrite(photo.convertToFormat(QImage::Format_Mono), "bmp")});
    // 4 bits per pixel, 3 × 2, bottom-up, rows padded to four bytes.
    cases.push_back({"FourBit", BmpFile(3, 2, 4, 0, Palette({Red, Green, Blue, White}),
                                        Bytes({0x01, 0x20, 0, 0, 0x32, 0x10, 0, 0}))});
    // Top-down 24 bits: a negative height.
    cases.push_back(
        {"TopDown24Bit",
         BmpFile(2, -2, 24, 0, {}, Bytes({0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0}))});
    // Core header, 8 bits, three-byte palette entries.
    cases.push_back(
        {"CoreHeader8Bit", BmpFile(2, 2, 8, 0, Palette({Red, Green, Blue}, 3) + QByteArray(253 * 3, '\0'),
                                   Bytes({0, 1, 0, 0, 2, 0, 0, 0}), true)});
    // RLE8: a run, a literal group, end of line, end of bitmap. (Readers differ on the
    // colour of pixels a jump skips; that is checked on its own below.)
    cases.push_back({"Rle8", BmpFile(4, 3, 8, 1, Palette({White, Red, Green, Blue}),
                                     Bytes({3, 1, 1, 2, 0, 0,       /* row 0: three red, one green */
                                            0, 4, 2, 3, 1, 2, 0, 0, /* row 1: literal green blue red green */
                                            4, 3, 0, 1}))});        /* row 2: four blue; end of bitmap */
    // RLE4: alternating runs and a literal group of three nibbles.
    cases.push_back({"Rle4", BmpFile(5, 2, 4, 2, Palette({White, Red, Green, Blue}),
                                     Bytes({5, 0x12, 0, 0, 0, 3, 0x31, 0x20, 2, 0x33, 0, 1}))});
    // 16 bits in 5-6-5 bit fields.
    {
        QByteArray pixels;
        // In 5-6-5 fields: red, green, blue, white.
        for (std::uint16_t p : {0xF800, 0x07E0, 0x001F, 0xFFFF})
            AppendU16(pixels, p);
        QByteArray masks;
        for (std::uint32_t m : {0xF800u, 0x07E0u, 0x001Fu})
            AppendU32(masks, m);
        // Tolerance 7: Qt turns a full 5-bit field, 31, into 248, 7 short of the 255 this decoder
        // gives.
        cases.push_back({"Rgb565", BmpFile(2, 2, 16, 3, masks, pixels), 7});
    }
    // 16 bits without masks: 5-5-5.
    {
        QByteArray pixels;
        // With no masks and compression 0, 16 bits are read as 5-5-5 with the top bit unused.
        // 0x4210 sets each field to 16.
        for (std::uint16_t p : {0x7C00, 0x03E0, 0x001F, 0x4210})
            AppendU16(pixels, p);
        cases.push_back({"Rgb555", BmpFile(2, 2, 16, 0, {}, pixels), 7});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, BmpVariant, testing::ValuesIn(Variants()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(BmpCodec, SixteenBitFieldsUseTheFullRange) {
    QByteArray pixels;
    // Bottom row first: red and green, then blue and black on top. Full fields of 31 and 63 must
    // come out as exactly 255.
    for (std::uint16_t p : {0xF800, 0x07E0, 0x001F, 0x0000})
        AppendU16(pixels, p);
    QByteArray masks;
    for (std::uint32_t m : {0xF800u, 0x07E0u, 0x001Fu})
        AppendU32(masks, m);
    const QImage image = ImageOf(DecodeBmp(BmpFile(2, 2, 16, 3, masks, pixels)));
    EXPECT_EQ(image.pixel(0, 1), Red); // first pixel of the bottom row
    EXPECT_EQ(image.pixel(1, 1), Green);
    EXPECT_EQ(image.pixel(0, 0), Blue);
}

TEST(BmpCodec, RunLengthJumpsLeavePaletteEntryZero) {
    // (0, 2) is a jump by 2 across and 1 up: from the bottom row's first pixel to x = 2 on the top
    // row. (1, 1) paints one pixel of entry 1, and (0, 1) ends the bitmap; every skipped pixel
    // takes entry 0, blue.
    const QByteArray file = BmpFile(3, 2, 8, 1, Palette({Blue, Red}), Bytes({0, 2, 2, 1, 1, 1, 0, 1}));
    const TRaster raster = DecodeBmp(file);
    const QImage image = ImageOf(raster);
    EXPECT_EQ(image.pixel(0, 1), Blue); // skipped
    EXPECT_EQ(image.pixel(2, 0), Red);  // the run after the jump, on the top row
    // Skipped pixels stay opaque, so no alpha channel appears.
    EXPECT_FALSE(raster.HasAlpha());
}

TEST(BmpCodec, ThirtyTwoBitsWithZeroFourthBytesAreOpaque) {
    QByteArray pixels(2 * 2 * 4, '\0');
    // The first stored byte is the blue of the bottom-left pixel, since rows run bottom-up with
    // pixels stored blue, green, red, fourth byte.
    pixels[0] = char(200);
    const TRaster raster = DecodeBmp(BmpFile(2, 2, 32, 0, {}, pixels));
    EXPECT_FALSE(raster.HasAlpha());
    // Raster rows run top-down with four bytes a pixel, alpha last, so row 1 holds the file's
    // first stored row. An all-zero fourth byte becomes 255.
    EXPECT_EQ(raster.Row(1)[3], 255);
    EXPECT_EQ(raster.Row(1)[2], 200); // blue of the bottom-left pixel
}

TEST(BmpCodec, ThirtyTwoBitsWithFourthBytesCarryAlpha) {
    QByteArray pixels;
    for (int i = 0; i < 4; ++i)
        pixels += Bytes({10, 20, 30, i * 80});
    const TRaster raster = DecodeBmp(BmpFile(2, 2, 32, 0, {}, pixels));
    EXPECT_TRUE(raster.HasAlpha());
    EXPECT_EQ(raster.Row(1)[3], 0);
    EXPECT_EQ(raster.Row(0)[4 + 3], 240);
}

class BmpRoundTrip : public testing::TestWithParam<bool> {};

TEST_P(BmpRoundTrip, QtReadsWhatWeWrite) {
    const bool alpha = GetParam();
    const TRaster raster = RasterOf(PhotoLike(31, 17, alpha));
    const QByteArray file = EncodeBmp(raster);
    // With alpha, the header is 108 bytes and pixels 32 bits; otherwise 40 bytes and 24 bits. Rows
    // are padded to four bytes: 31 × 3 = 93 becomes 96, and 31 × 4 = 124 needs none.
    EXPECT_EQ(file.size(), 14 + (alpha ? 108 : 40) + DibStride(31, alpha ? 32 : 24) * 17);
    const QImage qt = QtRead(file, "bmp");
    ASSERT_FALSE(qt.isNull());
    // Both Qt and this decoder must read the written file back without any difference.
    EXPECT_EQ(Compare(qt, ImageOf(raster)).Max, 0);
    EXPECT_EQ(Compare(ImageOf(DecodeBmp(file)), ImageOf(raster)).Max, 0);
}

INSTANTIATE_TEST_SUITE_P(Alpha, BmpRoundTrip, testing::Bool());

struct TBadBmp {
    const char* Name;
    std::function<QByteArray()> File;
};

class BadBmp : public testing::TestWithParam<TBadBmp> {};

TEST_P(BadBmp, IsRefused) {
    EXPECT_THROW(DecodeBmp(GetParam().File()), ConversionError);
}

QByteArray Small24() {
    return QtWrite(PhotoLike(8, 8).convertToFormat(QImage::Format_RGB32), "bmp");
}

// Overwrites a little-endian 32-bit field at a file offset: 14 is the header size, 18 the width,
// 22 the height, 30 the compression.
QByteArray WithField(QByteArray file, int offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        file[offset + i] = char(value >> (8 * i));
    return file;
}

// HugeDeclaredSize claims 30000 × 30000 pixels in a file of a few hundred bytes. 0x80000000 is the
// most negative 32-bit height, which has no positive counterpart, and compression 4 marks embedded
// JPEG data.
INSTANTIATE_TEST_SUITE_P(
    Files, BadBmp,
    testing::Values(
        TBadBmp{"Empty", [] { return QByteArray(); }},
        TBadBmp{"OnlyTheSignature", [] { return QByteArray("BM"); }},
        TBadBmp{"CutInThePixels", [] { return Small24().left(Small24().size() - 10); }},
        TBadBmp{"HugeDeclaredSize", [] { return WithField(WithField(Small24(), 18, 30000), 22, 30000); }},
        TBadBmp{"BeyondThePixelLimit",
                [] { return WithField(WithField(Small24(), 18, 0x7FFFFFFF), 22, 0x7FFFFFFF); }},
        TBadBmp{"NegativeWidth", [] { return WithField(Small24(), 18, std::uint32_t(-8)); }},
        TBadBmp{"MostNegativeHeight", [] { return WithField(Small24(), 22, 0x80000000u); }},
        TBadBmp{"ZeroWidth", [] { return WithField(Small24(), 18, 0); }},
        TBadBmp{"HeaderLargerThanFile", [] { return WithField(Small24(), 14, 0x10000); }},
        TBadBmp{"UnknownBitCount",
                [] {
                    QByteArray f = Small24();
                    // Byte 28 is the low byte of the bit count; 7 is not a BMP depth.
                    f[28] = 7;
                    return f;
                }},
        TBadBmp{"EmbeddedJpeg", [] { return WithField(Small24(), 30, 4); }},
        TBadBmp{"TopDownRle",
                [] {
                    // A negative, top-down height combined with RLE8 must be refused.
                    return BmpFile(2, -2, 8, 1, Palette({Red}), Bytes({2, 0, 0, 1}));
                }},
        TBadBmp{"RleCutShort",
                [] {
                    // A run of two, then an escape byte with no second byte.
                    return BmpFile(4, 4, 8, 1, Palette({Red}), Bytes({2, 0, 0}));
                }},
        TBadBmp{"RleLiteralPastTheEnd",
                [] {
                    // A literal of 200 pixels in rows of 4, with only two data bytes after it.
                    return BmpFile(4, 4, 8, 1, Palette({Red}), Bytes({0, 200, 1, 1}));
                }},
        TBadBmp{"EmptyBitFields",
                [] { return BmpFile(2, 2, 32, 3, QByteArray(12, '\0'), QByteArray(16, '\0')); }},
        TBadBmp{"PaletteCutShort", [] { return BmpFile(2, 2, 8, 0, Palette({Red}), {}).left(60); }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(BmpCodec, ThePixelLimitIsCheckedBeforeAllocating) {
    QByteArray runs;
    // 16 runs of 255 pixels of entry 0 paint 4080 pixels before the end of bitmap, far fewer than
    // 600 × 600 = 360,000.
    for (int i = 0; i < 16; ++i)
        runs += Bytes({255, 0});
    const QByteArray file = BmpFile(600, 600, 8, 1, Palette({Red}), runs + Bytes({0, 1}));
    const qint64 previous = MaxPicturePixels();
    // 500 × 500 = 250,000 is below 360,000, so the declared size alone must cause the refusal. The
    // limit is global, and EXPECT_THROW does not return early, so the old limit is always put
    // back.
    SetMaxPicturePixels(500 * 500);
    EXPECT_THROW(DecodeBmp(file), ConversionError);
    SetMaxPicturePixels(previous);
    EXPECT_EQ(DecodeBmp(file).Width(), 600); // a run-length file may end early: the rest is entry 0
}

TEST(BmpCodec, KilobytesOfRunLengthDataCannotClaimAGigabyte) {
    // 9 KB of end-of-line codes: no pixel painted, 64 million claimed.
    QByteArray lines;
    // 4500 end-of-line codes, 9000 bytes, reach only 4500 of the 8000 rows.
    for (int i = 0; i < 4500; ++i)
        lines += Bytes({0, 0});
    EXPECT_THROW(DecodeBmp(BmpFile(8000, 8000, 8, 1, Palette({Red}), lines + Bytes({0, 1}))),
                 ConversionError);
    EXPECT_THROW(DecodeBmp(BmpFile(8000, 8000, 4, 2, Palette({Red}), lines + Bytes({0, 1}))),
                 ConversionError);
}

TEST(BmpCodec, AFewRunLengthBytesCannotClaimAHugePicture) {
    // Nothing but the end-of-bitmap code: two bytes claiming 64 million pixels.
    EXPECT_THROW(DecodeBmp(BmpFile(8000, 8000, 8, 1, Palette({Red}), Bytes({0, 1}))), ConversionError);
}

} // namespace
