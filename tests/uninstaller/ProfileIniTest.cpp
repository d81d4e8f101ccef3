// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstaller/ProfileIni.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <optional>

namespace {

// Uses EXPECT rather than ASSERT, so the path is returned either way and the test goes on to its
// own checks.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath("test.ini");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

// std::nullopt marks text that must not parse as a number.
struct IntegerCase {
    const char* Text;
    std::optional<qint64> Expected;
};

void PrintTo(const IntegerCase& c, std::ostream* out) {
    *out << '"' << c.Text << '"';
}

class ProfileIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(ProfileIntegerTest, ParsesDecimalAndPrefixedHexadecimalOnly) {
    EXPECT_EQ(TProfileIni::ParseInteger(QString::fromLatin1(GetParam().Text)), GetParam().Expected)
        << GetParam().Text;
}

// Blanks around the number are trimmed, a sign is allowed in decimal, and 0x or 0X starts
// hexadecimal. Words, a bare prefix, a fraction and a signed hexadecimal value are refused.
// 0xFFFFFFFF, which is 4294967295, is accepted, while 99999999999 is refused.
INSTANTIATE_TEST_SUITE_P(Values, ProfileIntegerTest,
                         testing::Values(IntegerCase{"1", 1}, IntegerCase{"0", 0}, IntegerCase{"-3", -3},
                                         IntegerCase{" 7 ", 7}, IntegerCase{"0x0", 0},
                                         IntegerCase{"0x1F", 31}, IntegerCase{"0X10", 16},
                                         IntegerCase{"0xFFFFFFFF", 0xFFFFFFFFll},
                                         IntegerCase{"yes", std::nullopt}, IntegerCase{"true", std::nullopt},
                                         IntegerCase{"", std::nullopt}, IntegerCase{"0x", std::nullopt},
                                         IntegerCase{"1.0", std::nullopt}, IntegerCase{"0x-1", std::nullopt},
                                         IntegerCase{"99999999999", std::nullopt}));

TEST(ProfileIniTest, SectionAndKeyNamesIgnoreCase) {
    QTemporaryDir dir;
    // CRLF line ends, with the section and key written in other cases than the ones asked for.
    const TProfileIni ini(WriteFile(dir, "[REPORT]\r\nreport version=1.0.0\r\n"));
    ASSERT_TRUE(ini.Loaded());
    EXPECT_EQ(ini.ReadString("Report", "Report Version", "none"), "1.0.0");
    EXPECT_EQ(ini.ReadString("Report", "Other", "none"), "none");
    // A key is found only in its own section.
    EXPECT_EQ(ini.ReadString("Application", "Report Version", "none"), "none");
}

TEST(ProfileIniTest, ReadsValuesAsTheProfileFunctionsDo) {
    QTemporaryDir dir;
    const TProfileIni ini(WriteFile(dir, "orphan=before any section\n"
                                         "; a comment=not a value\n"
                                         "[Application]\n"
                                         "  Name  =  Demo App  \n"
                                         "Name=second wins not\n"
                                         "Quoted=\"/opt/Demo App\"\n"
                                         "Single='x'\n"
                                         "Unbalanced=\"x\n"
                                         "Empty=\n"
                                         "no equals sign\n"
                                         "[application]\n"
                                         "Later=found\n"));
    // Blanks around key and value are dropped. Of two equal keys, the first one is read.
    EXPECT_EQ(ini.ReadString("Application", "Name", ""), "Demo App");
    EXPECT_EQ(ini.ReadString("Application", "Quoted", ""), "/opt/Demo App");
    EXPECT_EQ(ini.ReadString("Application", "Single", ""), "x");
    // Quotes are removed only in matching pairs; a lone opening quote stays part of the value.
    EXPECT_EQ(ini.ReadString("Application", "Unbalanced", ""), "\"x");
    // A key that is present but empty gives an empty string, not the default.
    EXPECT_EQ(ini.ReadString("Application", "Empty", "default"), "");
    // The later [application] header continues the same section, so keys after it are found too.
    EXPECT_EQ(ini.ReadString("Application", "Later", ""), "found");
    // A key before any section header, and a line starting with ;, yield no value at all.
    EXPECT_FALSE(ini.Value("", "orphan").has_value());
    EXPECT_FALSE(ini.Value("Application", "; a comment").has_value());
}

TEST(ProfileIniTest, ReadsUtf16FilesWithByteOrderMark) {
    QTemporaryDir dir;
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    // The encoder writes a byte order mark first, and that mark is what tells this file apart from
    // UTF-8.
    const QByteArray bytes = encoder.encode(QStringLiteral("[Application]\r\nName=Überprogramm ✓\r\n"));
    const TProfileIni ini(WriteFile(dir, bytes));
    EXPECT_EQ(ini.ReadString("Application", "Name", ""), QStringLiteral("Überprogramm ✓"));
}

TEST(ProfileIniTest, ReadsUtf8WithByteOrderMarkAndLoneCarriageReturns) {
    QTemporaryDir dir;
    // Lone CR bytes serve as line ends, so this holds two sections with one key each. The mark
    // before [A] is not taken as part of the section name.
    const TProfileIni ini(WriteFile(dir, "\xEF\xBB\xBF[A]\rKey=é\r[B]\rKey=2"));
    EXPECT_EQ(ini.ReadString("A", "Key", ""), QStringLiteral("é"));
    EXPECT_EQ(ini.ReadInteger("B", "Key", 0), 2);
}

TEST(ProfileIniTest, ValuesAreCutAt2047Characters) {
    QTemporaryDir dir;
    const QByteArray longValue(3000, 'a');
    const TProfileIni ini(WriteFile(dir, "[S]\nK=" + longValue + "\n"));
    // 3000 characters are cut down to MaxValueLength rather than refused.
    EXPECT_EQ(ini.ReadString("S", "K", "").size(), TProfileIni::MaxValueLength);
}

TEST(ProfileIniTest, BooleansFallBackToTheDefaultForWords) {
    QTemporaryDir dir;
    const TProfileIni ini(WriteFile(dir, "[S]\nOne=1\nZero=0x0\nWord=yes\nHex=0x10\n"));
    // ReadBool reads the value as an integer: any non-zero number is true and 0x0 is false. A word
    // or a missing key gives the default, whichever it is.
    EXPECT_TRUE(ini.ReadBool("S", "One", false));
    EXPECT_FALSE(ini.ReadBool("S", "Zero", true));
    EXPECT_FALSE(ini.ReadBool("S", "Word", false));
    EXPECT_TRUE(ini.ReadBool("S", "Word", true));
    EXPECT_TRUE(ini.ReadBool("S", "Hex", false));
    EXPECT_TRUE(ini.ReadBool("S", "Missing", true));
}

TEST(ProfileIniTest, MissingFileReadsAsEmpty) {
    // The folder does not exist, so loading fails, and reads then behave as on an empty file.
    const TProfileIni ini("/nonexistent/folder/test.ini");
    EXPECT_FALSE(ini.Loaded());
    EXPECT_EQ(ini.ReadString("S", "K", "default"), "default");
}

} // namespace
