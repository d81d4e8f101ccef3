// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line as scripts meet it: the built formshift started as a process,
// in a profile of its own, its exit status, standard output and standard error
// checked, its outputs read back by Qt's image readers and ffprobe.
#include "converter/app/InstanceLock.h"
#include "converter/app/Instances.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Both paths come from build-time macros; Samples ends with a slash so sample names are appended
// to it directly.
const QString Program = QStringLiteral(BRENVALE_BINARY_DIR "/bin/formshift");
const QString Samples = QStringLiteral(BRENVALE_SOURCE_DIR "/resources/samples/");

// Status stays -1 when the process timed out or did not exit normally, a value no expected status
// equals.
struct TRun {
    int Status = -1;
    QByteArray Output;
    QByteArray Errors;
};

class CommandLineProcessTest : public testing::Test {
  protected:
    // Runs before each test. The run folder is made owner-only, as the XDG base directory rules
    // require of XDG_RUNTIME_DIR. broken.png is plain text under a picture's name.
    void SetUp() override {
        for (const char* folder : {"home", "data", "config", "cache", "run", "out", "files"})
            QDir(Dir.path()).mkpath(folder);
        QFile::setPermissions(Dir.filePath("run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::copy(Samples + "sunset.png", Dir.filePath("files/sunset.png"));
        Write("files/broken.png", "not a picture at all");
    }

    // Nothing of the real profile is read or written, and no display is reachable.
    QProcessEnvironment Environment() const {
        // Starting from the real environment keeps PATH and the like, then HOME and every XDG
        // folder are pointed into Dir.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", Dir.filePath("home"));
        environment.insert("XDG_DATA_HOME", Dir.filePath("data"));
        environment.insert("XDG_CONFIG_HOME", Dir.filePath("config"));
        environment.insert("XDG_CACHE_HOME", Dir.filePath("cache"));
        environment.insert("XDG_RUNTIME_DIR", Dir.filePath("run"));
        // The Windows profile variables and FORMSHIFT_PROGRAM_FILE are dropped as well, so none of
        // the values from the test's own environment reaches the child.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LOCALAPPDATA", "APPDATA",
                                 "TEMP", "TMP", "USERPROFILE", "FORMSHIFT_PROGRAM_FILE"})
            environment.remove(name);
        return environment;
    }

    // The working folder is files, so bare names such as sunset.png are found there; 60 s is the
    // limit before the child is killed.
    TRun Run(const QStringList& arguments) {
        QProcess formshift;
        formshift.setProcessEnvironment(Environment());
        formshift.setWorkingDirectory(Dir.filePath("files"));
        formshift.start(Program, arguments);
        TRun run;
        if (!formshift.waitForFinished(60000)) {
            formshift.kill();
            formshift.waitForFinished();
            ADD_FAILURE() << "formshift did not end";
            return run;
        }
        // exitCode() is taken only after a normal exit; a crash leaves Status at -1.
        run.Status = formshift.exitStatus() == QProcess::NormalExit ? formshift.exitCode() : -1;
        run.Output = formshift.readAllStandardOutput();
        run.Errors = formshift.readAllStandardError();
        return run;
    }

