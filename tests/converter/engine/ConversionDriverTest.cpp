// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/ConversionDriver.h"
#include "converter/engine/Base64.h"
#include "converter/engine/StagedOutput.h"

#include "tests/support/CoreTestApplication.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Test double for the driver's view: it counts and records each report, so tests can check what
// the user would see, and hands back the folder and options problem the test sets.
struct RecordingView : TDriverView {
    std::vector<int> Progress;
    int Started = 0, Finished = 0, Closed = 0;
    QString FolderToOffer;
    // Optional hook run inside RunFinished, after the count has gone up.
    std::function<void()> OnRunFinished;
    void ProgressChanged(int overall) override { Progress.push_back(overall); }
    void RunStarted() override { ++Started; }
    void RunFinished() override {
        ++Finished;
        if (OnRunFinished) OnRunFinished();
    }
    // The driver asks for this folder when ExportPath is empty; an empty answer means no run, as
    // NoRunWithoutAnExportFolder shows.
    QString ProvideExportPath() override { return FolderToOffer; }
    void CloseMainWindow() override { ++Closed; }
    std::vector<QString> Failures;
    // Row index of each failure, in the order the view heard of them.
    std::vector<int> FailedItems;
    void FileFailed(int item, const QString& reason) override {
        Failures.push_back(reason);
        FailedItems.push_back(item);
    }
    std::vector<std::pair<int, QString>> Losses;
    void FileLostSomething(int item, const QString& what) override { Losses.emplace_back(item, what); }
    std::vector<std::pair<int, QString>> MemoryWaits;
    void FileWaitsForMemory(int item, const QString& why) override { MemoryWaits.emplace_back(item, why); }
    QString Problem;
    QStringList Refusals;
    // A non-empty problem makes the driver refuse to start and report the problem through
    // RunRefused.
    QString OptionsProblem() const override { return Problem; }
    void RunRefused(const QString& why) override { Refusals << why; }
};

// Test double for what the driver does once a run ends, counting sounds and shutdowns.
struct RecordingActions : TFinishingActions {
    int Sounds = 0, ShutDowns = 0;
    bool IdleAtShutDown = false;
    const TConversionDriver* Driver = nullptr;
    void PlaySystemSound() override { ++Sounds; }
    void ShutDown() override {
        ++ShutDowns;
        // Records whether the driver was already Idle when it asked for a shutdown; Driver stays
        // null until the fixture sets it.
        IdleAtShutDown = Driver && Driver->RunState() == RunStateKind::Idle;
    }
};

// A converter whose files wait until the test lets each of them go, counting how
// many run at once. A released file writes its source's path into its output.
class TGate {
  public:
    // The lambda captures this, so the gate must outlive every conversion that uses it.
    Converter AsConverter() {
        return [this](const ConversionJob& job) { return Convert(job); };
    }

    // Each getter locks FMutex, since conversions on pool threads change the fields while the test
    // thread reads them.
    int Running() const {
        const std::lock_guard lock(FMutex);
        return FRunning;
    }
    int MostAtOnce() const {
        const std::lock_guard lock(FMutex);
        return FMost;
    }
    QStringList Started() const {
        const std::lock_guard lock(FMutex);
        return FStarted;
    }
    // True when any conversion ran on the given thread.
    bool RanOnThread(std::thread::id thread) const {
        const std::lock_guard lock(FMutex);
        return FThreads.count(thread) > 0;
    }
    // Lets the file whose name ends in `name` finish.
    void Release(const QString& name) {
        {
            const std::lock_guard lock(FMutex);
            // Names are matched as suffixes of the source path, so a leading slash keeps
            // "/1/clip.wav" from also matching ".../11/clip.wav".
            FReleased << name;
        }
        // Wakes every waiting conversion so each rechecks whether its own name was released;
        // notifying after the lock is dropped keeps woken threads from blocking on it at once.
        FChanged.notify_all();
    }
    void ReleaseAll() {
        {
            const std::lock_guard lock(FMutex);
            // Releases every file, also those that start later.
            FAll = true;
        }
        FChanged.notify_all();
    }

  private:
    // Runs on a pool thread, once per file.
    TModifyProgress Convert(const ConversionJob& job) {
        // A partial output, which must never survive a stop.
        QFile output(job.OutputPath);
        if (!output.open(QIODevice::WriteOnly)) throw ConversionError("cannot write");
        output.write("partial ");
        // From here every shared field is read and written under the lock.
        std::unique_lock lock(FMutex);
        ++FRunning;
        // FMost keeps the peak number of conversions at once, which the concurrency tests compare
        // with their limit.
        FMost = std::max(FMost, FRunning);
        FStarted << QFileInfo(job.SourcePath).fileName();
        FThreads.insert(std::this_thread::get_id());
        const auto released = [&] {
            return FAll || std::any_of(FReleased.begin(), FReleased.end(),
                                       [&](const QString& name) { return job.SourcePath.endsWith(name); });
        };
        // Cancellation is a flag the converter polls, as the real ones do between stages.
        while (!released() && !job.CheckCancelled())
            FChanged.wait_for(lock, std::chrono::milliseconds(2));
        // Counted down before the outcome is decided, so Running() drops as soon as a file stops
        // waiting, released or cancelled.
        --FRunning;
        // Not released means the wait ended by cancellation; the "partial " output is left for the
        // driver to remove.
        if (!released()) return TModifyProgress::Cancelled;
        // Unlocked before writing, so a slow write holds up neither other files nor the test's
        // reads.
        lock.unlock();
        // The output ends as "partial " plus the source path, which shows which source produced
        // which output name.
        output.write(job.SourcePath.toUtf8());
        return TModifyProgress::Finalised;
    }

    // mutable so the const getters can lock it.
    mutable std::mutex FMutex;
    std::condition_variable FChanged;
    int FRunning = 0, FMost = 0;
    QStringList FStarted, FReleased;
    bool FAll = false;
    std::set<std::thread::id> FThreads;
};

