// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/Eventually.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Fixture that starts the built formshift as a child process inside a fresh temporary folder and
// reads back what it wrote there. Each test gets its own Dir, so outputs and the program's XDG
// data never carry over from one test to the next.
class BackgroundRunTest : public testing::Test {
  protected:
    // Waits at most 30 s; a child still running then is killed and the test is marked failed.
    // DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are removed so no screen is found, and a
    // platform is put back only when a test passes a nonempty one. XDG_DATA_HOME points into Dir,
    // so every run of one test shares the same records, which undo and resume depend on. Standard
    // error and output are copied out only when their pointers are set.
    int Run(const QStringList& arguments, QByteArray* errors = nullptr, QByteArray* output = nullptr,
            const QString& platform = QString()) {
        QProcess formshift;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", Dir.filePath("xdg"));
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        if (!platform.isEmpty()) environment.insert("QT_QPA_PLATFORM", platform);
        formshift.setProcessEnvironment(environment);
        formshift.setWorkingDirectory(Dir.path());
        formshift.start(BRENVALE_BINARY_DIR "/bin/formshift", arguments);
        if (!formshift.waitForFinished(30000)) {
            formshift.kill();
            formshift.waitForFinished();
            ADD_FAILURE() << "formshift did not end";
        }
        if (errors) *errors = formshift.readAllStandardError();
        if (output) *output = formshift.readAllStandardOutput();
        return formshift.exitCode();
    }

