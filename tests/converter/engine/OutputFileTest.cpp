// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/OutputFile.h"

#include "converter/engine/Base64.h"
#include "converter/engine/ConversionJob.h"
#include "tests/platform/FileSizeLimit.h"
#include "tests/platform/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

namespace {

// An errno value and the exact reason WriteFailure must give for it.
struct FailureCase {
    const char* Name;
    int Error;
    const char* Reason;
};

class WriteFailureTest : public testing::TestWithParam<FailureCase> {};

// The file is a hidden staging name; the reason speaks of the folder the user chose.
TEST_P(WriteFailureTest, NamesTheFolderAndWhatHappenedToIt) {
    // The reason names the staging file's folder, /out/here. ENOSPC and EDQUOT read alike. EACCES
    // and EROFS add the system's message for the errno, and any other errno falls to "cannot write
    // in".
    EXPECT_EQ(WriteFailure("/out/here/.formshift-7-a1.part.png", GetParam().Error),
              QLatin1String(GetParam().Reason));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, WriteFailureTest,
    testing::Values(FailureCase{"DiskFull", ENOSPC, "the disk holding /out/here is full"},
                    FailureCase{"QuotaUsedUp", EDQUOT, "the disk holding /out/here is full"},
                    FailureCase{"FileTooLarge", EFBIG,
                                "the output grew beyond the largest file the disk holding /out/here takes"},
                    FailureCase{"NoPermission", EACCES, "/out/here cannot be written to: Permission denied"},
                    FailureCase{"ReadOnly", EROFS, "/out/here cannot be written to: Read-only file system"},
                    FailureCase{"Other", EIO, "cannot write in /out/here: Input/output error"}),
    [](const auto& info) { return std::string(info.param.Name); });

// What a writer threw, or "written" when it did not.
std::string Outcome(const std::function<void()>& write) {
    // Only ConversionError becomes an outcome. Any other exception leaves this function and fails
    // the test.
    try {
        write();
    } catch (const ConversionError& error) {
        return error.what();
    }
    return "written";
}

QByteArray Bytes(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 7) & 0xFF);
    return bytes;
}

struct WriterCase {
    const char* Name;
    // Writes what `source` leads to at `output`.
    std::function<void(const QString& source, const QString& output)> Write;
    // The source, whose output is larger than the small disk.
    QByteArray Source;
};

class FullDiskWriterTest : public testing::TestWithParam<WriterCase> {
  protected:
    // The output path is a hidden staging name inside Out, so each expected reason must name Out
    // and not that file.
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Source = Dir.filePath("source");
        QFile file(Source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().Source);
        Out = Dir.filePath("out");
        ASSERT_TRUE(QDir().mkpath(Out));
        Output = QDir(Out).filePath(".formshift-7-a1.part.bin");
    }

    // Gives Out a disk of 64 * 1024 = 65536 bytes, writable or read-only, and runs the writer
    // there. An empty result means no such disk could be made, and the tests skip.
    std::optional<std::string> OnSmallDisk(bool readOnly) {
        return RunOnSmallDisk(Out, 64 * 1024, readOnly,
                              [this] { return Outcome([this] { GetParam().Write(Source, Output); }); });
    }

    QTemporaryDir Dir;
    QString Source, Out, Output;
};

TEST_P(FullDiskWriterTest, AFullDiskIsNamedAsSuch) {
    const std::optional<std::string> outcome = OnSmallDisk(false);
    if (!outcome) GTEST_SKIP() << "no small disk can be mounted here";
    // Each source leads to at least 200 * 1024 = 204800 bytes of output, more than the 65536 the
    // disk holds.
    EXPECT_EQ(*outcome, "the disk holding " + Out.toStdString() + " is full");
}

TEST_P(FullDiskWriterTest, AFolderThatCannotBeWrittenToIsNamedAndNotTheStagingName) {
    const std::optional<std::string> outcome = OnSmallDisk(true);
    if (!outcome) GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(*outcome, Out.toStdString() + " cannot be written to: Read-only file system");
}

TEST_P(FullDiskWriterTest, AFileSizeLimitIsNamedWithTheFolder) {
    std::string outcome;
    {
        // The braces end the limit of 16 * 1024 = 16384 bytes right after the write, so the
        // comparison runs without it.
        const TFileSizeLimit limit(16 * 1024);
        if (!limit.Active()) GTEST_SKIP() << "cannot set a file-size limit";
        outcome = Outcome([this] { GetParam().Write(Source, Output); });
    }
    EXPECT_EQ(outcome,
              "the output grew beyond the largest file the disk holding " + Out.toStdString() + " takes");
}

// One writer per row: TOutputFile written directly, Base64 encoding, and Base64 decoding. The
// decoder's source is the Base64 text of 204800 bytes, so it too must write 204800 bytes.
INSTANTIATE_TEST_SUITE_P(Writers, FullDiskWriterTest,
                         testing::Values(WriterCase{"OutputFile",
                                                    [](const QString& source, const QString& output) {
                                                        QFile in(source);
                                                        if (!in.open(QIODevice::ReadOnly))
                                                            throw ConversionError("no source");
                                                        TOutputFile file(output);
                                                        file.Write(in.readAll());
                                                        file.Close();
                                                    },
                                                    Bytes(200 * 1024)},
                                         WriterCase{"Base64Encoding", EncodeBase64File, Bytes(200 * 1024)},
                                         WriterCase{"Base64Decoding",
                                                    [](const QString& source, const QString& output) {
                                                        DecodeBase64File(source, output, FormatTag::Unknown);
                                                    },
                                                    Base64Encode(Bytes(200 * 1024))}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
