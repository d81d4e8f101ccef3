// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysutil/CommandParams.h"

#include "tests/support/QtPrinters.h"
#include "tests/sysutil/ArgumentsApplication.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives back the same report file the shared application was started with, so the expectations
// compare against the exact argument it received.
QString ReportPath() {
    return ArgumentsApplication::ReportPath();
}

class CommandParamsTest : public ::testing::Test {
  protected:
    // Starting the shared application here fixes the process arguments before any test reads them,
    // whichever suite in this binary starts it first.
    static void SetUpTestSuite() { ArgumentsApplication::Start(); }
};

// Index 0 is the program name and 1 to 6 are the arguments given to Start. Index 7 is past the end
// and -1 is below zero, and both give "". Only "/silent" loses its slash, because "/usr" names an
// existing folder.
TEST_F(CommandParamsTest, ParamTextNormalisesOneArgument) {
    EXPECT_EQ(ParamText(1), "-r");
    EXPECT_EQ(ParamText(2), ReportPath());
    EXPECT_EQ(ParamText(3), "-silent");
    EXPECT_EQ(ParamText(4), "-Silent");
    EXPECT_EQ(ParamText(5), "");
    EXPECT_EQ(ParamText(6), "/usr");
    EXPECT_EQ(ParamText(7), "");
    EXPECT_EQ(ParamText(0), "sysutil_tests");
    EXPECT_EQ(ParamText(-1), "");
}

// The report path is quoted because it holds a blank, and the empty argument becomes a quoted
// pair. The program name is not part of the line.
TEST_F(CommandParamsTest, ParamLineQuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(ParamLine(), "-r \"" + ReportPath() + "\" -silent -Silent \"\" /usr");
}

struct NormaliseCase {
    const char* Argument;
    const char* Expected;
};

class NormaliseParamTest : public ::testing::TestWithParam<NormaliseCase> {};

// A leading slash becomes a dash unless the whole argument names something that exists, as
// "/etc/passwd" and "/tmp" do. Only the first slash changes, so "//x" gives "-/x". A slash further
// in, as in "x/y", is left alone.
TEST_P(NormaliseParamTest, ALeadingSlashBecomesADashUnlessItNamesAPath) {
    EXPECT_EQ(NormaliseParam(GetParam().Argument), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, NormaliseParamTest,
    ::testing::Values(NormaliseCase{"/silent", "-silent"}, NormaliseCase{"-Silent", "-Silent"},
                      NormaliseCase{"", ""}, NormaliseCase{"/", "/"},
                      NormaliseCase{"/etc/passwd", "/etc/passwd"}, NormaliseCase{"/tmp", "/tmp"},
                      NormaliseCase{"/no/such/InstallReport.ini", "-no/such/InstallReport.ini"},
                      NormaliseCase{"//x", "-/x"}, NormaliseCase{"x/y", "x/y"}));

// JoinParams also normalises each argument, as "/alluser" becoming "-alluser" shows. An empty list
// gives an empty line.
TEST(JoinParamsTest, JoinsWithSingleSpacesAndQuotesArgumentsWithBlanks) {
    EXPECT_EQ(JoinParams({"-r", "C:\\My Files\\InstallReport.ini", "-start"}),
              "-r \"C:\\My Files\\InstallReport.ini\" -start");
    EXPECT_EQ(JoinParams({}), "");
    EXPECT_EQ(JoinParams({"/alluser"}), "-alluser");
    // Arguments that would not survive being split again are quoted and escaped.
    EXPECT_EQ(JoinParams({"a\"b", "", "dir with blank\\"}), "\"a\\\"b\" \"\" \"dir with blank\\\\\"");
}

} // namespace
