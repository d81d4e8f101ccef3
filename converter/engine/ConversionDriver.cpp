// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/ConversionDriver.h"

#include "converter/engine/Base64.h"
#include "converter/engine/FormatSignature.h"
#include "converter/engine/RunJournal.h"
#include "converter/engine/StagedOutput.h"
#include "platform/NotificationSound.h"
#include "platform/PowerControl.h"
#include "platform/Trash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// Every failed file and its reason, for whoever looks into a run afterwards:
// quiet unless QT_LOGGING_RULES="formshift.convert.info=true".
Q_LOGGING_CATEGORY(convertLog, "formshift.convert", QtWarningMsg)

namespace {

// Halves go to the even neighbour, as the progress figures are defined.
int RoundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// A conversion's private scratch folder goes when it ends, also after a failure or
// a stop. The shared folder above it goes once no conversion runs (another one may be
// creating its own folder in there at any moment before).
void RemoveTempFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isAbsolute() || info.isSymLink()) return;
    if (info.isDir()) QDir(folder).removeRecursively();
}

// Makes `folder` and the folders above it that are missing; throws with the reason.
// Makes `folder` and the folders above it that are missing; each one this call made
// is named to `made`, so the run's journal can let undo take it away again.
void MakeFolders(const QString& folder, const std::function<void(const QString&)>& made) {
    struct stat info;
    const QByteArray name = QFile::encodeName(folder);
    if (::stat(name.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return;
        throw ConversionError(QStringLiteral("%1 is not a folder").arg(folder).toStdString());
    }
    const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
    if (slash > 0) MakeFolders(folder.left(slash), made);
    if (::mkdir(name.constData(), 0777) == 0) {
        if (made) made(folder);
        return;
    }
    // Another conversion of the run made it meanwhile, and recorded it.
    if (errno != EEXIST)
        throw ConversionError(QStringLiteral("cannot make the folder %1: %2")
                                  .arg(folder, QString::fromLocal8Bit(std::strerror(errno)))
                                  .toStdString());
}

} // namespace

// One file's conversion, shared by the driver's thread and the worker that runs it.
struct TConversionDriver::TTask {
    // Fixed before the worker starts.
    int Item = -1;
    std::uint64_t Run = 0;
    ConverterFamily Family = ConverterFamily::None;
    Converter Convert;
    OutputCheck Check;
    std::function<qint64(const ConversionJob&)> Memory;
    // Its place in the memory budget's line, in list order.
    std::uint64_t MemoryPlace = 0;
    QString FinalPath;
    QString StagingRecords; // where named staging files are recorded; none when empty
    ExistingPolicy Existing = ExistingPolicy::Number;
    bool MakeFolder = false; // the output's folder is made when missing
    // The run's sources by identity, which are never written over.
    std::shared_ptr<const QSet<QPair<quint64, quint64>>> Sources;
    std::shared_ptr<TRunJournal> Journal; // none when empty
    bool TrashOriginal = false;
    QString KeepOriginalWhy;     // why the original stays although the setting sends it to the Trash
    int KillAfterRecords = 0;    // a test hook: the process ends with SIGKILL after this many outputs
    bool KillUnrecorded = false; // … before the last one's record is written

    std::atomic<bool> CancelRequested = false;

    // Who decides the file's fate: a stop, or the worker once its output is complete.
    enum class Phase { Queued, Running, Committing, Settled, Cancelled };
    std::mutex Mutex;
    std::condition_variable PhaseChanged;
    Phase State = Phase::Queued;
    TModifyProgress Result = TModifyProgress::Converting;
    QString Reason;
    QString Written; // where the output went
    // The worker's: why the converter is about to answer "Format error".
    QString FormatErrorReason;
    // The worker's: what the converter said it wrote.
    TOutputExpectation Expected;

    // The driver's thread only: the worker said it began; the outcome has been shown in the file's row.
    bool StartSeen = false;
    bool Applied = false;
};

struct TConversionDriver::TMessage {
    enum class Kind { Started, Percent, Loss, WaitsForMemory, Ended };
    Kind What = Kind::Ended;
    std::shared_ptr<TTask> Task;
    int Percent = 0;
    QString Text;
};

namespace {

constexpr qint64 MiB = 1024 * 1024;

std::atomic<int> KilledAfterCount = 0;

// Base64 reads and writes in pieces; what it holds grows with the file only in
// the stages that still take it whole, so three times its size is the bound.
qint64 Base64Memory(const ConversionJob& job) {
    return 3 * QFileInfo(job.SourcePath).size();
}

QString Size(qint64 bytes) {
    return bytes >= 1024 * MiB ? QStringLiteral("%1 GB").arg(double(bytes) / double(1024 * MiB), 0, 'f', 1)
                               : QStringLiteral("%1 MB").arg((bytes + MiB - 1) / MiB);
}

QString WaitingForMemory(qint64 needed, qint64 budget) {
    if (needed > budget)
        return QStringLiteral("waits for the running files to end: it needs about %1, more than the %2 of "
                              "\"Memory for conversions\", so it converts alone")
            .arg(Size(needed), Size(budget));
    return QStringLiteral("waits for memory: it needs about %1 of the %2 of \"Memory for conversions\"")
        .arg(Size(needed), Size(budget));
}

} // namespace

