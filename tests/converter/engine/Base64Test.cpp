// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/Base64.h"
#include "converter/engine/ConversionJob.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray RandomBytes(qsizetype size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(seed);
    // Each generator is seeded, so a failing size gets the same bytes on every run; the char
    // conversion keeps only the low 8 bits of each 32-bit value.
    for (auto& b : bytes)
        b = char(random.generate());
    return bytes;
}

// Qt's own encoder, with our line layout: an independent reference.
QByteArray Reference(const QByteArray& data) {
    // toBase64 gives one unbroken line with '=' padding; the loop below cuts it into lines of 76
    // characters.
    const QByteArray plain = data.toBase64();
    QByteArray text;
    for (qsizetype i = 0; i < plain.size(); i += 76) {
        text += plain.mid(i, 76);
        // A full line gets a newline unless it is the last one; the last full line gets one only
        // when the input is a multiple of 57 bytes. Trace: 57 bytes give 76 characters and a
        // newline; 56 bytes also give 76 characters, ending in padding, and get none; 114 bytes
        // give two lines, each ending in a newline; empty input leaves the loop unrun and the text
        // empty.
        if (i + 76 <= plain.size() && (i + 76 < plain.size() || data.size() % 57 == 0)) text += '\n';
    }
    return text;
}

TEST(Base64, LineBreakAfterEvery76thCharacter) {
    const QByteArray bytes57 = RandomBytes(57, 1);
    // 57 bytes are the most one 76-character line holds: 57 / 3 × 4 = 76.
    const QByteArray text57 = Base64Encode(bytes57);
    EXPECT_EQ(text57.size(), 77);
    EXPECT_TRUE(text57.endsWith('\n'));

    const QByteArray text58 = Base64Encode(RandomBytes(58, 2));
    // Trace for 58 bytes: 57 fill the first line and its newline, and the one byte left becomes a
    // padded group of four characters, so 76 + 1 + 4 = 81.
    EXPECT_EQ(text58.size(), 76 + 1 + 4);
    EXPECT_EQ(text58.at(76), '\n');
    EXPECT_TRUE(text58.endsWith("=="));
    // Lines end in a bare LF; the system-tool test below depends on that.
    EXPECT_FALSE(text58.contains('\r'));

    // Empty input gives empty text, not a lone newline.
    EXPECT_TRUE(Base64Encode(QByteArray()).isEmpty());
    // Padding never starts a new line: 56 bytes fill 76 characters without a line break.
    EXPECT_FALSE(Base64Encode(RandomBytes(56, 3)).endsWith('\n'));
}

// The parameter is the input size in bytes.
class Base64Lengths : public testing::TestWithParam<int> {};

TEST_P(Base64Lengths, MatchesTheReferenceAndRoundTrips) {
    // The size doubles as the seed, so each size gets different bytes.
    const QByteArray data = RandomBytes(GetParam(), GetParam());
    const QByteArray text = Base64Encode(data);
    // Reference is built on Qt's encoder and shares no code with Base64Encode, so agreement is not
    // circular.
    EXPECT_EQ(text, Reference(data));
    EXPECT_EQ(Base64Decode(text), data);
}

// Sizes sit around the three-byte group, around one line's 57 bytes and its multiples 114 and 171;
// 65537 spans many lines.
INSTANTIATE_TEST_SUITE_P(Sizes, Base64Lengths,
                         testing::Values(0, 1, 2, 3, 4, 55, 56, 57, 58, 113, 114, 115, 171, 1000, 65537));

TEST(Base64, StreamingInAnyPiecesGivesTheSameText) {
    const QByteArray data = RandomBytes(5000, 9);
    // Pieces of 1, 2 and 5 cut three-byte groups and four-character groups mid-way; 56, 57 and 58
    // sit around a line's capacity. The encoder must carry leftover bytes, and the decoder
    // leftover characters, from one Update to the next.
    for (int piece : {1, 2, 5, 56, 57, 58, 700}) {
        Base64Encoder encoder;
        QByteArray text;
        // The last piece is shorter when the size is not a multiple of the piece: for 700, 5000 =
        // 7 × 700 + 100.
        for (qsizetype i = 0; i < data.size(); i += piece)
            encoder.Update(QByteArrayView(data).sliced(i, std::min<qsizetype>(piece, data.size() - i)), text);
        // The text is compared only after Finish, which completes whatever group the last Update
        // left open.
        encoder.Finish(text);
        EXPECT_EQ(text, Base64Encode(data)) << piece;

        Base64Decoder decoder;
        QByteArray bytes;
        // The text, newlines included, is cut with the same piece sizes, so a character group or a
        // line break can straddle two Update calls.
        for (qsizetype i = 0; i < text.size(); i += piece)
            decoder.Update(QByteArrayView(text).sliced(i, std::min<qsizetype>(piece, text.size() - i)),
                           bytes);
        decoder.Finish(bytes);
        EXPECT_EQ(bytes, data) << piece;
    }
}

