// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/PngCodec.h"
#include "converter/engine/ConversionJob.h"
#include "converter/images/PngImage.h"
#include "tests/converter/images/ImageTestSupport.h"
#include "tests/converter/images/PngTestFiles.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace imagetest;

namespace {

std::vector<png_color> GreyPalette(int count) {
    std::vector<png_color> palette;
    for (int i = 0; i < count; ++i)
        palette.push_back(
            {png_byte(i * 255 / std::max(1, count - 1)), png_byte(255 - i * 7 % 256), png_byte(i * 3 % 256)});
    return palette;
}

struct TPngCase {
    const char* Name;
    TPngFixture Fixture;
    int Tolerance = 0; // Qt rounds 16-bit samples its own way
};

class PngVariant : public testing::TestWithParam<TPngCase> {};

// Every kind of PNG decodes to what Qt's own PNG reader sees in it.
TEST_P(PngVariant, MatchesQtsReading) {
    // The pattern depth is capped at 8 for palette files, since a palette index never exceeds 8
    // bits; for palette files the pattern is then replaced just below.
    const TPngFixture& fixture = GetParam().Fixture;
    const int depth =
        fixture.ColorType == PNG_COLOR_TYPE_PALETTE ? std::min(fixture.Depth, 8) : fixture.Depth;
    TSampleFunction sample = Pattern(depth);
    // Palette indexes cycle as (x + 3y) modulo the palette size, so every index stays inside the
    // palette. Palette1 has 2 entries, so its pixels alternate between 0 and 1.
    if (fixture.ColorType == PNG_COLOR_TYPE_PALETTE) {
        const unsigned count = unsigned(fixture.Palette.size());
        sample = [count](int x, int y, int) { return unsigned(x + y * 3) % count; };
    }
    const QByteArray file = PngFile(fixture, sample);
    ASSERT_FALSE(file.isEmpty());
    const QImage expected = QtRead(file, "png");
    ASSERT_FALSE(expected.isNull());
    const TRaster raster = DecodePng(file);
    ASSERT_EQ(raster.Width(), fixture.Width);
    ASSERT_EQ(raster.Height(), fixture.Height);
    // Tolerance stays 0 except for the 16-bit cases, where the reduction to 8 bits may differ from
    // Qt's by 1.
    EXPECT_LE(Compare(ImageOf(raster), expected).Max, GetParam().Tolerance);
    // A file can declare transparency in three ways: an alpha channel in the colour type, palette
    // alpha entries, or a single transparent colour or grey level.
    const bool transparent = (fixture.ColorType & PNG_COLOR_MASK_ALPHA) || !fixture.PaletteAlpha.empty() ||
                             fixture.TransparentColour;
    EXPECT_EQ(raster.HasAlpha(),
              transparent && ImageOf(raster).pixelColor(0, 0).alpha() != 256 && raster.AnyTransparency());
}

// Every case is 13 by 11 pixels. At 1 bit a row of 13 samples packs into 2 bytes with 3 bits left
// over, so the low depths exercise partial bytes at the row end.
TPngCase Case(const char* name, int type, int depth, bool interlaced = false, int tolerance = 0) {
    TPngCase c{name, {}, tolerance};
    c.Fixture.Width = 13;
    c.Fixture.Height = 11;
    c.Fixture.ColorType = type;
    c.Fixture.Depth = depth;
    c.Fixture.Interlaced = interlaced;
    // Palette size is 2^depth capped at 200: 2, 4 and 16 entries for depths 1, 2 and 4, and 200
    // rather than 256 at depth 8.
    if (type == PNG_COLOR_TYPE_PALETTE) c.Fixture.Palette = GreyPalette(std::min(1 << depth, 200));
    return c;
}

std::vector<TPngCase> Variants() {
    std::vector<TPngCase> cases = {
        Case("Grey1", PNG_COLOR_TYPE_GRAY, 1),
        Case("Grey2", PNG_COLOR_TYPE_GRAY, 2),
        Case("Grey4", PNG_COLOR_TYPE_GRAY, 4),
        Case("Grey8", PNG_COLOR_TYPE_GRAY, 8),
        Case("Grey16", PNG_COLOR_TYPE_GRAY, 16, false, 1),
        Case("Rgb8", PNG_COLOR_TYPE_RGB, 8),
        Case("Rgb16", PNG_COLOR_TYPE_RGB, 16, false, 1),
        Case("Palette1", PNG_COLOR_TYPE_PALETTE, 1),
        Case("Palette2", PNG_COLOR_TYPE_PALETTE, 2),
        Case("Palette4", PNG_COLOR_TYPE_PALETTE, 4),
        Case("Palette8", PNG_COLOR_TYPE_PALETTE, 8),
        Case("GreyAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8),
        Case("GreyAlpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, 1),
        Case("RgbAlpha8", PNG_COLOR_TYPE_RGB_ALPHA, 8),
        Case("RgbAlpha16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, 1),
        Case("InterlacedRgb8", PNG_COLOR_TYPE_RGB, 8, true),
        Case("InterlacedRgbAlpha16", PNG_COLOR_TYPE_RGB_ALPHA, 16, true, 1),
        Case("InterlacedPalette4", PNG_COLOR_TYPE_PALETTE, 4, true),
    };
    TPngCase trns = Case("PaletteWithTransparency", PNG_COLOR_TYPE_PALETTE, 8);
    // Only entries 0 to 3 get an alpha: 0 (clear), 128, 255 and 64. Under the PNG rules the
    // remaining palette entries stay opaque.
    trns.Fixture.PaletteAlpha = {0, 128, 255, 64};
    cases.push_back(trns);
    TPngCase key = Case("RgbWithTransparentColour", PNG_COLOR_TYPE_RGB, 8);
    key.Fixture.TransparentColour = true;
    // The key colour is the pattern's own red, green and blue at pixel (0,0), so at least that
    // pixel matches and must come out transparent. The first and last fields are the index and
    // grey slots, unused for RGB.
    key.Fixture.Transparent = {0, png_uint_16(Pattern(8)(0, 0, 0)), png_uint_16(Pattern(8)(0, 0, 1)),
                               png_uint_16(Pattern(8)(0, 0, 2)), 0};
    cases.push_back(key);
    TPngCase grey = Case("GreyWithTransparentLevel", PNG_COLOR_TYPE_GRAY, 4);
    grey.Fixture.TransparentColour = true;
    // The grey key is likewise the 4-bit pattern value at (0,0), so that pixel is transparent.
    grey.Fixture.Transparent.gray = png_uint_16(Pattern(4)(0, 0, 0));
    cases.push_back(grey);
    // Each filter type alone, through the plain-file fast path.
    for (auto [name, filter] : {std::pair{"FilterNone", PNG_FILTER_NONE},
                                {"FilterSub", PNG_FILTER_SUB},
                                {"FilterUp", PNG_FILTER_UP},
                                {"FilterAverage", PNG_FILTER_AVG},
                                {"FilterPaeth", PNG_FILTER_PAETH}}) {
        TPngCase c = Case(name, PNG_COLOR_TYPE_RGB_ALPHA, 8);
        // Filters limits the writer to this one filter type, so each decoder filter path is
        // exercised with no other filter mixed in.
        c.Fixture.Filters = filter;
        cases.push_back(c);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, PngVariant, testing::ValuesIn(Variants()),
                         [](const auto& info) { return std::string(info.param.Name); });

// A picture of `colours` colours (with alpha when asked), in blocks.
QImage FewColours(int colours, bool alpha, bool grey = false) {
    // Colour i is chosen per block of 3 columns by 2 rows: i = (x/3 + (y/2)·7) mod colours. For x
    // = 4, y = 3 and 4 colours this is (1 + 7) mod 4 = 0. The value v then spreads i evenly over 0
    // to 255, with max(1, …) keeping a single colour from dividing by zero.
    QImage image(61, 37, QImage::Format_RGBA8888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int i = (x / 3 + y / 2 * 7) % colours;
            const int v = i * 255 / std::max(1, colours - 1);
            image.setPixelColor(x, y,
                                grey ? QColor(v, v, v, alpha ? 255 - v : 255)
                                     : QColor(v, 255 - v, (i * 97) % 256, alpha ? (i * 53) % 256 : 255));
        }
    return image;
}

QImage Noise(int width, int height, bool alpha, quint32 seed) {
    QImage image(width, height, QImage::Format_RGBA8888);
    // A fixed seed gives the same noise on every run, so a failure can be reproduced.
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y) {
        auto* p = image.scanLine(y);
        for (int x = 0; x < width * 4; ++x)
            p[x] = std::uint8_t(random.generate());
        // Without alpha, every fourth byte (the alpha byte of each pixel) is forced to 255 after
        // the random fill.
        if (!alpha)
            for (int x = 0; x < width; ++x)
                p[x * 4 + 3] = 255;
    }
    return image;
}

struct TEncodeCase {
    const char* Name;
    std::function<QImage()> Image;
};

class PngEncode : public testing::TestWithParam<TEncodeCase> {};

// Our writer's files read back exactly in Qt and in our reader.
TEST_P(PngEncode, RoundTripsExactly) {
    // Each case is checked two ways: Qt must read the file as exactly the raster, and our decoder
    // must give back the same pixels and the same alpha flag.
    const TRaster raster = RasterOf(GetParam().Image());
    const QByteArray file = EncodePng(raster);
    const QImage qt = QtRead(file, "png");
    ASSERT_FALSE(qt.isNull());
    EXPECT_EQ(Compare(qt, ImageOf(raster)).Max, 0);
    const TRaster ours = DecodePng(file);
    EXPECT_EQ(ours.HasAlpha(), raster.HasAlpha());
    EXPECT_EQ(Compare(ImageOf(ours), ImageOf(raster)).Max, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PngEncode,
    testing::Values(TEncodeCase{"OnePixel", [] { return PhotoLike(1, 1); }},
                    TEncodeCase{"OneRow", [] { return PhotoLike(300, 1); }},
                    TEncodeCase{"OneColumn", [] { return PhotoLike(1, 300); }},
                    TEncodeCase{"Photo", [] { return PhotoLike(64, 48); }},
                    TEncodeCase{"PhotoWithAlpha", [] { return PhotoLike(64, 48, true); }},
                    // Large enough to be compressed in parallel parts.
                    TEncodeCase{"LargePhoto", [] { return PhotoLike(1200, 700); }},
                    TEncodeCase{"LargeWithAlpha", [] { return PhotoLike(800, 700, true); }},
                    // Noise does not compress: stored blocks.
                    TEncodeCase{"Noise", [] { return Noise(700, 600, false, 1); }},
                    TEncodeCase{"NoiseWithAlpha", [] { return Noise(90, 70, true, 2); }},
                    // Few colours: palette images of 1, 2, 4 and 8 bits; grey pictures.
                    TEncodeCase{"TwoColours", [] { return FewColours(2, false); }},
                    TEncodeCase{"FourColours", [] { return FewColours(4, false); }},
                    TEncodeCase{"SixteenColoursWithAlpha", [] { return FewColours(16, true); }},
                    TEncodeCase{"TwoHundredColoursWithAlpha", [] { return FewColours(200, true); }},
                    TEncodeCase{"ManyGreys", [] { return FewColours(200, false, true); }},
                    TEncodeCase{"ManyGreysWithAlpha", [] { return FewColours(200, true, true); }},
                    // Opaque white is the colour most likely to clash with a marker value.
                    TEncodeCase{"WhiteAndClear",
                                [] {
                                    QImage image = FewColours(5, false);
                                    // Every third pixel of every other row is overwritten, white
                                    // where x + y is odd and fully clear where it is even. For
                                    // example (3,0) becomes white and (0,0) clear.
                                    for (int y = 0; y < image.height(); y += 2)
                                        for (int x = 0; x < image.width(); x += 3) {
                                            image.setPixelColor(
                                                x, y, (x + y) % 2 ? QColor(Qt::white) : QColor(0, 0, 0, 0));
                                        }
                                    return image;
                                }},
                    // A flat picture is one long run.
                    TEncodeCase{"Flat",
                                [] {
                                    QImage image(900, 800, QImage::Format_RGBA8888);
                                    // One colour over 900 by 800 pixels, opaque and with no alpha
                                    // channel.
                                    image.fill(QColor(10, 200, 30));
                                    return image;
                                }}),
    [](const auto& info) { return std::string(info.param.Name); });

// The file stays with the picture for the icon writer; for a file of gigabytes a copy
// of it would double what a conversion holds.
TEST(PngCodec, APictureReadFromAFileSharesTheFilesBytes) {
    const QByteArray file = QtWrite(PhotoLike(30, 20), "png");
    TPngImage picture;
    picture.LoadFromBytes(file);
    // isSharedWith holds only if the picture keeps the same implicitly shared buffer rather than a
    // deep copy of the bytes.
    EXPECT_TRUE(picture.File().isSharedWith(file));
    EXPECT_EQ(picture.Width(), 30);
}

TEST(PngCodec, FewColoursMakeAPaletteImage) {
    const QByteArray file = EncodePng(RasterOf(FewColours(4, false)));
    // Offsets follow the PNG layout: 8 signature bytes, then IHDR's 4-byte length and 4-byte type,
    // then width at 16–19 and height at 20–23, putting bit depth at 24 and colour type at 25. Four
    // colours fit 2-bit palette indexes.
    EXPECT_EQ(file[24], 2); // bit depth
    EXPECT_EQ(file[25], 3); // palette
    // 200 opaque greys are written as 8-bit grey (colour type 0) rather than as a palette.
    const QByteArray grey = EncodePng(RasterOf(FewColours(200, false, true)));
    EXPECT_EQ(grey[24], 8);
    EXPECT_EQ(grey[25], 0);
    const QByteArray photo = EncodePng(RasterOf(PhotoLike(40, 30, true)));
    // A photo-like picture with alpha has too many colours for a palette and becomes RGBA, colour
    // type 6.
    EXPECT_EQ(photo[25], 6);
}

TEST(PngCodec, PhotographsCompressWell) {
    const QImage photo = PhotoLike(400, 300);
    const QByteArray ours = EncodePng(RasterOf(photo));
    // Qt is given an RGB32 copy so that it too writes no alpha. Our file may be at most 10% larger
    // than Qt's.
    const QByteArray qt = QtWrite(photo.convertToFormat(QImage::Format_RGB32), "png");
    EXPECT_LT(ours.size(), qt.size() * 11 / 10);
}

QByteArray ValidFile() {
    // A small valid RGB file from Qt; each bad case below is cut or edited from a fresh copy of
    // it.
    return QtWrite(PhotoLike(20, 10).convertToFormat(QImage::Format_RGB32), "png");
}

struct TBadPng {
    const char* Name;
    std::function<QByteArray()> File;
};

class BadPng : public testing::TestWithParam<TBadPng> {};

TEST_P(BadPng, IsRefused) {
    // Both decoders must refuse each file with ConversionError rather than crash or return a
    // picture.
    EXPECT_THROW(DecodePng(GetParam().File()), ConversionError);
    EXPECT_THROW(DecodePngSamples(GetParam().File()), ConversionError);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadPng,
    testing::Values(TBadPng{"Empty", [] { return QByteArray(); }},
                    TBadPng{"Signature", [] { return ValidFile().left(8); }},
                    TBadPng{"CutShort", [] { return ValidFile().left(ValidFile().size() - 30); }},
                    TBadPng{"NoEnd", [] { return ValidFile().left(ValidFile().size() - 12); }},
                    TBadPng{"DamagedData",
                            [] {
                                QByteArray f = ValidFile();
                                // Position size − 20 lies 8 bytes before the 12-byte IEND, inside
                                // the chunk just before it. XOR with 0x55 flips four of that
                                // byte's bits.
                                f[f.size() - 20] = char(f[f.size() - 20] ^ 0x55);
                                return f;
                            }},
                    TBadPng{"Huge",
                            [] {
                                QByteArray f = ValidFile();
                                // 60000 × 60000 with the header's check sum mended.
                                f[16] = f[20] = 0;
                                f[17] = f[21] = 0;
                                // Each dimension is written big-endian as 00 00 EA 60, that is
                                // 0xEA60 = 60000.
                                f[18] = f[22] = char(0xEA);
                                f[19] = f[23] = char(0x60);
                                const auto crc = png_uint_32(
                                    crc32(0, reinterpret_cast<const Bytef*>(f.constData() + 12), 17));
                                for (int i = 0; i < 4; ++i)
                                    f[29 + i] = char(crc >> (24 - 8 * i));
                                return f;
                            }},
                    TBadPng{"Jpeg", [] { return QtWrite(PhotoLike(8, 8), "jpeg"); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- the stored form the icon writer uses -------------------------------------------

TEST(PngSamples, PaletteTransparencyModes) {
    TPngFixture fixture;
    fixture.ColorType = PNG_COLOR_TYPE_PALETTE;
    fixture.Depth = 4;
    fixture.Palette = GreyPalette(5);
    // Every pixel uses index x mod 5, so the 5-entry palette is fully used. Each call re-encodes
    // the fixture, so changing PaletteAlpha between calls changes the file.
    auto samples = [&] {
        return DecodePngSamples(PngFile(fixture, [](int x, int, int) { return unsigned(x % 5); }));
    };
    EXPECT_EQ(samples().Transparency, TPngTransparency::None);
    // Entry 1 is fully clear and all other entries are opaque; entries 3 and 4 are opaque by
    // default. This gives bit transparency, with entry 1's colour as the transparent one.
    fixture.PaletteAlpha = {255, 0, 255};
    auto bit = samples();
    EXPECT_EQ(bit.Transparency, TPngTransparency::Bit);
    EXPECT_EQ(bit.TransparentColour,
              (std::array<std::uint8_t, 3>{fixture.Palette[1].red, fixture.Palette[1].green,
                                           fixture.Palette[1].blue}));
    // One entry with alpha 100, neither 0 nor 255, makes the transparency partial.
    fixture.PaletteAlpha = {255, 0, 100};
    EXPECT_EQ(samples().Transparency, TPngTransparency::Partial);
    fixture.PaletteAlpha = {255, 100};
    auto noClear = samples();
    EXPECT_EQ(noClear.Transparency, TPngTransparency::Bit);
    EXPECT_EQ(noClear.TransparentColour,
              (std::array<std::uint8_t, 3>{0, 0, 0})); // black when none is fully clear
}

TEST(PngSamples, TwoBitSamplesArriveAsNibbles) {
    TPngFixture fixture;
    fixture.ColorType = PNG_COLOR_TYPE_GRAY;
    fixture.Depth = 2;
    fixture.Width = 5;
    fixture.Height = 1;
    // Five 2-bit grey samples 0, 1, 2, 3, 0 arrive widened to 4-bit nibbles, two per byte: 0x01,
    // 0x23, then 0x00 for the last sample plus a padding nibble. That is why the stride is ceil(5
    // / 2) = 3 bytes.
    const TPngSamples s = DecodePngSamples(PngFile(fixture, [](int x, int, int) { return unsigned(x % 4); }));
    EXPECT_EQ(s.SampleBits, 4);
    EXPECT_EQ(s.ColourStride, 3);
    EXPECT_EQ(s.Colour[0], 0x01);
    EXPECT_EQ(s.Colour[1], 0x23);
    EXPECT_EQ(s.Colour[2], 0x00);
}

TEST(PngSamples, RgbArrivesAsBlueGreenRedWithSeparateAlpha) {
    TPngFixture fixture;
    fixture.ColorType = PNG_COLOR_TYPE_RGB_ALPHA;
    fixture.Depth = 16;
    fixture.Width = 2;
    fixture.Height = 1;
    const TPngSamples s = DecodePngSamples(PngFile(fixture, [](int x, int, int c) {
        // Channel order is red, green, blue, alpha. Pixel 0 is opaque and pixel 1 fully clear.
        const unsigned values[4] = {0xFFFF, 0x8080, 0x0000, x ? 0x0000u : 0xFFFFu};
        return values[c];
    }));
    // The 16-bit samples keep their high byte: 0xFFFF becomes 0xFF, 0x8080 becomes 0x80, 0x0000
    // stays 0. Colour holds 3 bytes for each of the 2 pixels.
    EXPECT_EQ(s.SampleBits, 8);
    // An alpha channel is reported as Partial here, even though its only values are 0 and 255.
    EXPECT_EQ(s.Transparency, TPngTransparency::Partial);
    ASSERT_EQ(s.Colour.size(), 6u);
    EXPECT_EQ(s.Colour[0], 0x00); // blue
    EXPECT_EQ(s.Colour[1], 0x80); // green
    EXPECT_EQ(s.Colour[2], 0xFF); // red
    EXPECT_EQ(s.Alpha, (std::vector<std::uint8_t>{255, 0}));
}

TEST(PngSamples, TransparentGreyLevelIsScaled) {
    TPngFixture fixture;
    fixture.ColorType = PNG_COLOR_TYPE_GRAY;
    fixture.Depth = 4;
    fixture.TransparentColour = true;
    // At 4 bits a grey level is scaled to 8 bits by the factor 255 / 15 = 17, so level 5 becomes
    // 85 in each of the three channels.
    fixture.Transparent.gray = 5;
    const TPngSamples s = DecodePngSamples(PngFile(fixture, Pattern(4)));
    EXPECT_EQ(s.Transparency, TPngTransparency::Bit);
    EXPECT_EQ(s.TransparentColour, (std::array<std::uint8_t, 3>{85, 85, 85}));
}

QByteArray BigEndianLength(quint32 v) {
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
}

// A transparent grey level the bit depth cannot hold names no pixel: libpng, browsers and
// image tools ignore such a chunk, and so do we, rather than cutting it to its low bits.
TEST(PngSamples, AnOutOfRangeTransparentGreyIsIgnored) {
    TPngFixture fixture;
    fixture.ColorType = PNG_COLOR_TYPE_GRAY;
    fixture.Depth = 1;
    QByteArray file = PngFile(fixture, [](int x, int, int) { return unsigned(x % 2); });
    // libpng will not write such a chunk: it goes in by hand, before the image data.
    const QByteArray body = QByteArray("tRNS") + QByteArray("\x00\xFF", 2);
    QByteArray chunk = BigEndianLength(2) + body;
    // Like every PNG chunk CRC, it covers the type and data but not the length.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()));
    chunk += BigEndianLength(quint32(crc));
    // The IDAT type is preceded by its 4-byte length, so insertion at indexOf("IDAT") − 4 places
    // the new chunk whole before the image data chunk.
    file.insert(file.indexOf("IDAT") - 4, chunk);

    EXPECT_EQ(DecodePngSamples(file).Transparency, TPngTransparency::None);
    const TRaster raster = DecodePng(file);
    EXPECT_FALSE(raster.AnyTransparency());
}

// ---- image data too short for the declared picture -----------------------------------

QByteArray BigEndian(quint32 v) {
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
}

QByteArray Chunk(const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type, 4) + data;
    const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size())));
    // Chunk layout: 4-byte big-endian data length, 4-byte type, the data, then the CRC of type
    // plus data.
    return BigEndian(quint32(data.size())) + body + BigEndian(crc);
}

struct TDeclared {
    // The fields are written straight into IHDR, so any value a file could declare can be tried,
    // not just valid ones. ColorType uses the PNG numbers: 0 grey, 2 RGB, 3 palette, 4 grey with
    // alpha, 6 RGBA.
    quint32 Width;
    quint32 Height;
    int Depth;
    int ColorType;
    bool Interlaced = false;
};

// What deflate must give for such a picture: a filter byte and the packed samples per row.
qint64 FilteredRowBytes(const TDeclared& d) {
    // Colour types 0 and 3 have one sample per pixel.
    const int channels = d.ColorType == 2 ? 3 : d.ColorType == 4 ? 2 : d.ColorType == 6 ? 4 : 1;
    // For RgbAlpha8 at 16000 pixels wide, a row is 1 + (16000 × 4 × 8 + 7) / 8 = 64001 bytes. Over
    // 16000 rows that is 1,024,016,000 bytes.
    return (1 + (qint64(d.Width) * channels * d.Depth + 7) / 8) * d.Height;
}

QByteArray PngOf(const TDeclared& d, const QByteArray& idat) {
    QByteArray header = BigEndian(d.Width) + BigEndian(d.Height);
    // Compression and filter method are both 0, the only values PNG defines. The last byte is the
    // interlace flag.
    const char layout[5] = {char(d.Depth), char(d.ColorType), 0, 0, char(d.Interlaced ? 1 : 0)};
    header += QByteArray(layout, 5);
    QByteArray file = QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header);
    // Palette files get a two-entry palette, black then white.
    if (d.ColorType == 3) file += Chunk("PLTE", QByteArray("\0\0\0\xFF\xFF\xFF", 6));
    return file + Chunk("IDAT", idat) + Chunk("IEND", {});
}

QByteArray Deflated(const QByteArray& bytes) {
    // compressBound gives the largest size compress2 can produce. The buffer starts at that size
    // and is cut to the bytes actually written.
    QByteArray out(qsizetype(compressBound(uLong(bytes.size()))), Qt::Uninitialized);
    uLongf size = uLongf(out.size());
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.constData()),
              uLong(bytes.size()), 9);
    out.truncate(qsizetype(size));
    return out;
}

const char* const TooShort = "PNG: the image data is far too short for the picture's size";

std::string ErrorOf(const std::function<void()>& decode) {
    try {
        // The message of a ConversionError is returned for an exact comparison. Any other
        // exception is not caught here and propagates.
        decode();
    } catch (const ConversionError& error) {
        return error.what();
    }
    return "no error";
}

struct TShortData {
    const char* Name;
    TDeclared Declared;
};

class ShortPngData : public testing::TestWithParam<TShortData> {};

// A few hundred bytes claiming a picture of up to a gigabyte: refused for that reason, which
// is checked before anything is allocated for the pixels.
TEST_P(ShortPngData, IsRefusedWithItsReason) {
    const TDeclared& d = GetParam().Declared;
    // The data inflates to a single filtered row of zeros (64001 bytes for RgbAlpha8), while the
    // header declares 16000 rows. The compressed stream is only a few hundred bytes.
    const QByteArray file = PngOf(d, Deflated(QByteArray(qsizetype(FilteredRowBytes(d) / d.Height), '\0')));
    EXPECT_FALSE(PngDataCanFillRows(file));
    // The message must match TooShort exactly, so the refusal comes from the size check and not
    // from a later read failure.
    EXPECT_EQ(ErrorOf([&] { DecodePng(file); }), TooShort);
    EXPECT_EQ(ErrorOf([&] { DecodePngSamples(file); }), TooShort);
}

INSTANTIATE_TEST_SUITE_P(Declared, ShortPngData,
                         testing::Values(TShortData{"RgbAlpha8", {16000, 16000, 8, 6}},
                                         TShortData{"Rgb8", {16000, 16000, 8, 2}},
                                         TShortData{"Rgb16", {8000, 8000, 16, 2}},
                                         TShortData{"GreyAlpha8", {16000, 16000, 8, 4}},
                                         TShortData{"Grey1", {16000, 16000, 1, 0}},
                                         TShortData{"Palette4Interlaced", {16000, 16000, 4, 3, true}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The data counted is what the file holds, whatever length its chunk claims.
TEST(PngCodec, AChunkLongerThanTheFileCountsOnlyWhatTheFileHolds) {
    const TDeclared d{16000, 16000, 8, 6};
    QByteArray file = PngOf(d, Deflated(QByteArray(qsizetype(FilteredRowBytes(d) / d.Height), '\0')));
    const qsizetype idat = file.indexOf("IDAT") - 4;
    // The IDAT length claims 0x7FFFFFF0 bytes. Dropping the final 12 bytes (the IEND chunk) then
    // leaves the file ending inside that data.
    file.replace(idat, 4, BigEndian(0x7FFFFFF0));
    file.chop(12); // no end chunk: the file stops inside the image data
    EXPECT_FALSE(PngDataCanFillRows(file));
    EXPECT_EQ(ErrorOf([&] { DecodePng(file); }), TooShort);
}

// Deflate gives at most 1032 bytes for one: data that could reach the rows at that ratio
// passes, half of it does not. The rows are counted as stored, so a 1-bit picture is held
// to its bits and not to the four bytes a pixel takes once decoded.
TEST(PngCodec, DataIsHeldToDeflatesBestRatioOverTheFilteredRows) {
    const TDeclared d{16384, 16384, 1, 0};
    const qint64 rows = FilteredRowBytes(d);
    // 16384 one-bit samples pack into 2048 bytes, plus 1 filter byte, over 16384 rows: 33,570,816
    // bytes.
    EXPECT_EQ(rows, 16384 * (1 + 2048));
    // Rounding up, 33,570,816 / 1032 needs 32530 bytes of data. The check counts only how many
    // bytes there are, so the 'x' filler need not be valid deflate.
    const qsizetype best = qsizetype((rows + 1031) / 1032);
    EXPECT_TRUE(PngDataCanFillRows(PngOf(d, QByteArray(best, 'x'))));
    EXPECT_FALSE(PngDataCanFillRows(PngOf(d, QByteArray(best / 2, 'x'))));
}

// An all-black 1-bit picture is as compressible as data gets: a legitimate file near
// deflate's limit converts.
TEST(PngCodec, AnAllBlackOneBitPictureNearDeflatesLimitIsRead) {
    const TDeclared d{4096, 4096, 1, 0};
    const QByteArray rows(qsizetype(FilteredRowBytes(d)), '\0');
    const QByteArray idat = Deflated(rows);
    // Here the rows total 4096 × (1 + 512) = 2,101,248 zero bytes, and level-9 deflate shrinks
    // them by a ratio between 1000 and 1032.
    EXPECT_GT(rows.size() / idat.size(), 1000);
    EXPECT_LE(rows.size() / idat.size(), 1032);
    const QByteArray file = PngOf(d, idat);
    EXPECT_TRUE(PngDataCanFillRows(file));
    const TRaster raster = DecodePng(file);
    ASSERT_EQ(raster.Width(), 4096);
    ASSERT_EQ(raster.Height(), 4096);
    // The last pixel is 4 bytes at offset 4095 × 4 in the last row. Grey 0 must come out black
    // with full alpha.
    const std::uint8_t* last = raster.Row(4095) + 4095 * 4;
    EXPECT_EQ(std::vector<std::uint8_t>(last, last + 4), (std::vector<std::uint8_t>{0, 0, 0, 255}));
    EXPECT_EQ(DecodePngSamples(file).Width, 4096);
}

} // namespace