void TFinishingActions::PlaySystemSound() {
    PlayCompletionSound();
}

void TFinishingActions::ShutDown() {
    PowerOffNow();
}

TConversionDriver::TConversionDriver(TJobList& jobs, TDriverView& view, TFinishingActions& actions,
                                     QObject* parent)
    : QObject(parent), FJobs(jobs), FView(view), FActions(actions) {
    FJobs.setObserver(&FView);
}

TConversionDriver::~TConversionDriver() {
    FJobs.setObserver(nullptr);
    // As a stop does: nothing that still runs is moved into place any more.
    for (const auto& task : FTasks) {
        const std::lock_guard lock(task->Mutex);
        if (task->State == TTask::Phase::Queued || task->State == TTask::Phase::Running)
            task->State = TTask::Phase::Cancelled;
        task->CancelRequested = true;
    }
    FMemory.Wake();
    // The workers end while the pool is destroyed; what they report then has nobody to go to.
    const std::lock_guard lock(FMailMutex);
    FMailPosted = true;
}

bool TConversionDriver::OptionsRefused() {
    // Converting with the last good options instead would write files the user did not ask
    // for; the rows keep the states of the last run.
    const QString problem = FView.OptionsProblem();
    if (!problem.isEmpty()) FView.RunRefused(problem);
    return !problem.isEmpty();
}

void TConversionDriver::ConvertAll() {
    if (FRunState != RunStateKind::Idle || OptionsRefused()) return;
    for (auto& target : FJobs.ItemTarget)
        target.clear();
    FView.ListChanged();
    FRunQueue.resize(FJobs.Count());
    for (int i = 0; i < FJobs.Count(); ++i)
        FRunQueue[i] = i;
    std::fill(FJobs.ItemStatus.begin(), FJobs.ItemStatus.end(), TModifyProgress::Waiting);
    std::fill(FJobs.ItemWaitsForMemory.begin(), FJobs.ItemWaitsForMemory.end(), 0);
    StartConvert();
}

void TConversionDriver::ConvertItems(const std::vector<int>& items) {
    if (FRunState != RunStateKind::Idle) return;
    FRunQueue.clear();
    for (const int item : items) {
        if (item < 0 || item >= FJobs.Count()) continue;
        FJobs.ItemTarget[item].clear();
        FJobs.ItemStatus[size_t(item)] = TModifyProgress::Waiting;
        FJobs.ItemWaitsForMemory[size_t(item)] = 0;
        FRunQueue.push_back(item);
    }
    FView.ListChanged();
    StartConvert();
}

void TConversionDriver::ConvertSingle(int index, const QString& target) {
    if (FRunState != RunStateKind::Idle || index < 0 || index >= FJobs.Count() || OptionsRefused()) return;
    FView.ListChanged();
    FJobs.ItemTarget[index] = target;
    FRunQueue = {index};
    StartConvert();
}

void TConversionDriver::StartConvert() {
    if (FRunState != RunStateKind::Idle) return;
    // PlanRun records it; any later run resumes nothing, also when this one does not start.
    const auto clearResumes = qScopeGuard([this] { ResumesJournal.clear(); });
    if (OutputRules().NeedsExportFolder() && (!QFileInfo(ExportPath).isDir() || ExportPath.isEmpty())) {
        const QString chosen = FView.ProvideExportPath();
        if (chosen.isEmpty() || !QFileInfo(chosen).isDir()) return;
        ExportPath = chosen;
    }
    // A run killed earlier could not remove the named files it was writing.
    if (!DataFolder.isEmpty()) StagedOutput::RemoveStaleFiles(StagingRecordFolder());
    // Conversions of a stopped run that are still ending keep the libraries started.
    if (!FLibrariesStarted) Converters.InitiateLibraries();
    FLibrariesStarted = true;
    FRunState = RunStateKind::Converting;
    FLastRunStopped = false;
    ++FRunNumber;
    FLimit = ClampSimultaneousConversions(Settings.SimultaneousConversions);
    FPool.SetLimit(FLimit);
    FMemory.SetLimit(qint64(Settings.MemoryBudgetMiB) * MiB);
    FReservations.Clear();
    FJournal.reset();
    if (!DataFolder.isEmpty()) {
        auto journal = std::make_shared<TRunJournal>();
        QString why;
        if (journal->Create(JournalFolder(DataFolder), &why))
            FJournal = std::move(journal);
        else
            qCWarning(convertLog).noquote() << "the run cannot be undone, as it has no journal:" << why;
    }
    FView.RunStarted();
    FRunPos = 0;
    FCompleted = 0;
    FCurrentItem = -1;
    PlanRun();
    FView.ListChanged();
    UpdateProgress();
    // Even an empty run ends from the event loop, as every other run does.
    SchedulePump();
}