TEST(Base64, DecodingSkipsForeignCharacters) {
    // Only the characters the decoder must skip differ between the two inputs decoded below.
    const QByteArray data = RandomBytes(300, 4);
    const QByteArray plain = data.toBase64();
    QByteArray messy;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        messy += plain[i];
        // A space and a newline follow every thirteenth character.
        if (i % 13 == 0) messy += " \n";
        // Every 29th character is followed by non-ASCII bytes and two punctuation marks outside
        // the alphabet.
        if (i % 29 == 0) messy += "\xC3\xA9-*";
    }
    // The unbroken form decodes too, so the decoder does not need line breaks.
    EXPECT_EQ(Base64Decode(plain), data);
    EXPECT_EQ(Base64Decode(messy), data);
    // Whitespace, padding and other foreign characters alone give no bytes.
    EXPECT_TRUE(Base64Decode(" \r\n === !").isEmpty());
}

TEST(Base64, ShortFinalGroupsYieldTheirBytes) {
    // Unpadded final groups: two characters carry 12 bits, one whole byte; three carry 18 bits,
    // two bytes.
    EXPECT_EQ(Base64Decode("QQ"), "A");
    EXPECT_EQ(Base64Decode("QUI"), "AB");
    EXPECT_EQ(Base64Decode("QUJD"), "ABC");
    // A lone trailing character carries only 6 bits, less than a byte, so it adds nothing to the
    // three bytes of "QUJD".
    EXPECT_EQ(Base64Decode("QUJDR"), "ABC");
}

// Fixture giving each test a temporary folder, deleted with the fixture, plus helpers that write
// and read whole files in it.
class Base64Files : public testing::Test {
  protected:
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = Dir.filePath(name);
        QFile file(path);
        // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that
        // returns a value; the path comes back even if the open failed, and the test fails later.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QByteArray Read(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    QTemporaryDir Dir;
};

TEST_F(Base64Files, FileRoundTripAcrossBlockBoundaries) {
    // Larger than one encoding block, and not a multiple of a line.
    const QByteArray data = RandomBytes(57 * 16384 + 1234567, 5);
    // 57 × 16384 is 933888 bytes; adding 1234567 gives 2168455, which leaves 4 bytes past the last
    // full 57-byte line, so the final line is short.
    const QString source = Write("data.bin", data);
    EncodeBase64File(source, Dir.filePath("data.bin.b64"));
    const QByteArray text = Read(Dir.filePath("data.bin.b64"));
    // The file encoding must give the same text as the in-memory reference, line breaks included.
    EXPECT_EQ(text, Reference(data));
    DecodeBase64File(Dir.filePath("data.bin.b64"), Dir.filePath("back.bin"));
    EXPECT_EQ(Read(Dir.filePath("back.bin")), data);
}

// base64(1) of coreutils is the platform's own reader: it refuses a CR in the text.
TEST_F(Base64Files, TheSystemBase64ToolReadsWhatWeWrite) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("base64"));
    // GTEST_SKIP marks the test skipped, not failed, when the tool is not installed.
    if (tool.isEmpty()) GTEST_SKIP() << "base64 is not installed";
    // Sizes cover an empty file, one byte, a padded line, one exact line, a line and a bit, two
    // exact lines and many lines.
    for (const int size : {0, 1, 56, 57, 58, 114, 100000}) {
        const QByteArray data = RandomBytes(size, 40 + size);
        const QString encoded = Dir.filePath(QStringLiteral("%1.b64").arg(size));
        EncodeBase64File(Write(QStringLiteral("%1.bin").arg(size), data), encoded);
        QProcess base64;
        // "-d" decodes the named file to standard output, which is then compared with the bytes.
        base64.start(tool, {QStringLiteral("-d"), encoded});
        // 30-second limit; ASSERT stops the test rather than read the output of a process that
        // never ended.
        ASSERT_TRUE(base64.waitForFinished(30000));
        // On failure the tool's standard error is printed beside the size.
        EXPECT_EQ(base64.exitCode(), 0) << size << " " << base64.readAllStandardError().toStdString();
        EXPECT_EQ(base64.readAllStandardOutput(), data) << size;
    }
}

