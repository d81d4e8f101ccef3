// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/heic/ToolOutputCheck.h"

#include "tests/converter/heic/HeicTestTools.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each case keeps the first KeptPercent of a sample's bytes and states whether
// IsCompleteToolOutput must accept the cut file.
struct CutCase {
    const char* Name;
    const char* Extension;
    int KeptPercent; // of the sample; 100 is the whole file
    bool Complete;
};

class ToolOutputCheckTest : public testing::TestWithParam<CutCase> {};

// The kept length is bytes.size() * KeptPercent / 100 in integer arithmetic, so a 1000-byte sample
// keeps 990 bytes at 99 and 10 at 1. Only 100 keeps every byte, and it is the only share expected
// to count as complete.
TEST_P(ToolOutputCheckTest, OnlyAWholeFileCounts) {
    const CutCase& c = GetParam();
    QFile sample(SampleFor(c.Extension));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray bytes = sample.readAll();
    QTemporaryDir dir;
    // The cut copy goes into a temporary directory so the sample is never altered. It keeps the
    // sample's extension, which is the only thing besides the kept bytes that differs between the
    // three formats.
    QFile cut(dir.filePath(QStringLiteral("out") + c.Extension));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() * c.KeptPercent / 100));
    cut.close();

    EXPECT_EQ(IsCompleteToolOutput(cut.fileName()), c.Complete);
}

// The lambda names each instance after Name, so a failure reports as, for example,
// Samples/ToolOutputCheckTest/HeicHalf.
INSTANTIATE_TEST_SUITE_P(
    Samples, ToolOutputCheckTest,
    testing::Values(CutCase{"HeicWhole", ".heic", 100, true}, CutCase{"HeicEmpty", ".heic", 0, false},
                    CutCase{"HeicHeaderOnly", ".heic", 1, false}, CutCase{"HeicHalf", ".heic", 50, false},
                    CutCase{"HeicAlmost", ".heic", 99, false}, CutCase{"PngWhole", ".png", 100, true},
                    CutCase{"PngHalf", ".png", 50, false}, CutCase{"PngAlmost", ".png", 99, false},
                    CutCase{"JpegWhole", ".jpeg", 100, true}, CutCase{"JpegHalf", ".jpeg", 50, false},
                    CutCase{"JpegAlmost", ".jpeg", 99, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Unlike the percentage cuts, this cut leaves every present box whole, so a check that only looks
// for a box cut short would accept it.
TEST(ToolOutputCheckTest, AHeicWithoutItsImageDataIsNotWhole) {
    QFile sample(SampleFor(".heic"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    // ftyp (28 bytes) and meta (319 bytes) end on a box boundary; mdat is missing.
    const QByteArray headOnly = sample.readAll().left(28 + 319);
    QTemporaryDir dir;
    QFile cut(dir.filePath("boxes.heic"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(headOnly);
    cut.close();
    // The HEIF-specific check must still refuse a file made only of its leading boxes.
    EXPECT_FALSE(IsCompleteHeifFile(cut.fileName()));
}

} // namespace
