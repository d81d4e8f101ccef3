// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// Real copies of the program meeting each other: the first copy and clones that
// hand their files over, on the offscreen platform with private folders.
#include "converter/app/InstanceChannel.h"
#include "converter/app/InstanceLock.h"
#include "converter/app/Instances.h"
#include "tests/converter/app/AppTestEnvironment.h"
#include "tests/support/Eventually.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

const QString Program = QStringLiteral(BRENVALE_BINARY_DIR "/bin/formshift");

struct TReport {
    QString Caption;
    QStringList Files;
    QString Activation;
};

class RunningCopiesTest : public testing::Test {
  protected:
    void SetUp() override {
        QDir(Dir.path()).mkpath("run");
        QDir(Dir.path()).mkpath("files");
        QFile::setPermissions(Dir.filePath("run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        FSavedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(Dir.filePath("run")));
    }

    void TearDown() override {
        for (auto& copy : FCopies) {
            if (copy->state() != QProcess::NotRunning) {
                copy->kill();
                copy->waitForFinished(5000);
            }
        }
        qputenv("XDG_RUNTIME_DIR", FSavedRuntime);
    }

    QString DataFolder() const { return Dir.filePath("data/BrenvaleSoftware/Formshift/"); }
    QString HandOverFolder() const { return DataFolder() + "Send"; }

    QString Touch(const QString& name) {
        QFile file(Dir.filePath("files/" + name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return QFileInfo(file).absoluteFilePath();
    }

    // A launcher under Wayland gives the program it starts an activation token.
    QProcess& Start(const QStringList& arguments, const QString& activationToken = QString()) {
        auto copy = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("XDG_ACTIVATION_TOKEN");
        if (!activationToken.isEmpty()) environment.insert("XDG_ACTIVATION_TOKEN", activationToken);
        environment.insert("XDG_RUNTIME_DIR", Dir.filePath("run"));
        environment.insert("XDG_DATA_HOME", Dir.filePath("data"));
        // Set by earlier tests of this process; the copies derive them from the XDG folders.
        for (const char* name : {"LOCALAPPDATA", "APPDATA"})
            environment.remove(name);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("FORMSHIFT_TEST_HOOKS", "1");
        copy->setProcessEnvironment(environment);
        copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copy->setWorkingDirectory(Dir.path());
        copy->start(Program, arguments);
        EXPECT_TRUE(copy->waitForStarted(5000));
        FCopies.push_back(std::move(copy));
        return *FCopies.back();
    }

    // Runs a clone to its end; true when it ended by itself with exit code 0.
    static bool Finishes(QProcess& copy) {
        return copy.waitForFinished(15000) && copy.exitStatus() == QProcess::NormalExit &&
               copy.exitCode() == 0;
    }

    static bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 10000) {
        return Eventually(condition, milliseconds);
    }

    // What the window answering under `caption` holds; an empty caption when none answered.
    static TReport Report(const QString& caption) {
        QByteArray reply;
        TReport report;
        if (!TInstanceChannel::Send("report", caption, &reply)) return report;
        for (const QByteArray& line : reply.split('\n')) {
            if (line.startsWith("caption=")) report.Caption = QString::fromUtf8(line.mid(8));
            if (line.startsWith("file=")) report.Files << QString::fromUtf8(line.mid(5));
            if (line.startsWith("activation=")) report.Activation = QString::fromUtf8(line.mid(11));
        }
        return report;
    }

    static bool WindowAnswers(const QString& caption) {
        return WaitUntil([&] { return Report(caption).Caption == caption; });
    }

    QStringList WaitingHandOvers() const {
        return QDir(HandOverFolder()).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir Dir;
    QByteArray FSavedRuntime;
    std::vector<std::unique_ptr<QProcess>> FCopies;
};

TEST_F(RunningCopiesTest, TwoFilesHandedToTheFirstCopyArriveInItsList) {
    const QString a = Touch("a.png"), b = Touch("b.png");
    Start({});
    ASSERT_TRUE(WindowAnswers("Formshift"));
    ASSERT_TRUE(Finishes(Start({a, "/to", "jpg", b})));
    ASSERT_TRUE(WaitUntil([&] { return Report("Formshift").Files.size() == 2; }));
    EXPECT_EQ(Report("Formshift").Files, (QStringList{a, b}));
    EXPECT_TRUE(WaitingHandOvers().isEmpty());
}

// Under Wayland the first copy may come to the front only with the token the
// second copy's launcher gave it.
TEST_F(RunningCopiesTest, ASecondCopyPassesItsActivationTokenToTheFirst) {
    const QString a = Touch("a.png");
    Start({});
    ASSERT_TRUE(WindowAnswers("Formshift"));
    EXPECT_EQ(Report("Formshift").Activation, QString());
    ASSERT_TRUE(Finishes(Start({a}, "launcher-token_42")));
    ASSERT_TRUE(WaitUntil([&] { return Report("Formshift").Files.size() == 1; }));
    EXPECT_EQ(Report("Formshift").Activation, "launcher-token_42");
}

TEST_F(RunningCopiesTest, AnUnheardEmptyListIsFetchedWhenTheFirstCopyStarts) {
    // While this lock is held, a started copy is a clone with no window to talk to.
    TInstanceLock other;
    ASSERT_FALSE(
        other.Acquire(RuntimeFolder() + "/" + InstanceNameFor(QFileInfo(Program).canonicalFilePath())));
    ASSERT_TRUE(Finishes(Start({"/convertnow"})));
    const QStringList waiting = WaitingHandOvers();
    ASSERT_EQ(waiting.size(), 1);
    bool number = false;
    EXPECT_LT(waiting.first().toInt(&number), 1000);
    EXPECT_TRUE(number);
    EXPECT_EQ(QFileInfo(HandOverFolder() + "/" + waiting.first()).size(), 0);

    const QString photo = Touch("photo.png");
    ASSERT_TRUE(Finishes(Start({photo})));
    ASSERT_EQ(WaitingHandOvers().size(), 2);
    other.Release();

    // The first copy to start fetches what no window heard about.
    Start({});
    ASSERT_TRUE(WindowAnswers("Formshift"));
    EXPECT_TRUE(WaitUntil([&] { return WaitingHandOvers().isEmpty(); }));
    EXPECT_EQ(Report("Formshift").Files, QStringList{photo});
}

TEST_F(RunningCopiesTest, TenClonesAtOnceLoseNoFile) {
    QStringList files;
    for (int i = 0; i < 10; ++i)
        files << Touch(QStringLiteral("clone%1.png").arg(i));
    Start({});
    ASSERT_TRUE(WindowAnswers("Formshift"));
    std::vector<QProcess*> clones;
    for (const QString& file : files)
        clones.push_back(&Start({file}));
    for (QProcess* clone : clones)
        EXPECT_TRUE(Finishes(*clone));
    ASSERT_TRUE(WaitUntil([&] { return Report("Formshift").Files.size() >= 10; }));
    QStringList arrived = Report("Formshift").Files;
    arrived.sort();
    EXPECT_EQ(arrived, files);
    EXPECT_TRUE(WaitingHandOvers().isEmpty());
}

TEST_F(RunningCopiesTest, ClosingTheFirstCopyMakesACloneTheFirst) {
    QProcess& first = Start({});
    ASSERT_TRUE(WindowAnswers("Formshift"));
    QProcess& clone = Start({});
    ASSERT_TRUE(WindowAnswers("Formshift Clone"));

    ASSERT_TRUE(SendToInstance("quit"));
    ASSERT_TRUE(Finishes(first));
    EXPECT_TRUE(QFile::exists(DataFolder() + "setings.ini"));
    ASSERT_TRUE(WindowAnswers("Formshift"));
    EXPECT_EQ(Report("Formshift Clone").Caption, "");

    // Now the first copy, it saves its settings when it closes.
    QFile::remove(DataFolder() + "setings.ini");
    ASSERT_TRUE(SendToInstance("quit"));
    ASSERT_TRUE(Finishes(clone));
    EXPECT_TRUE(QFile::exists(DataFolder() + "setings.ini"));

    // With every copy gone, the next one is the first again.
    Start({});
    EXPECT_TRUE(WindowAnswers("Formshift"));
}

struct EndCase {
    const char* Name;
    int Signal;
};

class SessionEndTest : public RunningCopiesTest, public testing::WithParamInterface<EndCase> {};

// The session's end, a closed terminal or Ctrl-C: what closing the window saves is saved.
TEST_P(SessionEndTest, ASignalSavesWhatClosingTheWindowSaves) {
    QDir(Dir.path()).mkpath("out");
    const QString out = QFileInfo(Dir.filePath("out")).absoluteFilePath();
    QProcess& copy = Start({"/directory", out});
    ASSERT_TRUE(WindowAnswers("Formshift"));
    EXPECT_FALSE(QFile::exists(DataFolder() + "setings.ini"));
    ASSERT_EQ(kill(pid_t(copy.processId()), GetParam().Signal), 0);
    ASSERT_TRUE(Finishes(copy));

    QFile settings(DataFolder() + "setings.ini");
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("Last Path=" + out.toUtf8()));
    EXPECT_TRUE(QFile::exists(DataFolder() + "window.ini"));
    QFile history(DataFolder() + "folderhistory.txt");
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    EXPECT_TRUE(history.readAll().contains(out.toUtf8()));
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndTest,
                         testing::Values(EndCase{"Term", SIGTERM}, EndCase{"HangUp", SIGHUP},
                                         EndCase{"Interrupt", SIGINT}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
