// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/IcoReader.h"
#include "converter/engine/ConversionJob.h"
#include "tests/converter/images/IconTestFiles.h"
#include "tests/converter/images/ImageTestSupport.h"

#include <gtest/gtest.h>

using namespace imagetest;

namespace {

// A picture of few colours with a transparent diagonal band.
QImage Sprite(int size, int colours, bool translucent = false) {
    QImage image(size, size, QImage::Format_RGBA8888);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The colour index changes every 3 columns and every 4 rows and cycles through
            // `colours` values, so no more than that many colours appear.
            const int i = (x / 3 + y / 4) % colours;
            // The band where |x − y| < size / 6 is fully transparent; for size 24 that is |x − y|
            // < 4. Elsewhere alpha is either 255 or, when translucent, a ramp from 40 upward
            // across the width.
            const int alpha = std::abs(x - y) < size / 6 ? 0 : translucent ? 40 + (x * 200 / size) : 255;
            // Red is spread over 0 to 255 by index; std::max keeps the divisor at least 1 when
            // only one colour is asked for.
            image.setPixelColor(
                x, y, QColor(i * 255 / std::max(1, colours - 1), 255 - i * 40 % 256, i * 70 % 256, alpha));
        }
    return image;
}

// What a picture reads as through an icon's colour image and mask: alpha 0 or 255, and
// black where the mask marks it (the colour is irrelevant there).
QImage Masked(const QImage& source) {
    QImage image = source.convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Alpha below 128 becomes transparent black; any other pixel keeps its colour and is
            // forced fully opaque.
            image.setPixel(x, y, qAlpha(c) < 128 ? qRgba(0, 0, 0, 0) : (c | 0xFF000000));
        }
    return image;
}

QImage Transparent(const QImage& image) {
    // Colour of fully transparent pixels does not matter: compare them as transparent black.
    QImage out = image.convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (qAlpha(out.pixel(x, y)) == 0) out.setPixel(x, y, qRgba(0, 0, 0, 0));
    return out;
}

// The three entries are a 16-pixel 32-bit image, a 32-pixel 8-bit image and a 48-pixel PNG; the
// 32-pixel entry must be chosen. It has no alpha bytes, so only its mask can make pixels
// transparent, and that is why it is compared with Masked.
TEST(IcoReader, TakesTheImageNearestTheStandardSize) {
    const QImage small = Sprite(16, 200, true), standard = Sprite(32, 16), large = Sprite(48, 200, true);
    const QByteArray file = IcoFile({{DibEntry(small, 32), 16, 16, 32},
                                     {DibEntry(standard, 8), 32, 32, 8},
                                     {QtWrite(large, "png"), 48, 48, 32}});
    const TRaster raster = DecodeIco(file);
    ASSERT_EQ(raster.Width(), 32);
    EXPECT_TRUE(raster.HasAlpha());
    EXPECT_EQ(Compare(Transparent(ImageOf(raster)), Masked(standard)).Max, 0);
    // Qt reads the same image from an icon holding only it.
    EXPECT_EQ(Compare(Transparent(ImageOf(raster)),
                      Transparent(QtRead(IcoFile({{DibEntry(standard, 8), 32, 32, 8}}), "ico")))
                  .Max,
              0);
}

// One selection case: the entries' sides and depths, and which of them must be decoded.
struct TChoice {
    const char* Name;
    std::vector<std::pair<int, int>> Entries; // side, bits
    int Chosen;                               // index of the entry taken
};

class IcoChoice : public testing::TestWithParam<TChoice> {};

TEST_P(IcoChoice, PicksTheRightEntry) {
    std::vector<TIconEntry> entries;
    for (std::size_t i = 0; i < GetParam().Entries.size(); ++i) {
        const auto [side, bits] = GetParam().Entries[i];
        // Entries told apart by their colour count.
        entries.push_back({DibEntry(Sprite(side, int(i) + 2), bits), side, side, bits});
    }
    const auto [side, bits] = GetParam().Entries[std::size_t(GetParam().Chosen)];
    const TRaster raster = DecodeIco(IcoFile(entries));
    ASSERT_EQ(raster.Width(), side);
    EXPECT_EQ(Compare(Transparent(ImageOf(raster)), Masked(Sprite(side, GetParam().Chosen + 2))).Max, 0);
}

