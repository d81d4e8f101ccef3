// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandLine.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// One table row: the raw UTF-8 line handed to SplitCommandLine and the exact argument list it must
// produce.
struct SplitCase {
    const char* Line;
    QStringList Expected;
};

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

// Each row runs as its own test case, so a failure is reported against the row's parameters.
TEST_P(SplitCommandLineTest, FollowsTheQuotingRules) {
    EXPECT_EQ(SplitCommandLine(QString::fromUtf8(GetParam().Line)), GetParam().Expected);
}

// The rows pin the splitting rules. Runs of spaces or tabs separate arguments, and a line holding
// only whitespace gives none. Quotes can open and close mid-word and join the pieces, so a"b c"d
// gives "ab cd". An empty quoted pair still gives an empty argument. Backslashes stay literal
// unless they come before a quote: \" gives a quote, \\" gives one backslash and closes the quote,
// and \\\" gives a backslash plus a quote. In del "x" the inner quotes close and reopen the
// quoting, so x joins the argument. A quote left open runs to the end of the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitCommandLineTest,
    ::testing::Values(SplitCase{"", {}}, SplitCase{"   \t ", {}}, SplitCase{"a b  c", {"a", "b", "c"}},
                      SplitCase{R"(-r "C:\My Files\InstallReport.ini" -start)",
                                {"-r", R"(C:\My Files\InstallReport.ini)", "-start"}},
                      SplitCase{R"(a"b c"d)", {"ab cd"}}, SplitCase{R"("" x)", {"", "x"}},
                      SplitCase{R"(say \"hi\")", {"say", "\"hi\""}}, SplitCase{R"("a\\" b)", {"a\\", "b"}},
                      SplitCase{R"(a\\\"b)", {"a\\\"b"}}, SplitCase{R"(path\to\x)", {"path\\to\\x"}},
                      SplitCase{R"(/c "timeout /t 3 && del "x"")", {"/c", "timeout /t 3 && del x"}},
                      SplitCase{"\"unterminated arg", {"unterminated arg"}}));

// Each parameter is a whole argument list that must survive joining and splitting back.
class QuoteArgumentTest : public ::testing::TestWithParam<QStringList> {};

// The rows cover empty arguments, embedded quotes, tabs, trailing backslashes, UNC-style leading
// backslashes and non-ASCII text.
TEST_P(QuoteArgumentTest, JoinedArgumentsSplitBackUnchanged) {
    EXPECT_EQ(SplitCommandLine(JoinCommandLine(GetParam())), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Arguments, QuoteArgumentTest,
                         ::testing::Values(QStringList{"plain", "-x"}, QStringList{"with space", "tab\there"},
                                           QStringList{"", "after empty"}, QStringList{"quote\"inside"},
                                           QStringList{"trailing backslash\\", "x"},
                                           QStringList{"C:\\My Files\\", "\\\\server\\share"},
                                           QStringList{"\\\"", "\"\"", "ümlaut ß"}));

// An argument with nothing to protect is passed through bare. One with a space, or one that is
// empty, is wrapped in double quotes. An inner quote is escaped with a backslash inside the
// wrapping quotes. JoinCommandLine puts a single space between the quoted arguments.
TEST(QuoteArgumentTest, OnlyArgumentsThatNeedItAreQuoted) {
    EXPECT_EQ(QuoteArgument("-start"), "-start");
    EXPECT_EQ(QuoteArgument("C:\\My Files\\InstallReport.ini"), "\"C:\\My Files\\InstallReport.ini\"");
    EXPECT_EQ(QuoteArgument(""), "\"\"");
    EXPECT_EQ(QuoteArgument("a\"b"), "\"a\\\"b\"");
    EXPECT_EQ(JoinCommandLine({"-r", "/home/me/My Files/InstallReport.ini", "-start"}),
              "-r \"/home/me/My Files/InstallReport.ini\" -start");
}

} // namespace