// Text written on Windows ends its lines with CR LF, and old copies of the converter wrote that too.
TEST_F(Base64Files, TextWithCrLfLineEndsDecodes) {
    const QByteArray data = RandomBytes(5000, 12);
    QByteArray text = Base64Encode(data);
    // Every LF becomes CR LF.
    text.replace("\n", "\r\n");
    // 5000 bytes need 88 lines and so 87 line breaks; this guards against a text that had none to
    // replace.
    ASSERT_TRUE(text.contains("\r\n"));
    EXPECT_EQ(Base64Decode(text), data);
    // Both the in-memory decoder and the file decoder must accept it.
    DecodeBase64File(Write("crlf.b64", text), Dir.filePath("crlf.bin"));
    EXPECT_EQ(Read(Dir.filePath("crlf.bin")), data);
}

TEST_F(Base64Files, ReadsTextWithAnyByteOrderMark) {
    const QByteArray data = RandomBytes(1000, 6);
    // The text is ASCII, so fromLatin1 maps each byte to one QChar.
    const QString text = QString::fromLatin1(Base64Encode(data));
    struct Variant {
        const char* Name;
        QByteArray Bytes;
    };
    // UTF-16 byte order marks, little-endian and big-endian; each variant file starts with one.
    QByteArray le("\xFF\xFE", 2), be("\xFE\xFF", 2);
    for (QChar c : text) {
        // Each character becomes a 16-bit unit, low byte first here and high byte first in be.
        le += char(c.unicode());
        le += '\0';
        be += '\0';
        be += char(c.unicode());
    }
    // A wide character whose low byte is an alphabet letter must be skipped.
    le += QByteArray("\x41\x41", 2);
    // The same unit in big-endian order. Both files must still decode to data, so the decoder has
    // to read 16-bit units after the mark, not single bytes, or this unit would add letters.
    be += QByteArray("\x41\x41", 2);
    // The UTF-8 variant is the plain text behind a three-byte byte order mark.
    for (const Variant& v :
         {Variant{"utf8", "\xEF\xBB\xBF" + text.toLatin1()}, Variant{"le", le}, Variant{"be", be}}) {
        const QString source = Write(QString("t-%1.b64").arg(v.Name), v.Bytes);
        DecodeBase64File(source, Dir.filePath(QString("o-%1").arg(v.Name)));
        EXPECT_EQ(Read(Dir.filePath(QString("o-%1").arg(v.Name))), data) << v.Name;
    }
}

// One decode case: the bytes the Base64 text holds, the target format, and whether
// DecodeBase64File must accept those bytes for that target.
struct DecodeCase {
    const char* Name;
    QByteArray Decoded; // what the text holds
    FormatTag Target;
    bool Accepted;
};

// Reuses the Base64Files folder and helpers, with a DecodeCase as parameter.
class Base64DecodeTarget : public Base64Files, public testing::WithParamInterface<DecodeCase> {};

// The decoded bytes are stored under the target's extension: "python.png" decoded
// for a BMP target must not become a PNG named python.png.bmp. An empty file's text is
// empty, and it comes back as an empty file.
TEST_P(Base64DecodeTarget, BytesMustBeWhatTheTargetNames) {
    const DecodeCase& c = GetParam();
    const QString source = Write("in.b64", Base64Encode(c.Decoded));
    // The output is named with the target's own extension.
    const QString output = Dir.filePath("out" + FormatExtension(c.Target));
    if (c.Accepted) {
        EXPECT_NO_THROW(DecodeBase64File(source, output, c.Target));
        // An accepted case must write the decoded bytes unchanged.
        EXPECT_EQ(Read(output), c.Decoded);
    } else {
        // A rejected case must throw ConversionError; what is left at output is not checked here.
        EXPECT_THROW(DecodeBase64File(source, output, c.Target), ConversionError);
    }
}

