// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/ConsoleRun.h"

#include "converter/app/RunNotice.h"
#include "converter/app/SettingsTable.h"
#include "converter/engine/FolderListing.h"
#include "converter/engine/FormatSignature.h"
#include "converter/engine/RunJournal.h"
#include "converter/engine/RunTally.h"
#include "converter/engine/RunUndo.h"
#include "platform/NotificationSound.h"
#include "platform/SessionBusDesktop.h"
#include "platform/TerminationSignals.h"
#include "platform/WindowsEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Every write is flushed at once, so a line or a progress redraw appears before the run goes on to
// its next event.
void WriteError(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// Lines on standard error, and on a terminal one progress line kept below them
// and rewritten in place.
class TConsoleView : public TDriverView {
  public:
    // FTerminal is decided once, here: only when standard error is a terminal is the progress line
    // drawn; redirected standard error gets plain lines only.
    TConsoleView(const TJobList& jobs, TDesktopSession& desktop)
        : FJobs(jobs), FDesktop(desktop), FTerminal(isatty(STDERR_FILENO) == 1) {}

    // A change of the job list redraws the progress without forcing it, so a burst of changes
    // draws at most once per 100 ms.
    void ListChanged() override { ShowProgress(false); }
    // Keeps the machine awake for the whole run, with a reason built from the number of jobs;
    // RunFinished lets it sleep again.
    void RunStarted() override { FDesktop.KeepAwake(KeepAwakeReason(FJobs.Count())); }
    // Sleep is allowed first, then the progress line is erased so whatever prints next starts on a
    // clean line, then leaving the event loop is queued.
    void RunFinished() override {
        FDesktop.AllowSleep();
        ClearProgress();
        // Queued, so that a run that ends before the event loop runs still ends it.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    // With no window, closing the main window only leaves the event loop, queued for the same
    // reason as in RunFinished.
    void CloseMainWindow() override { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }
    // The printed line carries the full path, but the recorded failure only the file name, for the
    // end notice.
    void FileFailed(int item, const QString& reason) override {
        Line(item, reason);
        FFailures << FileName(item) + QStringLiteral(": ") + reason;
    }
    void FileWaitsForMemory(int item, const QString& why) override { Line(item, why); }
    void FileSkipped(int item, const QString& why) override { Line(item, why); }
    // A file that lost something still converted: it gets a "not kept:" line but is not recorded
    // as a failure.
    void FileLostSomething(int item, const QString& what) override {
        Line(item, QCoreApplication::translate("TConsoleRun", "not kept: ") + what);
    }

    // The progress line is erased first so the text does not run on after it, then redrawn at once
    // (forced), so it always sits below the newest line.
    void Line(const QString& text) {
        ClearProgress();
        PrintError(text);
        ShowProgress(true);
    }
    // "name: reason" of every file that failed while converting.
    const QStringList& Failures() const { return FFailures; }

  private:
    // An index outside the list gives an empty name instead of reading past the list.
    QString FileName(int item) const {
        return item >= 0 && item < FJobs.Count() ? QFileInfo(FJobs.FileList()[item]).fileName() : QString();
    }
    // Prefixes the full path of the item; an index outside the list leaves the text as ": text".
    void Line(int item, const QString& text) {
        Line((item >= 0 && item < FJobs.Count() ? FJobs.FileList()[item] : QString()) + QStringLiteral(": ") +
             text);
    }

    void ShowProgress(bool now) {
        if (!FTerminal) return;
        // Redrawing for every event of a run of small files would cost more than converting them.
        if (!now && FShown && FSinceDrawn.isValid() && FSinceDrawn.elapsed() < 100) return;
        // Every item neither waiting nor converting counts as done; the name shown is the first
        // converting file in list order, and empty between files.
        int done = 0;
        QString current;
        for (int i = 0; i < FJobs.Count(); ++i) {
            const TModifyProgress state = FJobs.ItemStatus[size_t(i)];
            if (state == TModifyProgress::Converting) {
                if (current.isEmpty()) current = QFileInfo(FJobs.FileList()[i]).fileName();
            } else if (state != TModifyProgress::Waiting) {
                ++done;
            }
        }
        // For example 3 of 10 items done while "a.png" converts gives "[3/10] a.png".
        QString text = QStringLiteral("[%1/%2] %3").arg(done).arg(FJobs.Count()).arg(current);
        // A line longer than the terminal wraps, and "\r" then rewrites only its last part.
        winsize size{};
        // When the width cannot be read, or is reported as 0 columns, 80 columns are assumed.
        const int columns =
            ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
        // Cut to one less than the width (79 characters on 80 columns), so the text never reaches
        // the last column and never wraps.
        if (text.size() >= columns) text = text.left(columns - 1);
        // "\r" goes back to the first column and the ANSI erase sequence clears the rest of the
        // line, so a shorter line leaves no tail of the one before.
        WriteError("\r\x1b[K" + text.toUtf8());
        FShown = true;
        FSinceDrawn.start();
    }

    // Erases only when a progress line is shown, so output that is not a terminal never gets
    // escape sequences.
    void ClearProgress() {
        if (!FShown) return;
        WriteError("\r\x1b[K");
        FShown = false;
    }

    const TJobList& FJobs;
    TDesktopSession& FDesktop;
    QStringList FFailures;
    const bool FTerminal;
    bool FShown = false;
    QElapsedTimer FSinceDrawn;
};

// How long a background run stays to answer its notice's "Open folder": desktops
// that keep notices in a list after the popup never say it was closed.
constexpr int NoticeAnswerMs = 60000;

// Where the outputs went, for the summary.
QString PlacementText(const TBackgroundPlan& plan) {
    // The placement comes from the same output rules the conversion uses; Mirror and ExportFolder
    // both fall through to naming the export folder.
    const TOutputRules rules = OutputRulesOf(plan.Settings, plan.ExportFolder, plan.From, plan.To);
    switch (rules.Placement) {
    case OutputPlacement::Beside:
        return QCoreApplication::translate("TConsoleRun", ", beside their sources");
    case OutputPlacement::Subfolder:
        return QCoreApplication::translate("TConsoleRun", ", into \"%1\" beside their sources")
            .arg(rules.SubfolderName);
    case OutputPlacement::Mirror:
    case OutputPlacement::ExportFolder:
        break;
    }
    return QCoreApplication::translate("TConsoleRun", ", into %1").arg(plan.ExportFolder);
}

// The singular or plural source text is picked before translation: Plural(1, "file", "files")
// gives "1 file", Plural(3, ...) gives "3 files"; callers mark the texts with QT_TRANSLATE_NOOP so
// they are still collected for translation.
QString Plural(int count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(
        QCoreApplication::translate("TConsoleRun", count == 1 ? one : many));
}

} // namespace

// With From on AUTO each file's own format is detected; true at the first file whose converter is
// of the audio family, false for an empty list.
bool TBackgroundPlan::NeedsAudio() const {
    for (const QString& file : Files) {
        const FormatTag source = From == FormatTag::AUTO ? FormatOfFile(file) : From;
        if (ChooseConverter(source, To) == ConverterFamily::Audio) return true;
    }
    return false;
}

// A folder already set, or no files at all, needs none; otherwise the output rules of the settings
// and formats decide.
bool TBackgroundPlan::NeedsFolder() const {
    if (!ExportFolder.isEmpty() || Files.isEmpty()) return false;
    return OutputRulesOf(Settings, ExportFolder, From, To).NeedsExportFolder();
}

// Roots.value(i) gives an empty root when Roots is shorter than Files; the outputs come back in
// the order of Files, which PrintDryRun relies on when it indexes Files by output.
std::vector<TPlannedOutput> TBackgroundPlan::PlanOutputs() const {
    std::vector<TPlanItem> items;
    items.reserve(size_t(Files.size()));
    for (qsizetype i = 0; i < Files.size(); ++i)
        items.push_back({Files[i], Roots.value(i), QString()});
    return ::PlanOutputs(items, OutputRulesOf(Settings, ExportFolder, From, To));
}

// Later steps override earlier ones: stored settings, then the preset, then each switch; for the
// export folder, the stored last path, then each valid "directory" (the last one wins), then the
// first file's folder when "Files export path on open" is on.
TBackgroundPlan PlanBackgroundRun(const TCommandLine& line, const TStoredSettings& stored,
                                  const TPresetList& presets) {
    TBackgroundPlan plan;
    plan.Settings = stored.Run;
    plan.ShowHelp = line.Help;
    // Only the first usage error is kept, so the message names the earliest problem on the command
    // line.
    const auto usage = [&plan](const QString& text) {
        if (plan.UsageError.isEmpty()) plan.UsageError = text;
    };
    if (!line.UsageError.isEmpty()) usage(line.UsageError);
    for (const QString& option : line.UnknownSwitches)
        usage(QCoreApplication::translate("TConsoleRun",
                                          "unknown switch \"%1\"; formshift --help lists the switches")
                  .arg(option));
    // Looked up only when a preset was given; a found preset changes the settings, and changes the
    // output format only when its target is a target format.
    if (!line.Preset.isNull()) {
        const int found = FindNamedPreset(presets, line.Preset);
        if (found < 0) {
            usage(QStringLiteral("there is no preset named \"%1\"; the presets are: %2")
                      .arg(line.Preset, PresetNames(presets)));
        } else {
            ApplyPreset(presets[found], plan.Settings);
            if (IsTargetFormat(presets[found].Target)) plan.To = presets[found].Target;
        }
    }

    if (stored.ReloadPath && !stored.LastPath.isEmpty() && QFileInfo(stored.LastPath).isDir())
        plan.ExportFolder = stored.LastPath;
    // An invalid folder is a usage error and leaves the folder chosen so far; a valid one is
    // stored as an absolute path.
    for (const QString& folder : line.Directories) {
        const QFileInfo info(folder);
        // Writing into the folder of an earlier run instead would put the files where nobody looks.
        if (folder.isEmpty())
            usage(QCoreApplication::translate("TConsoleRun",
                                              "--directory needs the path of the export folder"));
        else if (!info.exists())
            usage(QCoreApplication::translate("TConsoleRun", "the export folder \"%1\" does not exist")
                      .arg(folder));
        else if (!info.isDir())
            usage(QCoreApplication::translate("TConsoleRun", "the export folder \"%1\" is not a folder")
                      .arg(folder));
        else
            plan.ExportFolder = info.absoluteFilePath();
    }

    // Zero or negative values mean the switch was not given and the stored or preset value stays;
    // Enlarge, TrashOriginals and NoCheck can only turn their setting one way.
    if (line.Placement >= 0) plan.Settings.Placement = line.Placement;
    if (!line.SubfolderName.isEmpty()) plan.Settings.SubfolderName = line.SubfolderName;
    if (line.Existing >= 0) plan.Settings.Existing = line.Existing;
    if (line.FolderDepth > 0) plan.Settings.FolderDepth = line.FolderDepth;
    if (!line.Resize.isNull()) plan.Settings.Resize = line.Resize;
    if (line.Enlarge) plan.Settings.NeverEnlarge = false;
    plan.DryRun = line.DryRun;
    if (line.TrashOriginals) plan.Settings.TrashOriginals = true;
    if (line.NoCheck) plan.Settings.CheckOutputs = false;

    // Roots stays parallel to Files: one empty root for each file named, then each folder's files
    // with that folder, so Roots[i] always belongs to Files[i].
    plan.Files = line.Files;
    for (qsizetype i = 0; i < plan.Files.size(); ++i)
        plan.Roots << QString();
    for (const QString& folder : line.Folders) {
        // Lists to the depth that a "--folder-depth" switch may already have changed above; an
        // empty folder is a failure, not a usage error.
        const QStringList files = ListFolderFiles(folder, plan.Settings.FolderDepth);
        if (files.isEmpty())
            plan.Failures << folder +
                                 QCoreApplication::translate("TConsoleRun", ": holds no files to convert");
        for (const QString& file : files) {
            // Such a file goes to neither Files nor Roots, which keeps both lists the same length.
            if (IsUnnamablePath(file)) {
                plan.Failures << file + QCoreApplication::translate(
                                            "TConsoleRun",
                                            ": cannot be converted, as its name is not UTF-8 text; "
                                            "rename it to convert it");
                continue;
            }
            plan.Files << file;
            plan.Roots << folder;
        }
    }
    // A name that was not taken as a file is reported as a folder, as an existing file that is not
    // regular, or as missing.
    for (const QString& name : line.NotFound) {
        const QFileInfo info(name);
        plan.Failures << name + (info.isDir()
                                     ? QCoreApplication::translate("TConsoleRun", ": is a folder, not a file")
                                 : info.exists()
                                     ? QCoreApplication::translate("TConsoleRun", ": is not a regular file")
                                     : QCoreApplication::translate("TConsoleRun", ": no such file"));
    }
    for (const QString& name : line.UnnamableFiles)
        plan.Failures << name + QCoreApplication::translate(
                                    "TConsoleRun", ": cannot be converted, as its name is not UTF-8 text; "
                                                   "rename it to convert it");
    // Only a run with no files and no failures is a usage error; a run whose every name failed
    // still goes on, so its failures are printed and counted.
    if (plan.Files.isEmpty() && plan.Failures.isEmpty())
        usage(QCoreApplication::translate("TConsoleRun", "no files to convert"));

    // Comes after the "directory" switches, so it overrides them with the first file's folder
    // whenever that is a folder.
    if (stored.ExportPathOnOpen && !plan.Files.isEmpty()) {
        const QFileInfo folder(QFileInfo(plan.Files.first()).absolutePath());
        if (folder.isDir()) plan.ExportFolder = folder.absoluteFilePath();
    }
    // An unknown source format means detection; an unknown target keeps the preset's target or
    // PNG.
    plan.From = line.From != FormatTag::Unknown ? line.From : FormatTag::AUTO;
    if (line.To != FormatTag::Unknown) plan.To = line.To;
    if (line.MemoryBudgetMiB > 0) plan.Settings.MemoryBudgetMiB = line.MemoryBudgetMiB;
    if (line.WebpQuality > 0) plan.Settings.WebpQuality = line.WebpQuality;
    if (line.WebpLossless) plan.Settings.WebpLossless = true;
    if (line.TiffCompression >= 0) plan.Settings.TiffCompression = line.TiffCompression;
    if (line.AvifQuality >= 0) plan.Settings.AvifQuality = line.AvifQuality;
    if (line.AvifSpeed >= 0) plan.Settings.AvifSpeed = line.AvifSpeed;
    if (line.JxlQuality >= 0) plan.Settings.JxlQuality = line.JxlQuality;
    if (line.JxlLossless >= 0) plan.Settings.JxlLossless = line.JxlLossless == 1;
    if (line.JpegChroma >= 0) plan.Settings.JpegChroma = line.JpegChroma;
    if (line.AacBitrate >= 0) plan.Settings.AacBitrate = line.AacBitrate;
    if (line.OpusBitrate >= 0) plan.Settings.OpusBitrate = line.OpusBitrate;
    return plan;
}

// An offscreen or minimal Qt platform cannot show a window even with a display named; otherwise an
// X11 or Wayland display variable decides.
bool HasDisplay() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal")) return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The environment is set up before LOCALAPPDATA is read; mkpath also succeeds when the folder
// already exists, so an existing folder is returned as it is.
QString ConsoleDataFolder() {
    EnsureWindowsEnvironment();
    const QString folder =
        qEnvironmentVariable("LOCALAPPDATA") + QStringLiteral("/BrenvaleSoftware/Formshift/");
    return QDir().mkpath(folder) ? folder : QString();
}

// Each check below returns its reason and leaves the plan untouched; only a run that passes all of
// them rewrites the plan.
QString PlanResumedRun(const QString& dataFolder, TBackgroundPlan& plan) {
    const QString latest = LatestJournal(JournalFolder(dataFolder));
    if (latest.isEmpty()) return QCoreApplication::translate("TConsoleRun", "there is no run to resume");
    const TJournalContents run = ReadJournal(latest);
    if (run.Path.isEmpty())
        return QCoreApplication::translate("TConsoleRun", "the record of the last run cannot be read: %1")
            .arg(latest);
    if (run.Ended)
        return QCoreApplication::translate("TConsoleRun",
                                           "the last run came to its end; there is nothing to resume");
    if (RunStillGoing(run))
        return QCoreApplication::translate("TConsoleRun", "the last run is still going (process %1)")
            .arg(run.Pid);
    if (!run.HasRules)
        return QCoreApplication::translate("TConsoleRun", "the last run ended before it recorded its files");
    // A file the run listed twice is done once for each output recorded.
    QHash<QString, int> done;
    for (const TJournalEntry& entry : run.Entries)
        ++done[entry.Source];
    // Outputs put into place just before the kill, which had no time for their record.
    for (const TPlacing& placing : run.UnrecordedPlacings())
        if (!PlacedOutput(placing).isEmpty()) ++done[placing.Source];
    // The journal's queue replaces the command line's files, roots and failures, so its Files and
    // Roots stay parallel.
    plan.Files.clear();
    plan.Roots.clear();
    plan.Failures.clear();
    for (const TQueuedFile& file : run.Queued) {
        if (done.value(file.Source) > 0) {
            --done[file.Source];
            continue;
        }
        plan.Files << file.Source;
        plan.Roots << file.Root;
    }
    // The formats, folder, placement, handling of existing outputs and trashing recorded in the
    // journal override the command line.
    plan.From = FormatTag(run.Rules.From);
    plan.To = FormatTag(run.Rules.To);
    plan.ExportFolder = run.Rules.ExportPath;
    plan.Settings.Placement = run.Rules.Placement;
    plan.Settings.SubfolderName = run.Rules.SubfolderName;
    plan.Settings.Existing = run.Rules.Existing;
    plan.Settings.TrashOriginals = run.Rules.TrashOriginals;
    // Runs recorded before their settings were keep what is stored now.
    ApplyRunSettings(run.Settings, plan.Settings);
    // A usage error from the command line, such as "no files to convert", no longer stops the
    // resumed run.
    plan.UsageError.clear();
    plan.ResumesJournal = latest;
    return QString();
}

std::optional<int> PrepareBackgroundRun(const TCommandLine& line, TBackgroundPlan& plan,
                                        QString& dataFolder) {
    // Presets, stored settings and journals are all read from the data folder, so without it the
    // program ends with status 1.
    dataFolder = ConsoleDataFolder();
    if (dataFolder.isEmpty()) {
        PrintError(QCoreApplication::translate("TConsoleRun", "cannot create the data folder in %1")
                       .arg(qEnvironmentVariable("LOCALAPPDATA")));
        return ExitSomeFailed;
    }
    TPresetList presets;
    QString presetError;
    // Presets are read only when one is named; a file that cannot be read ends the program with
    // status 1.
    if (!line.Preset.isNull() && !ReadPresets(dataFolder + PresetsFileName, presets, &presetError)) {
        PrintError(presetError);
        return ExitSomeFailed;
    }
    plan = PlanBackgroundRun(line, ReadStoredSettings(dataFolder + QStringLiteral("setings.ini")), presets);
    // Decided before a resume, so it holds for a resumed run too.
    plan.TellDesktop = NoTerminalWatches();
    if (line.Resume) {
        const QString why = PlanResumedRun(dataFolder, plan);
        if (!why.isEmpty()) {
            PrintError(why);
            return ExitSomeFailed;
        }
    }
    // A dry run shows no dialog either: it only tells.
    if (plan.UsageError.isEmpty() && plan.NeedsFolder() && (!HasDisplay() || plan.DryRun))
        plan.UsageError = QCoreApplication::translate(
            "TConsoleRun", "no export folder for the background run; give one with --directory DIR");
    // A dry run ends here with PrintDryRun's status; nullopt tells the caller to go on and
    // convert.
    if (plan.UsageError.isEmpty() && plan.DryRun) return PrintDryRun(plan);
    if (plan.UsageError.isEmpty()) return std::nullopt;
    PrintError(plan.UsageError);
    return ExitUsageError;
}

// Failures go to standard error first, then all plan lines to standard output in one write; one
// failure, one refused file or one file with no converter makes the status 1.
int PrintDryRun(const TBackgroundPlan& plan) {
    bool failing = !plan.Failures.isEmpty();
    for (const QString& failure : plan.Failures)
        PrintError(failure);
    const std::vector<TPlannedOutput> planned = plan.PlanOutputs();
    QByteArray text;
    for (std::size_t i = 0; i < planned.size(); ++i) {
        // Indexing Files by the output's position relies on PlanOutputs returning one output per
        // file, in the order of Files.
        const TPlanItem item{plan.Files[qsizetype(i)], plan.Roots.value(qsizetype(i)), QString()};
        text += PlanLine(item, planned[i]).toUtf8() + '\n';
        failing = failing || planned[i].Action == PlannedAction::Refuse ||
                  planned[i].Action == PlannedAction::NoConverter;
    }
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
    std::fflush(stdout);
    return failing ? ExitSomeFailed : ExitSuccess;
}

// Standard error on a terminal means someone watches; otherwise /dev/tty opens only when the
// process has a controlling terminal.
bool NoTerminalWatches() {
    if (isatty(STDERR_FILENO) == 1) return false;
    // A program started from a terminal keeps it as its controlling terminal,
    // also with its output sent elsewhere; one the desktop started has none.
    const int terminal = open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) return true;
    close(terminal);
    return false;
}

