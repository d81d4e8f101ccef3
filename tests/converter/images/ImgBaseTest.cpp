// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/ImgBase.h"
#include "converter/engine/Base64.h"
#include "converter/engine/ConversionJob.h"
#include "converter/images/BmpCodec.h"
#include "tests/converter/images/ImageTestSupport.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace imagetest;

namespace {

// Each of the 256 byte values appears once, in order, so every Windows-1252 code point is
// exercised.
QByteArray AllBytes() {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    return bytes;
}

// Qt's own Windows-1252 decoder is the reference; the test is skipped when Qt has none.
TEST(ImgBase, EveryByteMapsAsWindows1252) {
    QStringDecoder codec("windows-1252");
    if (!codec.isValid()) GTEST_SKIP() << "no Windows-1252 codec in Qt";
    const QByteArray bytes = AllBytes();
    EXPECT_EQ(Windows1252ToUtf8(bytes), QString(codec.decode(bytes)).toUtf8());
}

TEST(ImgBase, KnownCharacters) {
    EXPECT_EQ(Windows1252ToUtf8("A"), "A");
    EXPECT_EQ(Windows1252ToUtf8("\x80"), "\xE2\x82\xAC"); // euro sign
    EXPECT_EQ(Windows1252ToUtf8("\x81"), "\xC2\x81");     // unassigned: U+0081
    EXPECT_EQ(Windows1252ToUtf8("\x9D"), "\xC2\x9D");
    EXPECT_EQ(Windows1252ToUtf8("\xFF"), "\xC3\xBF");
}

// Three copies of every byte, including the unassigned ones that map to C1 code points, must come
// back byte for byte.
TEST(ImgBase, EveryByteSurvivesTheRoundTrip) {
    const QByteArray bytes = AllBytes().repeated(3);
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(bytes)), bytes);
}

// U+0080 and U+009F, written as C1 control characters, give back bytes 0x80 and 0x9F, even though
// 0x80 also stands for the euro sign.
TEST(ImgBase, LatinOneControlCharactersReadAsTheirBytes) {
    EXPECT_EQ(Utf8ToWindows1252("\xC2\x80\xC2\x9F"), QByteArray("\x80\x9F"));
}

TEST(ImgBase, RefusesWhatIsNotWindows1252InUtf8) {
    EXPECT_THROW(Utf8ToWindows1252("\xE4\xB8\x80"), ConversionError);     // a CJK character
    EXPECT_THROW(Utf8ToWindows1252("\xF0\x9F\x98\x80"), ConversionError); // beyond the BMP
    EXPECT_THROW(Utf8ToWindows1252("\xC3"), ConversionError);             // cut inside a character
    EXPECT_THROW(Utf8ToWindows1252("\xC0\x80"), ConversionError);         // overlong
    EXPECT_THROW(Utf8ToWindows1252("\x80"), ConversionError);             // a stray continuation
}

class ImgBaseRoundTrip : public testing::TestWithParam<bool> {};

// The parameter decides whether the 45×33 picture carries an alpha ramp.
TEST_P(ImgBaseRoundTrip, TheBitmapComesBack) {
    TBitmap bitmap;
    bitmap.LoadFromMemory(EncodeBmp(RasterOf(PhotoLike(45, 33, GetParam()))));
    const QByteArray text = BitmapToBase64(bitmap);
    // Lines of 76 characters, ended by LF.
    EXPECT_EQ(text.indexOf('\n'), 76);
    // The second line is also 76 characters, counted after the first LF.
    EXPECT_EQ(text.mid(77).indexOf('\n'), 76);
    EXPECT_FALSE(text.contains('\r'));
    // Qt's Base64 and Windows-1252 codec read the BMP file back.
    QStringDecoder codec("windows-1252");
    // The Base64 carries the BMP file as UTF-8 text of its Windows-1252 reading. Decoding it and
    // encoding the characters with Qt's Windows-1252 encoder must give the BMP bytes back.
    if (codec.isValid()) {
        const QString characters = QString::fromUtf8(QByteArray::fromBase64(text));
        EXPECT_EQ(QStringEncoder("windows-1252").encode(characters), bitmap.SaveToMemory());
    }
    const auto back = Base64ToBitmap(text);
    // The alpha flag must survive, and the pixels must match exactly, with a largest difference of
    // 0.
    EXPECT_EQ(back->Raster().HasAlpha(), GetParam());
    EXPECT_EQ(Compare(ImageOf(back->Raster()), ImageOf(bitmap.Raster())).Max, 0);
}

INSTANTIATE_TEST_SUITE_P(Alpha, ImgBaseRoundTrip, testing::Bool());

// The four texts are empty text, Base64 of plain words, Base64 of a PNG (a picture, but no
// bitmap), and text that is not Base64 at all.
TEST(ImgBase, TextThatIsNoBitmapIsRefused) {
    // Whatever step notices it, the reason says first that the text holds no picture.
    for (const QByteArray& text :
         {QByteArray(), Base64Encode("hello, world"), Base64Encode(QtWrite(PhotoLike(8, 8), "png")),
          QByteArray("hello world, this is no Base64 !!!")}) {
        try {
            (void)Base64ToBitmap(text);
            ADD_FAILURE() << "decoded " << text.constData();
        } catch (const ConversionError& error) {
            EXPECT_TRUE(std::string(error.what())
                            .starts_with("IMG-BASE: the text holds no picture stored as Base64 ("))
                << error.what();
        }
    }
}