// Each header is paired with its own target and with a wrong one. A BASE64 target takes any bytes;
// RF64 and BW64 pass as WAVE but not as MP3; three HEIF brands pass as HEIC and the AVIF one does
// not; empty data passes for both targets tried. The last argument names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Targets, Base64DecodeTarget,
    testing::Values(
        DecodeCase{"PngAsPng", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), FormatTag::PNG, true},
        DecodeCase{"PngAsBmp", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), FormatTag::BMP, false},
        DecodeCase{"BmpAsBmp", "BM\x36\x10\0\0", FormatTag::BMP, true},
        DecodeCase{"JpegAsJpeg", "\xFF\xD8\xFF\xE0\0\x10JFIF", FormatTag::JPEG, true},
        DecodeCase{"JpegAsGif", "\xFF\xD8\xFF\xE0\0\x10JFIF", FormatTag::GIF, false},
        DecodeCase{"WaveAsWave", "RIFF\x24\x01\x02\x03WAVEfmt ", FormatTag::WAVE, true},
        DecodeCase{"WaveAsMp3", "RIFF\x24\x01\x02\x03WAVEfmt ", FormatTag::MP3, false},
        DecodeCase{"Id3AsMp3", "ID3\x04\0\0\0\0\0\0", FormatTag::MP3, true},
        DecodeCase{"FlacAsOgg", "fLaC\0\0\0\x22", FormatTag::OGG, false},
        DecodeCase{"TextAsPng", "just some text", FormatTag::PNG, false},
        DecodeCase{"TextAsBase64", "just some text", FormatTag::BASE64, true},
        DecodeCase{"Rf64AsWave", "RF64\xFF\xFF\xFF\xFFWAVEds64", FormatTag::WAVE, true},
        DecodeCase{"Bw64AsWave", "BW64\xFF\xFF\xFF\xFFWAVEds64", FormatTag::WAVE, true},
        DecodeCase{"Rf64AsMp3", "RF64\xFF\xFF\xFF\xFFWAVEds64", FormatTag::MP3, false},
        DecodeCase{"HeicAsHeic",
                   QByteArray("\0\0\0\x18"
                              "ftypheic\0\0\0\0mif1heic",
                              24),
                   FormatTag::HEIC, true},
        DecodeCase{"MiniHeifAsHeic",
                   QByteArray("\0\0\0\x18"
                              "ftypmif3\0\0\0\0mif3heic",
                              24),
                   FormatTag::HEIC, true},
        DecodeCase{"Mif2AsHeic",
                   QByteArray("\0\0\0\x14"
                              "ftypmif2\0\0\0\0mif2",
                              20),
                   FormatTag::HEIC, true},
        DecodeCase{"AvifAsHeic",
                   QByteArray("\0\0\0\x18"
                              "ftypavif\0\0\0\0mif1avif",
                              24),
                   FormatTag::HEIC, false},
        DecodeCase{"NothingAsBase64", "", FormatTag::BASE64, true},
        DecodeCase{"NothingAsPng", "", FormatTag::PNG, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// Text without a single letter of the alphabet holds no bytes: an empty file.
TEST_F(Base64Files, TextWithoutBase64LettersGivesAnEmptyFile) {
    const QString output = Dir.filePath("empty.png");
    // The text holds only padding, a space, '!' and CR LF.
    EXPECT_NO_THROW(DecodeBase64File(Write("in.b64", "=== !\r\n"), output, FormatTag::PNG));
    // Decoding creates the output even when it holds nothing, and a PNG target does not reject
    // empty content.
    EXPECT_TRUE(QFileInfo::exists(output));
    EXPECT_EQ(Read(output), QByteArray());
}

// A WAVE file past 4 GiB is RF64; ffmpeg writes one on request, and reads it back.
TEST_F(Base64Files, Rf64WaveComesBackAsWave) {
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
    if (ffmpeg.isEmpty() || ffprobe.isEmpty()) GTEST_SKIP() << "ffmpeg is not installed";
    const QString wave = Dir.filePath("long.wav");
    QProcess make;
    // "-rf64 always" makes ffmpeg write the RF64 header even though a tenth of a second of sine is
    // far below the size that would need it.
    make.start(ffmpeg,
               {"-v", "error", "-f", "lavfi", "-i", "sine=duration=0.1", "-rf64", "always", "-y", wave});
    ASSERT_TRUE(make.waitForFinished(-1) && make.exitCode() == 0);
    // Confirms the input really is RF64, so the test checks what its name says.
    ASSERT_TRUE(Read(wave).startsWith("RF64"));
    EncodeBase64File(wave, Dir.filePath("long.wav.b64"));
    const QString back = Dir.filePath("back.wav");
    ASSERT_NO_THROW(DecodeBase64File(Dir.filePath("long.wav.b64"), back, FormatTag::WAVE));
    QProcess probe;
    // Prints only the container's format name, with no header or key.
    probe.start(ffprobe, {"-v", "error", "-show_entries", "format=format_name", "-of", "csv=p=0", back});
    ASSERT_TRUE(probe.waitForFinished(-1) && probe.exitCode() == 0);
    // trimmed drops the newline ffprobe ends its line with.
    EXPECT_EQ(probe.readAllStandardOutput().trimmed(), QByteArray("wav"));
}

TEST_F(Base64Files, MissingSourceOrFolderIsAConversionError) {
    // The source file does not exist.
    EXPECT_THROW(EncodeBase64File(Dir.filePath("none"), Dir.filePath("x.b64")), ConversionError);
    const QString source = Write("a.bin", "abc");
    // The output's folder does not exist and is not created for it.
    EXPECT_THROW(EncodeBase64File(source, Dir.filePath("missing/x.b64")), ConversionError);
    // The text to decode does not exist.
    EXPECT_THROW(DecodeBase64File(Dir.filePath("none.b64"), Dir.filePath("x")), ConversionError);
}

} // namespace