    // Fills the file with size random bytes and returns them, so a later round trip can be
    // compared byte by byte. A failed open is only an EXPECT, so the test goes on and the returned
    // bytes still hold the random data.
    QByteArray Write(const QString& name, qsizetype size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (auto& b : bytes)
            b = char(QRandomGenerator::global()->generate());
        QFile file(Dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return bytes;
    }

    // EXPECT rather than ASSERT: a missing file gives an empty array, the comparison that follows
    // fails too, and the message carries the name.
    QByteArray Read(const QString& name) {
        QFile file(Dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    QTemporaryDir Dir;
};

TEST_F(BackgroundRunTest, AnyFileToBase64AndBackWithNumberedClashes) {
    // Decoding stores the bytes under the target's extension, so they begin as a PNG file does.
    const QByteArray data = QByteArray("\x89PNG\r\n\x1a\n", 8) + Write("data.png", 200000);
    {
        // Overwrites the random file, so data.png holds exactly the 8 signature bytes plus the
        // 200000 random ones that data holds.
        QFile file(Dir.filePath("data.png"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
    QDir().mkpath(Dir.filePath("out"));
    QDir().mkpath(Dir.filePath("back"));
    // The same file given twice: the second output finds data.png.b64 taken and gets the numbered
    // name. The expected list is in the QDir::Name order the listing uses.
    ASSERT_EQ(Run({"/to", "b64", "/directory", "out", "/convertnow", "/background", "data.png", "data.png"}),
              0);
    EXPECT_EQ(QDir(Dir.filePath("out")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"data.png (1).b64", "data.png.b64"}));

    // Decoding drops the .b64 extension, so the output lands at back/data.png and must equal the
    // 200008 source bytes.
    ASSERT_EQ(Run({"/to", "png", "/directory", "back", "/convertnow", "/background", "out/data.png.b64"}), 0);
    EXPECT_EQ(Read("back/data.png"), data);
}

// "--undo-last" from a later process, as a script would after a restart: the replaced
// file and the trashed original come back, an output edited since stays and fails the status.
TEST_F(BackgroundRunTest, UndoLastTakesTheRunBackAndNamesWhatItCouldNot) {
    // Only a's bytes are kept for the comparison after the undo; b is checked for existence only.
    const QByteArray a = Write("a.png", 300);
    Write("b.png", 300);
    QDir().mkpath(Dir.filePath("out"));
    {
        // A file already at a's output name, so "--existing replace" overwrites it and the undo
        // has to bring "old" back.
        QFile old(Dir.filePath("out/a.png.b64"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    // The double-dash spelling of the same switches; --trash-originals moves both sources away,
    // which the next check confirms for a.png.
    ASSERT_EQ(Run({"--to", "b64", "--directory", "out", "--existing", "replace", "--trash-originals",
                   "--convertnow", "--background", "a.png", "b.png"}),
              0);
    EXPECT_FALSE(QFileInfo::exists(Dir.filePath("a.png")));
    {
        // Appending makes b's output differ from what the run recorded, which the undo must refuse
        // to delete.
        QFile edited(Dir.filePath("out/b.png.b64"));
        ASSERT_TRUE(edited.open(QIODevice::Append));
        edited.write("more");
    }
    QByteArray errors, output;
    // Status 1 because one output could not be taken back, and standard error names that output
    // with its reason.
    EXPECT_EQ(Run({"--undo-last", "--background"}, &errors, &output), 1);
    EXPECT_TRUE(errors.contains("b.png.b64")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("changed since the run")) << errors.toStdString();
    EXPECT_EQ(Read("out/a.png.b64"), "old");
    EXPECT_EQ(Read("a.png"), a);
    EXPECT_TRUE(QFileInfo::exists(Dir.filePath("out/b.png.b64")));
    // The original of the edited output stays in the Trash with it: it is put back all the same.
    EXPECT_TRUE(QFileInfo::exists(Dir.filePath("b.png")));

    // A second undo of the same run also ends with 1, and standard output reports the one file
    // taken back by the first.
    EXPECT_EQ(Run({"--undo-last", "--background"}, &errors, &output), 1);
    EXPECT_TRUE(output.contains("1 undone before")) << output.toStdString();
}

// Killed at the driver's hook right after its first output was recorded, the run is
// resumed: the files done are not converted again (no numbered second output), the rest are.
class ResumeTest : public BackgroundRunTest, public testing::WithParamInterface<bool> {};

// Parameterised on whether the kill also happens between placing an output and recording it.
TEST_P(ResumeTest, AKilledRunIsResumedWithTheFilesItDidNotGetTo) {
    QDir().mkpath(Dir.filePath("out"));
    QMap<QString, QByteArray> sources;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        sources[name] = Write(name, 3000);
    {
        QProcess formshift;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", Dir.filePath("xdg"));
        // FORMSHIFT_KILL_AFTER_FILES at 1 makes the program end itself after its first file,
        // instead of the test racing it with a signal.
        environment.insert("FORMSHIFT_TEST_HOOKS", "1");
        environment.insert("FORMSHIFT_KILL_AFTER_FILES", "1");
        // Also between putting an output in place and recording it.
        environment.insert("FORMSHIFT_KILL_UNRECORDED", GetParam() ? "1" : "0");
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        formshift.setProcessEnvironment(environment);
        formshift.setWorkingDirectory(Dir.path());
        formshift.start(BRENVALE_BINARY_DIR "/bin/formshift",
                        {"--to", "b64", "--directory", "out", "--convertnow", "--background", "a.png",
                         "b.png", "c.png", "d.png"});
        // CrashExit confirms the process was killed by the hook and did not finish the batch
        // normally.
        ASSERT_TRUE(formshift.waitForFinished(30000));
        ASSERT_EQ(formshift.exitStatus(), QProcess::CrashExit);
    }
    // Hidden files count too; between one and three outputs means the kill came after the first
    // file and before the last.
    const QStringList before = QDir(Dir.filePath("out")).entryList(QDir::Files | QDir::Hidden);
    ASSERT_GE(before.size(), 1);
    ASSERT_LT(before.size(), 4);

    QByteArray errors;
    // Run gives the same XDG_DATA_HOME as the killed run, which is where --resume finds the
    // unfinished batch.
    ASSERT_EQ(Run({"--resume", "--background"}, &errors), 0) << errors.toStdString();
    // Exactly four names with no " (1)" among them show that no file was converted a second time.
    EXPECT_EQ(QDir(Dir.filePath("out")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"a.png.b64", "b.png.b64", "c.png.b64", "d.png.b64"}));
    // Each output must decode back to the random bytes of its source, so none is a partial file.
    for (auto it = sources.cbegin(); it != sources.cend(); ++it)
        EXPECT_EQ(QByteArray::fromBase64(Read("out/" + it.key() + ".b64")), it.value())
            << it.key().toStdString();

    // The batch is complete now, so another resume ends with status 1.
    EXPECT_EQ(Run({"--resume", "--background"}, &errors), 1);
    EXPECT_TRUE(errors.contains("nothing to resume")) << errors.toStdString();

    // The resumed run and the killed one it finished are one batch to undo, also the output
    // the kill left without its record.
    QByteArray output;
    // One undo removes all four outputs, including one that the kill may have left unrecorded.
    EXPECT_EQ(Run({"--undo-last", "--background"}, &errors, &output), 0) << errors.toStdString();
    EXPECT_TRUE(QDir(Dir.filePath("out")).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(Dir.filePath("out")).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
    EXPECT_TRUE(output.contains("Undone: 4 files")) << output.toStdString();
}

// testing::Bool runs the test twice, with FORMSHIFT_KILL_UNRECORDED set to "0" and to "1".
INSTANTIATE_TEST_SUITE_P(KilledAfterTheRecordOrBeforeIt, ResumeTest, testing::Bool());

// The encoded random bytes are valid Base64, but decoding them with a bmp target must fail with
// status 1 and leave only the .b64 file in out.
TEST_F(BackgroundRunTest, Base64OfAnotherFormatFailsWithItsReasonAndExitStatus1) {
    Write("python.png", 100);
    QDir().mkpath(Dir.filePath("out"));
    ASSERT_EQ(Run({"/to", "b64", "/directory", "out", "/convertnow", "/background", "python.png"}), 0);
    QByteArray errors;
    EXPECT_EQ(
        Run({"/to", "bmp", "/directory", "out", "/convertnow", "/background", "out/python.png.b64"}, &errors),
        1);
    EXPECT_TRUE(errors.contains("not BMP data")) << errors.toStdString();
    EXPECT_EQ(QDir(Dir.filePath("out")).entryList(QDir::Files | QDir::Hidden), QStringList{"python.png.b64"});
}

// Status 2 for a target word that names nothing; the message must quote the word and contain
// "img-base", and out stays empty because no file is touched.
TEST_F(BackgroundRunTest, AFormatWordThatNamesNoFormatIsAUsageError) {
    Write("a.bin", 10);
    QDir().mkpath(Dir.filePath("out"));
    QByteArray errors;
    EXPECT_EQ(Run({"/to", "foo", "/directory", "out", "/convertnow", "/background", "a.bin"}, &errors), 2);
    EXPECT_TRUE(errors.contains("\"foo\"")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("img-base")) << errors.toStdString();
    EXPECT_TRUE(QDir(Dir.filePath("out")).isEmpty());
}

// An empty platform means Run leaves QT_QPA_PLATFORM unset; in both cases /help must print to
// standard output and end with 0.
TEST_F(BackgroundRunTest, HelpOnAPlatformWithoutAScreenPrintsAndEnds) {
    for (const QString platform : {"", "offscreen"}) {
        QByteArray output;
        EXPECT_EQ(Run({"/help"}, nullptr, &output, platform), 0) << platform.toStdString();
        EXPECT_TRUE(output.contains("Parameters you can use")) << platform.toStdString();
    }
}

// The bell character '\a' must not appear on standard error during a background run.
TEST_F(BackgroundRunTest, ABackgroundRunWritesNoBellToStandardError) {
    Write("a.bin", 10);
    QDir().mkpath(Dir.filePath("out"));
    QByteArray errors;
    ASSERT_EQ(Run({"/to", "b64", "/directory", "out", "/convertnow", "/background", "a.bin"}, &errors), 0);
    EXPECT_FALSE(errors.contains('\a')) << errors.toStdString();
}

TEST_F(BackgroundRunTest, ANameThatIsNoUtf8TextEndsWithAReasonAndFailsTheRun) {
    const QByteArray name("bad\xFF.bin");
    {
        // POSIX open takes the raw bytes of the name; 0644 and four bytes of content make a plain
        // readable file.
        const int fd =
            ::open((QFile::encodeName(Dir.path()) + "/" + name).constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "data", 4), 4);
        ::close(fd);
    }
    Write("good.bin", 10);
    QDir().mkpath(Dir.filePath("out"));
    // Raw bytes cannot travel in a QString argument, so a shell passes the name.
    QProcess formshift;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", Dir.filePath("xdg"));
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    formshift.setProcessEnvironment(environment);
    formshift.setWorkingDirectory(Dir.path());
    // sh -c takes the argument after the script as $0, so exec replaces the shell with formshift;
    // printf turns the octal escape into one raw byte inside the name. The doubled backslash is
    // C++ escaping, so the shell sees \377.
    formshift.start("/bin/sh", {"-c",
                                "exec \"$0\" /to b64 /directory out /convertnow /background good.bin "
                                "\"$(printf 'bad\\377.bin')\"",
                                BRENVALE_BINARY_DIR "/bin/formshift"});
    ASSERT_TRUE(formshift.waitForFinished(30000));
    const QByteArray errors = formshift.readAllStandardError();
    // The bad name fails the run with 1, yet good.bin is still converted.
    EXPECT_EQ(formshift.exitCode(), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains("not UTF-8")) << errors.toStdString();
    EXPECT_EQ(QDir(Dir.filePath("out")).entryList(QDir::Files | QDir::Hidden), QStringList{"good.bin.b64"});
}

// Any nonzero status passes; only the message is pinned.
TEST_F(BackgroundRunTest, NoExportFolderEndsWithAMessage) {
    Write("a.bin", 10);
    QByteArray errors;
    EXPECT_NE(Run({"/to", "b64", "/convertnow", "/background", "a.bin"}, &errors), 0);
    EXPECT_TRUE(errors.contains("no export folder")) << errors.toStdString();
}

// Name becomes the test's suffix, Source is the file written in Dir, and Target is the word passed
// after /to.
struct KillCase {
    const char* Name;
    const char* Source;
    const char* Target;
};

class KilledBackgroundRunTest : public BackgroundRunTest, public testing::WithParamInterface<KillCase> {
  protected:
    // Long enough that the conversion still runs when it is caught writing, yet
    // sparse, so it costs no disk: five minutes of silence, or bytes that are all zero.
    void WriteLargeSource(const QString& name) {
        QFile file(Dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Anything but a WAV is 600 << 20 = 629,145,600 zero bytes, made by resize alone.
        if (!name.endsWith(".wav")) {
            ASSERT_TRUE(file.resize(qint64(600) << 20));
            return;
        }
        // 44100 frames a second times 4 bytes a frame (2 channels of 2 bytes) times 300 s gives
        // 52,920,000 bytes.
        const quint32 dataBytes = 44100u * 4u * 300u; // 16-bit stereo
        QByteArray header;
        // The RIFF header stores numbers little-endian, lowest byte first.
        const auto put32 = [&header](quint32 v) {
            for (int i = 0; i < 4; ++i)
                header += char((v >> (8 * i)) & 0xff);
        };
        const auto put16 = [&header](quint16 v) { header += char(v & 0xff), header += char(v >> 8); };
        header += "RIFF";
        // The RIFF size counts everything after its own first 8 bytes: 44 header bytes minus 8 is
        // 36, plus the data.
        put32(36 + dataBytes);
        header += "WAVEfmt ";
        // The fmt chunk: length 16, format 1 (PCM), 2 channels, 44100 Hz, 176400 bytes a second, 4
        // bytes a frame, 16 bits a sample.
        put32(16), put16(1), put16(2), put32(44100), put32(44100 * 4), put16(4), put16(16);
        header += "data";
        put32(dataBytes);
        // The header comes to 44 bytes: 12 for RIFF/WAVE, 24 for the fmt chunk and 8 for the data
        // chunk's head.
        ASSERT_EQ(file.write(header), header.size());
        // Growing the file to 44 + 52,920,000 bytes leaves every sample zero.
        ASSERT_TRUE(file.resize(header.size() + qint64(dataBytes)));
    }

    // Whether the process has written into a file of `folder` it holds open: its
    // output, named or not.
    static bool WritesInto(qint64 pid, const QString& folder) {
        // Each entry of /proc/<pid>/fd is a symlink to what that descriptor refers to, so this
        // works only on Linux.
        const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
        for (const QString& fd : QDir(fds).entryList(QDir::Files | QDir::System)) {
            const QFileInfo link(fds + "/" + fd);
            // The trailing "/" keeps a descriptor on the folder itself from counting; size()
            // follows the link, so a positive size means bytes have reached that file.
            if (link.symLinkTarget().startsWith(folder + "/") && link.size() > 0) return true;
        }
        return false;
    }
};

// A run killed in the middle of writing its output leaves no file in the export
// folder, not even a hidden one.
TEST_P(KilledBackgroundRunTest, LeavesNothingInTheExportFolder) {
    const KillCase& c = GetParam();
    WriteLargeSource(c.Source);
    const QString out = Dir.filePath("out");
    ASSERT_TRUE(QDir().mkpath(out));
    QProcess formshift;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", Dir.filePath("xdg"));
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    formshift.setProcessEnvironment(environment);
    formshift.setWorkingDirectory(Dir.path());
    formshift.start(BRENVALE_BINARY_DIR "/bin/formshift",
                    {"/to", c.Target, "/directory", "out", "/convertnow", "/background", c.Source});
    // The pid is needed for /proc and for kill, so the test waits until the process exists.
    ASSERT_TRUE(formshift.waitForStarted());
    const qint64 pid = formshift.processId();
    // Polls for up to 60 s until output bytes appear or the process has ended on its own.
    ASSERT_TRUE(
        Eventually([&] { return WritesInto(pid, out) || formshift.state() == QProcess::NotRunning; }, 60000));
    // A process already ended means the conversion was too short to be caught writing; standard
    // error is printed for the reason.
    ASSERT_EQ(formshift.state(), QProcess::Running) << formshift.readAllStandardError().toStdString();
    // SIGKILL cannot be caught, so the program gets no chance to clean up; whatever its writing
    // leaves behind stays in out.
    ASSERT_EQ(::kill(pid_t(pid), SIGKILL), 0);
    ASSERT_TRUE(formshift.waitForFinished());
    EXPECT_EQ(formshift.exitStatus(), QProcess::CrashExit);
    // AllEntries with Hidden and System counts any file, folder or special entry; only . and ..
    // are left out.
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{});
}

// The lambda turns each case's Name into the test name, giving Outputs/…/Base64 and Outputs/…/MP3.
INSTANTIATE_TEST_SUITE_P(Outputs, KilledBackgroundRunTest,
                         testing::Values(KillCase{"Base64", "data.bin", "b64"},
                                         KillCase{"MP3", "long.wav", "mp3"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
