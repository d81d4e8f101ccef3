// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// A background run without the window must read the stored options and choose
// the export folder exactly as the window does at start-up.
#include "converter/app/ConsoleRun.h"
#include "converter/app/FormshiftMain.h"
#include "sysutil/SpecialFolders.h"
#include "tests/converter/app/AppTestEnvironment.h"
#include "tests/converter/app/RecordingDesktop.h"
#include "uilib/controls/FXCheckBox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Ini is written as the settings file; the word STORED in it is replaced by the path of a real
// folder.
struct StoredCase {
    const char* Name;
    const char* Ini;
};

class StoredSettingsTest : public testing::TestWithParam<StoredCase> {};

// The stored settings are read twice from the same file, once by ReadStoredSettings and once by a
// window built on that data folder, and every option must match. The test does not fix any
// specific value.
TEST_P(StoredSettingsTest, ReadAsTheWindowReadsThem) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("data");
    QDir(dir.path()).mkpath("stored");
    const QString data = dir.filePath("data/");
    QByteArray ini = GetParam().Ini;
    // After this replacement, "Last Path" names the "stored" folder, which exists.
    ini.replace("STORED", dir.filePath("stored").toUtf8());
    {
        QFile file(data + "setings.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    const TStoredSettings stored = ReadStoredSettings(data + "setings.ini");
    TFormshift window(data);
    const ConversionSettings& shown = window.Driver().Settings;
    const ConversionSettings& read = stored.Run;
    EXPECT_EQ(read.IgnoreComplete, shown.IgnoreComplete);
    EXPECT_EQ(read.IgnoreForErr, shown.IgnoreForErr);
    EXPECT_EQ(read.DoneConvert, shown.DoneConvert);
    EXPECT_EQ(read.UltraIcoRes, shown.UltraIcoRes);
    EXPECT_EQ(read.FixWhitePng, shown.FixWhitePng);
    EXPECT_EQ(read.SmoothSize, shown.SmoothSize);
    EXPECT_EQ(read.Lossless, shown.Lossless);
    EXPECT_EQ(read.Quality, shown.Quality);
    EXPECT_EQ(read.JpegQuality, shown.JpegQuality);
    EXPECT_EQ(read.SimultaneousConversions, shown.SimultaneousConversions);
    EXPECT_EQ(read.KeepFileDates, shown.KeepFileDates);
    EXPECT_EQ(read.AvifQuality, shown.AvifQuality);
    EXPECT_EQ(read.AvifSpeed, shown.AvifSpeed);
    EXPECT_EQ(read.JxlQuality, shown.JxlQuality);
    EXPECT_EQ(read.JxlLossless, shown.JxlLossless);
    EXPECT_EQ(read.AacBitrate, shown.AacBitrate);
    EXPECT_EQ(read.Resize, shown.Resize);
    EXPECT_EQ(read.NeverEnlarge, shown.NeverEnlarge);
    // The reload option has no accessor, so its checkbox is looked up by object name.
    EXPECT_EQ(stored.ReloadPath, window.findChild<FXCheckBox*>("Set_ReloadPath")->Checked());
    EXPECT_EQ(stored.ExportPathOnOpen, window.SettingsControls().ExportPathOnOpen->Checked());

    // The window's export folder is the run's, when the command line names none.
    EXPECT_EQ(PlanBackgroundRun(TCommandLine(), stored).ExportFolder, window.Driver().ExportPath);
}

// Each case names what it tests: empty content, every option changed, values above and below their
// ranges, non-numbers, negative integers used as on, a saved folder that is missing, and a file
// with a byte order mark and CRLF lines.
INSTANTIATE_TEST_SUITE_P(
    Files, StoredSettingsTest,
    testing::Values(
        StoredCase{"Missing", ""},
        StoredCase{"EveryOptionChanged",
                   "[Application]\nSave path=1\nLast Path=STORED\nWhen Done=3\n"
                   "[Conversion]\nIgnore Complete=1\nIgnore Format Error=0\nSimultaneousConversions=3\n"
                   "KeepFileDates=0\n"
                   "[File:Icons]\nHigh Resolution=1\nPink Mask=1\nSmooth Downsize=0\n"
                   "[File:JPEG/HEIC]\nLossless Quality=0\nImage Quality=37\nJPEG Quality=12\n"},
        StoredCase{
            "OutOfRange",
            "[Application]\nWhen Done=7\n[Conversion]\nSimultaneousConversions=99\n[File:JPEG/HEIC]\nImage "
            "Quality=150\nJPEG Quality=0\n"},
        StoredCase{
            "BelowRange",
            "[Application]\nWhen Done=-1\n[Conversion]\nSimultaneousConversions=0\n[File:JPEG/HEIC]\nImage "
            "Quality=-5\nJPEG Quality=-5\n"},
        StoredCase{"NotNumbers",
                   "[Application]\nSave path=yes\nWhen Done=x\n[File:JPEG/HEIC]\nImage Quality=high\n"},
        StoredCase{"AnyIntegerIsOn",
                   "[Application]\nSave path=7\nLast Path=STORED\n[Conversion]\nIgnore Complete=-2\n"},
        StoredCase{"AvifAndJxl",
                   "[File:AVIF]\nQuality=33\nSpeed=99\n[File:JPEG XL]\nQuality=0\nLossless=1\n"},
        StoredCase{"AacBitrate", "[File:M4A]\nAAC Bitrate=320\n"},
        StoredCase{"AacBitrateBelowRange", "[File:M4A]\nAAC Bitrate=8\n"},
        StoredCase{"Resize", "[Resize]\nSize=800x600!\nNever enlarge=0\n"},
        // A size this version cannot read keeps pictures as they are.
        StoredCase{"ResizeUnreadable", "[Resize]\nSize=huge\n"},
        StoredCase{"SavePathOff", "[Application]\nSave path=0\nLast Path=STORED\n"},
        StoredCase{"StoredPathGone", "[Application]\nSave path=1\nLast Path=STORED/gone\n"},
        StoredCase{"PathOfTheOpenedFile", "[Application]\nFiles export path on open=1\n"},
        StoredCase{
            "ByteOrderMarkAndCrLf",
            "\xEF\xBB\xBF[Conversion]\r\nIgnore Format Error=0\r\n[File:JPEG/HEIC]\r\nJPEG Quality=55\r\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The encoder switches of the command line stand in for the stored settings, only where given.
TEST(ConsoleRun, EncoderSwitchesReplaceTheStoredSettings) {
    // Values set here stand for the saved settings; the command line below overrides some of them.
    TStoredSettings stored;
    stored.Run.AvifQuality = 40;
    stored.Run.AvifSpeed = 2;
    stored.Run.JxlQuality = 70;
    stored.Run.JxlLossless = true;
    stored.Run.AacBitrate = 128;
    // The fields of a default TCommandLine mean "not given" (-1 in the parser tests), so only the
    // two values set below replace stored ones.
    TCommandLine line;
    line.AvifSpeed = 9;
    line.JxlLossless = 0;
    const ConversionSettings run = PlanBackgroundRun(line, stored).Settings;
    EXPECT_EQ(run.AacBitrate, 128);
    // The plan reads the command line at the time of each call; changing AacBitrate after the
    // first plan changes only the second plan.
    line.AacBitrate = 256;
    EXPECT_EQ(PlanBackgroundRun(line, stored).Settings.AacBitrate, 256);
    EXPECT_EQ(run.AvifQuality, 40);
    EXPECT_EQ(run.AvifSpeed, 9);
    EXPECT_EQ(run.JxlQuality, 70);
    EXPECT_FALSE(run.JxlLossless);
}

// "--resize" and "--enlarge" stand in for the stored resize, only where given.
TEST(ConsoleRun, ResizeSwitchesReplaceTheStoredResize) {
    TStoredSettings stored;
    stored.Run.Resize = QStringLiteral("50%");
    EXPECT_EQ(PlanBackgroundRun(TCommandLine(), stored).Settings.Resize, QStringLiteral("50%"));
    // The default stored settings never enlarge, and an empty command line leaves that unchanged.
    EXPECT_TRUE(PlanBackgroundRun(TCommandLine(), stored).Settings.NeverEnlarge);
    TCommandLine line;
    line.Resize = QStringLiteral("none");
    // Enlarge on the command line clears NeverEnlarge, while "none" replaces the stored "50%".
    line.Enlarge = true;
    const ConversionSettings run = PlanBackgroundRun(line, stored).Settings;
    EXPECT_EQ(run.Resize, QStringLiteral("none"));
    EXPECT_FALSE(run.NeverEnlarge);
}

TEST(ConsoleRun, TheDataFolderIsTheWindows) {
    // The two true arguments are passed as shown; what they mean is not shown in this test.
    EXPECT_EQ(ConsoleDataFolder(), AppDataFolder(QStringLiteral("Formshift"), true, true));
}

// One case for choosing the export folder, built from the stored options and the directories given
// on the command line.
struct FolderCase {
    const char* Name;
    bool Reload;
    bool StoredExists;
    bool OnOpen;
    QStringList Directories; // names below the test folder; "" for an empty value
    const char* Folder;      // the chosen one, below the test folder; nullptr: none
    const char* Error;       // part of the usage error; nullptr: none
};

class PlanFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(PlanFolderTest, FolderOrderAndErrors) {
    const FolderCase& c = GetParam();
    QTemporaryDir dir;
    // "plain" below is created as a file, not a folder, to test a directory value that names a
    // file.
    for (const char* folder : {"stored", "given", "second", "files"})
        QDir(dir.path()).mkpath(folder);
    QFile(dir.filePath("files/a.png")).open(QIODevice::WriteOnly);
    QFile(dir.filePath("plain")).open(QIODevice::WriteOnly);
    TStoredSettings stored;
    stored.ReloadPath = c.Reload;
    // When StoredExists is false, the saved path points to "gone", which is never created.
    stored.LastPath = dir.filePath(c.StoredExists ? "stored" : "gone");
    stored.ExportPathOnOpen = c.OnOpen;
    TCommandLine line;
    line.Files << dir.filePath("files/a.png");
    for (const QString& folder : c.Directories)
        line.Directories << (folder.isEmpty() ? QString() : dir.filePath(folder));
    const TBackgroundPlan plan = PlanBackgroundRun(line, stored);
    EXPECT_EQ(plan.ExportFolder, c.Folder ? dir.filePath(c.Folder) : QString());
    if (c.Error) {
        EXPECT_TRUE(plan.UsageError.contains(QLatin1String(c.Error))) << plan.UsageError.toStdString();
    } else {
        EXPECT_EQ(plan.UsageError, "");
    }
}

// The cases give the order of choice. The folder of the opened file comes first when
// ExportPathOnOpen is on, then the last directory given, then the saved folder, but only when
// reloading is on and the folder exists. A bad directory value falls back to the saved folder and
// also produces a usage error.
INSTANTIATE_TEST_SUITE_P(
    Folders, PlanFolderTest,
    testing::Values(FolderCase{"Stored", true, true, false, {}, "stored", nullptr},
                    FolderCase{"StoredButNotReloaded", false, true, false, {}, nullptr, nullptr},
                    FolderCase{"StoredAndGone", true, false, false, {}, nullptr, nullptr},
                    FolderCase{"GivenBeatsStored", true, true, false, {"given"}, "given", nullptr},
                    FolderCase{"TheLastGivenWins", true, true, false, {"given", "second"}, "second", nullptr},
                    FolderCase{"OpenedFileBeatsGiven", true, true, true, {"given"}, "files", nullptr},
                    FolderCase{"GivenButMissing", true, true, false, {"nowhere"}, "stored", "does not exist"},
                    FolderCase{"GivenButAFile", true, true, false, {"plain"}, "stored", "is not a folder"},
                    FolderCase{"GivenEmpty", true, true, false, {""}, "stored", "needs the path"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A target in BASE64 never needs the audio layer. A .wav or .flac source paired with an audio
// target does, until From names PNG, which overrides the extension.
TEST(ConsoleRun, OnlyAudioPairsNeedTheAudioLayer) {
    TBackgroundPlan plan;
    plan.Files = QStringList{"/x/a.png", "/x/b.TXT"};
    plan.To = FormatTag::JPEG;
    EXPECT_FALSE(plan.NeedsAudio());
    plan.To = FormatTag::BASE64;
    EXPECT_FALSE(plan.NeedsAudio());
    plan.Files << "/x/c.wav";
    EXPECT_FALSE(plan.NeedsAudio()); // to Base64, whatever the source
    plan.To = FormatTag::MP3;
    EXPECT_TRUE(plan.NeedsAudio());
    plan.Files = QStringList{"/x/c.flac"};
    plan.To = FormatTag::WAVE;
    EXPECT_TRUE(plan.NeedsAudio());
    plan.From = FormatTag::PNG;
    EXPECT_FALSE(plan.NeedsAudio());
}

// Standard error into a file, for as long as the object lives.
class TCapturedErrors {
  public:
    // Standard error is flushed first, so earlier buffered output does not end up in the file. The
    // original descriptor is saved with dup, and the file, created or truncated with mode 0600, is
    // placed on descriptor 2. The extra descriptor is then closed because descriptor 2 now refers
    // to the file.
    explicit TCapturedErrors(const QString& path) : FPath(path) {
        std::fflush(stderr);
        FSaved = dup(STDERR_FILENO);
        const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~TCapturedErrors() { Restore(); }
    // Restore runs first, so everything written is flushed and standard error points back to the
    // terminal before the file is read.
    QByteArray Text() {
        Restore();
        QFile file(FPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

  private:
    // Flushing before dup2 keeps buffered output in the file. Setting FSaved to -1 makes later
    // calls, including the one from the destructor, do nothing.
    void Restore() {
        if (FSaved < 0) return;
        std::fflush(stderr);
        dup2(FSaved, STDERR_FILENO);
        ::close(FSaved);
        FSaved = -1;
    }
    QString FPath;
    // -1 means there is nothing left to restore.
    int FSaved = -1;
};

// Converters that fail, lose something or succeed on command, named by the file.
TEST(ConsoleRun, OneLinePerFailureAndPerLossThenTheSummary) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("out");
    TBackgroundPlan plan;
    for (const char* name : {"good.png", "lossy.png", "bad.png"}) {
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
        plan.Files << dir.filePath(name);
    }
    plan.To = FormatTag::JPEG;
    plan.ExportFolder = dir.filePath("out");
    plan.Settings.DoneConvert = int(DoneAction::DoNothing);
    const auto install = [](TConverterSet& converters) {
        // The fake converter throws for "bad.png", reports a loss for "lossy.png" but still writes
        // its output, and writes an empty output file for any other source.
        converters.Image = [](const ConversionJob& job) {
            if (job.SourcePath.endsWith("bad.png")) throw ConversionError("PNG: not a PNG file");
            if (job.SourcePath.endsWith("lossy.png")) job.ReportLoss("the colour profile");
            QFile output(job.OutputPath);
            if (!output.open(QIODevice::WriteOnly)) throw ConversionError("cannot write");
            return TModifyProgress::Finalised;
        };
    };
    TCapturedErrors errors(dir.filePath("errors.txt"));
    TRecordingDesktop desktop;
    const int status = RunInConsole(plan, dir.filePath("data/"), install, &desktop);
    const QList<QByteArray> lines = errors.Text().trimmed().split('\n');
    // One failed file is enough to make the exit status ExitSomeFailed.
    EXPECT_EQ(status, ExitSomeFailed);
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    // Files converting at once may report in any order; the summary comes last.
    const QList<QByteArray> fileLines{lines[0], lines[1]};
    EXPECT_TRUE(fileLines.contains("formshift: " + dir.filePath("lossy.png").toUtf8() +
                                   ": not kept: the colour profile"))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(
        fileLines.contains("formshift: " + dir.filePath("bad.png").toUtf8() + ": PNG: not a PNG file"))
        << lines.join('\n').toStdString();
    // The lossy file still counts as converted, so the summary reads 2 of 3 files converted and 1
    // failed, followed by the export folder.
    EXPECT_EQ(lines[2], "formshift: 2 of 3 files converted, 1 failed, into " + dir.filePath("out").toUtf8());
    // The outputs take their names from the sources with the target's "jpeg" extension, and
    // nothing is written for the failed file.
    EXPECT_EQ(QDir(dir.filePath("out")).entryList(QDir::Files, QDir::Name),
              (QStringList{"good.jpeg", "lossy.jpeg"}));
}

TEST(ConsoleRun, EverythingConvertedSaysNothingOffATerminal) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("out");
    QFile(dir.filePath("a.png")).open(QIODevice::WriteOnly);
    TBackgroundPlan plan;
    plan.Files << dir.filePath("a.png");
    plan.To = FormatTag::BMP;
    plan.ExportFolder = dir.filePath("out");
    plan.Settings.DoneConvert = int(DoneAction::DoNothing);
    const auto install = [](TConverterSet& converters) {
        converters.Image = [](const ConversionJob& job) {
            QFile output(job.OutputPath);
            // Returning FormatErr instead of throwing would also count as a failure; here the
            // output always opens, so the run succeeds.
            return output.open(QIODevice::WriteOnly) ? TModifyProgress::Finalised
                                                     : TModifyProgress::FormatErr;
        };
    };
    TCapturedErrors errors(dir.filePath("errors.txt"));
    TRecordingDesktop desktop;
    EXPECT_EQ(RunInConsole(plan, dir.filePath("data/"), install, &desktop), ExitSuccess);
    // When every file converts, nothing is written to standard error.
    EXPECT_EQ(errors.Text(), "");
    // A terminal or a script reads how it went; the desktop only keeps the machine awake.
    EXPECT_EQ(desktop.Calls, (QStringList{"awake Converting 1 file", "sleep"}));
}

// A file manager's action: nobody reads standard error, so the desktop hears how
// the run ended, with the reasons that would otherwise be lost.
TEST(ConsoleRun, ARunNobodyWatchesEndsInANoticeThatWaitsForItsButton) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("out");
    TBackgroundPlan plan;
    for (const char* name : {"a.png", "b.png", "bad.png"}) {
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
        plan.Files << dir.filePath(name);
    }
    // This failure was found before conversion started, and it counts in the totals together with
    // the converter's failure.
    plan.Failures << dir.filePath("gone.png") + ": no such file";
    plan.To = FormatTag::BMP;
    plan.ExportFolder = dir.filePath("out");
    plan.Settings.DoneConvert = int(DoneAction::DoNothing);
    plan.TellDesktop = true;
    const auto install = [](TConverterSet& converters) {
        converters.Image = [](const ConversionJob& job) {
            if (job.SourcePath.endsWith("bad.png")) throw ConversionError("PNG: not a PNG file");
            QFile output(job.OutputPath);
            if (!output.open(QIODevice::WriteOnly)) throw ConversionError("cannot write");
            return TModifyProgress::Finalised;
        };
    };
    TCapturedErrors errors(dir.filePath("errors.txt"));
    TRecordingDesktop desktop;
    EXPECT_EQ(RunInConsole(plan, dir.filePath("data/"), install, &desktop), ExitSomeFailed);
    // The totals work out as 2 of the 3 planned files converted and 2 failed (gone.png and
    // bad.png). The notice comes after "sleep", and the final "wait" comes after the notice.
    EXPECT_EQ(desktop.Calls, (QStringList{"awake Converting 3 files", "sleep",
                                          "notice 2 files converted, 2 failed", "wait"}));
    ASSERT_EQ(desktop.Notices.size(), 1);
    const TDesktopNotice& notice = desktop.Notices.front();
    EXPECT_EQ(notice.Folder, dir.filePath("out"));
    EXPECT_TRUE(notice.Failed);
    // The body names the folder first and then lists the reasons. The planned failure keeps its
    // full path, while the converter's failure is shown with the file name only.
    EXPECT_EQ(notice.Body, "In " + dir.filePath("out") + "\n" + dir.filePath("gone.png") +
                               ": no such file\nbad.png: PNG: not a PNG file");
}

TEST(ConsoleRun, AnExportFolderThatCannotBeWrittenIsToldToTheDesktop) {
    QTemporaryDir dir;
    QFile(dir.filePath("a.png")).open(QIODevice::WriteOnly);
    TBackgroundPlan plan;
    plan.Files << dir.filePath("a.png");
    plan.ExportFolder = dir.filePath("missing");
    plan.TellDesktop = true;
    TCapturedErrors errors(dir.filePath("errors.txt"));
    TRecordingDesktop desktop;
    // No converter is installed, and the export folder was never created, so the run cannot write
    // anything.
    EXPECT_EQ(RunInConsole(
                  plan, dir.filePath("data/"), [](TConverterSet&) {}, &desktop),
              ExitSomeFailed);
    ASSERT_EQ(desktop.Notices.size(), 1);
    // The notice has no folder, because nothing was written, and its body names the missing
    // folder.
    EXPECT_EQ(desktop.Notices.front().Summary, "Nothing converted");
    EXPECT_TRUE(desktop.Notices.front().Folder.isEmpty());
    EXPECT_TRUE(desktop.Notices.front().Body.contains(dir.filePath("missing")));
}

} // namespace