void TConversionDriver::SchedulePump() {
    if (FPumpPending) return;
    FPumpPending = true;
    QMetaObject::invokeMethod(
        this, [this] { Pump(); }, Qt::QueuedConnection);
}

void TConversionDriver::Pump() {
    FPumpPending = false;
    if (FRunState != RunStateKind::Converting) return;
    bool changed = false;
    // As many again wait in the pool's queue, so a worker that gets free starts the next
    // file at once, without waiting for this thread to come round.
    while (static_cast<int>(FTasks.size()) < 2 * FLimit && FRunPos < static_cast<int>(FRunQueue.size())) {
        const int item = FRunQueue[FRunPos++];
        changed = true;
        if (item < 0 || item >= FJobs.Count()) {
            ++FCompleted;
            continue;
        }
        // Skipped files keep their state; those the plan settled have theirs already.
        const PlannedAction planned =
            size_t(item) < FPlanned.size() ? FPlanned[size_t(item)].Action : PlannedAction::NoConverter;
        if (LeftAlone(item) || planned == PlannedAction::Refuse || planned == PlannedAction::Skip) {
            ++FCompleted;
            continue;
        }
        StartTask(item);
    }
    if (changed) {
        FView.ListChanged();
        UpdateProgress();
    }
    if (FRunPos >= static_cast<int>(FRunQueue.size()) && FTasks.empty()) FinishRun();
}

bool TConversionDriver::LeftAlone(int item) const {
    const QString& file = FJobs.FileList()[item];
    const bool wrongFormat =
        !Settings.IgnoreForErr && SourceFormat != FormatTag::AUTO && FormatOfFile(file) != SourceFormat;
    const bool alreadyDone = Settings.IgnoreComplete && FJobs.ItemStatus[item] == TModifyProgress::Finalised;
    return wrongFormat || alreadyDone;
}

TOutputRules TConversionDriver::OutputRules() const {
    return OutputRulesOf(Settings, ExportPath, SourceFormat, TargetFormat);
}

std::vector<TPlannedOutput> TConversionDriver::PlanItems(const std::vector<int>& items) const {
    std::vector<TPlanItem> planItems;
    planItems.reserve(items.size());
    for (const int item : items)
        planItems.push_back(
            {FJobs.FileList()[item], FJobs.ItemRoot.value(item), FJobs.ItemTarget.value(item)});
    return PlanOutputs(planItems, OutputRules());
}

void TConversionDriver::PlanRun() {
    FRules = OutputRules();
    std::vector<int> items;
    for (const std::int32_t item : FRunQueue)
        if (item >= 0 && item < FJobs.Count() && !LeftAlone(item)) items.push_back(item);
    const std::vector<TPlannedOutput> plan = PlanItems(items);
    FPlanned.assign(size_t(FJobs.Count()), TPlannedOutput{});
    auto sources = std::make_shared<QSet<QPair<quint64, quint64>>>();
    FRepeatedSources.clear();
    for (std::size_t k = 0; k < items.size(); ++k) {
        const int item = items[k];
        FPlanned[size_t(item)] = plan[k];
        const TFileIdentity source = IdentityOf(FJobs.FileList()[item]);
        if (source.Exists() && sources->contains({source.Device, source.Inode}))
            FRepeatedSources.insert({source.Device, source.Inode});
        if (source.Exists()) sources->insert({source.Device, source.Inode});
    }
    FSources = std::move(sources);
    // What the run sets out to do, before it does any of it, so a killed run can be resumed.
    if (FJournal) {
        FJournal->Record(TJournalRules{int(SourceFormat), int(TargetFormat), ExportPath,
                                       int(FRules.Placement), FRules.SubfolderName, int(FRules.Existing),
                                       Settings.TrashOriginals});
        if (DescribeSettings)
            for (const TJournalSetting& setting : DescribeSettings(Settings))
                FJournal->Record(setting);
        if (!ResumesJournal.isEmpty()) FJournal->RecordResumes(ResumesJournal);
        for (const int item : items)
            FJournal->Record(TQueuedFile{FJobs.FileList()[item], FJobs.ItemRoot.value(item),
                                         FJobs.ItemTarget.value(item)});
    }
    // Shown on their rows before the first file starts; every other file goes ahead.
    for (const int item : items) {
        const TPlannedOutput& planned = FPlanned[size_t(item)];
        if (planned.Action == PlannedAction::Refuse) {
            FJobs.ItemStatus[item] = TModifyProgress::Error;
            FJobs.ItemRemarks[item].clear();
            ApplyRefusal(item, planned.Reason);
        } else if (planned.Action == PlannedAction::Skip) {
            FJobs.ItemStatus[item] = TModifyProgress::Skipped;
            FJobs.ItemRemarks[item] = QStringLiteral("skipped: %1 exists").arg(planned.Path);
            if (FJournal)
                FJournal->Record(JournalEntry(JournalAction::Skipped, FJobs.FileList()[item], planned.Path));
            FView.FileSkipped(item, FJobs.ItemRemarks[item]);
        }
    }
}

