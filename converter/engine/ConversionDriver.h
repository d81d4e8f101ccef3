// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a conversion: the queued files are handed to worker threads, up to
// "Simultaneous conversions" at once, while the window's thread only starts them
// and applies what they report: each file's state and percentage, the overall
// progress, a stop, and the chosen finishing action at the end of a run.
#include "converter/engine/ConversionJob.h"
#include "converter/engine/ConversionSettings.h"
#include "converter/engine/FormatCatalogue.h"
#include "converter/engine/JobList.h"
#include "converter/engine/MemoryBudget.h"
#include "converter/engine/OutputPath.h"
#include "converter/engine/OutputPlan.h"
#include "converter/engine/WorkerPool.h"

#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TRunJournal;
struct TJournalEntry;
struct TJournalSetting;

enum class RunStateKind : std::uint8_t { Idle = 0, Converting = 1, Stopping = 2 };

// What the window does for the driver; every call is a notification except
// ProvideExportPath, which asks the user for a folder when none is set. Rows that
// come or go arrive as the job list's row ranges, changes of their state as ListChanged.
class TDriverView : public TJobListObserver {
  public:
    virtual void ListChanged() {}
    virtual void ProgressChanged(int /*overall*/) {}
    virtual void RunStarted() {}
    virtual void RunFinished() {}
    // Returns the chosen folder, or an empty text when the user cancelled.
    virtual QString ProvideExportPath() { return QString(); }
    virtual void CloseMainWindow() {}
    // A file of the run ended as "Error!" or "Format error", with the reason.
    virtual void FileFailed(int /*item*/, const QString& /*reason*/) {}
    // A converted file's output could not keep something its source carries.
    virtual void FileLostSomething(int /*item*/, const QString& /*what*/) {}
    // A file waits to begin until running ones give back the memory it needs.
    virtual void FileWaitsForMemory(int /*item*/, const QString& /*why*/) {}
    // A file was not converted, as its output's name exists ("Skipped: exists").
    virtual void FileSkipped(int /*item*/, const QString& /*why*/) {}
    // Why the options the view shows cannot be acted on (a size that is none); empty
    // when a run may start. A run asked for then does not start, and RunRefused says why.
    virtual QString OptionsProblem() const { return QString(); }
    virtual void RunRefused(const QString& /*why*/) {}
};

// The platform side of the finishing actions, replaceable so tests power nothing off.
class TFinishingActions {
  public:
    virtual ~TFinishingActions() = default;
    virtual void PlaySystemSound();
    virtual void ShutDown();
};

// The converters of the families other than Base64, plus the audio library's
// start and release around a run. Missing ones leave their pairs as "Format error".
// The converters run on worker threads, several at once; the library calls are
// made on the driver's thread, the release only once no conversion runs any more.
struct TConverterSet {
    Converter Image;
    Converter Audio;
    // The memory a file of the family takes while it converts, estimated on a
    // worker from the source's header; 0 when it cannot be told.
    std::function<qint64(const ConversionJob&)> ImageMemory = [](const ConversionJob&) { return qint64(0); };
    std::function<qint64(const ConversionJob&)> AudioMemory = [](const ConversionJob&) { return qint64(0); };
    std::function<void()> InitiateLibraries = [] {};
    std::function<void()> FreeLibraries = [] {};
    // Read what a converter of the family wrote back, on the worker, before it gets its
    // name ("Check each output"); none: the output is not checked.
    OutputCheck CheckImage;
    OutputCheck CheckAudio;
};

// Lives on the window's thread; every view call and every change of the job list
// happens there.
class TConversionDriver : public QObject {
  public:
    TConversionDriver(TJobList& jobs, TDriverView& view, TFinishingActions& actions,
                      QObject* parent = nullptr);
    // Cancels what still runs and waits for it.
    ~TConversionDriver() override;

    // Settings of the catalogue and the run; the window keeps them current.
    FormatTag SourceFormat = FormatTag::AUTO;
    FormatTag TargetFormat = FormatTag::PNG;
    QString ExportPath;
    QString DataFolder; // ends in "/"
    ConversionSettings Settings;
    bool BackgroundMode = false;
    TConverterSet Converters;
    // The run's settings as the program stores them, recorded in its journal so a
    // resumed run writes as this one did; none when empty.
    std::function<std::vector<TJournalSetting>(const ConversionSettings&)> DescribeSettings;
    // The journal of the killed run the next run resumes, so undoing it takes back both;
    // cleared once that run has started.
    QString ResumesJournal;

    RunStateKind RunState() const { return FRunState; }
    const std::vector<std::int32_t>& RunQueue() const { return FRunQueue; }
    // The queue position of the next file to start.
    int RunPos() const { return FRunPos; }
    // The file started last, or -1.
    int CurrentItem() const { return FCurrentItem; }
    int OverallPercent() const { return FOverallPercent; }
    // The journal of the run going or ended last; empty when it has none.
    QString JournalPath() const;
    // Whether the run that ended last was ended by Stop.
    bool LastRunStopped() const { return FLastRunStopped; }
    // Whether the driver still has work to do on its thread or a conversion is
    // still running, also a cancelled one that has yet to end.
    bool TimerActive() const { return FPumpPending || !FTasks.empty(); }
    // Conversions running now, cancelled ones that have yet to end included.
    int ActiveConversions() const;