// A UTF-8 mark is dropped, and UTF-16 in either byte order is read as text. Without a mark the
// bytes pass unchanged, line ends included.
TEST(ImgBase, FileTextFollowsTheByteOrderMark) {
    EXPECT_EQ(ImgBaseFileText("\xEF\xBB\xBFQUJD"), "QUJD");
    EXPECT_EQ(ImgBaseFileText(QByteArray("\xFF\xFEQ\0U\0J\0D\0\x20\x20", 12)), "QUJD");
    EXPECT_EQ(ImgBaseFileText(QByteArray("\xFE\xFF\0Q\0U\0J\0D", 10)), "QUJD");
    EXPECT_EQ(ImgBaseFileText("QUJD\r\n"), "QUJD\r\n");
}

// Every piece size from 1 to 5 bytes cuts characters of up to three UTF-8 bytes at every possible
// place. Bytes are written only once a character is complete, so the output matches.
TEST(ImgBase, ACharacterCutBetweenPiecesWaitsForTheRest) {
    const QByteArray bytes = AllBytes().repeated(2);
    const QByteArray utf8 = Windows1252ToUtf8(bytes);
    for (qsizetype piece = 1; piece <= 5; ++piece) {
        SCOPED_TRACE(piece);
        TUtf8ToWindows1252 converter;
        QByteArray out;
        for (qsizetype at = 0; at < utf8.size(); at += piece)
            converter.Update(utf8.mid(at, piece), out);
        converter.Finish(out);
        EXPECT_EQ(out, bytes);
    }
    // "A" is written at once, while the cut euro sign is held back and only fails at Finish.
    TUtf8ToWindows1252 cut;
    QByteArray out;
    cut.Update("A\xE2\x82", out);
    EXPECT_EQ(out, "A");
    EXPECT_THROW(cut.Finish(out), ConversionError);
}

// How an IMG-BASE file may store its text: as written, or as editors on other systems save it.
struct TStoredText {
    const char* Name;
    std::function<QByteArray(const QByteArray&)> Store;
};

// Each byte becomes one UTF-16 code unit after the byte order mark. This is correct only for ASCII
// text, which is all Base64 produces.
QByteArray Utf16(const QByteArray& text, bool littleEndian) {
    QByteArray out = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const char c : text) {
        out.append(littleEndian ? c : '\0');
        out.append(littleEndian ? '\0' : c);
    }
    return out;
}

class ImgBaseFile : public testing::TestWithParam<TStoredText> {
  protected:
    // Every call writes the same picture.txt, so each text in a loop replaces the previous file.
    QString Write(const QByteArray& bytes) {
        const QString path = Folder.filePath(QStringLiteral("picture.txt"));
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }
    QTemporaryDir Folder;
};

// Read a block at a time, a file of several blocks gives the picture its whole text gives.
TEST_P(ImgBaseFile, ReadsAsItsWholeTextDoes) {
    TBitmap bitmap;
    // The 700×600 picture with alpha is large enough that its Base64 text passes 2 << 20 bytes (2
    // MiB), as the assertion below checks.
    bitmap.SetRaster(RasterOf(PhotoLike(700, 600, true)));
    const QByteArray file = GetParam().Store(BitmapToBase64(bitmap));
    ASSERT_GT(file.size(), 2 << 20);
    const auto whole = Base64ToBitmap(ImgBaseFileText(file));
    const auto read = LoadImgBaseFile(Write(file));
    EXPECT_EQ(read->SaveToMemory(), whole->SaveToMemory());
    EXPECT_EQ(read->SaveToMemory(), bitmap.SaveToMemory());
}

// Text that holds no picture ends with the reason its whole text gives.
TEST_P(ImgBaseFile, TextThatHoldsNoPictureGivesTheReasonItsWholeTextGives) {
    // 1 << 21 'B' bytes (2 MiB) come before a character Windows-1252 cannot hold, so the file is
    // refused only past its first 2 MiB.
    const QByteArray beyondTheFirstBlock = Base64Encode(QByteArray(1 << 21, 'B') + "\xF0\x9F\x98\x80");
    for (const QByteArray& text : {QByteArray(), Base64Encode("hello, world"), beyondTheFirstBlock,
                                   Base64Encode("\xE2\x82"), QByteArray("no Base64 at all !!!")}) {
        const QByteArray file = GetParam().Store(text);
        std::string expected = "no error", got = "no error";
        try {
            (void)Base64ToBitmap(ImgBaseFileText(file));
        } catch (const ConversionError& error) {
            expected = error.what();
        }
        try {
            (void)LoadImgBaseFile(Write(file));
        } catch (const ConversionError& error) {
            got = error.what();
        }
        // Each text must fail; reading the file in blocks must then fail with the same message.
        EXPECT_NE(expected, "no error");
        EXPECT_EQ(got, expected);
    }
}

// The storage variants are: unchanged, with a UTF-8 mark, with CRLF line ends, UTF-16 in either
// byte order, and UTF-16 with one odd byte left at the end.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ImgBaseFile,
    testing::Values(TStoredText{"AsWritten", [](const QByteArray& text) { return text; }},
                    TStoredText{"Utf8WithMark", [](const QByteArray& text) { return "\xEF\xBB\xBF" + text; }},
                    TStoredText{"CrLf",
                                [](const QByteArray& text) {
                                    QByteArray out = text;
                                    return out.replace("\n", "\r\n");
                                }},
                    TStoredText{"Utf16LittleEndian",
                                [](const QByteArray& text) { return Utf16(text, true); }},
                    TStoredText{"Utf16BigEndian", [](const QByteArray& text) { return Utf16(text, false); }},
                    TStoredText{"Utf16WithAStrayLastByte",
                                [](const QByteArray& text) { return Utf16(text, true) + "Q"; }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ImgBase, AMissingFileIsAnErrorThatNamesIt) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("absent.txt"));
    try {
        (void)LoadImgBaseFile(path);
        ADD_FAILURE() << "read";
    } catch (const ConversionError& error) {
        // The message must begin with the missing file's path.
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(path)) << error.what();
    }
}

} // namespace