// The check of a Base64 output: the text must decode to the other file's bytes exactly.
struct DecodedTextCase {
    const char* Name;
    // Turns the reference text into the content of the text file.
    std::function<QByteArray(const QByteArray& text)> Text;
    // Turns the random data into the content of the byte file.
    std::function<QByteArray(const QByteArray& bytes)> Bytes;
    // Otherwise a part of the reason DecodedTextDiffers must give.
    const char* Why; // empty: they match
};

// Lives outside the anonymous namespace but in the same file, so Base64Files is still visible to
// it.
class DecodedTextTest : public Base64Files, public testing::WithParamInterface<DecodedTextCase> {};

TEST_P(DecodedTextTest, TheTextMustDecodeToTheBytesExactly) {
    const DecodedTextCase& c = GetParam();
    // Over a block of the decoder, so a difference late in the file is found too.
    const QByteArray data = RandomBytes(3 * 1024 * 1024 + 17, 9);
    // The data is 3145745 bytes, a multiple of neither 3 nor 57, so the text ends in a short,
    // padded group.
    const QString text = Write("text.b64", c.Text(Reference(data)));
    const QString bytes = Write("data.bin", c.Bytes(data));
    // DecodedTextDiffers returns an empty string when the text decodes to the bytes, and a reason
    // otherwise.
    const QString why = DecodedTextDiffers(text, bytes);
    // *c.Why reads the first character: non-zero means the case expects a reason containing Why.
    if (*c.Why) {
        EXPECT_TRUE(why.contains(QLatin1String(c.Why))) << why.toStdString();
    } else {
        EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    }
}

// The identity transform, for the side a case leaves as it is.
const auto Same = [](const QByteArray& b) { return b; };

// HalfTheText must be called a text that ends too soon; HalfTheBytes, a text that decodes to more
// than the file holds; a late change names the byte where they part; CR LF line ends still count
// as a match.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodedTextTest,
    testing::Values(DecodedTextCase{"Whole", Same, Same, ""},
                    // What a stand-in encoder that stopped half way leaves.
                    DecodedTextCase{"HalfTheText", [](const QByteArray& t) { return t.left(t.size() / 2); },
                                    Same, "too soon"},
                    DecodedTextCase{"HalfTheBytes", Same,
                                    [](const QByteArray& b) { return b.left(b.size() / 2); }, "longer"},
                    DecodedTextCase{"OneByteChangedLate", Same,
                                    [](const QByteArray& b) {
                                        QByteArray changed = b;
                                        // Flips the lowest bit of the fifth byte from the end, a
                                        // single change at the far end of the file, past the first
                                        // decoder block.
                                        changed[changed.size() - 5] = char(changed[changed.size() - 5] ^ 1);
                                        return changed;
                                    },
                                    "differs from byte"},
                    DecodedTextCase{"TextWithCrLf",
                                    [](const QByteArray& t) {
                                        QByteArray crlf = t;
                                        // replace works in place on the copy and returns it.
                                        return crlf.replace("\n", "\r\n");
                                    },
                                    Same, ""}),
    [](const auto& info) { return std::string(info.param.Name); });
