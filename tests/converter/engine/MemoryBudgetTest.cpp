// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/MemoryBudget.h"
#include "tests/support/Eventually.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// A take on a thread of its own, so a test can watch it wait.
class TTaker {
  public:
    // Takes its place in the line at once, as the driver does when it hands a file over.
    TTaker(TMemoryBudget& budget, qint64 bytes) {
        const std::uint64_t place = budget.Queue();
        FThread = std::thread([this, &budget, bytes, place] {
            FTaken = budget.Take(
                place, bytes, [this] { return FCancel.load(); }, [this] { FWaited = true; });
            FDone = true;
        });
    }
    ~TTaker() { FThread.join(); }
    bool Done() const { return FDone; }
    bool Waited() const { return FWaited; }
    qint64 Taken() const { return FTaken; }
    void Cancel() { FCancel = true; }

  private:
    std::atomic<bool> FDone = false, FWaited = false, FCancel = false;
    std::atomic<qint64> FTaken = 0;
    std::thread FThread;
};

TEST(MemoryBudgetTest, TakesWhatFitsAtOnceAndWaitsForTheRest) {
    TMemoryBudget budget;
    budget.SetLimit(1000);
    EXPECT_EQ(budget.Take(budget.Queue(), 600, {}, {}), 600);
    TTaker second(budget, 600);
    ASSERT_TRUE(Eventually([&] { return second.Waited(); }));
    EXPECT_FALSE(second.Done());
    budget.GiveBack(600);
    ASSERT_TRUE(Eventually([&] { return second.Done(); }));
    EXPECT_EQ(second.Taken(), 600);
}

TEST(MemoryBudgetTest, MoreThanTheWholeBudgetWaitsForNothingToBeTakenAndThenTakesItAll) {
    TMemoryBudget budget;
    budget.SetLimit(1000);
    EXPECT_EQ(budget.Take(budget.Queue(), 100, {}, {}), 100);
    TTaker huge(budget, 5000);
    ASSERT_TRUE(Eventually([&] { return huge.Waited(); }));
    budget.GiveBack(100);
    ASSERT_TRUE(Eventually([&] { return huge.Done(); }));
    EXPECT_EQ(huge.Taken(), 1000);
    // Alone: even a small file waits until it is done.
    TTaker small(budget, 1);
    ASSERT_TRUE(Eventually([&] { return small.Waited(); }));
    budget.GiveBack(huge.Taken());
    ASSERT_TRUE(Eventually([&] { return small.Done(); }));
}

TEST(MemoryBudgetTest, FilesTakeTheirTurnInTheOrderTheyCameAndACancelledOneGivesItUp) {
    TMemoryBudget budget;
    budget.SetLimit(1000);
    EXPECT_EQ(budget.Take(budget.Queue(), 900, {}, {}), 900);
    TTaker first(budget, 500);
    ASSERT_TRUE(Eventually([&] { return first.Waited(); }));
    // Would fit, but waits behind the first, without a word: it waits for its turn.
    TTaker second(budget, 50);
    EXPECT_FALSE(second.Done());
    first.Cancel();
    budget.Wake();
    ASSERT_TRUE(Eventually([&] { return first.Done(); }));
    EXPECT_EQ(first.Taken(), -1);
    ASSERT_TRUE(Eventually([&] { return second.Done(); }));
    EXPECT_EQ(second.Taken(), 50);
    EXPECT_FALSE(second.Waited());
}

TEST(MemoryBudgetTest, OnlyTheFirstInLineSaysItWaitsForMemory) {
    TMemoryBudget budget;
    budget.SetLimit(1000);
    EXPECT_EQ(budget.Take(budget.Queue(), 900, {}, {}), 900);
    TTaker first(budget, 500);
    TTaker second(budget, 500);
    ASSERT_TRUE(Eventually([&] { return first.Waited(); }));
    EXPECT_FALSE(second.Waited());
    budget.GiveBack(900);
    ASSERT_TRUE(Eventually([&] { return first.Done() && second.Done(); }));
    EXPECT_FALSE(second.Waited()) << "500 fit beside the first's 500";
}

TEST(MemoryBudgetTest, WithoutALimitNothingWaits) {
    TMemoryBudget budget;
    EXPECT_EQ(budget.Take(budget.Queue(), qint64(1) << 40, {}, [] { FAIL() << "waited"; }), 0);
}

} // namespace
