// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/RunUndo.h"
#include "converter/engine/ConversionDriver.h"
#include "converter/engine/RunJournal.h"
#include "tests/support/CoreTestApplication.h"
#include "tests/support/Eventually.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A TDriverView with nothing added; the tests read results from the job list, the journal and the
// files instead.
struct QuietView : TDriverView {};

// Writes "from <source name>"; a source whose name starts with "bad" fails.
TModifyProgress MarkConverter(const ConversionJob& job) {
    // Only the file name is checked, so "bad.png" throws before any output is opened and the run
    // has nothing to record for it.
    if (QFileInfo(job.SourcePath).fileName().startsWith(QLatin1String("bad")))
        throw ConversionError("bad input");
    QFile output(job.OutputPath);
    if (!output.open(QIODevice::WriteOnly)) throw ConversionError("cannot write");
    // The output holds "from " and the source's file name, e.g. "from a.png" (10 bytes), which
    // tests compare byte for byte and undo checks by size and checksum.
    output.write("from " + QFileInfo(job.SourcePath).fileName().toUtf8());
    return TModifyProgress::Finalised;
}

class RunUndoTest : public testing::Test {
  protected:
    // Runs once for the whole suite, before any fixture's SetUp.
    static void SetUpTestSuite() { CoreTestApplication(); }

    // Each test starts with a.png, b.png and bad.png in "in", each holding "source <name>", an
    // empty "out", and those three in the job list in that order, so rows 0, 1 and 2 are a, b and
    // bad.
    void SetUp() override {
        // The Trash and the journals live in the test's own folder.
        Env.Set("XDG_DATA_HOME", Dir.filePath("data"));
        QDir().mkpath(Dir.filePath("out"));
        for (const char* name : {"a.png", "b.png", "bad.png"})
            WriteBytes(Dir.filePath(QStringLiteral("in/") + name), QByteArray("source ") + name);
        Jobs.Append({Dir.filePath("in/a.png"), Dir.filePath("in/b.png"), Dir.filePath("in/bad.png")});
    }

    // Sets the driver up for a JPEG run into "out" with MarkConverter and two conversions at once,
    // starts it, and polls until the timer is stopped and the state is Idle. A failed wait is a
    // fatal failure that returns from Run only; the calling test goes on.
    void Run(ExistingPolicy existing, bool trashOriginals = false) {
        Driver.ExportPath = Dir.filePath("out");
        Driver.DataFolder = DataFolder();
        Driver.TargetFormat = FormatTag::JPEG;
        // Settings keeps the policy and the placement as int, hence the casts here and in
        // MadeFolderTest.
        Driver.Settings.Existing = int(existing);
        Driver.Settings.TrashOriginals = trashOriginals;
        Driver.Settings.SimultaneousConversions = 2;
        Driver.Converters.Image = MarkConverter;
        // Conversions go on after ConvertAll returns, hence the poll below.
        Driver.ConvertAll();
        ASSERT_TRUE(
            Eventually([&] { return !Driver.TimerActive() && Driver.RunState() == RunStateKind::Idle; }));
    }

    // Lies under the XDG data folder set in SetUp and ends in a slash; UndoLastRun is given only
    // this path.
    QString DataFolder() const { return Dir.filePath("data/Formshift/"); }
    QString Out(const char* name) const { return Dir.filePath(QStringLiteral("out/") + name); }
    QString In(const char* name) const { return Dir.filePath(QStringLiteral("in/") + name); }
    // Where the Trash keeps a trashed file's bytes; its info file is
    // data/Trash/info/<name>.trashinfo.
    QString Trashed(const char* name) const {
        return Dir.filePath(QStringLiteral("data/Trash/files/") + name);
    }

    ScopedEnvironment Env;
    QTemporaryDir Dir;
    TJobList Jobs;
    QuietView View;
    TFinishingActions Actions;
    // Members are built in declaration order, so Driver is made after the Jobs, View and Actions
    // it is given and destroyed before them.
    TConversionDriver Driver{Jobs, View, Actions};
};

} // namespace