class ConversionDriverTest : public testing::Test {
  protected:
    // CoreTestApplication runs once for the whole suite, before the first test's SetUp.
    static void SetUpTestSuite() { CoreTestApplication(); }

    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(In()));
        ASSERT_TRUE(QDir().mkpath(Out()));
        // Sources live in in/ and outputs go to out/, so OutputFiles sees only what runs wrote.
        Driver.ExportPath = Out();
        Driver.DataFolder = Dir.path() + "/data/";
        // Base64 is the default target, so a test that installs no converter still converts any
        // file, and outputs are named source name plus ".b64".
        Driver.TargetFormat = FormatTag::BASE64;
        // Lets RecordingActions read the run state at shutdown.
        Actions.Driver = &Driver;
    }

    QString In() const { return Dir.path() + "/in"; }
    QString Out() const { return Dir.path() + "/out"; }

    // Writes the file into in/ and appends it as a new row; a name used twice overwrites the file
    // but adds a second row.
    QString AddFile(const QString& name, const QByteArray& bytes = "payload") {
        const QString path = In() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        Jobs.Append(path);
        return path;
    }

    // Runs the event loop until `condition` holds; the limit only keeps a broken
    // driver from hanging the suite.
    static bool Eventually(const std::function<bool()>& condition) {
        QDeadlineTimer limit(20000);
        while (!condition()) {
            if (limit.hasExpired()) return false;
            // Lets calls queued from pool threads reach the driver, spending up to 5 ms on events
            // each round.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

    // Until the run has ended and every conversion, also a cancelled one, is over.
    void RunToEnd() {
        // Idle alone is not enough: a stop turns the run Idle at once while cancelled conversions
        // still run, as StopCancelsEveryRunningFile shows.
        ASSERT_TRUE(
            Eventually([&] { return Driver.RunState() == RunStateKind::Idle && !Driver.TimerActive(); }));
    }

    // Hidden files are listed too, so a leftover dot-named staging file shows up; names are
    // sorted.
    QStringList OutputFiles() const { return QDir(Out()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir Dir;
    TJobList Jobs;
    RecordingView View;
    RecordingActions Actions;
    // Declared after the objects passed to its constructor, so they exist when it is built and are
    // destroyed after it.
    TConversionDriver Driver{Jobs, View, Actions};
};

TEST_F(ConversionDriverTest, EmptyListRunsAndFinishesWithTheSound) {
    Driver.ConvertAll();
    // ConvertAll starts the run at once; it ends later in the event loop, hence RunToEnd.
    EXPECT_EQ(Driver.RunState(), RunStateKind::Converting);
    RunToEnd();
    EXPECT_EQ(View.Started, 1);
    EXPECT_EQ(View.Finished, 1);
    EXPECT_EQ(Actions.Sounds, 1);
    // With no files the overall figure stays 0.
    EXPECT_EQ(Driver.OverallPercent(), 0);
    EXPECT_EQ(View.Closed, 0);
}

TEST_F(ConversionDriverTest, Base64RoundTripAndNumberedClashes) {
    // Begins as an MP3 file does, since it is decoded for the target MP3 below.
    QByteArray bytes("ID3\x04\0\0\0\0\0\0", 10);
    // char(i * 7) wraps past 127, so the payload holds high bytes as well.
    for (int i = 0; i < 1000; ++i)
        bytes += char(i * 7);
    AddFile("song.mp3", bytes);
    AddFile("song.mp3", bytes); // the same file twice: the second output is numbered
    Driver.ConvertAll();
    RunToEnd();
    EXPECT_EQ(Jobs.ItemStatus, (std::vector{TModifyProgress::Finalised, TModifyProgress::Finalised}));
    // The counter goes before ".b64"; the numbered name sorts first because ' ' comes before '.'.
    EXPECT_EQ(OutputFiles(), (QStringList{"song.mp3 (1).b64", "song.mp3.b64"}));
    EXPECT_EQ(Driver.OverallPercent(), 100);

    // The second half decodes one of the outputs back.
    Jobs.Clear();
    Jobs.Append({Out() + "/song.mp3.b64"});
    // With AUTO the driver itself must recognise the .b64 file as Base64 text for the decode to
    // happen.
    Driver.SourceFormat = FormatTag::AUTO;
    Driver.TargetFormat = FormatTag::MP3;
    Driver.ExportPath = In() + "/back";
    QDir().mkpath(Driver.ExportPath);
    Driver.ConvertAll();
    RunToEnd();
    // The decoded file drops ".b64" and gets its first name back.
    QFile back(In() + "/back/song.mp3");
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), bytes);
}

// An empty file's Base64 is empty, and it comes back as an empty file.
TEST_F(ConversionDriverTest, Base64ThatDecodesToAnotherFormatIsAnErrorAndWritesNothing) {
    // A PNG header encoded in a file that will be decoded for a BMP target.
    AddFile("python.png.b64", Base64Encode(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)));
    AddFile("empty.b64", "");
    Driver.SourceFormat = FormatTag::BASE64;
    Driver.TargetFormat = FormatTag::BMP;
    Driver.ConvertAll();
    RunToEnd();
    // Only the PNG data fails; the empty text decodes to an empty BMP.
    EXPECT_EQ(Jobs.ItemStatus, (std::vector{TModifyProgress::Error, TModifyProgress::Finalised}));
    EXPECT_EQ(OutputFiles(), QStringList{"empty.bmp"});
    EXPECT_EQ(QFileInfo(Out() + "/empty.bmp").size(), 0);
    EXPECT_EQ(View.Failures.size(), 1u);
    // The row's remark names both the format found and the one asked for.
    EXPECT_TRUE(Jobs.ItemRemarks[0].contains("PNG data, not BMP data")) << Jobs.ItemRemarks[0].toStdString();
}

TEST_F(ConversionDriverTest, ARunRemovesWhatAKilledRunLeftInItsFolder) {
    // A run killed while it wrote a named staging file: no destructor ran.
    const pid_t killed = fork();
    if (killed == 0) {
        // In the child: a named staging file for a.bin.b64 in out/, recorded in the driver's
        // staging record folder.
        StagedOutput staged(Out() + "/a.bin.b64", StagedOutput::Kind::Named, Driver.StagingRecordFolder());
        QFile half(staged.StagingPath());
        // _exit skips destructors and exit handlers, as a killed process would; the status is 0
        // only if all four bytes were written.
        _exit(half.open(QIODevice::WriteOnly) && half.write("half") == 4 ? 0 : 1);
    }
    int status = 0;
    waitpid(killed, &status, 0);
    ASSERT_EQ(status, 0);
    // The staging file is the one leftover in out/.
    ASSERT_EQ(OutputFiles().size(), 1);
    AddFile("a.bin");
    Driver.ConvertAll();
    RunToEnd();
    // Only the real output remains: the run removed the leftover the dead process recorded.
    EXPECT_EQ(OutputFiles(), QStringList{"a.bin.b64"});
    // Its record is gone too.
    EXPECT_TRUE(QDir(Driver.StagingRecordFolder()).isEmpty());
}

// Only what a run recorded is swept: a file of the user's, or one a run converted,
// keeps its name however much it looks like a staging file.
TEST_F(ConversionDriverTest, FilesNamedLikeStagingFilesSurviveRuns) {
    const pid_t ended = fork();
    // The child exits at once, so its pid belongs to a process that no longer runs, the state a
    // killed run leaves.
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    // A name shaped like a staging file of that ended process, with nothing recorded for it.
    const QString look = ".formshift-" + QString::number(ended) + "-k1.part";
    // A user's file already holding the plain output name.
    QFile users(Out() + "/" + look + ".b64");
    ASSERT_TRUE(users.open(QIODevice::WriteOnly));
    users.close();
    AddFile(look);
    Driver.ConvertAll();
    RunToEnd();
    EXPECT_EQ(Jobs.ItemStatus, std::vector{TModifyProgress::Finalised});
    // The new output takes "(1)" and the look-alike file stays.
    EXPECT_EQ(OutputFiles(), (QStringList{look + " (1).b64", look + ".b64"}));
    Driver.ConvertAll();
    RunToEnd();
    // A second run adds "(2)" and still sweeps nothing.
    EXPECT_EQ(OutputFiles(), (QStringList{look + " (1).b64", look + " (2).b64", look + ".b64"}));
}

class LongNameTest : public ConversionDriverTest, public testing::WithParamInterface<int> {};

