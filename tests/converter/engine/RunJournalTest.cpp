// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/RunJournal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Builds the same entry for the same n, so any entry read back can be checked against a fresh
// Entry(n). Names hold a tab, a newline and "é". Odd n are Replaced, with a trash path holding a
// literal "%". Multiples of 3 also trash the source, and the checksum is 64 copies of one of six
// letters.
TJournalEntry Entry(int n) {
    TJournalEntry entry = JournalEntry(n % 2 ? JournalAction::Replaced : JournalAction::Written,
                                       QStringLiteral("/in/tab\there %1.png").arg(n),
                                       QStringLiteral("/out/line\nend é %1.jpeg").arg(n));
    entry.Size = 1000 + n;
    entry.Checksum = QByteArray(64, 'a' + char(n % 6));
    if (n % 2) entry.ReplacedTrash = QStringLiteral("/data/Trash/files/%1%.jpeg").arg(n);
    if (n % 3 == 0) {
        entry.Fate = SourceFate::Trashed;
        entry.SourceTrash = QStringLiteral("/data/Trash/files/tab\there %1.png").arg(n);
    }
    return entry;
}

// Compares every field that Entry sets.
void ExpectSame(const TJournalEntry& read, const TJournalEntry& written) {
    EXPECT_EQ(read.Action, written.Action);
    EXPECT_EQ(read.Source, written.Source);
    EXPECT_EQ(read.Output, written.Output);
    EXPECT_EQ(read.Size, written.Size);
    EXPECT_EQ(read.Checksum, written.Checksum);
    EXPECT_EQ(read.ReplacedTrash, written.ReplacedTrash);
    EXPECT_EQ(read.Fate, written.Fate);
    EXPECT_EQ(read.SourceTrash, written.SourceTrash);
}