TPlannedOutput TConversionDriver::PlannedOutput(int item) {
    if (item < 0 || item >= FJobs.Count()) return {};
    // The disk changes under the plan too; a plan a few seconds old is made again.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (FPreview.size() != size_t(FJobs.Count()) || FPreviewRules != OutputRules() ||
        FPreviewList != FJobs.Generation() || FPreviewRun != FRunNumber + (FRunState == RunStateKind::Idle) ||
        now - FPreviewMade > 3000) {
        std::vector<int> items(size_t(FJobs.Count()));
        for (int i = 0; i < FJobs.Count(); ++i)
            items[size_t(i)] = i;
        FPreview = PlanItems(items);
        FPreviewRules = OutputRules();
        FPreviewList = FJobs.Generation();
        FPreviewRun = FRunNumber + (FRunState == RunStateKind::Idle);
        FPreviewMade = now;
    }
    return FPreview[size_t(item)];
}

int TConversionDriver::ActiveConversions() const {
    return static_cast<int>(
        std::count_if(FTasks.begin(), FTasks.end(), [](const auto& task) { return task->StartSeen; }));
}

void TConversionDriver::StartTask(int item) {
    const QString& file = FJobs.FileList()[item];

    auto task = std::make_shared<TTask>();
    task->Item = item;
    task->Run = FRunNumber;
    const FormatTag source = SourceFormat == FormatTag::AUTO ? FormatOfFile(file) : SourceFormat;
    task->Family = ChooseConverter(source, TargetFormat);
    if (task->Family == ConverterFamily::Audio) {
        task->Convert = Converters.Audio;
        task->Check = Converters.CheckAudio;
        task->Memory = Converters.AudioMemory;
    }
    if (task->Family == ConverterFamily::Image) {
        task->Convert = Converters.Image;
        task->Check = Converters.CheckImage;
        task->Memory = Converters.ImageMemory;
    }
    if (task->Family == ConverterFamily::Base64Decode || task->Family == ConverterFamily::Base64Encode)
        task->Memory = Base64Memory;
    const bool hasConverter = task->Family == ConverterFamily::Base64Decode ||
                              task->Family == ConverterFamily::Base64Encode || task->Convert;
    // Taken here, in queue order, so the counters follow the list whatever finishes first.
    // A pair without converter still takes its turn in the pool, so its "Format error"
    // is reported in list order, but it takes no name.
    if (hasConverter) {
        const TPlannedOutput& planned = FPlanned[size_t(item)];
        task->Existing = FRules.Existing;
        task->MakeFolder = planned.MakesFolder;
        task->Sources = FSources;
        // Numbered names are handed out now, in queue order; the others were settled by the plan.
        task->FinalPath = FRules.Existing == ExistingPolicy::Number ? FReservations.Reserve(planned.Wanted)
                                                                    : planned.Wanted;
    }

    if (!DataFolder.isEmpty()) task->StagingRecords = StagingRecordFolder();
    task->Journal = FJournal;
    task->TrashOriginal = Settings.TrashOriginals;
    if (qEnvironmentVariable("FORMSHIFT_TEST_HOOKS") == QLatin1String("1")) {
        task->KillAfterRecords = qEnvironmentVariableIntValue("FORMSHIFT_KILL_AFTER_FILES");
        task->KillUnrecorded = qEnvironmentVariable("FORMSHIFT_KILL_UNRECORDED") == QLatin1String("1");
    }
    if (task->TrashOriginal) {
        // Its other conversions of this run still need it, whichever ends first.
        const TFileIdentity identity = IdentityOf(file);
        if (FRepeatedSources.contains({identity.Device, identity.Inode})) {
            task->TrashOriginal = false;
            task->KeepOriginalWhy =
                QStringLiteral("the original was kept, as the list holds it more than once");
        }
    }

    ConversionJob job;
    job.SourcePath = file;
    job.SourceFormat = source;
    job.TargetFormat = TargetFormat;
    job.TempFolder = TempFolder(false) + QStringLiteral("%1-%2/").arg(::getpid()).arg(++FTaskNumber);
    job.Settings = Settings;
    const std::weak_ptr<TTask> weak = task;
    job.SetItemPercent = [this, weak](int percent) {
        if (const auto task = weak.lock()) Post({TMessage::Kind::Percent, task, percent, QString()});
    };
    job.CheckCancelled = [weak] {
        const auto task = weak.lock();
        return !task || task->CancelRequested.load();
    };
    job.ReportLoss = [this, weak](const QString& what) {
        if (const auto task = weak.lock()) Post({TMessage::Kind::Loss, task, 0, what});
    };
    // Called on the worker, which alone reads it afterwards.
    job.ReportPictureSize = [weak](QSize size) {
        if (const auto task = weak.lock()) task->Expected.Picture = size;
    };
    job.ExplainFormatError = [weak](const QString& why) {
        if (const auto task = weak.lock()) {
            const std::lock_guard lock(task->Mutex);
            task->FormatErrorReason = why;
        }
    };
    task->MemoryPlace = FMemory.Queue();
    FTasks.push_back(task);
    FPool.Start([this, task, job = std::move(job)]() mutable { RunTask(this, task, std::move(job)); });
}

