// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/RunTally.h"

#include <gtest/gtest.h>

namespace {

using S = TModifyProgress;

struct TallyCase {
    const char* Name;
    std::vector<S> States;
    bool Stopped;
    const char* Summary;
};

class RunTallyTest : public testing::TestWithParam<TallyCase> {};

// Each item i gets the path "/f<i>" and the status States[i], and its index goes into the run's
// list, so every listed index except the added 99 names a real item.
TEST_P(RunTallyTest, EachEndCountsOnceAndTheSummarySaysOnlyWhatHappened) {
    TJobList jobs;
    std::vector<std::int32_t> items;
    for (std::size_t i = 0; i < GetParam().States.size(); ++i) {
        jobs.Append(QStringLiteral("/f%1").arg(i));
        jobs.ItemStatus[i] = GetParam().States[i];
        items.push_back(static_cast<std::int32_t>(i));
    }
    // An item the list no longer has is not counted.
    items.push_back(99);
    // TallyRun does the counting and RunSummaryText words it, so each case checks both through the
    // text alone.
    EXPECT_EQ(RunSummaryText(TallyRun(jobs, items, GetParam().Stopped)), GetParam().Summary);
}

// A stopped run counts a Waiting item as stopped, so Cancelled plus Waiting give "2 stopped"; in
// "Mixed" the run was not stopped and Waiting counts as skipped.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunTallyTest,
    testing::Values(TallyCase{"AllConverted", {S::Finalised, S::Finalised}, false, "2 converted"},
                    TallyCase{"Mixed",
                              {S::Finalised, S::Error, S::FormatErr, S::Waiting},
                              false,
                              "1 converted, 2 failed, 1 skipped"},
                    TallyCase{"StoppedWaitingCountAsStopped",
                              {S::Finalised, S::Cancelled, S::Waiting},
                              true,
                              "1 converted, 2 stopped"},
                    TallyCase{"Nothing", {}, false, "Nothing converted"}),
    [](const testing::TestParamInfo<TallyCase>& info) { return std::string(info.param.Name); });

} // namespace