// Every name the file system allows converts, or fails with a reason when the
// output's name would be longer than the file system allows.
TEST_P(LongNameTest, ConvertsOrSaysTheNameIsTooLong) {
    // The parameter is the source name's length in bytes: GetParam() - 4 letters plus ".bin".
    const QString name = QString(GetParam() - 4, QLatin1Char('n')) + ".bin";
    AddFile(name);
    Driver.ConvertAll();
    RunToEnd();
    // Trace: 251 + 4 = 255 fits the 255-byte limit; 252 + 4 = 256 does not.
    const bool fits = GetParam() + 4 <= 255; // the output adds ".b64"
    EXPECT_EQ(Jobs.ItemStatus[0], fits ? TModifyProgress::Finalised : TModifyProgress::Error);
    // A name too long leaves no file at all, not even a staging file.
    EXPECT_EQ(OutputFiles(), fits ? QStringList{name + ".b64"} : QStringList{});
    if (!fits) {
        ASSERT_EQ(View.Failures.size(), 1u);
        EXPECT_TRUE(View.Failures[0].contains("too long")) << View.Failures[0].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, LongNameTest, testing::Values(240, 245, 250, 251, 252, 254));

TEST_F(ConversionDriverTest, FormatCheckSkipsFilesOfAnotherExtensionUnlessIgnored) {
    AddFile("a.png");
    AddFile("b.jpg");
    // A name that says nothing is checked by what the file begins with.
    AddFile("scan", QByteArray("\x89PNG\r\n\x1a\n", 8));
    // Only PNG files are meant to be converted.
    Driver.SourceFormat = FormatTag::PNG;
    // With IgnoreForErr off, a file that is not PNG is skipped rather than failed.
    Driver.Settings.IgnoreForErr = false;
    Driver.ConvertAll();
    RunToEnd();
    // b.jpg stays Waiting; scan converts, since its bytes pass as PNG.
    EXPECT_EQ(Jobs.ItemStatus, (std::vector{TModifyProgress::Finalised, TModifyProgress::Waiting,
                                            TModifyProgress::Finalised}));

    // With it on, b.jpg converts too: the Base64 target takes any bytes.
    Driver.Settings.IgnoreForErr = true;
    // This run also converts a.png and scan again, since ConvertAll resets every row.
    Driver.ConvertAll();
    RunToEnd();
    EXPECT_EQ(Jobs.ItemStatus, (std::vector{TModifyProgress::Finalised, TModifyProgress::Finalised,
                                            TModifyProgress::Finalised}));
}

TEST_F(ConversionDriverTest, IgnoreCompletedSkipsOnlyTheSingleFileConversion) {
    AddFile("a.png");
    Driver.ConvertAll();
    RunToEnd();
    ASSERT_EQ(OutputFiles().size(), 1);

    Driver.Settings.IgnoreComplete = true;
    // Row 0 is already Finalised, so IgnoreComplete skips it and chosen.b64 is never written.
    Driver.ConvertSingle(0, Out() + "/chosen.b64");
    RunToEnd();
    EXPECT_EQ(Jobs.ItemStatus[0], TModifyProgress::Finalised);
    EXPECT_EQ(OutputFiles().size(), 1);

    // Convert All resets every state first, so it converts again.
    Driver.ConvertAll();
    RunToEnd();
    EXPECT_EQ(OutputFiles().size(), 2);
}

TEST_F(ConversionDriverTest, SingleFileConversionWritesTheChosenName) {
    AddFile("a.png");
    AddFile("b.png");
    // Only row 1 is converted, to exactly the path given; row 0 stays Waiting.
    Driver.ConvertSingle(1, Out() + "/chosen.b64");
    RunToEnd();
    EXPECT_EQ(Jobs.ItemStatus, (std::vector{TModifyProgress::Waiting, TModifyProgress::Finalised}));
    EXPECT_EQ(OutputFiles(), QStringList{"chosen.b64"});
}

TEST_F(ConversionDriverTest, FailuresAreMarkedAndTheRunGoesOn) {
    // The file is deleted after its row is added, so its source is missing at run time.
    const QString missing = AddFile("gone.bin");
    AddFile("pic.png");
    AddFile("ok.bin");
    QFile::remove(missing);
    Driver.TargetFormat = FormatTag::MP3; // no converter for image -> audio
    // Every audio conversion fails.
    Driver.Converters.Audio = [](const ConversionJob&) -> TModifyProgress {
        throw ConversionError("broken");
    };
    // A forced WAVE source with IgnoreForErr on lets every row through to conversion; with the
    // audio converter throwing and one source missing, each row ends in Error.
    Driver.SourceFormat = FormatTag::WAVE;
    Driver.Settings.IgnoreForErr = true;
    Driver.ConvertAll();
    RunToEnd();
    EXPECT_EQ(Jobs.ItemStatus,
              (std::vector{TModifyProgress::Error, TModifyProgress::Error, TModifyProgress::Error}));
    // A failed row leaves no output.
    EXPECT_TRUE(OutputFiles().isEmpty());

    // With AUTO each row's own format decides, and none of the three finds a converter to MP3.
    Driver.SourceFormat = FormatTag::AUTO;
    Driver.ConvertAll();
    RunToEnd();
    // gone.bin: unknown source -> no converter; pic.png: image to audio -> no converter.
    EXPECT_EQ(Jobs.ItemStatus, (std::vector{TModifyProgress::FormatErr, TModifyProgress::FormatErr,
                                            TModifyProgress::FormatErr}));
}

// A camera's ".dat" or a recording without extension is taken for what its first bytes say.
TEST_F(ConversionDriverTest, AutoTakesFilesWhoseExtensionNamesNothingForWhatTheyHold) {
    // Bytes the driver must take for MEDIA, as the expected map below shows.
    AddFile("VID_0001.dat", QByteArray("\x1A\x45\xDF\xA3\x9F\x42\x86\x81\x01", 9));
    AddFile("recording", QByteArray("FORM\0\0\0\x10"
                                    "AIFFCOMM",
                                    16));
    AddFile("notes.xyz", "plain words");
    // The map is written from pool threads, hence the mutex.
    std::mutex mutex;
    std::map<QString, FormatTag> seen;
    Driver.Converters.Audio = [&](const ConversionJob& job) {
        {
            const std::lock_guard lock(mutex);
            // Records the source format the driver decided on and passed in the job.
            seen[QFileInfo(job.SourcePath).fileName()] = job.SourceFormat;
        }
        QFile output(job.OutputPath);
        // An empty output is all the driver needs to count the file done.
        if (!output.open(QIODevice::WriteOnly)) throw ConversionError("cannot write");
        return TModifyProgress::Finalised;
    };
    Driver.SourceFormat = FormatTag::AUTO;
    Driver.TargetFormat = FormatTag::M4A;
    Driver.ConvertAll();
    RunToEnd();
    EXPECT_EQ(Jobs.ItemStatus, (std::vector{TModifyProgress::Finalised, TModifyProgress::Finalised,
                                            TModifyProgress::FormatErr}));
    // notes.xyz never reached the converter: neither its name nor its bytes gave a format.
    EXPECT_EQ(seen, (std::map<QString, FormatTag>{{"VID_0001.dat", FormatTag::MEDIA},
                                                  {"recording", FormatTag::AIFF}}));
    // For a real conversion the extension is replaced, not appended as for Base64: VID_0001.dat
    // becomes VID_0001.m4a.
    EXPECT_EQ(OutputFiles(), (QStringList{"VID_0001.m4a", "recording.m4a"}));
}

TEST_F(ConversionDriverTest, EachRowKeepsWhyItFailedAndWhatItsOutputCouldNotKeep) {
    AddFile("broken.wav");
    AddFile("cover.wav");
    Driver.TargetFormat = FormatTag::MP3;
    bool failFirst = true;
    Driver.Converters.Audio = [&failFirst](const ConversionJob& job) -> TModifyProgress {
        // broken.wav fails only while failFirst is set.
        if (job.SourcePath.endsWith("broken.wav") && failFirst) throw ConversionError("not a WAVE file");
        // Losses are reported one at a time.
        job.ReportLoss("cover art: WAVE holds no pictures");
        job.ReportLoss("comment: too long");
        QFile file(job.OutputPath);
        if (!file.open(QIODevice::WriteOnly)) throw ConversionError("cannot write");
        return TModifyProgress::Finalised;
    };
    Driver.ConvertAll();
    RunToEnd();
    EXPECT_EQ(Jobs.ItemStatus, (std::vector{TModifyProgress::Error, TModifyProgress::Finalised}));
    // Row 0 keeps the failure's message; row 1 keeps its losses joined by a newline.
    EXPECT_EQ(Jobs.ItemRemarks,
              (QStringList{"not a WAVE file", "cover art: WAVE holds no pictures\ncomment: too long"}));
    ASSERT_EQ(View.Losses.size(), 2u);
    // Losses reach the view with their row; broken.wav threw before reporting any, so the first is
    // row 1's.
    EXPECT_EQ(View.Losses[0], std::make_pair(1, QString("cover art: WAVE holds no pictures")));

    // A second run starts each row's remarks afresh; removing a row takes its remarks along.
    failFirst = false;
    Driver.ConvertAll();
    RunToEnd();
    // Row 0 now succeeds; its old failure message is gone and only this run's losses remain.
    EXPECT_EQ(Jobs.ItemRemarks[0], "cover art: WAVE holds no pictures\ncomment: too long");
    Jobs.Remove(0);
    EXPECT_EQ(Jobs.ItemRemarks.size(), 1);
}

// A converter that knows why a file is a format error (an outside tool's words) says so;
// one that does not leaves the general reason.
TEST_F(ConversionDriverTest, AFormatErrorKeepsTheReasonItsConverterGave) {
    AddFile("a.heic");
    AddFile("b.heic");
    Driver.TargetFormat = FormatTag::PNG;
    Driver.Converters.Image = [](const ConversionJob& job) {
        // Only a.heic gets an explanation; both return FormatErr without throwing.
        if (job.SourcePath.endsWith("a.heic")) job.ExplainFormatError("heif-convert failed: not a HEIF file");
        return TModifyProgress::FormatErr;
    };
    Driver.ConvertAll();
    RunToEnd();
    EXPECT_EQ(Jobs.ItemStatus, (std::vector{TModifyProgress::FormatErr, TModifyProgress::FormatErr}));
    // The driver puts "format error: " before the converter's words, or before a general reason
    // naming the target.
    EXPECT_EQ(Jobs.ItemRemarks, (QStringList{"format error: heif-convert failed: not a HEIF file",
                                             "format error: it cannot be converted to PNG"}));
}

// Whoever looks into a run afterwards can switch the log on and read every failure's reason.
TEST_F(ConversionDriverTest, TheConversionLogNamesEachFailedFileAndWhyOnceSwitchedOn) {
    // Static because the handler is a lambda without captures, which is what converts to the
    // QtMessageHandler function pointer.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            // Only messages of the conversion log category are kept.
            if (QLatin1String(context.category) == QLatin1String("formshift.convert")) logged << text;
        });
    const QString broken = AddFile("broken.wav");
    Driver.TargetFormat = FormatTag::MP3;
    Driver.Converters.Audio = [](const ConversionJob&) -> TModifyProgress {
        throw ConversionError("not a WAVE file");
    };
    Driver.ConvertAll();
    RunToEnd();
    // Info messages of that category are off by default, so the first run logs nothing.
    EXPECT_TRUE(logged.isEmpty()) << "quiet by default";

    // Switches the category's info level on for the second run only.
    QLoggingCategory::setFilterRules(QStringLiteral("formshift.convert.info=true"));
    Driver.ConvertAll();
    RunToEnd();
    // Restored before the checks, so later tests run with the default rules and handler.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    // One line per failure: the source path, " failed: ", then the reason.
    EXPECT_EQ(logged, QStringList{broken + " failed: not a WAVE file"});
}