// On a worker thread: touches nothing of the driver but the reservations and the mail.
void TConversionDriver::RunTask(TConversionDriver* driver, const std::shared_ptr<TTask>& task,
                                ConversionJob job) {
    using Phase = TTask::Phase;
    // Its share of the budget first: a file that does not fit beside the running
    // ones waits for them, still "Waiting", and a stop ends the wait.
    qint64 needed = 0;
    try {
        if (task->Memory && !task->FinalPath.isEmpty()) needed = task->Memory(job);
    } catch (...) {
        // What cannot be read is the converter's to report.
    }
    const qint64 taken = driver->FMemory.Take(
        task->MemoryPlace, needed, [&task] { return task->CancelRequested.load(); },
        [driver, &task, needed] {
            driver->Post(
                {TMessage::Kind::WaitsForMemory, task, 0, WaitingForMemory(needed, driver->FMemory.Limit())});
        });
    struct TShare {
        TMemoryBudget& Budget;
        qint64 Taken;
        ~TShare() { Budget.GiveBack(Taken); }
    };
    const TShare share{driver->FMemory, taken};
    bool start = false;
    {
        const std::lock_guard lock(task->Mutex);
        start = taken >= 0 && task->State == Phase::Queued;
        if (start) task->State = Phase::Running;
    }
    // Stopped while it waited for its turn.
    if (!start) {
        driver->Post({TMessage::Kind::Ended, task, 0, QString()});
        return;
    }
    driver->Post({TMessage::Kind::Started, task, 0, QString()});
    // Without a converter (no name was taken) the result stays Converting: "Format error".
    TModifyProgress result = TModifyProgress::Converting;
    QString reason;
    if (!task->FinalPath.isEmpty()) {
        try {
            result = ConvertInWorker(*task, job, driver->FReservations);
        } catch (const std::exception& error) {
            result = TModifyProgress::Error;
            reason = QString::fromUtf8(error.what());
        } catch (...) {
            result = TModifyProgress::Error;
            reason = QStringLiteral("unknown error");
        }
    }
    RemoveTempFolder(job.TempFolder);
    {
        const std::lock_guard lock(task->Mutex);
        if (task->State != Phase::Cancelled) {
            task->State = Phase::Settled;
            task->Result = result;
            task->Reason = reason;
            if (result == TModifyProgress::FormatErr && reason.isEmpty() &&
                !task->FormatErrorReason.isEmpty())
                task->Reason = QStringLiteral("format error: ") + task->FormatErrorReason;
        }
    }
    task->PhaseChanged.notify_all();
    driver->Post({TMessage::Kind::Ended, task, 0, QString()});
}