void PrintError(const QString& text) {
    WriteError("formshift: " + text.toUtf8() + '\n');
}

int RunInConsole(const TBackgroundPlan& plan, const QString& dataFolder,
                 const std::function<void(TConverterSet&)>& installConverters, TDesktopSession* desktop) {
    std::unique_ptr<TDesktopSession> sessionBus;
    // The session bus desktop is owned by sessionBus until the function returns, so the pointer
    // stays valid for the view and the end notices.
    if (!desktop) {
        sessionBus = std::make_unique<TSessionBusDesktop>(QString::fromLatin1(DesktopAppName),
                                                          QString::fromLatin1(DesktopEntryName));
        desktop = sessionBus.get();
    }
    TJobList jobs;
    // The job list and view are made before the driver that uses them, and so outlive it.
    TConsoleView view(jobs, *desktop);
    TFinishingActions actions;
    TConversionDriver driver(jobs, view, actions);
    driver.DataFolder = dataFolder;
    driver.ExportPath = plan.ExportFolder;
    driver.SourceFormat = plan.From;
    driver.TargetFormat = plan.To;
    driver.Settings = plan.Settings;
    driver.BackgroundMode = true;
    // Converters are installed before any job is added or started.
    installConverters(driver.Converters);
    driver.DescribeSettings = DescribeRunSettings;
    driver.ResumesJournal = plan.ResumesJournal;

    // "/help" among the switches of a run shows the help and the run goes on.
    if (plan.ShowHelp)
        std::fputs(HelpText().replace(QLatin1Char('\r'), QLatin1Char('\n')).append('\n').toUtf8().constData(),
                   stdout);
    for (const QString& failure : plan.Failures)
        view.Line(failure);
    // The plan's failures count as failed from the start; they were printed just above.
    int converted = 0, failed = int(plan.Failures.size()), cancelled = 0, skipped = 0, existed = 0;
    // Ctrl-C, a hang-up or a kill stops the run as "⛔ Stop" does, so the file
    // being written leaves no half-written output behind; a second one ends the
    // program at once.
    TTerminationSignals stopSignals;
    // A signal only asks the driver to stop; the run then ends through RunFinished, which leaves
    // the event loop.
    QObject::connect(&stopSignals, &TTerminationSignals::Received, [&driver] { driver.StopConversion(); });
    if (!plan.Files.isEmpty()) {
        for (qsizetype i = 0; i < plan.Files.size(); ++i)
            jobs.Append(QStringList{plan.Files[i]}, plan.Roots.value(i));
        driver.ConvertAll();
        // A driver left idle with its first job still waiting never started, which is taken as an
        // export folder it cannot write to; this returns before the event loop is entered.
        if (driver.RunState() == RunStateKind::Idle && jobs.Count() > 0 &&
            jobs.ItemStatus.front() == TModifyProgress::Waiting) {
            const QString why =
                QCoreApplication::translate("TConsoleRun", "cannot write into the export folder \"%1\"")
                    .arg(plan.ExportFolder);
            PrintError(why);
            if (plan.TellDesktop) {
                desktop->Notify(RunEndNotice(TRunTally{}, QString(), {why}));
                desktop->WaitWhileNoticesOpen(NoticeAnswerMs);
            }
            return ExitSomeFailed;
        }
        // Runs until RunFinished or CloseMainWindow queues the quit.
        QCoreApplication::exec();
        // The tally is told whether a signal arrived.
        const TRunTally tally = TallyRun(jobs, driver.RunQueue(), stopSignals.Signal() != 0);
        converted = tally.Converted;
        failed += tally.Failed;
        cancelled = tally.Stopped;
        skipped = tally.Skipped;
        existed = tally.Existed;
        // Left alone by "Ignore format error" being off: the name says another format.
        for (int i = 0; skipped > 0 && i < jobs.Count(); ++i)
            if (jobs.ItemStatus[size_t(i)] == TModifyProgress::Waiting)
                view.Line(jobs.FileList()[i] +
                          QCoreApplication::translate("TConsoleRun",
                                                      ": skipped, as its extension does not name %1 "
                                                      "(\"Ignore format error\" is off)")
                              .arg(FormatName(plan.From)));
        // Waits up to 3000 ms so that exiting does not cut the sound short.
        if (plan.Settings.DoneConvert == int(DoneAction::PlaySound)) WaitForCompletionSound(3000);
    }

    // For example 3 files plus 1 failed name make 4; with 2 converted and 1 existing, 3 is not 4,
    // so the run is not all converted.
    const int total = int(plan.Files.size() + plan.Failures.size());
    // A file skipped as its output exists is what the run was asked to do.
    const bool allConverted = converted + existed == total;
    const int stoppedBy = stopSignals.Signal();
    // Printed when something did not convert, a terminal watches, or a signal stopped the run; a
    // full success with standard error redirected prints nothing.
    if (!allConverted || isatty(STDERR_FILENO) == 1 || stoppedBy != 0) {
        QString summary = QCoreApplication::translate("TConsoleRun", "%1 of %2 converted")
                              .arg(converted)
                              .arg(Plural(total, QT_TRANSLATE_NOOP("TConsoleRun", "file"),
                                          QT_TRANSLATE_NOOP("TConsoleRun", "files")));
        if (failed > 0) summary += QCoreApplication::translate("TConsoleRun", ", %1 failed").arg(failed);
        if (cancelled > 0)
            summary += QCoreApplication::translate("TConsoleRun", ", %1 cancelled").arg(cancelled);
        if (skipped > 0) summary += QCoreApplication::translate("TConsoleRun", ", %1 skipped").arg(skipped);
        if (existed > 0)
            summary += QCoreApplication::translate("TConsoleRun", ", %1 skipped as their outputs exist")
                           .arg(existed);
        if (converted > 0) summary += PlacementText(plan);
        // sigabbrev_np gives the name without its "SIG" prefix, e.g. "INT" for SIGINT, which the
        // text puts back.
        if (stoppedBy != 0)
            summary += QCoreApplication::translate("TConsoleRun", "; stopped by SIG%1")
                           .arg(QString::fromUtf8(sigabbrev_np(stoppedBy)));
        PrintError(summary);
    }
    // Told only of a run that ended by itself: a signal means the session or
    // its user is ending it, and waiting for a notice would only hold them up.
    if (plan.TellDesktop && stoppedBy == 0 && total > 0) {
        TRunTally tally{converted, failed, cancelled, skipped};
        // The notice names both the plan's failures and the files that failed while converting.
        desktop->Notify(RunEndNotice(tally, plan.ExportFolder, plan.Failures + view.Failures()));
        desktop->WaitWhileNoticesOpen(NoticeAnswerMs);
    }
    // As a shell reports a program that a signal ended.
    if (stoppedBy != 0) return 128 + stoppedBy;
    return allConverted ? ExitSuccess : ExitSomeFailed;
}

int UndoLastInConsole() {
    // The last run is found through the data folder, so without it there is nothing to undo and
    // the status is 1.
    const QString dataFolder = ConsoleDataFolder();
    if (dataFolder.isEmpty()) {
        PrintError(QCoreApplication::translate("TConsoleRun",
                                               "the data folder cannot be made, so there is no run to undo"));
        return ExitSomeFailed;
    }
    const TUndoReport report = UndoLastRun(dataFolder);
    // Files that could not be undone are named even when an error follows.
    for (const QString& line : report.NotUndone)
        PrintError(QCoreApplication::translate("TConsoleRun", "not undone: ") + line);
    if (!report.Error.isEmpty()) {
        PrintError(report.Error);
        return ExitSomeFailed;
    }
    // The summary goes to standard output; an undo that left anything undone ends with status 1.
    std::fputs((report.Summary() + QLatin1Char('\n')).toUtf8().constData(), stdout);
    return report.Complete() ? ExitSuccess : ExitSomeFailed;
}
