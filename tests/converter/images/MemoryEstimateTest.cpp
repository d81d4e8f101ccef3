// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/MemoryEstimate.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// Writes the image with Qt's writer for the given format; a failed save is marked, but the bytes,
// possibly empty, are still returned.
QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

struct SizeCase {
    const char* Name;
    FormatTag Format;
    const char* QtFormat;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const SizeCase& c, std::ostream* out) {
    *out << c.Name;
}

class DeclaredSizeTest : public testing::TestWithParam<SizeCase> {};

// Files written by Qt's own writers, so the header is read as another program wrote it.
TEST_P(DeclaredSizeTest, ReadsThePixelsFromTheHeaderAlone) {
    // 123 × 45 gives sides that cannot be mistaken for each other and 5535 pixels.
    QImage image(123, 45, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // Qt writes no GIF: its logical screen descriptor is made here.
    QByteArray file = GetParam().QtFormat ? Encoded(image, GetParam().QtFormat)
                                          : QByteArray("GIF89a\x7b\x00\x2d\x00", 10) + QByteArray(20, '\0');
    // A JPEG's frame header may stand behind large metadata.
    if (GetParam().Format == FormatTag::JPEG)
        file.insert(2, QByteArray("\xFF\xE1\x10\x00", 4) + QByteArray(0x1000 - 2, '\0'));
    EXPECT_EQ(DeclaredSize(file, GetParam().Format).Pixels, 123 * 45);
    // The first eight bytes end before each format's declared height, so 0 stands for unknown.
    EXPECT_EQ(DeclaredSize(file.left(8), GetParam().Format).Pixels, 0) << "a cut header tells nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DeclaredSizeTest,
    testing::Values(SizeCase{"PNG", FormatTag::PNG, "PNG"}, SizeCase{"JPEG", FormatTag::JPEG, "JPEG"},
                    SizeCase{"BMP", FormatTag::BMP, "BMP"}, SizeCase{"GIF", FormatTag::GIF, nullptr}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.Name); });

// The bytes are copied into a buffer of their own size, so a read past them is one past the
// allocation, where the address sanitizer sees it.
TEST(DeclaredSizeTest, ABmpHeaderCutBeforeItsBitCountTellsNothing) {
    // A 14-byte file header plus the 4-byte info size puts width 123 at byte 18, height 45 at 22,
    // planes at 26 and bit count 32 at 28–29.
    const QByteArray whole =
        QByteArray("BM", 2) + QByteArray(16, '\0') + QByteArray("\x7b\0\0\0\x2d\0\0\0\1\0\x20\0", 12);
    EXPECT_EQ(DeclaredSize(whole, FormatTag::BMP).Pixels, 123 * 45);
    // Sizes 26 to 29 all stop before the bit count is complete.
    for (qsizetype size = 26; size < 30; ++size) {
        const std::vector<char> cut(whole.begin(), whole.begin() + size);
        EXPECT_EQ(DeclaredSize(QByteArrayView(cut.data(), size), FormatTag::BMP).Pixels, 0) << size;
    }
}

// The bytes are the signature, IHDR length 13 and its type, then both sides big-endian, then depth
// 8, colour type 6 and three zero bytes; no CRC follows.
QByteArray PngHead(quint32 width, quint32 height) {
    QByteArray head("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (quint32 side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            head.append(char(side >> shift));
    return head + QByteArray("\x08\x06\0\0\0", 5);
}

TEST(DeclaredSizeTest, APngSideBeyondWhatPngAllowsTellsNothing) {
    // 2^31 − 1 is the largest side PNG allows; the product 4294967294 needs 64 bits.
    EXPECT_EQ(DeclaredSize(PngHead(0x7FFFFFFF, 2), FormatTag::PNG).Pixels, qint64(0x7FFFFFFF) * 2);
    EXPECT_EQ(DeclaredSize(PngHead(0xFFFFFFFF, 0xFFFFFFFF), FormatTag::PNG).Pixels, 0);
    // A height of 2^31 is one past that bound and is refused even with a width of 3.
    EXPECT_EQ(DeclaredSize(PngHead(3, 0x80000000), FormatTag::PNG).Pixels, 0);
}

TEST(MemoryEstimateTest, AHeaderDeclaringMoreThanAnyMemoryAsksForAllThereIs) {
    QTemporaryDir dir;
    const QString png = dir.filePath("huge.png");
    QFile file(png);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Both sides at 2^31 − 1 give about 4.6 × 10^18 pixels; at 4 bytes × 3 rasters the total
    // exceeds qint64, so the estimate saturates at its maximum.
    file.write(PngHead(0x7FFFFFFF, 0x7FFFFFFF));
    file.close();
    ConversionJob job;
    job.SourcePath = png;
    job.SourceFormat = FormatTag::PNG;
    EXPECT_EQ(EstimateImageMemory(job), std::numeric_limits<qint64>::max());
}

TEST(MemoryEstimateTest, ThreeRastersOfTheDeclaredSizeOrABoundFromTheFileSize) {
    QTemporaryDir dir;
    QImage image(1000, 500, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString png = dir.filePath("a.png");
    ASSERT_TRUE(image.save(png));
    ConversionJob job;
    job.SourcePath = png;
    job.SourceFormat = FormatTag::PNG;
    // Three 4-byte rasters of 1000 × 500 come to 6,000,000 bytes.
    EXPECT_EQ(EstimateImageMemory(job), qint64(1000) * 500 * 4 * 3);

    job.SourceFormat = FormatTag::IMGBASE; // text: no header to read
    // Without a header to read, the bound is sixteen times the file's size on disk.
    EXPECT_EQ(EstimateImageMemory(job), QFileInfo(png).size() * 16);
    job.SourcePath = dir.filePath("missing.png");
    EXPECT_EQ(EstimateImageMemory(job), 0) << "the converter says what is wrong";
}

} // namespace