// Expectations for a 32-pixel target: an exact 32 wins; 16 and 48 are equally far, and 48 wins; 24
// (8 away) beats 64 (32 away); 128 beats 256; and at equal size, 32 bits beats 4 and 8. The 256
// side is written to the directory as 0 because IcoFile keeps only the low byte.
INSTANTIATE_TEST_SUITE_P(Sizes, IcoChoice,
                         testing::Values(TChoice{"ExactSize", {{16, 32}, {32, 8}, {48, 32}}, 1},
                                         TChoice{"LargerWinsATie", {{16, 32}, {48, 32}}, 1},
                                         TChoice{"NearestSmaller", {{24, 32}, {64, 32}}, 0},
                                         TChoice{"OnlyHuge", {{256, 32}, {128, 32}}, 1},
                                         TChoice{
                                             "MoreColoursAtTheSameSize", {{32, 4}, {32, 32}, {32, 8}}, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

class IcoDepth : public testing::TestWithParam<int> {};

// Every depth of BMP-form image, with its mask, reads as Qt reads it.
TEST_P(IcoDepth, MatchesQtsReading) {
    const int bits = GetParam();
    // 1 bit gets 2 colours and 4 bits get 16, so the palette fits. 8 and 24 bits both get 40
    // colours, which fits 256 entries.
    const QImage sprite = Sprite(24, bits == 1 ? 2 : bits == 4 ? 16 : 40);
    const QByteArray file = IcoFile({{DibEntry(sprite, bits), 24, 24, bits}});
    const TRaster raster = DecodeIco(file);
    EXPECT_TRUE(raster.HasAlpha());
    EXPECT_EQ(Compare(Transparent(ImageOf(raster)), Masked(sprite)).Max, 0);
    if (bits == 24) {
        // Qt leaves the mask of 24-bit images unread; the colours still agree.
        EXPECT_EQ(Compare(QtRead(file, "ico"), sprite, false).Max, 0);
    } else {
        EXPECT_EQ(Compare(Transparent(ImageOf(raster)), Transparent(QtRead(file, "ico"))).Max, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Bits, IcoDepth, testing::Values(1, 4, 8, 24));

// With real alpha bytes the translucent values must come through as they are rather than cut at
// 128, so the comparison is with Transparent and not with Masked.
TEST(IcoReader, ThirtyTwoBitAlphaReplacesTheMask) {
    const QImage sprite = Sprite(20, 50, true);
    const TRaster raster = DecodeIco(IcoFile({{DibEntry(sprite, 32), 20, 20, 32}}));
    EXPECT_TRUE(raster.HasAlpha());
    EXPECT_EQ(Compare(Transparent(ImageOf(raster)), Transparent(sprite)).Max, 0);
}

// Every fourth byte is 0 here, so the reader has to take transparency from the mask instead.
TEST(IcoReader, ThirtyTwoBitsWithoutAlphaUseTheMask) {
    const QImage sprite = Sprite(20, 50, true);
    const TRaster raster = DecodeIco(IcoFile({{DibEntry(sprite, 32, false), 20, 20, 32}}));
    EXPECT_EQ(Compare(Transparent(ImageOf(raster)), Masked(sprite)).Max, 0);
}

// Filling the whole sprite opaque leaves the mask empty, so the raster must report no alpha.
TEST(IcoReader, AnOpaqueIconHasNoAlpha) {
    QImage opaque = Sprite(16, 10);
    opaque.fill(QColor(1, 2, 3));
    const TRaster raster = DecodeIco(IcoFile({{DibEntry(opaque, 24), 16, 16, 24}}));
    EXPECT_FALSE(raster.HasAlpha());
}

TEST(IcoReader, PngImagesKeepTheirAlpha) {
    const QImage sprite = Sprite(32, 100, true);
    const TRaster raster = DecodeIco(IcoFile({{QtWrite(sprite, "png"), 32, 32, 32}}));
    EXPECT_TRUE(raster.HasAlpha());
    EXPECT_EQ(Compare(Transparent(ImageOf(raster)), Transparent(sprite)).Max, 0);
}

// Without the mask the entry ends right after its colour rows, and the reader must still accept
// it.
TEST(IcoReader, ThirtyTwoBitsMayLeaveTheMaskOut) {
    const QImage sprite = Sprite(20, 50, true);
    const TRaster raster = DecodeIco(IcoFile({{DibEntry(sprite, 32, true, false), 20, 20, 32}}));
    EXPECT_EQ(Compare(Transparent(ImageOf(raster)), Transparent(sprite)).Max, 0);
}

struct TBadIco {
    const char* Name;
    std::function<QByteArray()> File;
};

class BadIco : public testing::TestWithParam<TBadIco> {};

TEST_P(BadIco, IsRefused) {
    EXPECT_THROW(DecodeIco(GetParam().File()), ConversionError);
}

// The file is a 16 × 16 8-bit entry: 40 header bytes, a 1024-byte colour table, 256 bytes of
// pixels and 64 bytes of mask, behind a 22-byte directory.
QByteArray Valid() {
    return IcoFile({{DibEntry(Sprite(16, 4), 8), 16, 16, 8}});
}

// The image offset of the first directory entry sits at bytes 18 to 21 (6 header bytes plus 12),
// stored little-endian.
QByteArray WithOffset(QByteArray file, std::uint32_t offset) {
    for (int i = 0; i < 4; ++i)
        file[18 + i] = char(offset >> (8 * i));
    return file;
}

// In order, the cases are no data, a count of 0 at bytes 4 and 5, and a directory cut to 14 of its
// 22 bytes. MaskCutShort removes 20 of the 64 mask bytes; ColoursCutShort removes 200 bytes, which
// is more than the mask, so the cut reaches the colour rows.
INSTANTIATE_TEST_SUITE_P(
    Files, BadIco,
    testing::Values(TBadIco{"Empty", [] { return QByteArray(); }},
                    TBadIco{"NoImages", [] { return Valid().left(4) + QByteArray(2, '\0'); }},
                    TBadIco{"DirectoryCutShort", [] { return Valid().left(14); }},
                    TBadIco{"ManyEntriesDeclared",
                            [] {
                                // The 0xFFFF entry count declares 16 × 65535 directory bytes that
                                // are not in the file.
                                QByteArray f = Valid();
                                f[4] = char(0xFF);
                                f[5] = char(0xFF);
                                return f;
                            }},
                    TBadIco{"OffsetOutside", [] { return WithOffset(Valid(), 0x7FFFFFFF); }},
                    TBadIco{"MaskCutShort", [] { return Valid().left(Valid().size() - 20); }},
                    TBadIco{"ColoursCutShort", [] { return Valid().left(Valid().size() - 200); }},
                    TBadIco{"HugeImage",
                            [] {
                                QByteArray f = Valid();
                                // Bytes 26 and 30 are the width and height in the BMP header of
                                // the entry that starts at 22; the bytes 00 00 FF 7F make each of
                                // them 0x7FFF0000.
                                for (int i : {22 + 4, 22 + 8}) {
                                    f[i] = 0;
                                    f[i + 1] = 0;
                                    f[i + 2] = char(0xFF);
                                    f[i + 3] = 0x7F;
                                }
                                return f;
                            }},
                    TBadIco{"UnknownDepth",
                            [] {
                                QByteArray f = Valid();
                                // 22 + 14 is the bits-per-pixel field: it comes after a 4-byte
                                // size, 4-byte width, 4-byte height and 2-byte planes.
                                f[22 + 14] = 7;
                                return f;
                            }},
                    TBadIco{"NotAnIcon", [] { return QtWrite(Sprite(16, 4), "png"); }}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