TModifyProgress TConversionDriver::ConvertInWorker(TTask& task, ConversionJob& job,
                                                   const TOutputReservations& names) {
    using Phase = TTask::Phase;
    // heif-enc and heif-convert are handed a file name and choose their format by it.
    const bool outsideTool = job.SourceFormat == FormatTag::HEIC || job.TargetFormat == FormatTag::HEIC;
    if (task.MakeFolder) {
        const auto journal = task.Journal;
        MakeFolders(task.FinalPath.left(task.FinalPath.lastIndexOf(QLatin1Char('/'))),
                    [&journal](const QString& folder) {
                        if (!journal) return;
                        const TFileIdentity made = IdentityOf(folder);
                        journal->Record(TMadeFolder{folder, made.Device, made.Inode});
                    });
    }
    StagedOutput staged(task.FinalPath, outsideTool ? StagedOutput::Kind::Named : StagedOutput::Kind::Unnamed,
                        task.StagingRecords);
    job.OutputPath = staged.StagingPath();
    job.OutputCreated = staged.Unnamed();
    TModifyProgress result = TModifyProgress::Converting;
    switch (task.Family) {
    case ConverterFamily::Base64Decode:
        DecodeBase64File(job.SourcePath, job.OutputPath, job.TargetFormat);
        result = TModifyProgress::Finalised;
        break;
    case ConverterFamily::Base64Encode:
        EncodeBase64File(job.SourcePath, job.OutputPath);
        result = TModifyProgress::Finalised;
        break;
    case ConverterFamily::Audio:
    case ConverterFamily::Image:
        result = task.Convert(job);
        break;
    case ConverterFamily::None:
        break;
    }
    if (result != TModifyProgress::Finalised) return result;
    if (job.Settings.CheckOutputs) CheckOutput(task, job);
    if (job.Settings.KeepFileDates) staged.KeepDateOf(job.SourcePath, job.ReportLoss);
    // Taken before the output has its name, so the journal describes what this run
    // wrote, whatever happens to the file afterwards.
    TJournalEntry entry = JournalEntry(JournalAction::Written, job.SourcePath, task.FinalPath);
    if (task.Journal || task.TrashOriginal) {
        entry.Checksum = FileChecksum(job.OutputPath, &entry.Size);
        if (entry.Checksum.isEmpty())
            throw ConversionError(QStringLiteral("the output cannot be read back").toStdString());
    }
    {
        const std::lock_guard lock(task.Mutex);
        // A stopped file leaves nothing behind, even one that got written in time.
        if (task.State != Phase::Running) return TModifyProgress::Cancelled;
        task.State = Phase::Committing;
    }
    if (task.Journal) {
        // The file keeps its identity through the rename or link into place.
        const TFileIdentity staging = IdentityOf(job.OutputPath);
        task.Journal->Record(TPlacing{job.SourcePath, task.FinalPath, entry.Size, entry.Checksum,
                                      staging.Device, staging.Inode});
    }
    QString written = task.FinalPath;
    switch (task.Existing) {
    case ExistingPolicy::Number:
        written = staged.Commit([&names](const QString& path) { return names.IsReserved(path); });
        break;
    case ExistingPolicy::Skip:
        // The name was free when the run began; a file that came meanwhile is kept.
        if (!staged.CommitIfFree()) {
            if (task.Journal)
                task.Journal->Record(JournalEntry(JournalAction::Skipped, job.SourcePath, task.FinalPath));
            const std::lock_guard lock(task.Mutex);
            task.Written = QStringLiteral("skipped: %1 exists").arg(task.FinalPath);
            return TModifyProgress::Skipped;
        }
        break;
    case ExistingPolicy::Replace: {
        const auto sources = task.Sources;
        entry.ReplacedTrash = staged.CommitReplacing([&sources](const QString& path) {
            const TFileIdentity there = IdentityOf(path);
            return sources && there.Exists() && sources->contains({there.Device, there.Inode});
        });
        if (!entry.ReplacedTrash.isEmpty()) entry.Action = JournalAction::Replaced;
        break;
    }
    }
    entry.Output = written;
    if (task.TrashOriginal) TrashOriginal(job, entry);
    if (!task.KeepOriginalWhy.isEmpty()) job.ReportLoss(task.KeepOriginalWhy);
    // The tests of resuming end the program here too: the output is in place, its record not yet written.
    if (task.KillAfterRecords > 0 && task.KillUnrecorded && ++KilledAfterCount >= task.KillAfterRecords)
        ::raise(SIGKILL);
    if (task.Journal && !task.Journal->Record(entry))
        job.ReportLoss(QStringLiteral("not recorded for \"Undo last run\": the journal cannot be written"));
    // The tests of resuming end the program here, as a kill or a power cut would.
    if (task.KillAfterRecords > 0 && !task.KillUnrecorded && ++KilledAfterCount >= task.KillAfterRecords)
        ::raise(SIGKILL);
    const std::lock_guard lock(task.Mutex);
    task.Written = written;
    return result;
}

void TConversionDriver::CheckOutput(const TTask& task, const ConversionJob& job) {
    QString why;
    switch (task.Family) {
    case ConverterFamily::Base64Encode:
        why = DecodedTextDiffers(job.OutputPath, job.SourcePath);
        break;
    case ConverterFamily::Base64Decode:
        why = DecodedTextDiffers(job.SourcePath, job.OutputPath);
        break;
    case ConverterFamily::Audio:
    case ConverterFamily::Image:
        if (task.Check) why = task.Check(job, task.Expected);
        break;
    case ConverterFamily::None:
        break;
    }
    if (!why.isEmpty())
        throw ConversionError(
            QStringLiteral("the output was written wrong, so it was not kept: %1").arg(why).toStdString());
}

void TConversionDriver::TrashOriginal(const ConversionJob& job, TJournalEntry& entry) {
    // Only an output that reads back as it was written lets its original go.
    qint64 size = -1;
    if (FileChecksum(entry.Output, &size) != entry.Checksum || size != entry.Size || size <= 0) {
        job.ReportLoss(QStringLiteral("the original was kept, as the output does not read back as written"));
        return;
    }
    const TTrashOutcome trashed = PutInTrash(job.SourcePath, TrashWay::Move);
    if (!trashed.Done) {
        job.ReportLoss(QStringLiteral("the original was kept: ") + trashed.Error);
        return;
    }
    entry.Fate = SourceFate::Trashed;
    entry.SourceTrash = trashed.TrashedPath;
}