TEST_F(ConversionDriverTest, UnwritableExportFolderIsAnErrorAndLeavesNothing) {
    AddFile("a.bin");
    Driver.ExportPath = Out() + "/readonly";
    QDir().mkpath(Driver.ExportPath);
    // The owner may read and enter the folder but not write in it.
    QFile::setPermissions(Driver.ExportPath, QFile::ReadOwner | QFile::ExeOwner);
    // A process whose writes succeed anyway cannot test this, so the test is skipped.
    if (QFile file(Driver.ExportPath + "/probe"); file.open(QIODevice::WriteOnly)) {
        file.remove();
        GTEST_SKIP() << "running with rights that ignore permissions";
    }
    Driver.ConvertAll();
    RunToEnd();
    EXPECT_EQ(Jobs.ItemStatus[0], TModifyProgress::Error);
    // Not even a hidden staging file is left.
    EXPECT_TRUE(QDir(Driver.ExportPath).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ConversionDriverTest, ConverterThatFailsLeavesNoPartialOutput) {
    AddFile("a.wav");
    Driver.TargetFormat = FormatTag::MP3;
    Driver.Converters.Audio = [](const ConversionJob& job) -> TModifyProgress {
        QFile file(job.OutputPath);
        // The converter writes half an output before it fails.
        file.open(QIODevice::WriteOnly);
        file.write("half");
        throw ConversionError("disk full");
    };
    Driver.ConvertAll();
    RunToEnd();
    EXPECT_EQ(Jobs.ItemStatus[0], TModifyProgress::Error);
    // What it wrote at OutputPath does not survive the failure.
    EXPECT_TRUE(OutputFiles().isEmpty());
}

TEST_F(ConversionDriverTest, ProgressAddsTheCurrentFilesShareRoundedHalfToEven) {
    for (const char* name : {"1.wav", "2.wav", "3.wav", "4.wav"})
        AddFile(name);
    Driver.TargetFormat = FormatTag::MP3;
    // One at a time, so the reports follow the list order.
    Driver.Settings.SimultaneousConversions = 1;
    Driver.Converters.Audio = [](const ConversionJob& job) {
        // Each file reports being half done before it finishes.
        job.SetItemPercent(50);
        QFile(job.OutputPath).open(QIODevice::WriteOnly);
        return TModifyProgress::Finalised;
    };
    Driver.ConvertAll();
    RunToEnd();
    // Each file at half way adds 12.5, rounded to the even 12, to the files done.
    EXPECT_EQ(View.Progress, (std::vector{12, 25, 37, 50, 62, 75, 87, 100}));
    EXPECT_EQ(Driver.OverallPercent(), 100);
}

TEST_F(ConversionDriverTest, StopDuringTheSecondFileCancelsItAndKeepsTheRest) {
    for (const char* name : {"1.wav", "2.wav", "3.wav"})
        AddFile(name);
    Driver.TargetFormat = FormatTag::MP3;
    // Background mode, to show that a stop closes no window even there.
    Driver.BackgroundMode = true;
    Driver.Settings.SimultaneousConversions = 1;
    int frees = 0, freesWhileConverting = 0;
    std::atomic<bool> converting = false;
    // Counts library releases and notes any that come while a converter is still inside.
    Driver.Converters.FreeLibraries = [&] {
        ++frees;
        if (converting) ++freesWhileConverting;
    };
    Driver.Converters.Audio = [&](const ConversionJob& job) {
        // For 2.wav the stop is queued, so it runs in the driver's event loop, as a button press
        // would, while this conversion is still running on its pool thread.
        converting = true;
        // The user presses "Stop" while the second file converts.
        if (job.SourcePath.endsWith("2.wav"))
            QMetaObject::invokeMethod(
                &Driver, [&] { Driver.StopConversion(); }, Qt::QueuedConnection);
        QFile(job.OutputPath).open(QIODevice::WriteOnly);
        const bool second = job.SourcePath.endsWith("2.wav");
        // The second file spins until the driver sets its cancel flag.
        while (second && !job.CheckCancelled())
            std::this_thread::yield();
        converting = false;
        return second ? TModifyProgress::Cancelled : TModifyProgress::Finalised;
    };
    Driver.ConvertAll();
    RunToEnd();
    EXPECT_EQ(Jobs.ItemStatus, (std::vector{TModifyProgress::Finalised, TModifyProgress::Cancelled,
                                            TModifyProgress::Waiting}));
    // A stopped run plays no sound and closes nothing.
    EXPECT_EQ(Actions.Sounds, 0);
    EXPECT_EQ(View.Closed, 0);
    EXPECT_EQ(frees, 1);
    // The libraries are freed once, and only after the cancelled conversion returned.
    EXPECT_EQ(freesWhileConverting, 0);
    // The cancelled file's output is removed; the third file never started.
    EXPECT_EQ(OutputFiles(), QStringList{"1.mp3"});
}

TEST_F(ConversionDriverTest, FinishingActionsRunAfterTheRunEnds) {
    struct Case {
        int DoneConvert;
        bool Background;
        int Sounds, ShutDowns, Closed;
    };
    // DoneConvert 1 plays the sound, 2 closes the window, 3 shuts down, 0 and 7 do nothing; in
    // background mode even 0 closes the window. The list is empty, so each run ends at once.
    for (const Case& c : {Case{0, false, 0, 0, 0}, Case{1, false, 1, 0, 0}, Case{2, false, 0, 0, 1},
                          Case{3, false, 0, 1, 0}, Case{7, false, 0, 0, 0}, Case{0, true, 0, 0, 1}}) {
        // Counters are reset for each case, since the same driver runs all six.
        Actions.Sounds = Actions.ShutDowns = View.Closed = 0;
        Driver.Settings.DoneConvert = c.DoneConvert;
        Driver.BackgroundMode = c.Background;
        Driver.ConvertAll();
        RunToEnd();
        EXPECT_EQ(Actions.Sounds, c.Sounds) << c.DoneConvert;
        EXPECT_EQ(Actions.ShutDowns, c.ShutDowns) << c.DoneConvert;
        EXPECT_EQ(View.Closed, c.Closed) << c.DoneConvert;
    }
    // The shutdown came only after the run had gone Idle.
    EXPECT_TRUE(Actions.IdleAtShutDown);
}

TEST_F(ConversionDriverTest, NoRunWithoutAnExportFolder) {
    AddFile("a.bin");
    // With no folder set and FolderToOffer empty, the view offers none.
    Driver.ExportPath.clear();
    Driver.ConvertAll();
    // No run starts, not even briefly: RunStarted was never called.
    EXPECT_EQ(Driver.RunState(), RunStateKind::Idle);
    EXPECT_EQ(View.Started, 0);

    View.FolderToOffer = Out();
    Driver.ConvertAll();
    RunToEnd();
    // The offered folder is kept for later runs.
    EXPECT_EQ(Driver.ExportPath, Out());
    EXPECT_EQ(Jobs.ItemStatus[0], TModifyProgress::Finalised);
}

// A run with options the window cannot act on would write what the user did not ask for.
TEST_F(ConversionDriverTest, NoRunWhileTheOptionsCannotBeActedOnAndTheRowsKeepTheirStates) {
    AddFile("a.bin");
    Driver.ConvertAll();
    RunToEnd();
    ASSERT_EQ(Jobs.ItemStatus[0], TModifyProgress::Finalised);
    View.Problem = QStringLiteral("the size is not one");
    Driver.ConvertAll();
    // ConvertSingle is refused the same way.
    Driver.ConvertSingle(0, Out() + "/single.txt");
    EXPECT_EQ(Driver.RunState(), RunStateKind::Idle);
    EXPECT_EQ(View.Started, 1);
    // Each refused call reports the problem once.
    EXPECT_EQ(View.Refusals, QStringList({View.Problem, View.Problem}));
    // A refused run leaves the finished row as it was and writes nothing.
    EXPECT_EQ(Jobs.ItemStatus[0], TModifyProgress::Finalised);
    EXPECT_FALSE(QFileInfo::exists(Out() + "/single.txt"));
}

TEST_F(ConversionDriverTest, DeletingARowKeepsTheOthersStates) {
    for (const char* name : {"a.bin", "b.bin", "c.bin"})
        AddFile(name);
    // States set by hand; no run is needed.
    Jobs.ItemStatus = {TModifyProgress::Finalised, TModifyProgress::Finalised, TModifyProgress::Error};
    // Removing a row removes its entry from each per-row vector, keeping the others aligned.
    Jobs.Remove(1);
    EXPECT_EQ(Jobs.ItemStatus, (std::vector{TModifyProgress::Finalised, TModifyProgress::Error}));
    EXPECT_EQ(Jobs.ItemPercent.size(), 2u);
    EXPECT_EQ(Jobs.ItemTarget.size(), 2);
}

TEST_F(ConversionDriverTest, TempFolderIsCreatedOnDemandAndCleared) {
    // true creates the folder; it lies under DataFolder, in "Temp/".
    const QString folder = Driver.TempFolder(true);
    EXPECT_EQ(folder, Dir.path() + "/data/Temp/");
    QFile(folder + "x.png").open(QIODevice::WriteOnly);
    // Removes the folder itself, not just its files.
    Driver.ClearTempFolder();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// Every conversion has a scratch folder of its own inside the temporary folder, gone
// when it ends, whatever its outcome; clearing the cache waits for the run.
TEST_F(ConversionDriverTest, EachConversionHasItsOwnScratchFolder) {
    for (const char* name : {"a.png", "b.png", "c.png"})
        AddFile(name);
    Driver.TargetFormat = FormatTag::JPEG;
    // All three at once, so the cache clearing below meets running conversions.
    Driver.Settings.SimultaneousConversions = 3;
    std::mutex mutex;
    QStringList folders;
    TGate gate;
    const Converter gated = gate.AsConverter();
    Driver.Converters.Image = [&](const ConversionJob& job) {
        QDir().mkpath(job.TempFolder);
        // Each conversion writes a file into its own scratch folder first.
        QFile(job.TempFolder + "scratch.png").open(QIODevice::WriteOnly);
        {
            const std::lock_guard lock(mutex);
            folders << job.TempFolder;
        }
        // b.png fails after writing its scratch file.
        if (job.SourcePath.endsWith("b.png")) throw ConversionError("damaged");
        return gated(job);
    };
    Driver.ConvertAll();
    ASSERT_TRUE(
        Eventually([&] { return gate.Running() == 2 && Jobs.ItemStatus[1] == TModifyProgress::Error; }));
    // Clears the cache while two conversions still run.
    Driver.ClearTempFolder();
    {
        const std::lock_guard lock(mutex);
        ASSERT_EQ(folders.size(), 3);
        // Three distinct folders, one per conversion.
        EXPECT_EQ(QSet<QString>(folders.begin(), folders.end()).size(), 3);
        for (const QString& folder : folders)
            EXPECT_TRUE(folder.startsWith(Driver.TempFolder(false))) << folder.toStdString();
    }
    // The failed file's folder went at once; the running ones' stay, the cache clearing notwithstanding.
    EXPECT_EQ(std::count_if(folders.begin(), folders.end(),
                            [](const QString& folder) { return QFileInfo::exists(folder + "scratch.png"); }),
              2);
    gate.ReleaseAll();
    RunToEnd();
    // Once the run is over the whole temporary folder is gone.
    EXPECT_FALSE(QFileInfo::exists(Driver.TempFolder(false)));
    EXPECT_EQ(Jobs.ItemStatus,
              (std::vector{TModifyProgress::Finalised, TModifyProgress::Error, TModifyProgress::Finalised}));
}

TEST_F(ConversionDriverTest, UpToTheChosenNumberOfFilesConvertAtOnceAndNeverMore) {
    for (int i = 0; i < 8; ++i)
        AddFile(QString("%1.wav").arg(i));
    Driver.TargetFormat = FormatTag::MP3;
    Driver.Settings.SimultaneousConversions = 3;
    TGate gate;
    Driver.Converters.Audio = gate.AsConverter();
    Driver.ConvertAll();
    // Both counts must reach 3: the gate's and the driver's own.
    ASSERT_TRUE(Eventually([&] { return gate.Running() == 3 && Driver.ActiveConversions() == 3; }));
    // The files waiting their turn in the pool still show "Waiting".
    EXPECT_EQ(std::count(Jobs.ItemStatus.begin(), Jobs.ItemStatus.end(), TModifyProgress::Converting), 3);
    // Row 3 is queued but not yet running.
    EXPECT_EQ(Jobs.ItemStatus[3], TModifyProgress::Waiting);
    // Each file that ends makes room for exactly one more.
    for (int i = 0; i < 8; ++i) {
        // Files are released in list order.
        gate.Release(QString("/%1.wav").arg(i));
        ASSERT_TRUE(Eventually([&] { return Jobs.ItemStatus[i] == TModifyProgress::Finalised; })) << i;
        // Trace: after file 5 ends, 8 - 5 - 1 = 2 are left, fewer than 3, so 2 run; after file 7,
        // none.
        const int running = std::min(3, 8 - i - 1);
        // Checked right after a file ends, while the next may be starting, the limit still holds.
        EXPECT_LE(Driver.ActiveConversions(), 3);
        ASSERT_TRUE(Eventually([&] {
            return gate.Running() == running && Driver.ActiveConversions() == running;
        })) << i;
    }
    RunToEnd();
    EXPECT_EQ(gate.MostAtOnce(), 3);
    EXPECT_EQ(Jobs.ItemStatus, std::vector<TModifyProgress>(8, TModifyProgress::Finalised));
    EXPECT_EQ(OutputFiles().size(), 8);
    EXPECT_EQ(Driver.OverallPercent(), 100);
    // Conversions ran on pool threads, never on the test's own thread.
    EXPECT_FALSE(gate.RanOnThread(std::this_thread::get_id()));
}

// Four files of 400 MB each within a budget of 1000 MB: two convert at once, the
// third waits, saying so, until one of them ends; a file larger than the whole
// budget converts alone.
TEST_F(ConversionDriverTest, AFileThatDoesNotFitTheMemoryBudgetWaitsForTheRunningOnes) {
    for (const char* name : {"0.wav", "1.wav", "2.wav", "huge.wav", "4.wav"})
        AddFile(name);
    Driver.TargetFormat = FormatTag::MP3;
    Driver.Settings.SimultaneousConversions = 4;
    Driver.Settings.MemoryBudgetMiB = 1000;
    TGate gate;
    Driver.Converters.Audio = gate.AsConverter();
    Driver.Converters.AudioMemory = [](const ConversionJob& job) {
        // 400 MiB per file, 5000 MiB for huge.wav.
        return qint64(job.SourcePath.endsWith("huge.wav") ? 5000 : 400) * 1024 * 1024;
    };
    Driver.ConvertAll();
    // 400 + 400 = 800 fits in 1000; a third would make 1200, so 2.wav waits and the view is told
    // why.
    ASSERT_TRUE(Eventually([&] { return gate.Running() == 2 && !View.MemoryWaits.empty(); }));
    QStringList first = gate.Started();
    first.sort();
    // The first two files of the list started.
    EXPECT_EQ(first, (QStringList{"0.wav", "1.wav"}));
    EXPECT_EQ(View.MemoryWaits.front().first, 2);
    EXPECT_TRUE(View.MemoryWaits.front().second.contains("waits for memory"))
        << View.MemoryWaits.front().second.toStdString();
    EXPECT_EQ(Jobs.ItemStatus[2], TModifyProgress::Waiting);
    EXPECT_EQ(Jobs.ItemWaitsForMemory[2], 1) << "its badge says it needs memory";
    EXPECT_EQ(Jobs.ItemWaitsForMemory[3], 0) << "behind it, a file just waits";
    // The remark quotes the file's need and the budget.
    EXPECT_TRUE(Jobs.ItemRemarks[2].contains("400 MB of the 1000 MB")) << Jobs.ItemRemarks[2].toStdString();

    // 0.wav's end frees 400 MiB, enough for 2.wav.
    gate.Release("/0.wav");
    ASSERT_TRUE(Eventually([&] { return gate.Started().contains("2.wav"); }));
    // The huge file waits until nothing else runs, and nothing passes it meanwhile.
    gate.Release("/1.wav");
    // With 1.wav and 2.wav released, nothing is left running.
    gate.Release("/2.wav");
    ASSERT_TRUE(Eventually([&] { return gate.Started().contains("huge.wav"); }));
    // huge.wav needs more than the whole budget, so it runs only once nothing else does.
    EXPECT_EQ(gate.Running(), 1);
    // 4.wav, which would fit, does not overtake huge.wav.
    EXPECT_FALSE(gate.Started().contains("4.wav"));
    gate.ReleaseAll();
    RunToEnd();
    EXPECT_EQ(Jobs.ItemStatus, std::vector<TModifyProgress>(5, TModifyProgress::Finalised));
    EXPECT_TRUE(Jobs.ItemRemarks[3].isEmpty()) << "the wait is over once the file runs";
    EXPECT_EQ(Jobs.ItemWaitsForMemory, std::vector<std::uint8_t>(5, 0));
    // The budget kept the peak at two, below the limit of 4.
    EXPECT_EQ(gate.MostAtOnce(), 2);
}

TEST_F(ConversionDriverTest, AStopEndsTheWaitForMemory) {
    for (const char* name : {"0.wav", "1.wav"})
        AddFile(name);
    Driver.TargetFormat = FormatTag::MP3;
    Driver.Settings.SimultaneousConversions = 2;
    Driver.Settings.MemoryBudgetMiB = 500;
    TGate gate;
    Driver.Converters.Audio = gate.AsConverter();
    // 400 MiB each against 500: the second file waits for the first.
    Driver.Converters.AudioMemory = [](const ConversionJob&) { return qint64(400) * 1024 * 1024; };
    Driver.ConvertAll();
    ASSERT_TRUE(Eventually([&] { return gate.Running() == 1 && !View.MemoryWaits.empty(); }));
    // Stops while 1.wav waits for memory.
    Driver.StopConversion();
    RunToEnd();
    // The waiting file never started.
    EXPECT_EQ(gate.Started(), QStringList{"0.wav"});
    EXPECT_EQ(Jobs.ItemStatus[1], TModifyProgress::Waiting);
    EXPECT_EQ(Jobs.ItemWaitsForMemory[1], 0) << "a stopped file waits for nothing";
    // 0.wav's partial output is removed; 1.wav wrote none.
    EXPECT_TRUE(OutputFiles().isEmpty());
}

TEST_F(ConversionDriverTest, TheNumberIsClampedToOneToSixtyFour) {
    EXPECT_EQ(ClampSimultaneousConversions(0), 1);
    EXPECT_EQ(ClampSimultaneousConversions(-5), 1);
    EXPECT_EQ(ClampSimultaneousConversions(64), 64);
    EXPECT_EQ(ClampSimultaneousConversions(1000), 64);
    // The default equals the machine's hardware thread count, clamped the same way.
    EXPECT_EQ(ConversionSettings().SimultaneousConversions,
              std::clamp(int(std::thread::hardware_concurrency()), 1, 64));

    for (int i = 0; i < 3; ++i)
        AddFile(QString("%1.wav").arg(i));
    Driver.TargetFormat = FormatTag::MP3;
    Driver.Settings.SimultaneousConversions = 0; // converts one at a time, not none
    TGate gate;
    // Released up front, so each file finishes as soon as it starts.
    gate.ReleaseAll();
    Driver.Converters.Audio = gate.AsConverter();
    Driver.ConvertAll();
    RunToEnd();
    EXPECT_EQ(gate.MostAtOnce(), 1);
    EXPECT_EQ(Jobs.ItemStatus, std::vector<TModifyProgress>(3, TModifyProgress::Finalised));
}

TEST_F(ConversionDriverTest, OneAtATimeKeepsTheListOrder) {
    // skip.png and d.bin have no converter to MP3.
    const QStringList names{"c.wav", "a.wav", "skip.png", "b.wav", "d.bin"};
    for (const QString& name : names)
        AddFile(name);
    Driver.TargetFormat = FormatTag::MP3;
    Driver.Settings.SimultaneousConversions = 1;
    TGate gate;
    gate.ReleaseAll();
    Driver.Converters.Audio = gate.AsConverter();
    Driver.ConvertAll();
    RunToEnd();
    // Only the WAVE files reach the converter, in list order.
    EXPECT_EQ(gate.Started(), (QStringList{"c.wav", "a.wav", "b.wav"}));
    EXPECT_EQ(gate.MostAtOnce(), 1);
    // The two format errors are reported by their rows, 2 and 4.
    EXPECT_EQ(View.FailedItems, (std::vector{2, 4}));
    EXPECT_EQ(Jobs.ItemStatus,
              (std::vector{TModifyProgress::Finalised, TModifyProgress::Finalised, TModifyProgress::FormatErr,
                           TModifyProgress::Finalised, TModifyProgress::FormatErr}));
}

// A file that no converter takes is reported in its turn, not while an earlier file still converts.
TEST_F(ConversionDriverTest, OneAtATimeReportsAFormatErrorInItsTurn) {
    AddFile("c.wav");
    AddFile("skip.png");
    Driver.TargetFormat = FormatTag::MP3;
    Driver.Settings.SimultaneousConversions = 1;
    TGate gate;
    Driver.Converters.Audio = gate.AsConverter();
    Driver.ConvertAll();
    // c.wav is held in the gate.
    ASSERT_TRUE(Eventually([&] { return gate.Running() == 1 && Driver.ActiveConversions() == 1; }));
    // One more pass lets any queued report arrive before the check.
    QCoreApplication::processEvents();
    // skip.png stays Waiting while c.wav converts.
    EXPECT_EQ(Jobs.ItemStatus, (std::vector{TModifyProgress::Converting, TModifyProgress::Waiting}));
    EXPECT_TRUE(View.FailedItems.empty());
    gate.ReleaseAll();
    RunToEnd();
    EXPECT_EQ(Jobs.ItemStatus, (std::vector{TModifyProgress::Finalised, TModifyProgress::FormatErr}));
    EXPECT_EQ(View.FailedItems, std::vector{1});
}

TEST_F(ConversionDriverTest, StopCancelsEveryRunningFileAndLeavesNothingHalfWritten) {
    for (int i = 0; i < 5; ++i)
        AddFile(QString("%1.wav").arg(i));
    Driver.TargetFormat = FormatTag::MP3;
    Driver.Settings.SimultaneousConversions = 3;
    Driver.BackgroundMode = true;
    int frees = 0;
    Driver.Converters.FreeLibraries = [&] { ++frees; };
    TGate gate;
    Driver.Converters.Audio = gate.AsConverter();
    Driver.ConvertAll();
    // Three of the five are running.
    ASSERT_TRUE(Eventually([&] { return gate.Running() == 3; }));

    Driver.StopConversion();
    // Stop sets Idle and marks the rows at once, without waiting for the conversions.
    EXPECT_EQ(Driver.RunState(), RunStateKind::Idle);
    // The three running are Cancelled; the two never started stay Waiting.
    EXPECT_EQ(Jobs.ItemStatus,
              (std::vector{TModifyProgress::Cancelled, TModifyProgress::Cancelled, TModifyProgress::Cancelled,
                           TModifyProgress::Waiting, TModifyProgress::Waiting}));
    // The libraries stay until the cancelled conversions have let go of them.
    EXPECT_EQ(frees, 0);
    RunToEnd();
    EXPECT_EQ(gate.Running(), 0);
    // Freed once, after the last cancelled conversion returned.
    EXPECT_EQ(frees, 1);
    // Each cancelled file's "partial " output is removed.
    EXPECT_EQ(OutputFiles(), QStringList{});
    EXPECT_EQ(Jobs.ItemStatus[0], TModifyProgress::Cancelled);
    EXPECT_EQ(Actions.Sounds, 0);
    EXPECT_EQ(View.Closed, 0);
    EXPECT_EQ(gate.Started().size(), 3);
}

TEST_F(ConversionDriverTest, ANewRunWaitsForTheStoppedFilesToEndAndKeepsTheLibraries) {
    for (int i = 0; i < 2; ++i)
        AddFile(QString("%1.wav").arg(i));
    Driver.TargetFormat = FormatTag::MP3;
    Driver.Settings.SimultaneousConversions = 2;
    int starts = 0, frees = 0;
    Driver.Converters.InitiateLibraries = [&] { ++starts; };
    Driver.Converters.FreeLibraries = [&] { ++frees; };
    // The first run's files ignore the stop for a while, as a long stage would.
    std::atomic<bool> holdCancelled = true;
    // Counts conversions running at once, across both runs.
    std::atomic<int> running = 0, most = 0;
    Driver.Converters.Audio = [&](const ConversionJob& job) {
        // The increment and the peak update are two steps; enough for a peak the test expects to
        // be 2.
        const int now = ++running;
        most = std::max(most.load(), now);
        if (job.SourcePath.endsWith("hold.wav")) {
            while (!job.CheckCancelled())
                std::this_thread::yield();
            // Even after cancellation the hold files keep running until holdCancelled is cleared.
            while (holdCancelled)
                std::this_thread::yield();
        }
        --running;
        QFile(job.OutputPath).open(QIODevice::WriteOnly);
        return job.CheckCancelled() ? TModifyProgress::Cancelled : TModifyProgress::Finalised;
    };
    Jobs.Clear();
    // The list was cleared first, so the first run holds only hold.wav rows.
    Jobs.Append({AddFile("hold.wav"), AddFile("hold.wav")});
    Driver.ConvertAll();
    ASSERT_TRUE(Eventually([&] { return running == 2 && Driver.ActiveConversions() == 2; }));
    // The stop ends the run, but both hold files keep going.
    Driver.StopConversion();
    // Both still count as active after the stop.
    EXPECT_EQ(Driver.ActiveConversions(), 2);

    Jobs.Clear();
    // 0.wav and 1.wav were written to in/ by AddFile before the list was cleared.
    Jobs.Append({In() + "/0.wav", In() + "/1.wav"});
    Driver.ConvertAll();
    QCoreApplication::processEvents();
    // InitiateLibraries is not called again: the libraries were never freed.
    EXPECT_EQ(starts, 1); // still started: the stopped files have not ended
    EXPECT_EQ(frees, 0);
    EXPECT_EQ(Driver.ActiveConversions(), 2);
    // The new files wait, since the stopped ones still take both places.
    EXPECT_EQ(Jobs.ItemStatus, (std::vector{TModifyProgress::Waiting, TModifyProgress::Waiting}));
    // Lets the held conversions return.
    holdCancelled = false;
    RunToEnd();
    // Stopped and new files together never exceeded two.
    EXPECT_EQ(most, 2);
    EXPECT_EQ(Jobs.ItemStatus, (std::vector{TModifyProgress::Finalised, TModifyProgress::Finalised}));
    // One release, at the end of the second run only.
    EXPECT_EQ(frees, 1);
    // The cancelled hold files' outputs are gone.
    EXPECT_EQ(OutputFiles(), (QStringList{"0.mp3", "1.mp3"}));
}

TEST_F(ConversionDriverTest, ReportsReachTheViewOnItsOwnThread) {
    // A view that counts every report and notes any that arrives off the application's main
    // thread.
    struct ThreadCheckingView : RecordingView {
        std::atomic<int> Calls = 0, ElsewhereCalls = 0;
        void Note() {
            ++Calls;
            if (QThread::currentThread() != QCoreApplication::instance()->thread()) ++ElsewhereCalls;
        }
        void ListChanged() override { Note(); }
        void ProgressChanged(int overall) override {
            Note();
            RecordingView::ProgressChanged(overall);
        }
        void FileFailed(int item, const QString& reason) override {
            Note();
            RecordingView::FileFailed(item, reason);
        }
        void FileLostSomething(int item, const QString& what) override {
            Note();
            RecordingView::FileLostSomething(item, what);
        }
    } view;
    // A driver of its own, since the fixture's is bound to the plain RecordingView.
    TConversionDriver driver(Jobs, view, Actions);
    driver.ExportPath = Out();
    driver.TargetFormat = FormatTag::MP3;
    // Four at once, so reports come from several pool threads together.
    driver.Settings.SimultaneousConversions = 4;
    for (int i = 0; i < 6; ++i)
        AddFile(QString("%1.wav").arg(i));
    driver.Converters.Audio = [](const ConversionJob& job) -> TModifyProgress {
        // Percent and loss reports are made on the pool thread.
        job.SetItemPercent(30);
        job.ReportLoss("cover art: " + QFileInfo(job.SourcePath).fileName());
        job.SetItemPercent(80);
        if (job.SourcePath.endsWith("3.wav")) throw ConversionError("not a WAVE file");
        QFile(job.OutputPath).open(QIODevice::WriteOnly);
        return TModifyProgress::Finalised;
    };
    driver.ConvertAll();
    ASSERT_TRUE(Eventually([&] { return driver.RunState() == RunStateKind::Idle && !driver.TimerActive(); }));
    EXPECT_GT(view.Calls, 0);
    // Every report reached the view on the main thread.
    EXPECT_EQ(view.ElsewhereCalls, 0);
    EXPECT_EQ(view.Losses.size(), 6u);
    EXPECT_EQ(view.Failures, std::vector<QString>{"not a WAVE file"});
    // Row 3's loss came before its failure; both are kept, in that order.
    EXPECT_EQ(Jobs.ItemRemarks[3], "cover art: 3.wav\nnot a WAVE file");
    EXPECT_EQ(Jobs.ItemStatus[3], TModifyProgress::Error);
    EXPECT_EQ(driver.OverallPercent(), 100);
    // The overall figure only ever grows within a run.
    EXPECT_TRUE(std::is_sorted(view.Progress.begin(), view.Progress.end()));
}

TEST_F(ConversionDriverTest, CounterNamesFollowTheListWhicheverFileFinishesFirst) {
    constexpr int Files = 12;
    for (int i = 0; i < Files; ++i) {
        // Each clip.wav sits in its own folder, so all twelve outputs want the same name.
        const QString folder = QString("%1/%2").arg(In()).arg(i);
        QDir().mkpath(folder);
        Jobs.Append(folder + "/clip.wav");
        QFile(folder + "/clip.wav").open(QIODevice::WriteOnly);
    }
    // Someone else's file already holding counter 2.
    QFile(Out() + "/clip (2).mp3").open(QIODevice::WriteOnly); // someone else's file
    Driver.TargetFormat = FormatTag::MP3;
    // All twelve run at once.
    Driver.Settings.SimultaneousConversions = Files;
    TGate gate;
    Driver.Converters.Audio = gate.AsConverter();
    Driver.ConvertAll();
    ASSERT_TRUE(Eventually([&] { return gate.Running() == Files; }));
    // The last started ends first.
    for (int i = Files - 1; i >= 0; --i) {
        // The leading slash keeps "/1/clip.wav" from also matching ".../11/clip.wav".
        gate.Release(QString("/%1/clip.wav").arg(i));
        ASSERT_TRUE(Eventually([&] { return Jobs.ItemStatus[i] == TModifyProgress::Finalised; })) << i;
    }
    RunToEnd();
    // File 0 gets the plain name, then the counters in list order, skipping the taken one.
    for (int i = 0; i < Files; ++i) {
        // Trace: file 0 gets clip.mp3, file 1 clip (1).mp3, file 2 skips the taken (2) for clip
        // (3).mp3, file 11 gets clip (12).mp3.
        const int n = i < 2 ? i : i + 1;
        const QString name = n == 0 ? QString("clip.mp3") : QString("clip (%1).mp3").arg(n);
        QFile output(Out() + "/" + name);
        ASSERT_TRUE(output.open(QIODevice::ReadOnly)) << name.toStdString();
        // The "partial " plus source path that TGate wrote shows which file produced each name.
        EXPECT_EQ(output.readAll(), "partial " + QString("%1/%2/clip.wav").arg(In()).arg(i).toUtf8());
    }
    // Twelve outputs plus the foreign file.
    EXPECT_EQ(OutputFiles().size(), Files + 1);
}

TEST_F(ConversionDriverTest, ReservedNamesAreUniqueUnderRaces) {
    TOutputReservations names;
    const QString path = Out() + "/race.png";
    // The plain name exists on disk, so no reservation may hand it out.
    QFile(path).open(QIODevice::WriteOnly);
    std::vector<QString> got(8 * 50);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i)
                got[t * 50 + i] = names.Reserve(path);
        });
    for (auto& thread : threads)
        thread.join();
    const std::set<QString> unique(got.begin(), got.end());
    // No name was handed out twice.
    EXPECT_EQ(unique.size(), got.size());
    EXPECT_FALSE(unique.count(path));
    // 400 reservations take counters (1) through (400).
    EXPECT_TRUE(unique.count(Out() + "/race (400).png"));
    // A reserved name stays reserved; nothing here releases it.
    EXPECT_TRUE(names.IsReserved(Out() + "/race (1).png"));
}

} // namespace