// An "old" b.jpeg with Replace makes b's entry Replaced and a's Written; each entry's size and
// checksum are compared with the output as it stands right after the run, and the replaced bytes
// must be found at ReplacedTrash.
TEST_F(RunUndoTest, TheJournalNamesEveryFileWithItsActionSizeAndChecksum) {
    WriteBytes(Out("b.jpeg"), "old");
    Run(ExistingPolicy::Replace);
    const TJournalContents journal = ReadJournal(Driver.JournalPath());
    ASSERT_FALSE(journal.Path.isEmpty());
    EXPECT_TRUE(journal.Ended);
    ASSERT_EQ(journal.Entries.size(), 2u); // the failed file wrote nothing
    for (const TJournalEntry& entry : journal.Entries) {
        SCOPED_TRACE(entry.Output.toStdString());
        // Picks the expected action and output by source: In("b.png") gives Replaced and
        // Out("b.jpeg"), any other gives Written and Out("a.jpeg").
        const bool b = entry.Source == In("b.png");
        EXPECT_EQ(entry.Action, b ? JournalAction::Replaced : JournalAction::Written);
        EXPECT_EQ(entry.Output, b ? Out("b.jpeg") : Out("a.jpeg"));
        // Starts at -1, so a FileChecksum that never sets the size shows up as a size mismatch.
        qint64 size = -1;
        EXPECT_EQ(entry.Checksum, FileChecksum(entry.Output, &size));
        EXPECT_EQ(entry.Size, size);
        EXPECT_EQ(entry.Fate, SourceFate::Kept);
        if (b) {
            EXPECT_EQ(ReadBytes(entry.ReplacedTrash), "old");
        }
    }
}

// After a Replace run undo must remove a.jpeg, put "old" back as b.jpeg, leave neither the trashed
// copy nor its info file, and touch no source.
TEST_F(RunUndoTest, UndoRemovesTheOutputsAndPutsTheReplacedFileBack) {
    WriteBytes(Out("b.jpeg"), "old");
    Run(ExistingPolicy::Replace);
    ASSERT_EQ(ReadBytes(Out("b.jpeg")), "from b.png");

    // Only the data folder is needed, as after a restart.
    const TUndoReport report = UndoLastRun(DataFolder());
    // The streamed reasons and error show why, when the undo is not complete.
    EXPECT_TRUE(report.Complete()) << report.NotUndone.join('\n').toStdString() << report.Error.toStdString();
    // Two: a.jpeg removed and b.jpeg restored; bad.png wrote nothing to undo.
    EXPECT_EQ(report.Undone, 2);
    EXPECT_FALSE(QFileInfo::exists(Out("a.jpeg")));
    EXPECT_EQ(ReadBytes(Out("b.jpeg")), "old");
    EXPECT_FALSE(QFileInfo::exists(Trashed("b.jpeg")));
    EXPECT_FALSE(QFileInfo::exists(Dir.filePath("data/Trash/info/b.jpeg.trashinfo")));
    for (const char* name : {"a.png", "b.png", "bad.png"})
        EXPECT_EQ(ReadBytes(In(name)), QByteArray("source ") + name);

    // A second undo finds nothing more to do.
    const TUndoReport again = UndoLastRun(DataFolder());
    EXPECT_TRUE(again.Complete());
    EXPECT_EQ(again.Undone, 0);
    // The same two entries now count as already undone, so repeating the undo changes no file.
    EXPECT_EQ(again.AlreadyUndone, 2);
}

// One way a.jpeg may change between the run and the undo, with the words the undo's reason for
// keeping it must contain.
struct ChangeCase {
    const char* Name;
    QByteArray NewContent; // what a.jpeg holds when the undo comes; empty: removed
    const char* Why;       // empty: undone
};

class UndoChangedOutputTest : public RunUndoTest, public testing::WithParamInterface<ChangeCase> {};

TEST_P(UndoChangedOutputTest, AnOutputChangedSinceTheRunIsKeptWithTheReason) {
    const ChangeCase& c = GetParam();
    WriteBytes(Out("b.jpeg"), "old");
    Run(ExistingPolicy::Replace);
    if (c.NewContent.isEmpty())
        ASSERT_TRUE(QFile::remove(Out("a.jpeg")));
    else
        WriteBytes(Out("a.jpeg"), c.NewContent);

    const TUndoReport report = UndoLastRun(DataFolder());
    EXPECT_EQ(ReadBytes(Out("b.jpeg")), "old"); // the other file is undone all the same
    // A non-empty Why means a.jpeg must be kept with that reason; in RemovedAlready it is "", so a
    // complete undo with a.jpeg gone is expected.
    if (*c.Why) {
        ASSERT_EQ(report.NotUndone.size(), 1);
        // A kept file's line starts with its path, followed by the reason.
        EXPECT_TRUE(report.NotUndone[0].startsWith(Out("a.jpeg")));
        EXPECT_TRUE(report.NotUndone[0].contains(QLatin1String(c.Why))) << report.NotUndone[0].toStdString();
        EXPECT_EQ(ReadBytes(Out("a.jpeg")), c.NewContent);
        EXPECT_FALSE(report.Complete());
    } else {
        EXPECT_TRUE(report.Complete());
        EXPECT_FALSE(QFileInfo::exists(Out("a.jpeg")));
    }
}

