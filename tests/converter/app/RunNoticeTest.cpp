// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/RunNotice.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct NoticeCase {
    const char* Name;
    TRunTally Tally;
    QStringList Failures;
    QString Summary;
    QString Body;
    QString Folder;
};

class RunNoticeTest : public testing::TestWithParam<NoticeCase> {};

TEST_P(RunNoticeTest, SaysWhatTheRunDidAndWhere) {
    // The reader's digit grouping; English where the environment names no language.
    QLocale::setDefault(QLocale::c());
    const NoticeCase& c = GetParam();
    // Each row reuses this output folder, so the expected body and folder can name it literally;
    // the rows expect an empty folder wherever nothing was converted, as in AllFailed and Nothing.
    const TDesktopNotice notice = RunEndNotice(c.Tally, "/home/ada/out", c.Failures);
    EXPECT_EQ(notice.Summary, c.Summary);
    EXPECT_EQ(notice.Body, c.Body);
    EXPECT_EQ(notice.Folder, c.Folder);
    // Failed must follow the tally's failed count alone, whatever failure lines were passed.
    EXPECT_EQ(notice.Failed, c.Tally.Failed > 0);
}

// In ManyFailures the body lists the first three of five failure lines, then "and 2 files more"
// for the remaining 5 - 3. Each row's Name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunNoticeTest,
    testing::Values(
        NoticeCase{"One", {1, 0, 0, 0}, {}, "1 file converted", "In /home/ada/out", "/home/ada/out"},
        NoticeCase{
            "Thousands", {1240, 0, 0, 0}, {}, "1,240 files converted", "In /home/ada/out", "/home/ada/out"},
        NoticeCase{"Mixed",
                   {12, 1, 2, 3},
                   {"x.png: broken"},
                   "12 files converted, 1 failed, 2 stopped, 3 skipped",
                   "In /home/ada/out\nx.png: broken",
                   "/home/ada/out"},
        // Nothing was written, so there is no folder to open.
        NoticeCase{"AllFailed", {0, 2, 0, 0}, {"a: one", "b: two"}, "2 files failed", "a: one\nb: two", ""},
        NoticeCase{"ManyFailures",
                   {0, 5, 0, 0},
                   {"a: 1", "b: 2", "c: 3", "d: 4", "e: 5"},
                   "5 files failed",
                   "a: 1\nb: 2\nc: 3\nand 2 files more",
                   ""},
        NoticeCase{"Nothing", {0, 0, 0, 0}, {}, "Nothing converted", "", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RunNotice, TheReasonToStayAwakeCountsTheFiles) {
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(KeepAwakeReason(1), "Converting 1 file");
    EXPECT_EQ(KeepAwakeReason(1240), "Converting 1,240 files");
    // German groups thousands with a dot, so 1240 becomes "1.240" rather than "1,240".
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(KeepAwakeReason(1240), "Converting 1.240 files");
    // Restores the system locale as the default, so later tests in this process do not inherit
    // German.
    QLocale::setDefault(QLocale::system());
}

} // namespace
