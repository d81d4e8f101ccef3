// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/ConversionDriver.h"
#include "converter/engine/FolderListing.h"
#include "converter/engine/OutputPlan.h"
#include "tests/platform/SmallDisk.h"
#include "tests/support/CoreTestApplication.h"
#include "tests/support/Eventually.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace {

// A TDriverView with nothing overridden, enough to give the driver the view it is built with.
struct QuietView : TDriverView {};

// Writes "from <source name>" into the output, so each output tells which file made it.
TModifyProgress MarkConverter(const ConversionJob& job) {
    // Opens the path the driver chose for this job. A failed open throws ConversionError instead
    // of returning a state.
    QFile output(job.OutputPath);
    if (!output.open(QIODevice::WriteOnly)) throw ConversionError("cannot write");
    // Only the file name is written, so in/a.png and in/sub/a.png produce identical bytes. The
    // expected path in each row is what tells those two apart, while a.PNG and a.png differ by
    // case.
    output.write("from " + QFileInfo(job.SourcePath).fileName().toUtf8());
    // Reports success, so a row ends in another state only when the driver decides so before or
    // around the converter.
    return TModifyProgress::Finalised;
}

// What became of one source: its state and the output it made ("" for none), the
// output relative to the test's folder.
struct TEnd {
    // The state the row must end in, compared with Jobs.ItemStatus.
    TModifyProgress State;
    // A path under the test's folder. An empty string skips the output checks; it does not assert
    // that nothing was written.
    const char* Output;
};

// One placement option with one policy for existing outputs, and the end expected for each of the
// five sources. Name also becomes the test's name suffix through the generator given to
// INSTANTIATE_TEST_SUITE_P.
struct PlacementCase {
    const char* Name;
    OutputPlacement Placement;
    ExistingPolicy Existing;
    // The output of in/b.png that exists before the run, holding "old".
    const char* Existing_b;
    // By source, relative to in/: a.PNG, a.png, b.png, d.jpeg, sub/a.png.
    std::map<std::string, TEnd> Ends;
};

class OutputPlacementTest : public testing::TestWithParam<PlacementCase> {
  protected:
    // The driver's run goes through the event loop.
    static void SetUpTestSuite() { CoreTestApplication(); }

    // XDG_DATA_HOME points into the test's folder, so files trashed under the Replace policy land
    // in data/Trash, where the test reads them back.
    void SetUp() override {
        Env.Set("XDG_DATA_HOME", Dir.filePath("data"));
        // Two a.png in different folders, a.png beside a.PNG (one output name for both),
        // an output that exists already, and a source that is its own output beside it.
        for (const char* name : {"in/a.PNG", "in/a.png", "in/b.png", "in/d.jpeg", "in/sub/a.png"})
            WriteBytes(Dir.filePath(name), QByteArray("source ") + name);
        // The export folder must exist beforehand, because a plan for an export folder that does
        // not exist is a refusal.
        QDir().mkpath(Dir.filePath("out"));
        // Lists in/ down into in/sub so that sub/a.png gets a row. Row relies on FileList holding
        // these absolute paths.
        Jobs.Append(ListFolderFiles(Dir.filePath("in"), 2), Dir.filePath("in"));
    }

    // Placement and Existing are stored as plain ints in Settings. SimultaneousConversions is 3,
    // above one, so the expected names must hold with more than one conversion allowed at a time.
    void Run(OutputPlacement placement, ExistingPolicy existing) {
        Driver.ExportPath = Dir.filePath("out");
        Driver.DataFolder = Dir.filePath("data/");
        Driver.TargetFormat = FormatTag::JPEG;
        Driver.Settings.Placement = int(placement);
        Driver.Settings.Existing = int(existing);
        Driver.Settings.SimultaneousConversions = 3;
        Driver.Converters.Image = MarkConverter;
        // ConvertAll returns before the work is done, since the run goes through the event loop.
        // Eventually keeps polling until the timer has stopped and the state is Idle. A failed
        // ASSERT here leaves only Run, so the caller's checks still run and report too.
        Driver.ConvertAll();
        ASSERT_TRUE(
            Eventually([&] { return !Driver.TimerActive() && Driver.RunState() == RunStateKind::Idle; }));
    }

