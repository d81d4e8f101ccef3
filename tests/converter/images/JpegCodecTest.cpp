// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/JpegCodec.h"
#include "converter/engine/ConversionJob.h"
#include "tests/converter/images/ImageTestSupport.h"
#include "tests/converter/images/JpegTestFiles.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>

using namespace imagetest;

namespace {

// Name becomes the test's name through the instantiation's printer; File is called inside each
// test, so every test builds its own bytes.
struct TJpegCase {
    const char* Name;
    std::function<QByteArray()> File;
};

class JpegVariant : public testing::TestWithParam<TJpegCase> {};

// Each kind decodes as Qt's JPEG reader decodes it.
TEST_P(JpegVariant, MatchesQtsReading) {
    const QByteArray file = GetParam().File();
    const QImage expected = QtRead(file, "jpeg");
    ASSERT_FALSE(expected.isNull());
    const TRaster raster = DecodeJpeg(file);
    EXPECT_FALSE(raster.HasAlpha());
    // Each channel of each pixel may differ from Qt's decode by at most 2.
    EXPECT_LE(Compare(ImageOf(raster), expected).Max, 2);
}

QByteArray Progressive() {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // This is the same 67 × 45 picture as the baseline case, written with progressive scans
    // instead.
    writer.setProgressiveScanWrite(true);
    writer.write(PhotoLike(67, 45).convertToFormat(QImage::Format_RGB32));
    return data;
}

INSTANTIATE_TEST_SUITE_P(
    Files, JpegVariant,
    testing::Values(TJpegCase{"Baseline",
                              [] {
                                  return QtWrite(PhotoLike(67, 45).convertToFormat(QImage::Format_RGB32),
                                                 "jpeg", 90);
                              }},
                    TJpegCase{"Progressive", Progressive},
                    TJpegCase{"Greyscale",
                              [] {
                                  return QtWrite(PhotoLike(40, 30).convertToFormat(QImage::Format_Grayscale8),
                                                 "jpeg", 85);
                              }}),
    [](const auto& info) { return std::string(info.param.Name); });

class CmykJpeg : public testing::TestWithParam<J_COLOR_SPACE> {};

TEST_P(CmykJpeg, InksBecomeTheirColours) {
    // CmykFile stores inverted inks, so each quarter reads right only if the decoder undoes that
    // inversion for both JCS_CMYK and JCS_YCCK; each channel may be off by 6.
    ExpectInkQuarters(ImageOf(DecodeJpeg(CmykFile(GetParam()))), 6);
}

INSTANTIATE_TEST_SUITE_P(Stored, CmykJpeg, testing::Values(JCS_CMYK, JCS_YCCK));

// The first quantisation table of a file: the luminance table at the file's quality.
int FirstQuantiser(const QByteArray& file) {
    // The first entry sits 5 bytes after the DQT marker: 2 marker bytes, 2 length bytes and the
    // precision/table byte come first. With no marker the result is -1.
    const qsizetype dqt = file.indexOf("\xFF\xDB");
    return dqt < 0 ? -1 : std::uint8_t(file[dqt + 5]);
}

TEST(JpegCodec, WritesAtQualityNinety) {
    const TRaster raster = RasterOf(PhotoLike(128, 96));
    const QByteArray file = EncodeJpeg(raster);
    ASSERT_TRUE(file.startsWith("\xFF\xD8"));
    // The standard luminance table starts at 16; quality 90 scales it by 20 per cent.
    EXPECT_EQ(FirstQuantiser(file), 3);
    // Qt's writer at quality 90 gives the same first entry, even for an 8 × 8 picture.
    EXPECT_EQ(FirstQuantiser(QtWrite(PhotoLike(8, 8).convertToFormat(QImage::Format_RGB32), "jpeg", 90)), 3);
    const QImage qt = QtRead(file, "jpeg");
    ASSERT_FALSE(qt.isNull());
    EXPECT_LT(Compare(qt, ImageOf(raster)).Mean, 1.5);
}

TEST(JpegCodec, RefusesBadFiles) {
    const QByteArray valid = QtWrite(PhotoLike(64, 64).convertToFormat(QImage::Format_RGB32), "jpeg", 90);
    EXPECT_THROW(DecodeJpeg(QByteArray()), ConversionError);
    // A cut file, a start marker followed by junk, a PNG and half a progressive file must each
    // raise ConversionError.
    EXPECT_THROW(DecodeJpeg(valid.left(valid.size() * 6 / 10)), ConversionError);
    EXPECT_THROW(DecodeJpeg(valid.left(200)), ConversionError);
    EXPECT_THROW(DecodeJpeg(QByteArray("\xFF\xD8\xFF") + QByteArray(500, 'x')), ConversionError);
    EXPECT_THROW(DecodeJpeg(QtWrite(PhotoLike(8, 8), "png")), ConversionError);
    EXPECT_THROW(DecodeJpeg(Progressive().left(Progressive().size() / 2)), ConversionError);
}

TEST(JpegCodec, AShortFileCannotClaimAHugePicture) {
    QByteArray file = QtWrite(PhotoLike(16, 16).convertToFormat(QImage::Format_RGB32), "jpeg", 90);
    // In a baseline frame header the height is at bytes 5–6 after the marker and the width at 7–8,
    // both big-endian, while the scan data still covers only 16 × 16.
    const qsizetype sof = file.indexOf("\xFF\xC0");
    ASSERT_GT(sof, 0);
    file[sof + 5] = file[sof + 7] = char(0x3A); // 15000 × 15000
    file[sof + 6] = file[sof + 8] = char(0x98);
    EXPECT_THROW(DecodeJpeg(file), ConversionError);
}

TEST(JpegCodec, ThePixelLimitIsCheckedBeforeDecoding) {
    const QByteArray file = QtWrite(PhotoLike(300, 200).convertToFormat(QImage::Format_RGB32), "jpeg", 90);
    const qint64 previous = MaxPicturePixels();
    // This limit is one row fewer than the picture: 300 × 199 = 59700 pixels against the 60000 the
    // header declares.
    SetMaxPicturePixels(300 * 199);
    EXPECT_THROW(DecodeJpeg(file), ConversionError);
    // EXPECT_THROW does not stop the test, so the shared limit is put back even when the refusal
    // is missing.
    SetMaxPicturePixels(previous);
    EXPECT_EQ(DecodeJpeg(file).Width(), 300);
}

} // namespace
