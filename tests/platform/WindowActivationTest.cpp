// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowActivation.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace {

// One candidate token; Accepted is the result expected from AcceptActivationToken.
struct TokenCase {
    const char* Name;
    QString Token;
    bool Accepted;
};

class WindowActivationTest : public testing::TestWithParam<TokenCase> {};

// The variable starts as "before". An accepted token replaces what LaunchActivationToken returns,
// and a rejected one leaves "before" in place. The ScopedEnvironment restores the variable after
// each case.
TEST_P(WindowActivationTest, OnlyWhatCanBeATokenIsKeptForTheNextActivation) {
    ScopedEnvironment environment;
    environment.Set("XDG_ACTIVATION_TOKEN", QStringLiteral("before"));
    EXPECT_EQ(AcceptActivationToken(GetParam().Token), GetParam().Accepted);
    EXPECT_EQ(LaunchActivationToken(), GetParam().Accepted ? GetParam().Token : QStringLiteral("before"));
}

// Tokens with letters, digits and punctuation are taken; empty, whitespace, newline and non-ASCII
// tokens are refused. 512 characters is the longest accepted, and 513 is refused.
INSTANTIATE_TEST_SUITE_P(Tokens, WindowActivationTest,
                         testing::Values(TokenCase{"Kwin", QStringLiteral("kwin-3f2a9c_17"), true},
                                         TokenCase{"Mutter", QStringLiteral("_TIME123456/9f:x"), true},
                                         TokenCase{"Empty", QString(), false},
                                         TokenCase{"Space", QStringLiteral("a b"), false},
                                         TokenCase{"NewLine", QStringLiteral("a\nb"), false},
                                         TokenCase{"NotAscii", QStringLiteral("jeton-é"), false},
                                         TokenCase{"TooLong", QString(513, QLatin1Char('a')), false},
                                         TokenCase{"Longest", QString(512, QLatin1Char('a')), true}),
                         [](const testing::TestParamInfo<TokenCase>& info) {
                             // GoogleTest needs a std::string name for each instance, and the
                             // names must be unique.
                             return std::string(info.param.Name);
                         });

} // namespace