    // The index of the absolute source path in Jobs.FileList, or -1 when no row has it. The
    // ASSERT_GE in the test catches -1 before any vector is indexed.
    int Row(const QString& relative) const {
        return int(Jobs.FileList().indexOf(Dir.filePath("in/" + relative)));
    }

    ScopedEnvironment Env;
    QTemporaryDir Dir;
    TJobList Jobs;
    QuietView View;
    TFinishingActions Actions;
    // Declared last because members are built in declaration order, and the driver is given Jobs,
    // View and Actions, which must already exist. It is also destroyed before them.
    TConversionDriver Driver{Jobs, View, Actions};
};

TEST_P(OutputPlacementTest, EachFileEndsWhereThePlacementAndThePolicySay) {
    const PlacementCase& c = GetParam();
    // The earlier output of b.png, holding "old", is written before the run so that each policy
    // meets an existing file.
    WriteBytes(Dir.filePath(c.Existing_b), "old");
    Run(c.Placement, c.Existing);
    for (const auto& [source, end] : c.Ends) {
        SCOPED_TRACE(source);
        const int row = Row(QString::fromStdString(source));
        ASSERT_GE(row, 0);
        // On a mismatch the row's remark is printed, which is where the driver leaves its reason
        // for an error.
        EXPECT_EQ(Jobs.ItemStatus[size_t(row)], end.State) << Jobs.ItemRemarks[row].toStdString();
        if (*end.Output) {
            const QString output = Dir.filePath(end.Output);
            // Checks both that the file at the expected path came from this source and that the
            // row records that same path as its output.
            EXPECT_EQ(ReadBytes(output),
                      "from " + QFileInfo(QString::fromStdString(source)).fileName().toUtf8());
            EXPECT_EQ(Jobs.ItemOutput[row], output);
        }
    }
    // No source is ever written over.
    for (const char* name : {"in/a.PNG", "in/a.png", "in/b.png", "in/d.jpeg", "in/sub/a.png"})
        EXPECT_EQ(ReadBytes(Dir.filePath(name)), QByteArray("source ") + name);
    // The output that existed is kept, or under "replace" moved to the Trash with its record.
    const QString trashed = Dir.filePath("data/Trash/files/b.jpeg");
    // Under Replace, the old b.jpeg must sit in data/Trash/files. Its .trashinfo record must begin
    // with the "[Trash Info]" header and the original path encoded by QFile::encodeName, and must
    // carry a deletion date. Under the other policies, the file stays in place with its "old"
    // bytes and nothing is trashed.
    if (c.Existing == ExistingPolicy::Replace) {
        EXPECT_EQ(ReadBytes(trashed), "old");
        const QByteArray info = ReadBytes(Dir.filePath("data/Trash/info/b.jpeg.trashinfo"));
        EXPECT_TRUE(
            info.startsWith("[Trash Info]\nPath=" + QFile::encodeName(Dir.filePath(c.Existing_b)) + "\n"))
            << info.toStdString();
        EXPECT_TRUE(info.contains("\nDeletionDate=")) << info.toStdString();
    } else {
        EXPECT_EQ(ReadBytes(Dir.filePath(c.Existing_b)), "old");
        EXPECT_FALSE(QFileInfo::exists(trashed));
    }
    // Nothing private is left beside the outputs.
    for (const QString& folder : {Dir.filePath("in"), Dir.filePath("out"), Dir.filePath("in/Converted")})
        EXPECT_TRUE(QDir(folder).entryList({".formshift-*"}, QDir::Files | QDir::Hidden).isEmpty())
            << folder.toStdString();
}

using S = TModifyProgress;
using P = OutputPlacement;
using E = ExistingPolicy;