class KeepFileDatesTest : public ConversionDriverTest, public testing::WithParamInterface<bool> {};

TEST_P(KeepFileDatesTest, OutputsTakeTheSourcesModificationTimeWhenAsked) {
    const QString source = AddFile("old.txt");
    // A fixed time in the past, with milliseconds, to check the time is copied in full.
    const QDateTime then(QDate(2001, 2, 3), QTime(4, 5, 6, 789), Qt::UTC);
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Set on the source after it was written.
        ASSERT_TRUE(file.setFileTime(then, QFileDevice::FileModificationTime));
    }
    Driver.Settings.KeepFileDates = GetParam();
    Driver.ConvertAll();
    RunToEnd();
    ASSERT_EQ(Jobs.ItemStatus, std::vector{TModifyProgress::Finalised});
    const QDateTime written = QFileInfo(Out() + "/old.txt.b64").lastModified().toUTC();
    // When kept, the output's time equals the source's to the millisecond; when not, the output
    // carries its own write time, more than ten years later.
    if (GetParam())
        EXPECT_EQ(written, then);
    else
        EXPECT_GT(written, then.addYears(10));
    // Copying the date is not reported as anything lost.
    EXPECT_TRUE(View.Losses.empty());
}

INSTANTIATE_TEST_SUITE_P(Setting, KeepFileDatesTest, testing::Bool());