    // "🢂 Convert All": every item again, from "Waiting".
    void ConvertAll();
    // The files a resumed run takes up, from "Waiting"; the other rows stay as they are.
    void ConvertItems(const std::vector<int>& items);
    // The row's save button: one item to an explicit path; refused while a run is active.
    void ConvertSingle(int index, const QString& target);
    void StartConvert();
    // Whether the view's options keep a run from starting; the view is told why.
    bool OptionsRefused();
    void StopConversion();
    void FinishConvert();
    void UpdateProgress();
    // The percentage of the file started last.
    void SetItemPercent(int percent);

    // Where the options, formats and folder in force put outputs, and what they do
    // with a name that exists.
    TOutputRules OutputRules() const;
    // What a run started now would do with `item`'s output, worked out for the whole
    // list (clashes between files count) and kept until the list, the formats, the
    // folder or the options change, a run ends, or a moment has passed.
    TPlannedOutput PlannedOutput(int item);

    QString TempFolder(bool create) const;
    // Records of the named staging files being written, so that those a killed run
    // left are the only ones ever swept up.
    QString StagingRecordFolder() const;
    // Leaves the folder alone while conversions run: each clears its own part of it.
    void ClearTempFolder() const;

  private:
    struct TTask;
    struct TMessage;

    // Starts waiting files while fewer than the limit run; ends the run when
    // nothing is left to start and nothing runs.
    void Pump();
    void SchedulePump();
    // Whether a queued file is left alone by "Ignore format error" or "Ignore completed".
    bool LeftAlone(int item) const;
    // Plans the run's files; those with a problem, and under "skip" those whose output
    // exists, are settled before the first file starts.
    void PlanRun();
    std::vector<TPlannedOutput> PlanItems(const std::vector<int>& items) const;
    void StartTask(int item);
    static void RunTask(TConversionDriver* driver, const std::shared_ptr<TTask>& task, ConversionJob job);
    // Writes the output under its staging name and moves it into place; throws.
    static TModifyProgress ConvertInWorker(TTask& task, ConversionJob& job, const TOutputReservations& names);
    // "Check each output": throws with the reason when the staged output does not hold
    // what its converter said it wrote.
    static void CheckOutput(const TTask& task, const ConversionJob& job);
    // Sends the source to the Trash once the output in place reads back whole; says
    // so in `entry`, or through the job's loss report why the original was kept.
    static void TrashOriginal(const ConversionJob& job, TJournalEntry& entry);
    void Post(TMessage message);
    void DeliverMessages();
    void TaskStarted(TTask& task);
    void ApplyPercent(const TTask& task, int percent);
    // `written`: where the output went, or for a skipped file why.
    void ApplyOutcome(TTask& task, TModifyProgress result, const QString& reason, const QString& written);
    // A file the plan refused: "Error!" with the reason, before the first file starts.
    void ApplyRefusal(int item, const QString& reason);
    void TaskEnded(const std::shared_ptr<TTask>& task);
    bool Current(const TTask& task) const;
    void FinishRun();
    // Once the run is over and nothing of it runs: the libraries, the empty temporary folder.
    void ReleaseWhenUnused();
    void RunFinishingAction();
    void AddRemark(int item, const QString& remark);

    TJobList& FJobs;
    TDriverView& FView;
    TFinishingActions& FActions;
    RunStateKind FRunState = RunStateKind::Idle;
    bool FLastRunStopped = false;
    std::vector<std::int32_t> FRunQueue;
    int FRunPos = -1;
    int FCurrentItem = -1;
    int FCompleted = 0; // files of the queue that need nothing more
    int FOverallPercent = 0;
    int FLimit = 1;
    bool FPumpPending = false;
    // Started by a run, released once that run has ended and no conversion of it
    // runs any more, so a stopped file never loses its library under it.
    bool FLibrariesStarted = false;
    std::uint64_t FRunNumber = 0;
    std::uint64_t FTaskNumber = 0;
    // Conversions handed to the pool that have not reported their end, in list order;
    // up to the limit run, as many again wait their turn.
    std::vector<std::shared_ptr<TTask>> FTasks;
    TOutputReservations FReservations;
    // The plan of the current run by list index, and the identities of its sources.
    std::vector<TPlannedOutput> FPlanned;
    TOutputRules FRules;
    std::shared_ptr<const QSet<QPair<quint64, quint64>>> FSources;
    // Sources the run's list holds more than once: their originals stay.
    QSet<QPair<quint64, quint64>> FRepeatedSources;
    // The plan shown before a run: its rules, the list it was made for and its age.
    std::vector<TPlannedOutput> FPreview;
    TOutputRules FPreviewRules;
    std::uint64_t FPreviewList = 0;
    std::uint64_t FPreviewRun = 0;
    qint64 FPreviewMade = 0;

    // What the workers report, handed to the driver's thread in the order it was sent.
    std::mutex FMailMutex;
    std::vector<TMessage> FMail;
    bool FMailPosted = false;

    // What the current run did to the disk, file by file; none without a data folder.
    std::shared_ptr<TRunJournal> FJournal;

    TMemoryBudget FMemory;
    // Last: destroyed first, so every worker has ended before what it uses goes.
    TWorkerPool FPool;
};