// a.PNG and a.png both want a.jpeg: a.PNG gets it, and a.png is counted under Number but ends in
// Error under Skip and Replace, since the clash is with this run's own output. b.png's earlier
// output is counted past, skipped or replaced. In the export folder, sub/a.png collapses onto a
// third a.jpeg, becoming a (2).jpeg or an Error. Under Beside, Subfolder and Mirror it keeps a
// folder of its own. Beside itself, d.jpeg is counted to d (1).jpeg, skipped or refused. Subfolder
// uses "Converted".
INSTANTIATE_TEST_SUITE_P(
    PlacementsAndPolicies, OutputPlacementTest,
    testing::Values(PlacementCase{"FolderNumber",
                                  P::ExportFolder,
                                  E::Number,
                                  "out/b.jpeg",
                                  {{"a.PNG", {S::Finalised, "out/a.jpeg"}},
                                   {"a.png", {S::Finalised, "out/a (1).jpeg"}},
                                   {"b.png", {S::Finalised, "out/b (1).jpeg"}},
                                   {"d.jpeg", {S::Finalised, "out/d.jpeg"}},
                                   {"sub/a.png", {S::Finalised, "out/a (2).jpeg"}}}},
                    PlacementCase{"FolderSkip",
                                  P::ExportFolder,
                                  E::Skip,
                                  "out/b.jpeg",
                                  {{"a.PNG", {S::Finalised, "out/a.jpeg"}},
                                   {"a.png", {S::Error, ""}},
                                   {"b.png", {S::Skipped, ""}},
                                   {"d.jpeg", {S::Finalised, "out/d.jpeg"}},
                                   {"sub/a.png", {S::Error, ""}}}},
                    PlacementCase{"FolderReplace",
                                  P::ExportFolder,
                                  E::Replace,
                                  "out/b.jpeg",
                                  {{"a.PNG", {S::Finalised, "out/a.jpeg"}},
                                   {"a.png", {S::Error, ""}},
                                   {"b.png", {S::Finalised, "out/b.jpeg"}},
                                   {"d.jpeg", {S::Finalised, "out/d.jpeg"}},
                                   {"sub/a.png", {S::Error, ""}}}},
                    PlacementCase{"BesideNumber",
                                  P::Beside,
                                  E::Number,
                                  "in/b.jpeg",
                                  {{"a.PNG", {S::Finalised, "in/a.jpeg"}},
                                   {"a.png", {S::Finalised, "in/a (1).jpeg"}},
                                   {"b.png", {S::Finalised, "in/b (1).jpeg"}},
                                   {"d.jpeg", {S::Finalised, "in/d (1).jpeg"}},
                                   {"sub/a.png", {S::Finalised, "in/sub/a.jpeg"}}}},
                    PlacementCase{"BesideSkip",
                                  P::Beside,
                                  E::Skip,
                                  "in/b.jpeg",
                                  {{"a.PNG", {S::Finalised, "in/a.jpeg"}},
                                   {"a.png", {S::Error, ""}},
                                   {"b.png", {S::Skipped, ""}},
                                   {"d.jpeg", {S::Skipped, ""}},
                                   {"sub/a.png", {S::Finalised, "in/sub/a.jpeg"}}}},
                    // d.jpeg would be written over itself: refused, and the other files go ahead.
                    PlacementCase{"BesideReplace",
                                  P::Beside,
                                  E::Replace,
                                  "in/b.jpeg",
                                  {{"a.PNG", {S::Finalised, "in/a.jpeg"}},
                                   {"a.png", {S::Error, ""}},
                                   {"b.png", {S::Finalised, "in/b.jpeg"}},
                                   {"d.jpeg", {S::Error, ""}},
                                   {"sub/a.png", {S::Finalised, "in/sub/a.jpeg"}}}},
                    PlacementCase{"SubfolderNumber",
                                  P::Subfolder,
                                  E::Number,
                                  "in/Converted/b.jpeg",
                                  {{"a.PNG", {S::Finalised, "in/Converted/a.jpeg"}},
                                   {"a.png", {S::Finalised, "in/Converted/a (1).jpeg"}},
                                   {"b.png", {S::Finalised, "in/Converted/b (1).jpeg"}},
                                   {"d.jpeg", {S::Finalised, "in/Converted/d.jpeg"}},
                                   {"sub/a.png", {S::Finalised, "in/sub/Converted/a.jpeg"}}}},
                    PlacementCase{"SubfolderSkip",
                                  P::Subfolder,
                                  E::Skip,
                                  "in/Converted/b.jpeg",
                                  {{"a.PNG", {S::Finalised, "in/Converted/a.jpeg"}},
                                   {"a.png", {S::Error, ""}},
                                   {"b.png", {S::Skipped, ""}},
                                   {"d.jpeg", {S::Finalised, "in/Converted/d.jpeg"}},
                                   {"sub/a.png", {S::Finalised, "in/sub/Converted/a.jpeg"}}}},
                    PlacementCase{"SubfolderReplace",
                                  P::Subfolder,
                                  E::Replace,
                                  "in/Converted/b.jpeg",
                                  {{"a.PNG", {S::Finalised, "in/Converted/a.jpeg"}},
                                   {"a.png", {S::Error, ""}},
                                   {"b.png", {S::Finalised, "in/Converted/b.jpeg"}},
                                   {"d.jpeg", {S::Finalised, "in/Converted/d.jpeg"}},
                                   {"sub/a.png", {S::Finalised, "in/sub/Converted/a.jpeg"}}}},
                    PlacementCase{"MirrorNumber",
                                  P::Mirror,
                                  E::Number,
                                  "out/b.jpeg",
                                  {{"a.PNG", {S::Finalised, "out/a.jpeg"}},
                                   {"a.png", {S::Finalised, "out/a (1).jpeg"}},
                                   {"b.png", {S::Finalised, "out/b (1).jpeg"}},
                                   {"d.jpeg", {S::Finalised, "out/d.jpeg"}},
                                   {"sub/a.png", {S::Finalised, "out/sub/a.jpeg"}}}},
                    PlacementCase{"MirrorSkip",
                                  P::Mirror,
                                  E::Skip,
                                  "out/b.jpeg",
                                  {{"a.PNG", {S::Finalised, "out/a.jpeg"}},
                                   {"a.png", {S::Error, ""}},
                                   {"b.png", {S::Skipped, ""}},
                                   {"d.jpeg", {S::Finalised, "out/d.jpeg"}},
                                   {"sub/a.png", {S::Finalised, "out/sub/a.jpeg"}}}},
                    PlacementCase{"MirrorReplace",
                                  P::Mirror,
                                  E::Replace,
                                  "out/b.jpeg",
                                  {{"a.PNG", {S::Finalised, "out/a.jpeg"}},
                                   {"a.png", {S::Error, ""}},
                                   {"b.png", {S::Finalised, "out/b.jpeg"}},
                                   {"d.jpeg", {S::Finalised, "out/d.jpeg"}},
                                   {"sub/a.png", {S::Finalised, "out/sub/a.jpeg"}}}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.Name; });

TEST_F(OutputPlacementTest, ProblemsAreOnTheirRowsBeforeTheFirstFileStartsAndBlockNothingElse) {
    // A file where the sub-folder of in/sub should be: only that file cannot be written.
    WriteBytes(Dir.filePath("in/sub/Converted"), "a file, not a folder");
    Run(OutputPlacement::Subfolder, ExistingPolicy::Number);
    const int blocked = Row("sub/a.png");
    EXPECT_EQ(Jobs.ItemStatus[size_t(blocked)], TModifyProgress::Error);
    EXPECT_TRUE(Jobs.ItemRemarks[blocked].contains("is not a folder"))
        << Jobs.ItemRemarks[blocked].toStdString();
    for (const char* other : {"a.PNG", "a.png", "b.png", "d.jpeg"})
        EXPECT_EQ(Jobs.ItemStatus[size_t(Row(other))], TModifyProgress::Finalised) << other;
}

// PlannedOutput is asked without any run and reads the driver's settings at each call.
// SubfolderName replaces the default folder name in the path, and PlanTip prefixes "Output: ".
// Switching to an export folder that does not exist turns the plan into Refuse, with the folder
// named in the reason.
TEST_F(OutputPlacementTest, EachRowKnowsItsOutputBeforeTheRun) {
    Driver.ExportPath = Dir.filePath("out");
    Driver.TargetFormat = FormatTag::JPEG;
    Driver.Converters.Image = MarkConverter;
    Driver.Settings.Placement = int(OutputPlacement::Subfolder);
    Driver.Settings.SubfolderName = "Small";
    const TPlannedOutput planned = Driver.PlannedOutput(Row("sub/a.png"));
    EXPECT_EQ(planned.Action, PlannedAction::Write);
    EXPECT_EQ(planned.Path, Dir.filePath("in/sub/Small/a.jpeg"));
    EXPECT_EQ(PlanTip(planned), "Output: " + Dir.filePath("in/sub/Small/a.jpeg"));
    // A changed option is seen at once.
    Driver.Settings.Placement = int(OutputPlacement::ExportFolder);
    Driver.ExportPath = Dir.filePath("nowhere");
    const TPlannedOutput missing = Driver.PlannedOutput(Row("b.png"));
    EXPECT_EQ(missing.Action, PlannedAction::Refuse);
    EXPECT_EQ(missing.Reason, "the folder " + Dir.filePath("nowhere") + " does not exist");
}

// The plan on a disk of its own, mounted for the test: a read-only one, and one
// too small for every output.
TEST(OutputPlanDiskTest, AReadOnlyFolderRefusesOnlyTheFilesGoingThere) {
    QTemporaryDir dir;
    const QString readOnly = dir.filePath("ro");
    QDir().mkpath(readOnly);
    WriteBytes(dir.filePath("a.png"), "a");
    WriteBytes(dir.filePath("b.png"), "b");
    // RunOnSmallDisk mounts a 64 KiB disk at ro, made read-only by the true argument, and returns
    // the lambda's text. When no disk can be mounted it returns nothing, and the test is skipped.
    const auto outcome = RunOnSmallDisk(readOnly, 64 * 1024, true, [&] {
        TOutputRules rules;
        rules.ExportPath = readOnly;
        rules.Target = FormatTag::JPEG;
        // a.png has no target of its own, so it goes to the export folder on the read-only disk
        // and is refused. b.png's third field names dir/b.jpeg, outside that disk, so its plan is
        // still a write.
        const auto plan = PlanOutputs(
            {{dir.filePath("a.png"), {}, {}}, {dir.filePath("b.png"), {}, dir.filePath("b.jpeg")}}, rules);
        return PlannedActionText(plan[0]).toStdString() + "|" + PlannedActionText(plan[1]).toStdString();
    });
    if (!outcome) GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(*outcome, "error: the folder " + readOnly.toStdString() + " is on a read-only disk|write");
}

TEST(OutputPlanDiskTest, OutputsBeyondTheFreeSpaceAreRefusedFromTheFirstThatDoesNotFit) {
    QTemporaryDir dir;
    const QString small = dir.filePath("small");
    QDir().mkpath(small);
    for (const char* name : {"a.png", "b.png", "c.png"})
        WriteBytes(dir.filePath(name), QByteArray(40 * 1024, 'x'));
    // Three 40 KiB sources meet a 100 KiB disk: two outputs of their sources' size take 80 KiB and
    // fit, and a third would need 120 KiB. The refusal therefore starts at c.png, and every later
    // file would be refused too.
    const auto outcome = RunOnSmallDisk(small, 100 * 1024, false, [&] {
        TOutputRules rules;
        rules.ExportPath = small;
        rules.Target = FormatTag::JPEG;
        const auto plan = PlanOutputs({{dir.filePath("a.png"), {}, {}},
                                       {dir.filePath("b.png"), {}, {}},
                                       {dir.filePath("c.png"), {}, {}}},
                                      rules);
        std::string text;
        for (const TPlannedOutput& planned : plan)
            text += PlannedActionText(planned).left(26).toStdString() + "|";
        return text;
    });
    if (!outcome) GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(*outcome, "write|write|error: not enough free spa|");
}

} // namespace
