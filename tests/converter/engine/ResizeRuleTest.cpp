// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/ResizeRule.h"

#include <gtest/gtest.h>

namespace {

// One accepted text and the rule it must parse to. Fields the mode does not use are expected to be
// 0.
struct TParseCase {
    const char* Text;
    ResizeMode Mode;
    int Width;
    int Height;
    int Percent;
};

class ResizeRuleParse : public testing::TestWithParam<TParseCase> {};

TEST_P(ResizeRuleParse, ReadsEachWayOfWritingASize) {
    const TParseCase c = GetParam();
    QString why;
    // On failure ParseResizeRule fills why, which the ASSERT prints beside the text.
    const std::optional<TResizeRule> rule = ParseResizeRule(QString::fromUtf8(c.Text), &why);
    ASSERT_TRUE(rule) << c.Text << ": " << why.toStdString();
    EXPECT_EQ(rule->Mode, c.Mode);
    EXPECT_EQ(rule->Width, c.Width);
    EXPECT_EQ(rule->Height, c.Height);
    EXPECT_EQ(rule->Percent, c.Percent);
}

// Empty text or "none" in any case, with spaces around it, means no resize. A bare number is the
// longest side, from 1 to 65535. WxH with "x", "X" or "×" fits within a box, and a trailing "!"
// makes that box exact. N% is a percentage up to 1000.
INSTANTIATE_TEST_SUITE_P(Table, ResizeRuleParse,
                         testing::Values(TParseCase{"", ResizeMode::None, 0, 0, 0},
                                         TParseCase{" none ", ResizeMode::None, 0, 0, 0},
                                         TParseCase{"NONE", ResizeMode::None, 0, 0, 0},
                                         TParseCase{"1920", ResizeMode::LongestSide, 1920, 0, 0},
                                         TParseCase{"1", ResizeMode::LongestSide, 1, 0, 0},
                                         TParseCase{"65535", ResizeMode::LongestSide, 65535, 0, 0},
                                         TParseCase{"800x600", ResizeMode::Fit, 800, 600, 0},
                                         TParseCase{"800X600", ResizeMode::Fit, 800, 600, 0},
                                         TParseCase{"800×600", ResizeMode::Fit, 800, 600, 0},
                                         TParseCase{"800x600!", ResizeMode::Exact, 800, 600, 0},
                                         TParseCase{"50%", ResizeMode::Percent, 0, 0, 50},
                                         TParseCase{"1000%", ResizeMode::Percent, 0, 0, 1000}));

struct TBadCase {
    const char* Text;
    const char* Says;
};

class ResizeRuleRefusal : public testing::TestWithParam<TBadCase> {};

// A refused text must also be refused by IsResizeText, so the two functions agree. Only a fragment
// of the reason is matched, so the wording around it may change.
TEST_P(ResizeRuleRefusal, SaysWhyATextIsNoSize) {
    const TBadCase c = GetParam();
    QString why;
    EXPECT_FALSE(ParseResizeRule(QString::fromUtf8(c.Text), &why)) << c.Text;
    EXPECT_TRUE(why.contains(QString::fromUtf8(c.Says))) << c.Text << ": " << why.toStdString();
    EXPECT_FALSE(IsResizeText(QString::fromUtf8(c.Text)));
}

// Pixels run from 1 to 65535 and percents from 1 to 1000, and each reason quotes the value it got.
// A 20-digit number is still reported as out of that range. Malformed shapes get a reason naming
// the accepted forms, so it contains "WxH!" or "N%". Spaces around the "x" are not accepted,
// although spaces around "none" are.
INSTANTIATE_TEST_SUITE_P(
    Table, ResizeRuleRefusal,
    testing::Values(TBadCase{"0", "from 1 to 65535 pixels, not 0"}, TBadCase{"65536", "not 65536"},
                    TBadCase{"99999999999999999999", "from 1 to 65535"}, TBadCase{"800x0", "not 0"},
                    TBadCase{"0x600!", "not 0"}, TBadCase{"0%", "from 1 to 1000, not 0%"},
                    TBadCase{"1001%", "not 1001%"}, TBadCase{"-5", "not \"-5\""}, TBadCase{"800x", "WxH!"},
                    TBadCase{"x600", "WxH!"}, TBadCase{"50%!", "N%"}, TBadCase{"12.5%", "N%"},
                    TBadCase{"800x600x2", "N%"}, TBadCase{"big", "not \"big\""},
                    TBadCase{"800 x 600", "N%"}));

// A rule's text, the source size, whether enlarging is allowed, and the size expected.
struct TSizeCase {
    const char* Text;
    QSize Source;
    Enlarge Enlarging;
    QSize Expected;
};

class ResizedSizeCase : public testing::TestWithParam<TSizeCase> {};

// Take "1920" on 4000×3000: it scales by 1920/4000 = 0.48, giving 1920×1440. On 1000×800 with
// Allowed, it scales by 1.92, giving 1920×1536. "800x600" on 3000×4000 scales by the smaller of
// 800/3000 and 600/4000, which is 0.15, giving 450×600.
TEST_P(ResizedSizeCase, GivesTheSizeEachModeMeans) {
    const TSizeCase c = GetParam();
    const std::optional<TResizeRule> rule = ParseResizeRule(QString::fromUtf8(c.Text));
    ASSERT_TRUE(rule);
    EXPECT_EQ(ResizedSize(*rule, c.Source, c.Enlarging), c.Expected) << c.Text;
}

constexpr Enlarge Never = Enlarge::Never, Allowed = Enlarge::Allowed;

// No side goes below 1, so "8" on 1×10000 gives 1×8. An exact "800x600!" ignores the aspect ratio,
// but under Never a source smaller on either side, such as 700×1000, is kept whole. Percent rounds
// halves up: 50% of 3×5 is 1.5×2.5, which becomes 2×3. Above 100% under Never, the source size is
// kept.
INSTANTIATE_TEST_SUITE_P(
    Table, ResizedSizeCase,
    testing::Values(
        TSizeCase{"none", {4000, 3000}, Allowed, {4000, 3000}},
        TSizeCase{"1920", {4000, 3000}, Never, {1920, 1440}},
        TSizeCase{"1920", {3000, 4000}, Never, {1440, 1920}},
        TSizeCase{"1920", {1920, 1080}, Never, {1920, 1080}},
        TSizeCase{"1920", {1000, 800}, Never, {1000, 800}},
        TSizeCase{"1920", {1000, 800}, Allowed, {1920, 1536}}, TSizeCase{"8", {1, 10000}, Never, {1, 8}},
        TSizeCase{"8", {10000, 1}, Never, {8, 1}}, TSizeCase{"1", {1, 1}, Never, {1, 1}},
        TSizeCase{"1", {3, 2}, Never, {1, 1}}, TSizeCase{"800x600", {4000, 3000}, Never, {800, 600}},
        TSizeCase{"800x600", {3000, 4000}, Never, {450, 600}},
        TSizeCase{"800x600", {4000, 1000}, Never, {800, 200}},
        TSizeCase{"800x600", {800, 600}, Never, {800, 600}},
        TSizeCase{"800x600", {400, 300}, Never, {400, 300}},
        TSizeCase{"800x600", {400, 300}, Allowed, {800, 600}}, TSizeCase{"3x3", {1, 10000}, Never, {1, 3}},
        TSizeCase{"1000x1000", {1, 10000}, Never, {1, 1000}},
        // A fit whose rounding would pass the box stays within it.
        TSizeCase{"100x33", {300, 100}, Never, {99, 33}},
        TSizeCase{"800x600!", {4000, 3000}, Never, {800, 600}},
        TSizeCase{"800x600!", {1000, 1000}, Never, {800, 600}},
        TSizeCase{"800x600!", {700, 1000}, Never, {700, 1000}},
        TSizeCase{"800x600!", {700, 1000}, Allowed, {800, 600}}, TSizeCase{"1x1!", {1, 10000}, Never, {1, 1}},
        TSizeCase{"50%", {4000, 3000}, Never, {2000, 1500}}, TSizeCase{"50%", {1, 1}, Never, {1, 1}},
        TSizeCase{"50%", {3, 5}, Never, {2, 3}}, TSizeCase{"200%", {30, 20}, Never, {30, 20}},
        TSizeCase{"200%", {30, 20}, Allowed, {60, 40}}, TSizeCase{"100%", {30, 20}, Never, {30, 20}}));

} // namespace
