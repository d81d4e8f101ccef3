// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sysutil/TextHelpers.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* Text;
    const char* Separator;
    QStringList Expected;
};

class SplitTextTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextTest, SplitsAtEverySeparator) {
    EXPECT_EQ(SplitText(GetParam().Text, GetParam().Separator), GetParam().Expected);
}

// The edge cases fix the splitting rules. Empty text gives no pieces at all, and a separator at
// the start or end yields an empty piece on that side. A two-character separator is matched whole,
// and an empty separator leaves the text as one piece.
INSTANTIATE_TEST_SUITE_P(Texts, SplitTextTest,
                         ::testing::Values(SplitCase{"", "\r", {}}, SplitCase{"a\r", "\r", {"a", ""}},
                                           SplitCase{"a\rb\rc", "\r", {"a", "b", "c"}},
                                           SplitCase{"\ra", "\r", {"", "a"}}, SplitCase{"abc", "\r", {"abc"}},
                                           SplitCase{"a::b", "::", {"a", "b"}},
                                           SplitCase{"abc", "", {"abc"}}));

// Positions count from 1, and both ends are removed, so (2, 4) drops b, c and d. An end past the
// text stops at the last character. A start of 0, a start past the end, or a start after the end
// leaves the text unchanged.
TEST(TextHelpersTest, RemoveRangeIsOneBasedAndInclusive) {
    EXPECT_EQ(RemoveRange("abcdef", 2, 4), "aef");
    EXPECT_EQ(RemoveRange("abcdef", 1, 1), "bcdef");
    EXPECT_EQ(RemoveRange("abcdef", 5, 99), "abcd");
    EXPECT_EQ(RemoveRange("abcdef", 0, 3), "abcdef");
    EXPECT_EQ(RemoveRange("abcdef", 7, 8), "abcdef");
    EXPECT_EQ(RemoveRange("abcdef", 4, 3), "abcdef");
}

// The text goes before the character at the 1-based position; 0 acts like 1, and any position past
// the end appends.
TEST(TextHelpersTest, InsertAtPlacesBeforeTheCharacter) {
    EXPECT_EQ(InsertAt("abc", 2, "X"), "aXbc");
    EXPECT_EQ(InsertAt("abc", 1, "X"), "Xabc");
    EXPECT_EQ(InsertAt("abc", 4, "X"), "abcX");
    EXPECT_EQ(InsertAt("abc", 0, "X"), "Xabc");
    EXPECT_EQ(InsertAt("abc", 99, "X"), "abcX");
}

TEST(TextHelpersTest, SmallHelpers) {
    QStringList list{"old"};
    // The list's earlier contents, here "old", are replaced rather than kept.
    FillListFromArray({"a", "b"}, list);
    EXPECT_EQ(list, (QStringList{"a", "b"}));
    EXPECT_EQ(BooleanText(true), "true");
    EXPECT_EQ(BooleanText(false), "false");
    // Matching is case-sensitive, so "-Silent" is a miss; a miss or an empty list gives -1.
    EXPECT_EQ(IndexOfText("-Silent", {"-start", "-silent"}), -1);
    EXPECT_EQ(IndexOfText("-silent", {"-start", "-silent"}), 1);
    EXPECT_EQ(IndexOfText("x", {}), -1);
}

} // namespace