void TConversionDriver::Post(TMessage message) {
    bool wake = false;
    {
        const std::lock_guard lock(FMailMutex);
        FMail.push_back(std::move(message));
        wake = !FMailPosted;
        FMailPosted = true;
    }
    if (wake)
        QMetaObject::invokeMethod(
            this, [this] { DeliverMessages(); }, Qt::QueuedConnection);
}

void TConversionDriver::DeliverMessages() {
    std::vector<TMessage> mail;
    {
        const std::lock_guard lock(FMailMutex);
        mail.swap(FMail);
        FMailPosted = false;
    }
    for (const TMessage& message : mail) {
        TTask& task = *message.Task;
        switch (message.What) {
        case TMessage::Kind::Started:
            TaskStarted(task);
            break;
        case TMessage::Kind::Percent:
            ApplyPercent(task, message.Percent);
            break;
        case TMessage::Kind::Loss:
            if (Current(task)) {
                AddRemark(task.Item, message.Text);
                FView.FileLostSomething(task.Item, message.Text);
            }
            break;
        case TMessage::Kind::WaitsForMemory:
            if (Current(task)) {
                AddRemark(task.Item, message.Text);
                FJobs.ItemWaitsForMemory[task.Item] = 1;
                FView.FileWaitsForMemory(task.Item, message.Text);
                FView.ListChanged();
            }
            break;
        case TMessage::Kind::Ended:
            TaskEnded(message.Task);
            break;
        }
    }
}

bool TConversionDriver::Current(const TTask& task) const {
    return !task.Applied && task.Run == FRunNumber && FRunState == RunStateKind::Converting &&
           task.Item >= 0 && task.Item < FJobs.Count();
}

void TConversionDriver::TaskStarted(TTask& task) {
    task.StartSeen = true;
    if (!Current(task)) return;
    FCurrentItem = task.Item;
    FJobs.ItemStatus[task.Item] = TModifyProgress::Converting;
    FJobs.ItemPercent[task.Item] = 0;
    FJobs.ItemWaitsForMemory[task.Item] = 0;
    FJobs.ItemRemarks[task.Item].clear();
    FView.ListChanged();
}

void TConversionDriver::ApplyPercent(const TTask& task, int percent) {
    if (!Current(task) || FJobs.ItemPercent[task.Item] == percent) return;
    FJobs.ItemPercent[task.Item] = percent;
    FView.ListChanged();
    UpdateProgress();
}

void TConversionDriver::ApplyRefusal(int item, const QString& reason) {
    qCInfo(convertLog).noquote() << FJobs.FileList()[item] << "refused:" << reason;
    AddRemark(item, reason);
    FView.FileFailed(item, reason);
}

void TConversionDriver::ApplyOutcome(TTask& task, TModifyProgress result, const QString& reason,
                                     const QString& written) {
    task.Applied = true;
    const int item = task.Item;
    if (item < 0 || item >= FJobs.Count()) return;
    // A converter that took the pair but wrote nothing (a HEIC tool) gives "Format error" too.
    if (result == TModifyProgress::Converting) result = TModifyProgress::FormatErr;
    FJobs.ItemStatus[item] = result;
    if (result == TModifyProgress::Finalised) FJobs.ItemOutput[item] = written;
    if (result == TModifyProgress::Skipped) {
        AddRemark(item, written);
        FView.FileSkipped(item, written);
    }
    if (result == TModifyProgress::Error || result == TModifyProgress::FormatErr) {
        const QString why =
            !reason.isEmpty()
                ? reason
                : QStringLiteral("format error: it cannot be converted to %1").arg(FormatName(TargetFormat));
        qCInfo(convertLog).noquote() << FJobs.FileList()[item] << "failed:" << why;
        AddRemark(item, why);
        FView.FileFailed(item, why);
    }
}

void TConversionDriver::TaskEnded(const std::shared_ptr<TTask>& task) {
    std::erase(FTasks, task);
    if (Current(*task)) {
        TModifyProgress result;
        QString reason, written;
        {
            const std::lock_guard lock(task->Mutex);
            result = task->Result;
            reason = task->Reason;
            written = task->Written;
        }
        ApplyOutcome(*task, result, reason, written);
        ++FCompleted;
        FView.ListChanged();
        UpdateProgress();
    }
    ReleaseWhenUnused();
    Pump();
}

