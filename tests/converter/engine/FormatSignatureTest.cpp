// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/FormatSignature.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstddef>
#include <sys/stat.h>

namespace {

// Name both names the instance and is what PrintTo shows, in place of the raw bytes of Head.
struct HeadCase {
    const char* Name;
    QByteArray Head;
    FormatTag Expected;
};

void PrintTo(const HeadCase& c, std::ostream* os) {
    *os << c.Name;
}

// The bytes of a literal, embedded zeros included: its length is counted, never typed.
template <std::size_t N> QByteArray Bytes(const char (&text)[N]) {
    // N counts the literal's closing NUL, so Bytes("\0\0\0\x1C") is 4 bytes. Built from a bare
    // const char*, it would stop at the first zero byte.
    return QByteArray(text, qsizetype(N - 1));
}

class DetectsFormatsByContent : public testing::TestWithParam<HeadCase> {};

TEST_P(DetectsFormatsByContent, FromTheFirstBytes) {
    EXPECT_EQ(DetectFormatSignature(GetParam().Head), GetParam().Expected);
}

// Literals are split after each hex escape because a hex escape would also take in any hex letters
// that follow it. The cases expect the same leading structure to give different tags depending on
// the bytes after it, and text with no signature to give Unknown.
INSTANTIATE_TEST_SUITE_P(
    Heads, DetectsFormatsByContent,
    testing::Values(HeadCase{"ITunesAudio",
                             Bytes("\0\0\0\x1C"
                                   "ftypM4A \0\0\0\0M4A mp42isom"),
                             FormatTag::M4A},
                    HeadCase{"AudioBook",
                             Bytes("\0\0\0\x18"
                                   "ftypM4B \0\0\0\0M4B mp42"),
                             FormatTag::M4A},
                    HeadCase{"Mp4Video",
                             Bytes("\0\0\0\x20"
                                   "ftypisom\0\0\2\0isomiso2avc1mp41"),
                             FormatTag::MEDIA},
                    HeadCase{"QuickTime",
                             Bytes("\0\0\0\x14"
                                   "ftypqt  \0\0\2\0qt  "),
                             FormatTag::MEDIA},
                    HeadCase{"OldQuickTime",
                             Bytes("\0\0\0\x08"
                                   "wide\0\0\0\0mdat"),
                             FormatTag::MEDIA},
                    HeadCase{"Heic",
                             Bytes("\0\0\0\x18"
                                   "ftypheic\0\0\0\0mif1heic"),
                             FormatTag::HEIC},
                    HeadCase{"Avif",
                             Bytes("\0\0\0\x1C"
                                   "ftypavif\0\0\0\0avifmif1miaf"),
                             FormatTag::AVIF},
                    HeadCase{"Matroska", Bytes("\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01"), FormatTag::MEDIA},
                    HeadCase{"Avi",
                             Bytes("RIFF\x10\0\0\0"
                                   "AVI LIST"),
                             FormatTag::MEDIA},
                    HeadCase{"Wave",
                             Bytes("RIFF\x10\0\0\0"
                                   "WAVEfmt "),
                             FormatTag::WAVE},
                    HeadCase{"Asf", Bytes("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C"),
                             FormatTag::MEDIA},
                    HeadCase{"Aiff",
                             Bytes("FORM\0\0\0\x10"
                                   "AIFFCOMM"),
                             FormatTag::AIFF},
                    HeadCase{"Aifc",
                             Bytes("FORM\0\0\0\x10"
                                   "AIFCFVER"),
                             FormatTag::AIFF},
                    HeadCase{"MonkeysAudio", Bytes("MAC \x96\x0F"), FormatTag::MEDIA},
                    HeadCase{"WavPack", Bytes("wvpk\x20\0\0\0"), FormatTag::MEDIA},
                    // ADTS and MPEG audio share the sync word; the layer tells them apart.
                    HeadCase{"Adts", Bytes("\xFF\xF1\x50\x80"), FormatTag::MEDIA},
                    HeadCase{"Mp3Frame", Bytes("\xFF\xFB\x90\x64"), FormatTag::MP3},
                    HeadCase{"Text", Bytes("just some words"), FormatTag::Unknown}),
    [](const auto& info) { return std::string(info.param.Name); });

class FormatOfFileTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    // The QFile closes when it goes out of scope, before the returned path is read by
    // FormatOfFile.
    QString Write(const QString& name, const QByteArray& bytes) const {
        const QString path = FDir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir FDir;
};

// The same bytes as the "Matroska" case, used as content under different file names.
const QByteArray Matroska("\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01", 9);

TEST_F(FormatOfFileTest, TheExtensionDecidesWhereItNamesAFormat) {
    // An extension that names a format wins over the content, so Matroska bytes in clip.png give
    // PNG.
    EXPECT_EQ(FormatOfFile(Write("clip.png", Matroska)), FormatTag::PNG);
    EXPECT_EQ(FormatOfFile(Write("clip.webm", Matroska)), FormatTag::MEDIA);
}

TEST_F(FormatOfFileTest, TheContentDecidesWhereTheExtensionNamesNone) {
    EXPECT_EQ(FormatOfFile(Write("recording", Matroska)), FormatTag::MEDIA);
    EXPECT_EQ(FormatOfFile(Write("VID_0001.dat", Matroska)), FormatTag::MEDIA);
    // Content that matches no signature, and a path that does not exist, both give Unknown rather
    // than an error.
    EXPECT_EQ(FormatOfFile(Write("notes.xyz", "plain words")), FormatTag::Unknown);
    EXPECT_EQ(FormatOfFile(FDir.filePath("missing")), FormatTag::Unknown);
}

// Reading a pipe would take what its writer meant for the converter, or wait for ever.
TEST_F(FormatOfFileTest, APipeIsNeverRead) {
    const QString pipe = FDir.filePath("stream");
    // A POSIX pipe with no writer blocks whoever opens it for reading. The test could only finish
    // with Unknown if FormatOfFile did not read it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(FormatOfFile(pipe), FormatTag::Unknown);
}

} // namespace
