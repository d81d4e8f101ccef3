// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/JobList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Records each reported range as (first, last), both rows included, in the order of the calls.
struct RangeRecorder : TJobListObserver {
    std::vector<std::pair<int, int>> Inserted, Removed;
    void RowsInserted(int first, int last) override { Inserted.emplace_back(first, last); }
    void RowsRemoved(int first, int last) override { Removed.emplace_back(first, last); }
};

using Ranges = std::vector<std::pair<int, int>>;

class JobListTest : public testing::Test {
  protected:
    // The observer is set before any change, so every insertion and removal is recorded.
    void SetUp() override { Jobs.setObserver(&Seen); }

    // Every column as long as the list.
    void ExpectColumnsInStep() const {
        // Rows are kept as parallel columns, and each column must hold exactly Count() elements
        // after every change.
        const auto count = static_cast<std::size_t>(Jobs.Count());
        EXPECT_EQ(Jobs.ItemStatus.size(), count);
        EXPECT_EQ(Jobs.ItemPercent.size(), count);
        EXPECT_EQ(static_cast<std::size_t>(Jobs.ItemTarget.size()), count);
        EXPECT_EQ(static_cast<std::size_t>(Jobs.ItemRemarks.size()), count);
        EXPECT_EQ(Jobs.ItemWaitsForMemory.size(), count);
    }

    TJobList Jobs;
    RangeRecorder Seen;
};

TEST_F(JobListTest, AppendedRowsWaitAndAreReportedAsOneRange) {
    Jobs.Append(QStringList{"/a.png", "/b.png"});
    // Row 1 is marked so the check below shows that later appends leave existing rows as they
    // were.
    Jobs.ItemStatus[1] = TModifyProgress::Finalised;
    Jobs.Append("/c.png");
    // An empty append reports nothing, which is why only two ranges are expected.
    Jobs.Append(QStringList{});
    EXPECT_EQ(Seen.Inserted, (Ranges{{0, 1}, {2, 2}}));
    EXPECT_EQ(Jobs.ItemStatus,
              (std::vector{TModifyProgress::Waiting, TModifyProgress::Finalised, TModifyProgress::Waiting}));
    ExpectColumnsInStep();
}

TEST_F(JobListTest, RemovedRowsTakeTheirStateAlongAndLaterRowsKeepTheirs) {
    Jobs.Append(QStringList{"/a", "/b", "/c", "/d"});
    for (int i = 0; i < 4; ++i) {
        Jobs.ItemPercent[std::size_t(i)] = i * 10;
        Jobs.ItemRemarks[i] = QString::number(i);
    }
    // The second argument is a count: starting at row 1, it removes rows 1 and 2 (/b and /c),
    // reported as (1, 2). Row 3's values 30 and "3" move to row 1.
    Jobs.Remove(1, 2);
    EXPECT_EQ(Jobs.FileList(), (QStringList{"/a", "/d"}));
    EXPECT_EQ(Jobs.ItemPercent, (std::vector<std::int32_t>{0, 30}));
    EXPECT_EQ(Jobs.ItemRemarks, (QStringList{"0", "3"}));
    EXPECT_EQ(Seen.Removed, (Ranges{{1, 2}}));
    ExpectColumnsInStep();
}

TEST_F(JobListTest, RemovalsOutsideTheListAreClampedOrIgnored) {
    Jobs.Append(QStringList{"/a", "/b", "/c"});
    // A negative start, a start equal to Count(), and a count of 0 change nothing and report
    // nothing.
    Jobs.Remove(-1);
    Jobs.Remove(3);
    Jobs.Remove(0, 0);
    EXPECT_TRUE(Seen.Removed.empty());
    // A count of 10 from row 1 of 3 rows is cut to rows 1 to 2.
    Jobs.Remove(1, 10);
    EXPECT_EQ(Seen.Removed, (Ranges{{1, 2}}));
    // One row is left, so the first Clear reports (0, 0), and the second, on an empty list,
    // reports nothing.
    Jobs.Clear();
    Jobs.Clear();
    EXPECT_EQ(Seen.Removed, (Ranges{{1, 2}, {0, 0}}));
    EXPECT_TRUE(Jobs.IsEmpty());
    ExpectColumnsInStep();
}

} // namespace