void TConversionDriver::StopConversion() {
    if (FRunState == RunStateKind::Idle) return;
    FRunState = RunStateKind::Stopping;
    FLastRunStopped = true;
    FPumpPending = false;
    using Phase = TTask::Phase;
    for (const auto& task : FTasks) {
        if (task->Applied || task->Run != FRunNumber) continue;
        TModifyProgress result = TModifyProgress::Cancelled;
        QString reason, written;
        {
            std::unique_lock lock(task->Mutex);
            if (task->State == Phase::Queued) {
                // It never began: its row stays "Waiting".
                task->State = Phase::Cancelled;
                task->CancelRequested = true;
                task->Applied = true;
                continue;
            }
            if (task->State == Phase::Running) {
                task->State = Phase::Cancelled;
                task->CancelRequested = true;
            } else {
                // The output is being moved into place, a matter of a rename: its row
                // shows what became of it.
                task->PhaseChanged.wait(lock, [&] { return task->State == Phase::Settled; });
                result = task->Result;
                reason = task->Reason;
                written = task->Written;
            }
        }
        ApplyOutcome(*task, result, reason, written);
    }
    // Files waiting for memory look at their stop at once, and wait no more.
    FMemory.Wake();
    std::fill(FJobs.ItemWaitsForMemory.begin(), FJobs.ItemWaitsForMemory.end(), 0);
    for (auto& status : FJobs.ItemStatus) {
        if (status == TModifyProgress::Converting) status = TModifyProgress::Cancelled;
    }
    FinishConvert();
}

QString TConversionDriver::JournalPath() const {
    return FJournal ? FJournal->Path() : QString();
}

void TConversionDriver::FinishConvert() {
    if (FJournal && FJournal->IsOpen() && FRunState != RunStateKind::Idle)
        FJournal->Finish(FLastRunStopped ? RunEnd::Stopped : RunEnd::Finished);
    FPumpPending = false;
    FRunState = RunStateKind::Idle;
    FRunPos = -1;
    FCurrentItem = -1;
    FView.RunFinished();
    FView.ListChanged();
    ReleaseWhenUnused();
}

void TConversionDriver::ReleaseWhenUnused() {
    if (FRunState != RunStateKind::Idle || !FTasks.empty()) return;
    // Only an empty folder goes; what a killed program left in it waits for "Clear cache".
    if (!DataFolder.isEmpty()) QDir().rmdir(TempFolder(false));
    if (!FLibrariesStarted) return;
    FLibrariesStarted = false;
    Converters.FreeLibraries();
}

void TConversionDriver::FinishRun() {
    FinishConvert();
    RunFinishingAction();
    if (BackgroundMode) FView.CloseMainWindow();
}

void TConversionDriver::UpdateProgress() {
    const auto n = static_cast<double>(FRunQueue.size());
    int overall = n > 0 && FCompleted > 0 ? RoundHalfEven(FCompleted / n * 100.0) : 0;
    for (const auto& task : FTasks) {
        if (!Current(*task) || FJobs.ItemStatus[task->Item] != TModifyProgress::Converting) continue;
        const int p = FJobs.ItemPercent[task->Item];
        if (p != 0) overall += RoundHalfEven(100.0 / n * p / 100.0);
    }
    if (overall != FOverallPercent) {
        FOverallPercent = overall;
        FView.ProgressChanged(overall);
    }
}

void TConversionDriver::SetItemPercent(int percent) {
    if (FCurrentItem < 0 || FCurrentItem >= FJobs.Count()) return;
    if (FJobs.ItemPercent[FCurrentItem] == percent) return;
    FJobs.ItemPercent[FCurrentItem] = percent;
    FView.ListChanged();
    UpdateProgress();
}

void TConversionDriver::RunFinishingAction() {
    switch (static_cast<DoneAction>(Settings.DoneConvert)) {
    case DoneAction::PlaySound:
        FActions.PlaySystemSound();
        break;
    case DoneAction::Close:
        FView.CloseMainWindow();
        break;
    case DoneAction::ShutDown:
        FActions.ShutDown();
        break;
    case DoneAction::DoNothing:
        break;
    }
}

void TConversionDriver::AddRemark(int item, const QString& remark) {
    if (item < 0 || item >= FJobs.ItemRemarks.size()) return;
    QString& remarks = FJobs.ItemRemarks[item];
    if (!remarks.isEmpty()) remarks += QLatin1Char('\n');
    remarks += remark;
}

QString TConversionDriver::TempFolder(bool create) const {
    const QString folder = DataFolder + QStringLiteral("Temp/");
    if (create && !QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        throw ConversionError(QStringLiteral("cannot create %1").arg(folder).toStdString());
    return folder;
}

QString TConversionDriver::StagingRecordFolder() const {
    return DataFolder + QStringLiteral("Staging/");
}

void TConversionDriver::ClearTempFolder() const {
    // The running conversions keep their scratch files in there; each removes its own.
    if (!FTasks.empty()) return;
    const QString folder = TempFolder(false);
    if (QFileInfo(folder).isDir()) QDir(folder).removeRecursively();
}
