// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/Base64.h"
#include "converter/engine/ConversionJob.h"
#include "converter/images/Bitmap.h"
#include "converter/images/BmpCodec.h"
#include "converter/images/ImgBase.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every byte value in every channel somewhere, the Windows-1252 block 0x80–0x9F included,
// from integer arithmetic alone so the bytes are the same on every machine.
TRaster Pattern(int width, int height, bool alpha) {
    TRaster raster(width, height, alpha);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = raster.Row(y);
        for (int x = 0; x < width; ++x, p += 4) {
            p[0] = std::uint8_t(x * 37 + y * 11);
            p[1] = std::uint8_t((x * 5) ^ (y * 71));
            p[2] = std::uint8_t(x * y + 13);
            p[3] = alpha ? std::uint8_t(x * 29 + y * 3) : 255;
        }
    }
    return raster;
}

QByteArray Sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The digests are of the files the writers made when they still built the whole file in
// memory (EncodeBmp, then Base64Encode of Windows1252ToUtf8 of it): written in pieces, the
// files must not change by a byte.
struct TWriterCase {
    const char* Name;
    int Width;
    int Height;
    bool Alpha;
    const char* BmpSha256;
    const char* ImgBaseSha256;
};

class PictureFileWriters : public testing::TestWithParam<TWriterCase> {
  protected:
    TBitmap Bitmap() const {
        TBitmap bitmap;
        bitmap.SetRaster(Pattern(GetParam().Width, GetParam().Height, GetParam().Alpha));
        return bitmap;
    }
    QTemporaryDir Folder;
};

TEST_P(PictureFileWriters, BmpFileKeepsItsBytes) {
    ASSERT_TRUE(Folder.isValid());
    const QString path = Folder.filePath(QStringLiteral("out.bmp"));
    const TBitmap bitmap = Bitmap();
    bitmap.SaveToFile(path);
    EXPECT_EQ(Sha256(FileBytes(path)), GetParam().BmpSha256);
    EXPECT_EQ(Sha256(EncodeBmp(bitmap.Raster())), GetParam().BmpSha256);
}

TEST_P(PictureFileWriters, ImgBaseFileKeepsItsBytes) {
    ASSERT_TRUE(Folder.isValid());
    const QString path = Folder.filePath(QStringLiteral("out.txt"));
    const TBitmap bitmap = Bitmap();
    SaveBitmapAsBase64(bitmap, path);
    EXPECT_EQ(Sha256(FileBytes(path)), GetParam().ImgBaseSha256);
    EXPECT_EQ(Sha256(BitmapToBase64(bitmap)), GetParam().ImgBaseSha256);
    EXPECT_EQ(Sha256(Base64Encode(Windows1252ToUtf8(EncodeBmp(bitmap.Raster())))), GetParam().ImgBaseSha256);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureFileWriters,
    testing::Values(TWriterCase{"OneByOne", 1, 1, false,
                                "b1d9b8547bbc7dbff29ce2690e782766b5f3d1648145a3d05530dd6c0b8d7e34",
                                "cbef9b2669f4d442c97ab1a3968f554a3d44c9cdaad0e7036484d9e485a02cc1"},
                    TWriterCase{"ThreeWideRowPadding", 3, 5, false,
                                "cdd4b4049fc3cd45780d3195ba65dfbac186dcb1980ecf417c453c3a19f9dbed",
                                "169a8fd654e6d6fc228dc737fea8756fe757acdd2c35629572857af847f21188"},
                    TWriterCase{"FiveWideRowPadding", 5, 2, false,
                                "7efa1d5d9d3f9b03f3ef7e4d77e4661f8b14cb1473cb9b8a2fc44a0017ceee5d",
                                "cd33d3f8554c40eb3475c65a9375272a81b261e8b782d03c7c0c7f9a1592c338"},
                    TWriterCase{"FourWideNoPadding", 4, 3, false,
                                "f20bc9a8257cc4ae71ac2f0e782c8e3e48e73f96371ef6db28c23df21471f89c",
                                "b94f6b10a275c36b282517f13398981dc2783e95be4ed6b68f354ebbc099880f"},
                    TWriterCase{"AlphaOddWidth", 7, 3, true,
                                "3bde378ef8c53f9ef284558c13dd51e7091af634a2c5b01b8ee376569ea0e172",
                                "78de6f08f2a0b6137e167e20999d8390a7e84077117e4a0d1541eafe64df6935"},
                    TWriterCase{"RowsOverSeveralPieces", 701, 613, false,
                                "c22c9257a47fe06c8f2840c3a70420e756eab07ab53225a267491d4caae8bc32",
                                "28d12fb512aff3fd07cab4bd961f411c92e714ff81525da3c1f4d71c6e0f3057"},
                    TWriterCase{"AlphaRowsOverSeveralPieces", 513, 700, true,
                                "05abcc489476f5381ebfc7e61b79b0aa1fdf72d786fe56f577e10fe53255f263",
                                "963bfd1523d90e6fbd5cb2ea39307ca48a63877da7a9dab5bb6e3f785255274e"}),
    [](const auto& info) { return std::string(info.param.Name); });

// One row of a wide picture is larger than a piece: pieces end inside it, none is larger
// than a megabyte, and together they are the file.
TEST(BmpWriter, HandsOverBoundedPiecesThatMakeTheFile) {
    for (const bool alpha : {false, true}) {
        const TRaster raster = Pattern(400001, 1, alpha);
        QByteArray joined;
        qsizetype largest = 0;
        int pieces = 0;
        WriteBmp(raster, [&](QByteArrayView piece) {
            joined.append(piece);
            largest = std::max(largest, piece.size());
            ++pieces;
        });
        EXPECT_GT(pieces, 2);
        EXPECT_LE(largest, qsizetype(1) << 20);
        EXPECT_EQ(joined, EncodeBmp(raster));
    }
}

TEST(ImgBaseWriter, HandsOverTheTextOfTheWholeFileInBoundedPieces) {
    const TRaster raster = Pattern(300001, 1, true);
    QByteArray joined;
    qsizetype largest = 0;
    WriteImgBase(raster, [&](QByteArrayView piece) {
        joined.append(piece);
        largest = std::max(largest, piece.size());
    });
    // A megabyte of the file is at most three of UTF-8, and four thirds of that as text
    // with a line break per 57 bytes.
    const qsizetype utf8 = qsizetype(3) << 20;
    EXPECT_LE(largest, utf8 / 3 * 4 + utf8 / 57 + 8);
    EXPECT_EQ(joined, Base64Encode(Windows1252ToUtf8(EncodeBmp(raster))));
}

TEST(PictureFileWriter, AMissingFolderIsAnErrorAndNothingIsWritten) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TBitmap bitmap;
    bitmap.SetRaster(Pattern(3, 2, false));
    const QString bmp = folder.filePath(QStringLiteral("missing/out.bmp"));
    const QString text = folder.filePath(QStringLiteral("missing/out.txt"));
    EXPECT_THROW(bitmap.SaveToFile(bmp), ConversionError);
    EXPECT_THROW(SaveBitmapAsBase64(bitmap, text), ConversionError);
    EXPECT_FALSE(QFile::exists(bmp));
    EXPECT_FALSE(QFile::exists(text));
}

} // namespace