// Empty when the file cannot be opened, so a missing journal never matches written content.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates first, so shorter bytes leave no old tail behind.
void Rewrite(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

// Six entries, an undo mark and an end are written, then read back with every field intact despite
// the tabs and newlines in the names and the reason. TornLines counts damaged lines and must be 0
// here.
TEST(RunJournalTest, EveryRecordReadsBackAsWrittenWhateverTheNamesHold) {
    QTemporaryDir dir;
    TRunJournal journal;
    ASSERT_TRUE(journal.Create(dir.filePath("Journal")));
    for (int n = 0; n < 6; ++n)
        ASSERT_TRUE(journal.Record(Entry(n)));
    ASSERT_TRUE(journal.Record(TUndoMark{4, false, QStringLiteral("changed\tsince")}));
    ASSERT_TRUE(journal.Finish(RunEnd::Stopped));

    const TJournalContents read = ReadJournal(journal.Path());
    EXPECT_EQ(read.Path, journal.Path());
    ASSERT_EQ(read.Entries.size(), 6u);
    for (int n = 0; n < 6; ++n)
        ExpectSame(read.Entries[size_t(n)], Entry(n));
    ASSERT_EQ(read.Undo.size(), 1u);
    EXPECT_EQ(read.Undo[0].Entry, 4);
    EXPECT_FALSE(read.Undo[0].Done);
    EXPECT_EQ(read.Undo[0].Reason, QStringLiteral("changed\tsince"));
    EXPECT_TRUE(read.Ended);
    EXPECT_EQ(read.End, RunEnd::Stopped);
    EXPECT_EQ(read.TornLines, 0);
    EXPECT_EQ(LatestJournal(dir.filePath("Journal")), journal.Path());
}

// Two Create calls in a row in one folder get distinct paths, and the second is the latest. A
// folder that does not exist gives an empty path.
TEST(RunJournalTest, TheLatestJournalIsOfTheRunThatStartedLast) {
    QTemporaryDir dir;
    TRunJournal first, second;
    ASSERT_TRUE(first.Create(dir.filePath("Journal")));
    ASSERT_TRUE(second.Create(dir.filePath("Journal")));
    EXPECT_NE(first.Path(), second.Path());
    EXPECT_EQ(LatestJournal(dir.filePath("Journal")), second.Path());
    EXPECT_TRUE(LatestJournal(dir.filePath("none")).isEmpty());
}

// A record cut short anywhere (a kill or a power cut in the middle of its write)
// costs only that record; what is appended later reads whole.
class TornJournalTest : public testing::TestWithParam<int> {};

TEST_P(TornJournalTest, ATornLastRecordCostsOnlyItself) {
    QTemporaryDir dir;
    QString path;
    {
        TRunJournal journal;
        ASSERT_TRUE(journal.Create(dir.filePath("Journal")));
        for (int n = 0; n < 3; ++n)
            ASSERT_TRUE(journal.Record(Entry(n)));
        // The journal goes out of scope without Finish, leaving three records and no end.
        path = journal.Path();
    }
    const QByteArray whole = Read(path);
    // Finds the start of the last record. The search begins at size - 2 to step over the newline
    // that ends the file at size - 1.
    const qsizetype lastStart = whole.lastIndexOf('\n', whole.size() - 2) + 1;
    // Suppose the last line spans bytes 200 to 298, with its newline at 299. Parameter 2 cuts at
    // 200 + 2 * 98 / 4 = 249. Parameter 4 cuts at 298, dropping only the final byte and the
    // newline.
    const qsizetype cut = lastStart + GetParam() * (whole.size() - 2 - lastStart) / 4;
    Rewrite(path, whole.left(cut));

    ASSERT_EQ(Read(path).size(), cut);
    TJournalContents read = ReadJournal(path);
    ASSERT_EQ(read.Path, path);
    // Only the third record is lost. A cut at its start leaves no partial line, so TornLines is 0
    // for parameter 0 and 1 for the others.
    ASSERT_EQ(read.Entries.size(), 2u);
    ExpectSame(read.Entries[1], Entry(1));
    EXPECT_EQ(read.TornLines, cut > lastStart ? 1 : 0);

    // Append reopens the damaged file, and the mark it records must read back whole after the torn
    // bytes. Entry 1 then counts as undone while entry 0 does not.
    TRunJournal later;
    ASSERT_TRUE(later.Append(path));
    ASSERT_TRUE(later.Record(TUndoMark{1, true, QString()}));
    read = ReadJournal(path);
    EXPECT_EQ(read.Entries.size(), 2u);
    ASSERT_EQ(read.Undo.size(), 1u);
    EXPECT_TRUE(read.UndoneAlready(1));
    EXPECT_FALSE(read.UndoneAlready(0));
}

// At the line's start, a quarter, half and three quarters in, and short of its last
// byte before the line end.
INSTANTIATE_TEST_SUITE_P(Cuts, TornJournalTest, testing::Values(0, 1, 2, 3, 4));

TEST(RunJournalTest, AProcessKilledWhileWritingLeavesAReadableJournal) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("Journal");
    // The pipe lets the child report once 21 records are written, so the kill lands while records
    // are being written rather than before any exist.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // If Create fails, the child exits with 3 without writing to the pipe, so the parent's read
    // returns 0 and its ASSERT fails. "(void)!" discards write's result.
    if (child == 0) {
        ::close(ready[0]);
        TRunJournal journal;
        if (!journal.Create(folder)) ::_exit(3);
        // Writes on without end; the parent kills it after the first records.
        for (int n = 0;; ++n) {
            journal.Record(Entry(n));
            if (n == 20) (void)!::write(ready[1], "r", 1);
        }
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    // SIGKILL cannot be caught, so the journal gets no end record and may stop partway through a
    // record.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Each record must equal Entry of its position, so none before the cut is lost or reordered.
    // At most the one record cut by the kill may be torn.
    const TJournalContents read = ReadJournal(LatestJournal(folder));
    ASSERT_FALSE(read.Path.isEmpty());
    EXPECT_FALSE(read.Ended);
    ASSERT_GE(read.Entries.size(), 21u);
    EXPECT_LE(read.TornLines, 1);
    for (size_t n = 0; n < read.Entries.size(); ++n)
        ExpectSame(read.Entries[n], Entry(int(n)));
}

TEST(RunJournalTest, OnlyTheMostRecentJournalsAreKept) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("Journal");
    QDir().mkpath(folder);
    // Journals of earlier runs, older than any new one by their names.
    for (int n = 0; n < KeptJournals + 5; ++n) {
        // The names' earlier date makes them sort before the new journal's name, and the
        // zero-padded counter keeps them in counter order.
        QFile file(QDir(folder).filePath(
            QStringLiteral("20000101-000000-000-1-%1.journal").arg(n, 4, 10, QLatin1Char('0'))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TRunJournal journal;
    ASSERT_TRUE(journal.Create(folder));
    // There are KeptJournals + 5 old files plus the new one, KeptJournals + 6 in all. Keeping
    // KeptJournals removes the six oldest, 0000 to 0005, so 0006 comes first and the new journal,
    // counted within the limit, comes last.
    const QStringList left = QDir(folder).entryList({QStringLiteral("*.journal")}, QDir::Files, QDir::Name);
    ASSERT_EQ(left.size(), KeptJournals);
    EXPECT_EQ(QDir(folder).filePath(left.last()), journal.Path());
    EXPECT_EQ(left.first(), QStringLiteral("20000101-000000-000-1-0006.journal"));
}

// One search: the files placed in the folder beforehand and the name expected to be found.
struct PlacedCase {
    const char* Name;
    std::vector<std::pair<const char*, QByteArray>> Files; // in the folder before the search
    const char* Found;                                     // empty: none
};

class PlacedOutputTest : public testing::TestWithParam<PlacedCase> {};

TEST_P(PlacedOutputTest, TheOutputIsFoundAtItsNameOrACountedOneOnlyAsWritten) {
    QTemporaryDir dir;
    for (const auto& [name, bytes] : GetParam().Files)
        Rewrite(dir.filePath(name), bytes);
    // The run is said to have written a.b64 in dir. Size and checksum start empty and are filled
    // from a file holding "written" in another folder, so that file is never among the candidates.
    TPlacing placing{QStringLiteral("/in/a.png"), dir.filePath("a.b64"), 0, QByteArray()};
    const QByteArray written = "written";
    QTemporaryDir other;
    Rewrite(other.filePath("w"), written);
    // FileChecksum returns the checksum and stores the file's size through the pointer.
    placing.Checksum = FileChecksum(other.filePath("w"), &placing.Size);
    // PlacedOutput returns the path, at the name or a counted one, whose size and checksum match
    // the record, or an empty string.
    const QString found = PlacedOutput(placing);
    EXPECT_EQ(found, *GetParam().Found ? dir.filePath(GetParam().Found) : QString());
}

// "another" has the same length as "written", so a.b64 is passed over on its checksum alone and a
// (1).b64 is found.
INSTANTIATE_TEST_SUITE_P(Cases, PlacedOutputTest,
                         testing::Values(PlacedCase{"AtItsName", {{"a.b64", "written"}}, "a.b64"},
                                         PlacedCase{"AtACountedName",
                                                    {{"a.b64", "another"}, {"a (1).b64", "written"}},
                                                    "a (1).b64"},
                                         // Same size, other bytes: not the run's.
                                         PlacedCase{"ChangedSince", {{"a.b64", "WRITTEN"}}, ""},
                                         PlacedCase{"NotThere", {}, ""}),
                         [](const auto& info) { return std::string(info.param.Name); });
