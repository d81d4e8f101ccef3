// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstaller/UninstallOptions.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One row of the parse table: the arguments in order, and the five results ParseOptions must give
// for them.
struct OptionCase {
    std::vector<const char*> Arguments;
    TRunMode RunMode;
    bool ShowHelp;
    bool CloseAfterFinish;
    bool KeepAppData;
    bool DeleteSelfOnClose;
};

// Lets gtest print a failing row as its argument list instead of raw bytes.
void PrintTo(const OptionCase& c, std::ostream* out) {
    for (const char* argument : c.Arguments)
        *out << argument << ' ';
}

class ParseOptionsTest : public testing::TestWithParam<OptionCase> {};

// Each argument is read as UTF-8. The joined command line is added to every failure message, so
// the failing row can be identified.
TEST_P(ParseOptionsTest, AppliesOptionsInOrderWithExactCase) {
    QStringList arguments;
    for (const char* argument : GetParam().Arguments)
        arguments << QString::fromUtf8(argument);
    const TUninstallOptions options = ParseOptions(arguments);
    const QString shown = arguments.join(' ');
    EXPECT_EQ(options.RunMode, GetParam().RunMode) << shown.toStdString();
    EXPECT_EQ(options.ShowHelp, GetParam().ShowHelp) << shown.toStdString();
    EXPECT_EQ(options.CloseAfterFinish, GetParam().CloseAfterFinish) << shown.toStdString();
    EXPECT_EQ(options.KeepAppData, GetParam().KeepAppData) << shown.toStdString();
    EXPECT_EQ(options.DeleteSelfOnClose, GetParam().DeleteSelfOnClose) << shown.toStdString();
}

// The rows fix these rules. Only exact lowercase names with a single dash count. Of -start and
// -silent, the later one wins. -r takes the next argument as its file name, so "-r -silent" sets
// no run mode. -alluser and -force change none of these fields. Arguments after -help are not
// applied, so -silent and -ad there have no effect, while the earlier -keepappdata still holds.
INSTANTIATE_TEST_SUITE_P(
    Options, ParseOptionsTest,
    testing::Values(
        OptionCase{{}, TRunMode::None, false, false, false, false},
        OptionCase{{"-silent"}, TRunMode::Silent, false, false, false, false},
        OptionCase{{"-SILENT"}, TRunMode::None, false, false, false, false},
        OptionCase{{"/silent"}, TRunMode::None, false, false, false, false},
        OptionCase{{"-start"}, TRunMode::Normal, false, false, false, false},
        OptionCase{{"-start", "-silent"}, TRunMode::Silent, false, false, false, false},
        OptionCase{{"-silent", "-start"}, TRunMode::Normal, false, false, false, false},
        OptionCase{{"-closeafterfinish", "-keepappdata", "-ad"}, TRunMode::None, false, true, true, true},
        OptionCase{{"-alluser", "-force", "-ad", "-r", "/x/InstallReport.ini", "-silent"},
                   TRunMode::Silent,
                   false,
                   false,
                   false,
                   true},
        OptionCase{{"-r", "-silent"}, TRunMode::None, false, false, false, false},
        OptionCase{{"-keepappdata", "-help", "-silent", "-ad"}, TRunMode::None, true, false, true, false},
        OptionCase{{"unknown", "--silent", "-Help"}, TRunMode::None, false, false, false, false}));

TEST(HelpTextTest, LinesEndInCarriageReturns) {
    // HelpText ends each line with a lone carriage return, including the last line, so splitting
    // on \r gives a final empty string. The empty second element is a blank line after the
    // heading.
    const QStringList lines = HelpText.split(u'\r');
    const QStringList expected{
        "Available Parameters:",
        "",
        "------------------------",
        "-help -> Shows this information",
        "-start -> Starts the uninstallation as soon as the window opens",
        "-silent -> Uninstalls the program in the background with no window",
        "-closeafterfinish -> Closes the uninstaller when the uninstallation has finished",
        "-keepappdata -> Keeps the application's data folder",
        "-ad -> Deletes the uninstaller itself when its window closes",
        "-r <filename> -> Reads this install report",
        "",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(HelpText.contains(u'\n'));
}

// The manual page and the help text name the same options, in the same order.
TEST(HelpTextTest, NamesTheOptionsOfTheManualPage) {
    // BRENVALE_SOURCE_DIR is a string literal joined at compile time with the path of the manual
    // page's template.
    QFile page(QStringLiteral(BRENVALE_SOURCE_DIR "/resources/man/brenvale-uninstaller.1.in"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    QStringList documented;
    bool inOptions = false;
    for (const QString& line : QString::fromUtf8(page.readAll()).split(u'\n')) {
        // Each .SH line starts a new section, so inOptions is true only between ".SH OPTIONS" and
        // the next .SH.
        if (line.startsWith(QLatin1String(".SH"))) inOptions = line == QLatin1String(".SH OPTIONS");
        // Matches ".B \-name" or ".BI \-name" and captures the lowercase name, which gets its dash
        // back when it is stored.
        const QRegularExpression option(QStringLiteral("^\\.BI? \\\\-([a-z]+)"));
        const QRegularExpressionMatch match = option.match(line);
        if (inOptions && match.hasMatch()) documented << u'-' + match.captured(1);
    }
    QStringList helped;
    for (const QString& line : HelpText.split(u'\r')) {
        // A help line is an option when it starts with a dash and contains " -> ". Its first word
        // is the option, so "-r <filename> -> ..." gives "-r". Comparing the two lists checks the
        // order as well as the names.
        if (line.startsWith(u'-') && line.contains(QLatin1String(" -> "))) helped << line.section(u' ', 0, 0);
    }
    EXPECT_EQ(helped, documented);
}

} // namespace