    void Write(const QString& name, const QByteArray& bytes) {
        QFile file(Dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Hidden files are listed as well, sorted by name, so the expected lists are in that order.
    QStringList Outputs() const {
        return QDir(Dir.filePath("out")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    QString Out() const { return Dir.filePath("out"); }
    // Relative to the test's folder, as Write takes it.
    static QString SettingsFile() { return QStringLiteral("data/BrenvaleSoftware/Formshift/setings.ini"); }

    // Yields an empty array when Qt finds no image reader for the file.
    static QByteArray ImageFormat(const QString& path) { return QImageReader(path).format(); }

    QTemporaryDir Dir;
};

struct StatusCase {
    const char* Name;
    QStringList Arguments; // "OUT" stands for the export folder
    int Status;
    QStringList ErrorParts; // each must appear on standard error
    QStringList Outputs;    // files in the export folder afterwards
};

class ExitStatusTest : public CommandLineProcessTest, public testing::WithParamInterface<StatusCase> {};

// The anchored pattern replaces only arguments that are exactly "OUT", turning them into the
// export folder's full path.
TEST_P(ExitStatusTest, StatusLinesAndOutputs) {
    const StatusCase& c = GetParam();
    QStringList arguments = c.Arguments;
    arguments.replaceInStrings(QRegularExpression("^OUT$"), Out());
    const TRun run = Run(arguments);
    EXPECT_EQ(run.Status, c.Status) << run.Errors.toStdString();
    for (const QString& part : c.ErrorParts) {
        EXPECT_TRUE(run.Errors.contains(part.toUtf8()))
            << part.toStdString() << " in: " << run.Errors.toStdString();
    }
    // A case with no expected parts requires standard error to be entirely empty.
    if (c.ErrorParts.isEmpty()) {
        EXPECT_EQ(run.Errors, "");
    }
    EXPECT_EQ(Outputs(), c.Outputs);
}

// The table's statuses: 0 when every file converts or only a plan is printed, 1 when a file fails
// or a folder yields none, 2 for usage errors found before any file is read.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ExitStatusTest,
    testing::Values(
        StatusCase{"EveryFileConverted",
                   {"/to", "jpeg", "/directory", "OUT", "/convertnow", "/background", "sunset.png"},
                   0,
                   {},
                   {"sunset.jpeg"}},
        StatusCase{
            "OneFileFails",
            {"--to", "bmp", "--directory", "OUT", "--convertnow", "--background", "sunset.png", "broken.png"},
            1,
            {"broken.png: ", "1 of 2 files converted, 1 failed"},
            {"sunset.bmp"}},
        StatusCase{
            "AMissingFileFails",
            {"--to", "bmp", "--directory", "OUT", "--convertnow", "--background", "sunset.png", "gone.png"},
            1,
            {"formshift: gone.png: no such file\n"},
            {"sunset.bmp"}},
        // The plan goes to standard output; nothing is written, not even the export folder's file.
        StatusCase{"ADryRunWritesNothing",
                   {"--to", "jpeg", "--directory", "OUT", "--existing=replace", "--dry-run", "sunset.png"},
                   0,
                   {},
                   {}},
        // A folder named converts the files in it; an empty one has nothing to give.
        StatusCase{"AnEmptyFolderHoldsNoFiles",
                   {"--to", "bmp", "--directory", "OUT", "--convertnow", "--background", "OUT"},
                   1,
                   {": holds no files to convert"},
                   {}},
        StatusCase{"ADirectoryThatDoesNotExist",
                   {"--to", "bmp", "--directory", "nowhere", "--convertnow", "--background", "sunset.png"},
                   2,
                   {"the export folder \"nowhere\" does not exist"},
                   {}},
        StatusCase{"ADirectoryThatIsAFile",
                   {"--to", "bmp", "--directory", "broken.png", "--convertnow", "--background", "sunset.png"},
                   2,
                   {"\"broken.png\" is not a folder"},
                   {}},
        StatusCase{"AFormatWordThatNamesNone",
                   {"--to", "jpegg", "--directory", "OUT", "--convertnow", "--background", "sunset.png"},
                   2,
                   {"\"jpegg\" after --to names no format"},
                   {}},
        StatusCase{"AnUnknownSwitch",
                   {"--to", "bmp", "--directroy", "OUT", "--convertnow", "--background", "sunset.png"},
                   2,
                   {"unknown switch \"--directroy\""},
                   {}},
        StatusCase{"NoFiles",
                   {"--to", "bmp", "--directory", "OUT", "--convertnow", "--background"},
                   2,
                   {"no files to convert"},
                   {}},
        StatusCase{"NoExportFolderAndNoDisplay",
                   {"--to", "bmp", "--convertnow", "--background", "sunset.png"},
                   2,
                   {"no export folder"},
                   {}},
        StatusCase{"AValueOnASwitchThatTakesNone",
                   {"--to", "bmp", "--directory", "OUT", "--convertnow=yes", "--background", "sunset.png"},
                   2,
                   {"--convertnow takes no value"},
                   {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// also-broken.png begins like a PNG but stops short, unlike broken.png, which is plain text.
TEST_F(CommandLineProcessTest, EveryFailedFileGetsOneLineWithItsReason) {
    Write("files/also-broken.png", "\x89PNG but no more");
    const TRun run = Run({"--to", "gif", "--directory", Out(), "--convertnow", "--background", "broken.png",
                          "sunset.png", "also-broken.png", "gone.png"});
    EXPECT_EQ(run.Status, 1);
    // trimmed() drops the final newline so split gives exactly the lines: three failures plus the
    // summary makes 4.
    const QList<QByteArray> lines = run.Errors.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 4) << run.Errors.toStdString();
    // A reason follows each name; the run's own summary comes last.
    for (const QByteArray name : {"gone.png: ", "/broken.png: ", "/also-broken.png: "}) {
        const auto count = std::count_if(lines.begin(), lines.end(), [&](const QByteArray& line) {
            const qsizetype at = line.indexOf(name);
            // at > 0 requires text before the name, and a longer line requires a reason after it;
            // each name must meet this on exactly one line.
            return line.startsWith("formshift: ") && at > 0 && line.size() > at + name.size();
        });
        EXPECT_EQ(count, 1) << name.toStdString() << " in: " << run.Errors.toStdString();
    }
    // The missing file is reported first and with the name as given, which is why its pattern has
    // no slash.
    EXPECT_TRUE(lines.first().endsWith("gone.png: no such file"));
    EXPECT_TRUE(lines.last().contains("1 of 4 files converted, 3 failed")) << lines.last().toStdString();
    EXPECT_EQ(Outputs(), QStringList{"sunset.gif"});
    EXPECT_EQ(ImageFormat(Dir.filePath("out/sunset.gif")), "gif");
}

TEST_F(CommandLineProcessTest, ADisplayThatCannotBeReachedIsNoPlaceForTheFolderDialog) {
    QProcess formshift;
    QProcessEnvironment environment = Environment();
    // A display value the test treats as unreachable: the run must exit normally with 2 rather
    // than crash or open a folder dialog.
    environment.insert("DISPLAY", ":97531");
    formshift.setProcessEnvironment(environment);
    formshift.setWorkingDirectory(Dir.filePath("files"));
    formshift.start(Program, {"--to", "bmp", "--convertnow", "--background", "sunset.png"});
    ASSERT_TRUE(formshift.waitForFinished(60000));
    const QByteArray errors = formshift.readAllStandardError();
    EXPECT_EQ(formshift.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(formshift.exitCode(), 2) << errors.toStdString();
    EXPECT_TRUE(errors.contains("no export folder")) << errors.toStdString();
    EXPECT_TRUE(Outputs().isEmpty());
}

TEST_F(CommandLineProcessTest, LongSwitchesWithAndWithoutEqualsSign) {
    // The same run spelled with separate values, with "=" values and reordered switches, and with
    // the -, + and / prefixes.
    for (const QStringList& arguments : {QStringList{"--from", "png", "--to", "jpeg", "--directory", Out(),
                                                     "--convertnow", "--background", "sunset.png"},
                                         QStringList{"--from=png", "--to=jpeg", "--directory=" + Out(),
                                                     "--background", "--convertnow", "sunset.png"},
                                         QStringList{"-from", "png", "+to", "jpeg", "/directory", Out(),
                                                     "/convertnow", "/background", "sunset.png"}}) {
        const TRun run = Run(arguments);
        EXPECT_EQ(run.Status, 0) << arguments.join(' ').toStdString() << ": " << run.Errors.toStdString();
    }
    // All three runs write into one folder, so besides sunset.jpeg two outputs carry the numbers
    // (1) and (2).
    EXPECT_EQ(Outputs(), (QStringList{"sunset (1).jpeg", "sunset (2).jpeg", "sunset.jpeg"}));
    for (const QString& name : Outputs())
        EXPECT_EQ(ImageFormat(Out() + "/" + name), "jpeg") << name.toStdString();
}

TEST_F(CommandLineProcessTest, PathsBeginningWithASlashAreFileNames) {
    // Full paths, and after "--" a name that begins like a switch.
    QFile::copy(Samples + "sunset.png", Dir.filePath("help.png"));
    QFile::copy(Samples + "sunset.png", Dir.filePath("files/-h.png"));
    // "--" ends the switches, so "-h.png" is read as a file and not as -h.
    const TRun run = Run({"/to", "bmp", "/directory", Out(), "/convertnow", "/background",
                          Dir.filePath("files/sunset.png"), Dir.filePath("help.png"), "--", "-h.png"});
    EXPECT_EQ(run.Status, 0) << run.Errors.toStdString();
    // Empty standard output shows that neither the full path ending in help.png nor -h.png printed
    // help.
    EXPECT_EQ(run.Output, "");
    EXPECT_EQ(Outputs(), (QStringList{"-h.bmp", "help.bmp", "sunset.bmp"}));
    for (const QString& name : Outputs())
        EXPECT_EQ(ImageFormat(Out() + "/" + name), "bmp") << name.toStdString();
}

TEST_F(CommandLineProcessTest, HelpGoesToStandardOutputAndNothingRuns) {
    // Help wins over the other switches: status 0 and no output file, checked after the loop.
    for (const char* help : {"--help", "-h"}) {
        const TRun run =
            Run({help, "--to", "bmp", "--directory", Out(), "--convertnow", "--background", "sunset.png"});
        EXPECT_EQ(run.Status, 0) << help;
        EXPECT_TRUE(run.Output.startsWith("Usage: formshift")) << run.Output.toStdString();
        for (const char* part :
             {"/convertnow - Starts conversion", "--directory DIR", "--version", "Exit status: 0"})
            EXPECT_TRUE(run.Output.contains(part)) << part;
        // Standard output must not contain any carriage return.
        EXPECT_FALSE(run.Output.contains('\r'));
        EXPECT_EQ(run.Errors, "");
    }
    EXPECT_TRUE(Outputs().isEmpty());
}

TEST_F(CommandLineProcessTest, VersionIsOneLine) {
    const TRun run = Run({"--version"});
    EXPECT_EQ(run.Status, 0);
    // The pattern covers the whole output: "formshift", a three-part version number and one
    // newline.
    EXPECT_TRUE(
        QString::fromUtf8(run.Output).contains(QRegularExpression("^formshift \\d+\\.\\d+\\.\\d+\\n$")))
        << run.Output.toStdString();
}

TEST_F(CommandLineProcessTest, TheStoredExportFolderIsUsedOnlyWhenSavePathIsOn) {
    QDir(Dir.path()).mkpath(QFileInfo(SettingsFile()).path());
    // Written with CRLF line endings; with Save path=1 the stored Last Path serves as export
    // folder when --directory is absent.
    Write(SettingsFile(), "[Application]\r\nSave path=1\r\nLast Path=" + Out().toUtf8() + "\r\n");
    TRun run = Run({"--to", "bmp", "--convertnow", "--background", "sunset.png"});
    EXPECT_EQ(run.Status, 0) << run.Errors.toStdString();
    EXPECT_EQ(Outputs(), QStringList{"sunset.bmp"});

    // With Save path=0 the same Last Path is ignored: status 2, and out still holds only the first
    // run's file.
    Write(SettingsFile(), "[Application]\r\nSave path=0\r\nLast Path=" + Out().toUtf8() + "\r\n");
    run = Run({"--to", "bmp", "--convertnow", "--background", "sunset.png"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_TRUE(run.Errors.contains("no export folder")) << run.Errors.toStdString();
    EXPECT_EQ(Outputs(), QStringList{"sunset.bmp"});
}

TEST_F(CommandLineProcessTest, StoredJpegQualityIsUsed) {
    QDir(Dir.path()).mkpath(QFileInfo(SettingsFile()).path());
    QFile::copy(Samples + "meadow.jpg", Dir.filePath("files/meadow.jpg"));
    // sizes[0] receives the size at quality 20 and sizes[1] the size at 95, as quality == 95 gives
    // 0 or 1.
    qint64 sizes[2] = {};
    for (int quality : {20, 95}) {
        Write(SettingsFile(), "[File:JPEG/HEIC]\r\nJPEG Quality=" + QByteArray::number(quality) + "\r\n");
        // Emptying out before each run leaves one output with no numbered name, so
        // Outputs().first() is this run's file.
        QDir(Out()).removeRecursively();
        QDir().mkpath(Out());
        const TRun run = Run({"--from", "jpg", "--to", "jpg", "--directory", Out(), "--convertnow",
                              "--background", "meadow.jpg"});
        ASSERT_EQ(run.Status, 0) << run.Errors.toStdString();
        ASSERT_EQ(Outputs().size(), 1);
        EXPECT_EQ(ImageFormat(Out() + "/" + Outputs().first()), "jpeg");
        sizes[quality == 95] = QFileInfo(Out() + "/" + Outputs().first()).size();
    }
    EXPECT_LT(sizes[0], sizes[1]);
}

TEST_F(CommandLineProcessTest, AudioRunsWithoutAWindow) {
    const QString ffprobe = QStandardPaths::findExecutable("ffprobe");
    // The check needs ffprobe on PATH; without it the test is skipped rather than failed.
    if (ffprobe.isEmpty()) GTEST_SKIP() << "ffprobe is not installed";
    QFile::copy(Samples + "tone.wav", Dir.filePath("files/tone.wav"));
    const TRun run = Run({"--to", "flac", "--directory", Out(), "--convertnow", "--background", "tone.wav"});
    ASSERT_EQ(run.Status, 0) << run.Errors.toStdString();
    QProcess probe;
    // csv=p=0 prints just the codec name of each stream, so one stream gives "flac" and a newline.
    probe.start(ffprobe, {"-v", "error", "-show_entries", "stream=codec_name", "-of", "csv=p=0",
                          Out() + "/tone.flac"});
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.readAllStandardOutput().trimmed(), "flac");
}

TEST_F(CommandLineProcessTest, ATerminalSeesProgressAndASummary) {
    const QString script = QStandardPaths::findExecutable("script");
    if (script.isEmpty()) GTEST_SKIP() << "script (util-linux) is not installed";
    QProcess formshift;
    formshift.setProcessEnvironment(Environment());
    formshift.setWorkingDirectory(Dir.filePath("files"));
    // script gives the program a terminal; its own output is the terminal's.
    const QString command =
        QStringLiteral("'%1' --to bmp --directory '%2' --convertnow --background sunset.png broken.png")
            .arg(Program, Out());
    // -q keeps script quiet, -e returns the child's exit code, -c names the command, and /dev/null
    // discards the typescript; script's standard output carries what the terminal showed.
    formshift.start(script, {"-qec", command, "/dev/null"});
    ASSERT_TRUE(formshift.waitForFinished(60000));
    const QByteArray terminal = formshift.readAllStandardOutput();
    EXPECT_EQ(formshift.exitCode(), 1) << terminal.toStdString();
    // "\r\x1b[K" moves to column 0 and erases the line (an ANSI sequence), then "[" opens a
    // counter whose total "/2]" is the two files given.
    EXPECT_TRUE(terminal.contains("\r\x1b[K[")) << terminal.toStdString();
    EXPECT_TRUE(terminal.contains("/2]")) << terminal.toStdString();
    EXPECT_TRUE(terminal.contains("broken.png: ")) << terminal.toStdString();
    // The terminal's summary also names the export folder the outputs went into.
    EXPECT_TRUE(terminal.contains("1 of 2 files converted, 1 failed, into " + Out().toUtf8()))
        << terminal.toStdString();
}

TEST_F(CommandLineProcessTest, ABackgroundRunConvertsItsOwnFilesWhileAnotherCopyRuns) {
    // While this lock is held, a copy that starts is a second one.
    TInstanceLock other;
    // The lock path is built from the same runtime folder the child gets as XDG_RUNTIME_DIR and
    // from the name derived from the program's canonical path; the test goes on only when Acquire
    // returns false.
    ASSERT_FALSE(
        other.Acquire(Dir.filePath("run") + "/" + InstanceNameFor(QFileInfo(Program).canonicalFilePath())));
    const TRun run = Run({"--to", "bmp", "--directory", Out(), "--convertnow", "--background", "sunset.png"});
    EXPECT_EQ(run.Status, 0) << run.Errors.toStdString();
    EXPECT_EQ(Outputs(), QStringList{"sunset.bmp"});
    // The run converts by itself, and the Send folder under the data folder must be empty
    // afterwards.
    EXPECT_TRUE(QDir(Dir.filePath("data/BrenvaleSoftware/Formshift/Send")).isEmpty());
}

TEST_F(CommandLineProcessTest, AFileLeftAloneForItsExtensionFailsTheRun) {
    QDir(Dir.path()).mkpath(QFileInfo(SettingsFile()).path());
    // These settings use plain LF line endings, where the other tests write CRLF.
    Write(SettingsFile(), "[Conversion]\nIgnore Format Error=0\n");
    // PNG content under a .bmp name: with --from png the extension decides, and the file is
    // skipped.
    QFile::copy(Samples + "sunset.png", Dir.filePath("files/sunset.bmp"));
    const TRun run = Run({"--from", "png", "--to", "gif", "--directory", Out(), "--convertnow",
                          "--background", "sunset.png", "sunset.bmp"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.Errors.contains("sunset.bmp: skipped, as its extension does not name PNG"))
        << run.Errors.toStdString();
    // A skipped file counts in the summary and, with Ignore Format Error=0, makes the status 1.
    EXPECT_TRUE(run.Errors.contains("1 of 2 files converted, 1 skipped")) << run.Errors.toStdString();
    EXPECT_EQ(Outputs(), QStringList{"sunset.gif"});
}

TEST_F(CommandLineProcessTest, ASignalStopsTheRunAndLeavesOnlyWholeFiles) {
    QStringList names;
    // 3000 symlinks to one sample, named with four zero-padded digits (i = 7 gives s0007.png),
    // make a run long enough to interrupt without copying data.
    for (int i = 0; i < 3000; ++i) {
        names << QStringLiteral("s%1.png").arg(i, 4, 10, QLatin1Char('0'));
        ASSERT_TRUE(QFile::link(Dir.filePath("files/sunset.png"), Dir.filePath("files/" + names.last())));
    }
    QProcess formshift;
    formshift.setProcessEnvironment(Environment());
    formshift.setWorkingDirectory(Dir.filePath("files"));
    formshift.start(Program,
                    QStringList{"--to", "bmp", "--directory", Out(), "--convertnow", "--background"} + names);
    ASSERT_TRUE(formshift.waitForStarted());
    // Once the run is under way.
    while (Outputs().isEmpty() && formshift.state() == QProcess::Running)
        formshift.waitForFinished(10);
    if (formshift.state() != QProcess::Running) GTEST_SKIP() << "the run ended before it could be stopped";
    // On Unix terminate() sends SIGTERM, which the program is expected to handle rather than die
    // from.
    formshift.terminate();
    ASSERT_TRUE(formshift.waitForFinished(60000));
    const QByteArray errors = formshift.readAllStandardError();
    // All 3000 outputs mean the signal came after the work was done, so nothing about stopping can
    // be checked.
    if (Outputs().size() == 3000) GTEST_SKIP() << "the run ended before the signal arrived";
    EXPECT_EQ(formshift.exitStatus(), QProcess::NormalExit);
    // 128 plus the signal number, SIGTERM being 15, gives 143.
    EXPECT_EQ(formshift.exitCode(), 128 + 15) << errors.toStdString();
    EXPECT_TRUE(errors.contains("stopped by SIGTERM")) << errors.toStdString();
    // With, say, 120 outputs the summary must read "120 of 3000 files converted, 2880 cancelled".
    EXPECT_TRUE(errors.contains(QStringLiteral("%1 of 3000 files converted, %2 cancelled")
                                    .arg(Outputs().size())
                                    .arg(3000 - Outputs().size())
                                    .toUtf8()))
        << errors.toStdString();
    // Nothing half-written: every output is a whole picture, no staging file is left.
    for (const QString& name : Outputs()) {
        ASSERT_TRUE(name.endsWith(".bmp")) << name.toStdString();
        ASSERT_EQ(ImageFormat(Out() + "/" + name), "bmp") << name.toStdString();
    }
}

} // namespace

namespace {

class PresetProcessTest : public CommandLineProcessTest {
  protected:
    static QString PresetsFile() { return QStringLiteral("data/BrenvaleSoftware/Formshift/presets.ini"); }
    // The width of the one output, read by Qt's image reader; -1 when there is not one.
    int OutputWidth() {
        const QStringList outputs = Outputs();
        if (outputs.size() != 1) return -1;
        const QString path = Out() + "/" + outputs.first();
        const int width = QImageReader(path).size().width();
        QFile::remove(path);
        return width;
    }
};

// No presets file is written, so the list in the error comes from the program alone and must
// include "Web JPEG 1920 px".
TEST_F(PresetProcessTest, AnUnknownPresetEndsWithUsageErrorListingThePresets) {
    const TRun run =
        Run({"--preset", "Nope", "--directory", Out(), "--convertnow", "--background", "sunset.png"});
    EXPECT_EQ(run.Status, 2);
    EXPECT_TRUE(run.Errors.contains("no preset named \"Nope\"")) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains("\"Web JPEG 1920 px\"")) << run.Errors.toStdString();
    EXPECT_TRUE(Outputs().isEmpty());
}

// The preset's target and size, a later switch over it, and the preset over an earlier one.
TEST_F(PresetProcessTest, APresetIsUsedAndTheSwitchesAfterItWin) {
    QDir(Dir.path()).mkpath(QFileInfo(PresetsFile()).path());
    // The preset's name holds "=", a comma and non-ASCII letters; with its target the output is
    // sunset.bmp, 100 pixels wide.
    Write(PresetsFile(), "[Preset 1]\r\nName=Small = tiny, Ünï\r\nTarget=3\r\nResize/Size=100\r\n");
    const QStringList run{"--directory", Out(), "--convertnow", "--background", "sunset.png"};
    // Differently cased letters, Ü against ü included, still select the preset.
    TRun result = Run(QStringList{"--preset", "small = TINY, ünï"} + run);
    ASSERT_EQ(result.Status, 0) << result.Errors.toStdString();
    EXPECT_EQ(Outputs(), QStringList{"sunset.bmp"});
    EXPECT_EQ(OutputWidth(), 100);

    // --resize after the preset wins: 160 is half of sunset.png's width, which makes that sample
    // 320 pixels wide.
    result = Run(QStringList{"--preset", "Small = tiny, Ünï", "--resize", "50%"} + run);
    ASSERT_EQ(result.Status, 0) << result.Errors.toStdString();
    EXPECT_EQ(OutputWidth(), 160);

    // A preset after --resize and --to overrides both: the output is again sunset.bmp, 100 pixels
    // wide.
    result = Run(QStringList{"--resize", "50%", "--to", "png", "--preset", "Small = tiny, Ünï"} + run);
    ASSERT_EQ(result.Status, 0) << result.Errors.toStdString();
    EXPECT_EQ(Outputs(), QStringList{"sunset.bmp"});
    EXPECT_EQ(OutputWidth(), 100);
}

} // namespace