// "edited by hand" has 14 bytes against the 10 of "from a.png", so its size alone tells; "from
// X.png" has the same 10 bytes; an output already removed counts as undone.
INSTANTIATE_TEST_SUITE_P(Changes, UndoChangedOutputTest,
                         testing::Values(ChangeCase{"OtherSize", "edited by hand", "bytes, the run wrote"},
                                         // Same size, other bytes: only the checksum tells.
                                         ChangeCase{"SameSizeOtherBytes", "from X.png", "content differs"},
                                         ChangeCase{"RemovedAlready", QByteArray(), ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

// b.jpeg replaced "old" and was edited afterwards: undo keeps the edit and leaves "old" in the
// Trash rather than putting it over the user's file.
TEST_F(RunUndoTest, AChangedOutputThatReplacedAFileKeepsTheOldOneInTheTrash) {
    WriteBytes(Out("b.jpeg"), "old");
    Run(ExistingPolicy::Replace);
    WriteBytes(Out("b.jpeg"), "edited");
    const TUndoReport report = UndoLastRun(DataFolder());
    ASSERT_EQ(report.NotUndone.size(), 1);
    EXPECT_TRUE(report.NotUndone[0].contains(QLatin1String("stays in the Trash")));
    EXPECT_EQ(ReadBytes(Out("b.jpeg")), "edited");
    EXPECT_EQ(ReadBytes(Trashed("b.jpeg")), "old");
}

// With the replaced file gone from the Trash there is nothing to put back, so undo keeps the run's
// output instead of leaving no b.jpeg at all.
TEST_F(RunUndoTest, AReplacedFileGoneFromTheTrashKeepsTheOutput) {
    WriteBytes(Out("b.jpeg"), "old");
    Run(ExistingPolicy::Replace);
    ASSERT_TRUE(QFile::remove(Trashed("b.jpeg")));
    const TUndoReport report = UndoLastRun(DataFolder());
    ASSERT_EQ(report.NotUndone.size(), 1);
    EXPECT_TRUE(report.NotUndone[0].contains(QLatin1String("no longer in the Trash")));
    EXPECT_EQ(ReadBytes(Out("b.jpeg")), "from b.png");
}

// With Skip, the existing b.jpeg is kept and recorded as Skipped, expected as the first entry;
// undo leaves it alone, so Undone is 1, for a.jpeg only.
TEST_F(RunUndoTest, SkippedFilesAreRecordedAndLeftAloneByUndo) {
    WriteBytes(Out("b.jpeg"), "old");
    Run(ExistingPolicy::Skip);
    const TJournalContents journal = ReadJournal(Driver.JournalPath());
    ASSERT_EQ(journal.Entries.size(), 2u);
    EXPECT_EQ(journal.Entries[0].Action, JournalAction::Skipped);
    EXPECT_EQ(journal.Entries[0].Output, Out("b.jpeg"));
    const TUndoReport report = UndoLastRun(DataFolder());
    EXPECT_TRUE(report.Complete());
    EXPECT_EQ(report.Undone, 1);
    EXPECT_EQ(ReadBytes(Out("b.jpeg")), "old");
}

// With originals trashed, a and b, which succeeded, go to the Trash with their info files, while
// bad.png, which failed, stays; undo brings both back and removes the outputs.
TEST_F(RunUndoTest, OriginalsGoToTheTrashOnlyAfterASuccessAndComeBackWithUndo) {
    Run(ExistingPolicy::Number, true);
    EXPECT_EQ(ReadBytes(Out("a.jpeg")), "from a.png");
    EXPECT_FALSE(QFileInfo::exists(In("a.png")));
    EXPECT_EQ(ReadBytes(Trashed("a.png")), "source a.png");
    EXPECT_TRUE(QFileInfo::exists(Dir.filePath("data/Trash/info/a.png.trashinfo")));
    // The failed file keeps its original.
    EXPECT_EQ(ReadBytes(In("bad.png")), "source bad.png");
    EXPECT_FALSE(QFileInfo::exists(Trashed("bad.png")));

    const TUndoReport report = UndoLastRun(DataFolder());
    EXPECT_TRUE(report.Complete()) << report.NotUndone.join('\n').toStdString();
    for (const char* name : {"a.png", "b.png"}) {
        EXPECT_EQ(ReadBytes(In(name)), QByteArray("source ") + name);
        EXPECT_FALSE(QFileInfo::exists(Trashed(name)));
    }
    EXPECT_FALSE(QFileInfo::exists(Out("a.jpeg")));
}

TEST_F(RunUndoTest, WithoutARunThereIsNothingToUndo) {
    const TUndoReport report = UndoLastRun(DataFolder());
    EXPECT_FALSE(report.Complete());
    EXPECT_FALSE(report.Error.isEmpty());
}

// A forked child plays another copy of the program mid-run: it creates a journal, records one
// Written entry, signals through the pipe and waits in pause(). The parent's undo must refuse
// while it lives; once the child is killed and reaped, the same journal can be undone.
TEST_F(RunUndoTest, ARunStillGoingInAnotherCopyIsNotUndone) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another copy of the program, in the middle of its run.
        ::prctl(PR_SET_NAME, "formshift");
        TRunJournal journal;
        // Exit status 3 marks a journal that could not be made.
        if (!journal.Create(JournalFolder(DataFolder()))) ::_exit(3);
        TJournalEntry entry = JournalEntry(JournalAction::Written, In("a.png"), Out("a.jpeg"));
        // The checksum is of the source, as the child writes no output.
        entry.Checksum = FileChecksum(In("a.png"), &entry.Size);
        journal.Record(entry);
        (void)!::write(ready[1], "r", 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    // Blocking on this byte makes the undo run only after the child's entry is recorded.
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    const TUndoReport report = UndoLastRun(DataFolder());
    EXPECT_TRUE(report.Error.contains(QLatin1String("still going"))) << report.Error.toStdString();
    // SIGKILL ends the child without ending its journal, as a crash would; waitpid reaps it so its
    // id no longer names a live process.
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);

    // Killed, its run can be undone: its output was never placed, so nothing is left of it.
    const TUndoReport later = UndoLastRun(DataFolder());
    EXPECT_TRUE(later.Complete()) << later.Error.toStdString();
    EXPECT_EQ(later.Undone, 1);
}

// a.png is listed twice (rows 0 and 3): both jobs convert it, into a.jpeg and, by Number, "a
// (1).jpeg", and it stays in "in" with row 0 saying why; b.png, listed once, goes to the Trash.
TEST_F(RunUndoTest, AnOriginalListedTwiceStaysWhereItIs) {
    Jobs.Append({In("a.png")});
    Run(ExistingPolicy::Number, true);
    EXPECT_EQ(ReadBytes(In("a.png")), "source a.png");
    EXPECT_EQ(ReadBytes(Out("a.jpeg")), "from a.png");
    EXPECT_EQ(ReadBytes(Out("a (1).jpeg")), "from a.png");
    EXPECT_TRUE(Jobs.ItemRemarks[0].contains(QLatin1String("more than once")))
        << Jobs.ItemRemarks[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(In("b.png"))); // listed once: in the Trash
}

// b.jpeg is edited after the run, so undo keeps it; MarkUndoneRows then marks only row 0 as
// Undone, with a remark naming a.jpeg, and leaves row 1 Finalised and row 2 Error.
TEST_F(RunUndoTest, RowsWhoseOutputsWereUndoneNoLongerSaySuccess) {
    Run(ExistingPolicy::Number);
    WriteBytes(Out("b.jpeg"), "edited since");
    const TUndoReport report = UndoLastRun(DataFolder());
    EXPECT_EQ(MarkUndoneRows(Jobs, report), 1);
    EXPECT_EQ(Jobs.ItemStatus[0], TModifyProgress::Undone);
    // The badge text is padded with one space on each side.
    EXPECT_EQ(BadgeText(Jobs.ItemStatus[0]), QStringLiteral(" Undone "));
    EXPECT_TRUE(Jobs.ItemRemarks[0].contains(Out("a.jpeg"))) << Jobs.ItemRemarks[0].toStdString();
    // Its output was kept, so it still stands.
    EXPECT_EQ(Jobs.ItemStatus[1], TModifyProgress::Finalised);
    EXPECT_EQ(Jobs.ItemStatus[2], TModifyProgress::Error);
    // Stored numbers only ever grow.
    EXPECT_EQ(int(TModifyProgress::Skipped), 6);
    EXPECT_EQ(int(TModifyProgress::Undone), 7);
}

// A run killed between putting an output in place and recording it: undo takes the
// output only when its placing record proves it the run's.
struct UnrecordedCase {
    const char* Name;
    bool SameFile;      // the file there is the one placed, not another with its bytes
    bool ChangedSince;  // the user wrote to it afterwards
    bool IdentityKnown; // the placing record names the file's device and inode
    // Whether undo must remove a.jpeg, and so what CanUndoLastRun must answer.
    bool Removed;
};

class UnrecordedOutputTest : public RunUndoTest, public testing::WithParamInterface<UnrecordedCase> {};

// The journal gets a queued-file record and a placing record for a.jpeg but no file record and no
// end; the cases vary which proofs that record gives.
TEST_P(UnrecordedOutputTest, UndoRemovesAnOutputPlacedButNotRecordedOnlyWhenProvablyTheRuns) {
    const UnrecordedCase& c = GetParam();
    const QByteArray bytes = "from a.png";
    // The file the run staged, kept alive elsewhere when the one at the name is another,
    // so its inode cannot be handed to the user's file.
    WriteBytes(Dir.filePath("staged/a.jpeg"), bytes);
    // The file whose checksum and identity go into the placing record: a.jpeg itself when
    // SameFile, else the staged copy, which stays in place so its inode stays held.
    const QString placed = c.SameFile ? Out("a.jpeg") : Dir.filePath("staged/a.jpeg");
    if (c.SameFile) {
        ASSERT_TRUE(QFile::rename(Dir.filePath("staged/a.jpeg"), placed));
    }
    // Size and Checksum are filled from placed just below; Device and Inode are set only when
    // IdentityKnown.
    TPlacing placing{In("a.png"), Out("a.jpeg"), -1, QByteArray()};
    placing.Checksum = FileChecksum(placed, &placing.Size);
    if (c.IdentityKnown) {
        const TFileIdentity identity = IdentityOf(placed);
        placing.Device = identity.Device;
        placing.Inode = identity.Inode;
    }
    // A new file with the same bytes at the name: size and checksum match the record, identity
    // does not.
    if (!c.SameFile) WriteBytes(Out("a.jpeg"), bytes);
    {
        TRunJournal journal;
        ASSERT_TRUE(journal.Create(JournalFolder(DataFolder())));
        journal.Record(TQueuedFile{In("a.png"), QString(), QString()});
        journal.Record(placing);
        // Killed here: no file record, no end.
    }
    if (c.ChangedSince) {
        QFile file(Out("a.jpeg"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        // Appending "!" makes a.jpeg 11 bytes against the recorded 10.
        file.write("!");
    }
    // Expected true exactly in the case where undo removes the file.
    EXPECT_EQ(CanUndoLastRun(DataFolder()), c.Removed);
    const TUndoReport report = UndoLastRun(DataFolder());
    // No case is an error: an unproven file is just left in place.
    EXPECT_TRUE(report.Error.isEmpty()) << report.Error.toStdString();
    EXPECT_EQ(report.Undone, c.Removed ? 1 : 0);
    EXPECT_EQ(QFileInfo::exists(Out("a.jpeg")), !c.Removed);
    if (c.Removed) {
        EXPECT_EQ(report.UndoneOutputs, QStringList{Out("a.jpeg")});
        // The record it got lets a second undo know it is done.
        const TUndoReport again = UndoLastRun(DataFolder());
        EXPECT_EQ(again.Undone, 0);
        EXPECT_EQ(again.AlreadyUndone, 1);
    }
}

// Only PlacedByTheRun has all three proofs (the same file, unchanged, identity recorded), so only
// it is removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnrecordedOutputTest,
    testing::Values(UnrecordedCase{"PlacedByTheRun", true, false, true, true},
                    UnrecordedCase{"AFileOfTheUsersWithTheSameBytes", false, false, true, false},
                    UnrecordedCase{"ChangedSince", true, true, true, false},
                    // Journals of before the identity was recorded prove too little.
                    UnrecordedCase{"RecordedWithoutItsIdentity", true, false, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A normal Number run gives two placing records, for a and b (bad fails before placing), each
// naming the device and inode of the file now at Wanted.
TEST_F(RunUndoTest, AnOutputPlacedJustBeforeAKillIsRecordedWithItsIdentity) {
    Run(ExistingPolicy::Number);
    const TJournalContents journal = ReadJournal(Driver.JournalPath());
    ASSERT_EQ(journal.Placing.size(), 2u);
    for (const TPlacing& placing : journal.Placing) {
        SCOPED_TRACE(placing.Wanted.toStdString());
        const TFileIdentity there = IdentityOf(placing.Wanted);
        EXPECT_TRUE(there.Exists());
        EXPECT_EQ(placing.Device, there.Device);
        EXPECT_EQ(placing.Inode, there.Inode);
        EXPECT_EQ(PlacedOutput(placing), placing.Wanted);
    }
}

// The folders a sub-folder or mirrored placement makes go with undo once empty;
// one that was there before the run, or holds anything else, stays.
struct FolderCase {
    const char* Name;
    OutputPlacement Placement;
    const char* Before;   // a folder made before the run; empty: none
    const char* UserFile; // a file the user puts there after the run; empty: none
    QStringList Gone;     // folders (below the test's) that undo removes
    // Folders that must still be there as directories after undo.
    QStringList Kept;
};

class MadeFolderTest : public RunUndoTest, public testing::WithParamInterface<FolderCase> {};

// One job, in/deep/er/a.png, with "in" as its base: Subfolder puts the output in a "Converted"
// folder beside the source, Mirror rebuilds deep/er under "out".
TEST_P(MadeFolderTest, UndoRemovesOnlyTheEmptyFoldersTheRunMade) {
    const FolderCase& c = GetParam();
    // Drops the three jobs SetUp added, so only a.png runs.
    Jobs.Clear();
    WriteBytes(In("deep/er/a.png"), "source a.png");
    Jobs.Append({In("deep/er/a.png")}, Dir.filePath("in"));
    if (*c.Before) {
        ASSERT_TRUE(QDir().mkpath(Dir.filePath(c.Before)));
    }
    Driver.Settings.Placement = int(c.Placement);
    Run(ExistingPolicy::Number);
    // The remark explains a failed conversion.
    ASSERT_EQ(Jobs.ItemStatus[0], TModifyProgress::Finalised) << Jobs.ItemRemarks[0].toStdString();
    if (*c.UserFile) WriteBytes(Dir.filePath(c.UserFile), "the user's");

    const TUndoReport report = UndoLastRun(DataFolder());
    EXPECT_TRUE(report.Complete()) << report.NotUndone.join('\n').toStdString();
    // Must equal the Gone count: MirroredTreeMadeByTheRun removes out/deep/er and out/deep, 2,
    // while "out", made in SetUp, stays.
    EXPECT_EQ(report.FoldersRemoved, c.Gone.size());
    for (const QString& folder : c.Gone)
        EXPECT_FALSE(QFileInfo::exists(Dir.filePath(folder))) << folder.toStdString();
    for (const QString& folder : c.Kept)
        EXPECT_TRUE(QFileInfo(Dir.filePath(folder)).isDir()) << folder.toStdString();
    if (*c.UserFile) {
        EXPECT_EQ(ReadBytes(Dir.filePath(c.UserFile)), "the user's");
    }
    EXPECT_EQ(ReadBytes(In("deep/er/a.png")), "source a.png");
}

// A folder there before the run, or one holding the user's notes.txt, is kept; with out/deep there
// before, only out/deep/er goes.
INSTANTIATE_TEST_SUITE_P(Cases, MadeFolderTest,
                         testing::Values(FolderCase{"SubfolderMadeByTheRun",
                                                    OutputPlacement::Subfolder,
                                                    "",
                                                    "",
                                                    {"in/deep/er/Converted"},
                                                    {"in/deep/er"}},
                                         FolderCase{"SubfolderThereBefore",
                                                    OutputPlacement::Subfolder,
                                                    "in/deep/er/Converted",
                                                    "",
                                                    {},
                                                    {"in/deep/er/Converted"}},
                                         FolderCase{"SubfolderHoldingAFileOfTheUsers",
                                                    OutputPlacement::Subfolder,
                                                    "",
                                                    "in/deep/er/Converted/notes.txt",
                                                    {},
                                                    {"in/deep/er/Converted"}},
                                         FolderCase{"MirroredTreeMadeByTheRun",
                                                    OutputPlacement::Mirror,
                                                    "",
                                                    "",
                                                    {"out/deep/er", "out/deep"},
                                                    {"out"}},
                                         FolderCase{"MirroredTreePartlyThereBefore",
                                                    OutputPlacement::Mirror,
                                                    "out/deep",
                                                    "",
                                                    {"out/deep/er"},
                                                    {"out/deep"}}),
                         [](const auto& info) { return std::string(info.param.Name); });
