// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstaller/UninstallProcedure.h"

#include "sysutil/TWinRegistry.h"
#include "tests/uninstaller/DemoProfile.h"
#include "uninstaller/InstallReport.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Joins hive and key with one backslash and asks a fresh TWinRegistry whether that key exists.
bool KeyExists(const QString& hive, const QString& key) {
    TWinRegistry registry;
    registry.setErrorKind(TRegistryErrorKind::Disabled);
    return registry.KeyExists(hive + "\\" + key);
}

class UninstallProcedureTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(FProfile.Install());
        FProfile.PlaceNeighbours();
        TWinRegistry registry;
        // An Other App key beside the demo's record under BrenvaleSoftware lets the tests check
        // that step 3 spares a sibling.
        ASSERT_TRUE(registry.CreateKey("HKEY_CURRENT_USER\\Software\\BrenvaleSoftware\\Other App"));
        ASSERT_EQ(ReadInstallReport(FProfile.ReportPath(), FOptions), TReportStatus::Found);
        // Set after the report is read, so it overrides whatever the report held.
        FOptions.RemoveProgramData = true;
    }

    void RunAllSteps(TUninstallProcedure& procedure) {
        // Runs the three steps in order on one procedure, so UninstallFailed reflects all of them.
        for (int step = 1; step <= 3; ++step)
            procedure.RunUninstallStep(step);
    }

    // What stays when the demo is gone: the profile before the installation.
    QSet<QString> Expected(bool keepData) const {
        QSet<QString> expected;
        // An entry counts as installed when it lies under the install folder or is a Brenvale
        // Demo.desktop shortcut. Unless keepData is set, anything under the data folder counts
        // too. Everything else should remain.
        for (const QString& entry : FInstalled) {
            const QString path = FProfile.Root() + entry;
            const bool installed = path.startsWith(FProfile.InstallDir()) ||
                                   path.endsWith("/Brenvale Demo.desktop") ||
                                   (!keepData && path.startsWith(FProfile.DataDir()));
            if (!installed) expected.insert(entry);
        }
        return expected;
    }

    TDemoProfile FProfile;
    TAppOptions FOptions;
    // Taken when the fixture object is built, before SetUp installs the demo. Tests that compare
    // with Expected therefore take the snapshot again after SetUp.
    QSet<QString> FInstalled = FProfile.Snapshot();
};

TEST_F(UninstallProcedureTest, ThreeStepsRemoveWhatTheReportNamesAndNothingElse) {
    FInstalled = FProfile.Snapshot();
    // These asserts confirm that the installation placed what the removal should take, including a
    // nested registry key, so the later absences mean something.
    ASSERT_TRUE(FInstalled.contains("/opt/Brenvale Demo/share/readme.txt"));
    ASSERT_TRUE(FInstalled.contains("/home/.local/share/applications/Brenvale Demo.desktop"));
    ASSERT_TRUE(FInstalled.contains("/home/Desktop/Brenvale Demo.desktop"));
    ASSERT_TRUE(KeyExists("HKCU", FProfile.Record() + "\\Settings\\Window"));

    TUninstallProcedure procedure(FOptions);
    RunAllSteps(procedure);
    EXPECT_FALSE(procedure.UninstallFailed());
    EXPECT_EQ(FProfile.Snapshot(), Expected(false));
    // The record goes with its subkeys, while the sibling Other App and the shared parent
    // BrenvaleSoftware stay.
    EXPECT_FALSE(KeyExists("HKCU", FProfile.Record()));
    EXPECT_TRUE(KeyExists("HKCU", "Software\\BrenvaleSoftware\\Other App"));
    EXPECT_TRUE(KeyExists("HKCU", "Software\\BrenvaleSoftware"));
}

struct ShortcutCase {
    bool Menu;
    bool Desktop;
};

void PrintTo(const ShortcutCase& c, std::ostream* out) {
    *out << "menu " << c.Menu << ", desktop " << c.Desktop;
}

class ShortcutFlagTest : public UninstallProcedureTest, public testing::WithParamInterface<ShortcutCase> {};

// Step 1 alone runs. Each shortcut goes only when its flag is set, and the similarly named
// Brenvale Demo.txt on the desktop stays. Folders are left for step 2.
TEST_P(ShortcutFlagTest, OnlyFlaggedShortcutsAreRemoved) {
    FOptions.CreateStartMenu = GetParam().Menu;
    FOptions.CreateDesktop = GetParam().Desktop;
    TUninstallProcedure procedure(FOptions);
    procedure.RunUninstallStep(1);
    EXPECT_FALSE(procedure.UninstallFailed());
    EXPECT_EQ(QFileInfo::exists(FProfile.ApplicationsDir() + "/Brenvale Demo.desktop"), !GetParam().Menu);
    EXPECT_EQ(QFileInfo::exists(FProfile.DesktopDir() + "/Brenvale Demo.desktop"), !GetParam().Desktop);
    EXPECT_TRUE(QFileInfo::exists(FProfile.DesktopDir() + "/Brenvale Demo.txt"));
    EXPECT_TRUE(QFileInfo::exists(FProfile.InstallDir())) << "step 1 touches no folder";
}

// Covers all four combinations of the two flags.
INSTANTIATE_TEST_SUITE_P(Flags, ShortcutFlagTest,
                         testing::Values(ShortcutCase{true, false}, ShortcutCase{false, true},
                                         ShortcutCase{false, false}, ShortcutCase{true, true}));

TEST_F(UninstallProcedureTest, KeptDataFolderStays) {
    FInstalled = FProfile.Snapshot();
    FOptions.RemoveProgramData = false;
    TUninstallProcedure procedure(FOptions);
    RunAllSteps(procedure);
    EXPECT_FALSE(procedure.UninstallFailed());
    EXPECT_EQ(FProfile.Snapshot(), Expected(true));
}

// The installed shortcuts start the program in the real install folder, and the
// record names it as the install location, so a report that names another
// install folder may not name them too: such a report is refused.
void DetachFromTheInstallation(TAppOptions& options) {
    // With no shortcuts and no record left in the options, a changed install or data path is not
    // refused. Tests can then reach step 2's own handling of those paths.
    options.CreateStartMenu = false;
    options.CreateDesktop = false;
    options.RegistryRecord.clear();
}

// An empty install path and a data path that does not exist are both skipped by step 2, and
// neither counts as a failure.
TEST_F(UninstallProcedureTest, EmptyOrMissingPathsAreSkippedWithoutFailure) {
    DetachFromTheInstallation(FOptions);
    FOptions.InstallPath.clear();
    FOptions.AppDataPath = FProfile.Root() + "/never-made";
    TUninstallProcedure procedure(FOptions);
    procedure.RunUninstallStep(2);
    EXPECT_FALSE(procedure.UninstallFailed());
    EXPECT_TRUE(QFileInfo::exists(FProfile.InstallDir()));
}

// A missing install folder is a failure even though the missing data folder alone would not be.
TEST_F(UninstallProcedureTest, AMissingInstallFolderIsAFailureButAMissingDataFolderIsNot) {
    FOptions.InstallPath = FProfile.Root() + "/never-installed";
    FOptions.AppDataPath = FProfile.Root() + "/never-made";
    TUninstallProcedure procedure(FOptions);
    procedure.RunUninstallStep(2);
    EXPECT_TRUE(procedure.UninstallFailed());
}

// Whoever looks into a failed uninstall can switch the removal's log on and read why.
TEST_F(UninstallProcedureTest, TheRemovalLogSaysWhyAStepFailedOnceItIsSwitchedOn) {
    // A lambda without captures is needed to convert to QtMessageHandler, so the collected lines
    // live in a static list. The list is cleared in case the test runs more than once in a
    // process.
    static QStringList logged;
    logged.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
            // Only messages of the uninstaller.remove category are collected.
            if (QLatin1String(context.category) == QLatin1String("uninstaller.remove")) logged << text;
        });
    DetachFromTheInstallation(FOptions);
    FOptions.InstallPath = FProfile.Root() + "/never-installed";
    TUninstallProcedure quiet(FOptions);
    quiet.RunUninstallStep(2);
    EXPECT_TRUE(logged.isEmpty()) << "quiet by default";

    // Enabling info messages for the category makes step 2 log its reason. The filter rules and
    // the previous handler are restored right after the step.
    QLoggingCategory::setFilterRules(QStringLiteral("uninstaller.remove.info=true"));
    TUninstallProcedure procedure(FOptions);
    procedure.RunUninstallStep(2);
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    EXPECT_TRUE(logged.join('\n').contains("the install folder does not exist: " + FOptions.InstallPath))
        << logged.join('\n').toStdString();
}

TEST_F(UninstallProcedureTest, EmptyRecordDeletesNothingInTheRegistry) {
    // In C++ this literal is two backslashes. A record made only of separators names no key, so
    // step 3 deletes nothing and reports no failure.
    FOptions.RegistryRecord = "\\\\";
    TUninstallProcedure procedure(FOptions);
    procedure.RunUninstallStep(3);
    EXPECT_FALSE(procedure.UninstallFailed());
    EXPECT_TRUE(KeyExists("HKCU", FProfile.Record()));
}

// With HKLM as the hive, the record is deleted there, and the same path under HKCU stays.
TEST_F(UninstallProcedureTest, RecordUnderLocalMachineIsDeletedThere) {
    TWinRegistry registry;
    ASSERT_TRUE(registry.CreateKey("HKLM\\Software\\BrenvaleSoftware\\Brenvale Demo\\Sub"));
    FOptions.RegistryHIVE = "HKLM";
    FOptions.RegistryRecord = "Software\\BrenvaleSoftware\\Brenvale Demo";
    TUninstallProcedure procedure(FOptions);
    procedure.RunUninstallStep(3);
    EXPECT_FALSE(procedure.UninstallFailed());
    EXPECT_FALSE(KeyExists("HKLM", FProfile.Record()));
    EXPECT_TRUE(KeyExists("HKCU", FProfile.Record()));
}

// The hive name is matched with its case. "hklm" is not taken as HKLM, so step 3 deletes the HKCU
// record and leaves the HKLM key.
TEST_F(UninstallProcedureTest, LowerCaseHiveNameFallsBackToCurrentUser) {
    TWinRegistry registry;
    ASSERT_TRUE(registry.CreateKey("HKLM\\Software\\BrenvaleSoftware\\Brenvale Demo"));
    FOptions.RegistryHIVE = "hklm";
    TUninstallProcedure procedure(FOptions);
    procedure.RunUninstallStep(3);
    EXPECT_FALSE(KeyExists("HKCU", FProfile.Record()));
    EXPECT_TRUE(KeyExists("HKLM", FProfile.Record()));
}

TEST_F(UninstallProcedureTest, RecordThatStaysIsAFailure) {
    // The registry lives in files under Root()/registry. Making those files 0444 and their folder
    // 0555 keeps the record from being deleted. Root can still write there, so the test skips for
    // root.
    if (geteuid() == 0) GTEST_SKIP() << "root writes to read-only files";
    const QString registryRoot = FProfile.Root() + "/registry";
    for (const QString& name : QDir(registryRoot).entryList(QDir::Files))
        ASSERT_EQ(chmod(QFile::encodeName(registryRoot + "/" + name).constData(), 0444), 0);
    ASSERT_EQ(chmod(QFile::encodeName(registryRoot).constData(), 0555), 0);
    TUninstallProcedure procedure(FOptions);
    procedure.RunUninstallStep(3);
    // The folder is made writable again right after step 3.
    chmod(QFile::encodeName(registryRoot).constData(), 0755);
    EXPECT_TRUE(procedure.UninstallFailed());
    EXPECT_TRUE(KeyExists("HKCU", FProfile.Record()));
}

struct DangerCase {
    const char* Field;
    const char* Value; // "~" stands for the profile's home folder, "@" for its root
};

void PrintTo(const DangerCase& c, std::ostream* out) {
    *out << c.Field << " = " << c.Value;
}

class DangerousReportTest : public UninstallProcedureTest, public testing::WithParamInterface<DangerCase> {};

TEST_P(DangerousReportTest, RefusedReportRemovesNothing) {
    QString value = QString::fromUtf8(GetParam().Value);
    value.replace("~", FProfile.Home());
    value.replace("@", FProfile.Root());
    const QString field = QString::fromLatin1(GetParam().Field);
    // Any field name other than the first three sets AppName.
    if (field == "InstallPath")
        FOptions.InstallPath = value;
    else if (field == "AppDataPath")
        FOptions.AppDataPath = value;
    else if (field == "RegistryRecord")
        FOptions.RegistryRecord = value;
    else
        FOptions.AppName = value;
    // What the reports below reach for, besides what the demo installed.
    TDemoProfile::WriteFile(FProfile.Home() + "/Projects/Brenvale Demo/main.c", "int main;\n");
    TDemoProfile::WriteFile(FProfile.Home() + "/Projects/Other/notes.txt", "notes\n");
    TDemoProfile::WriteFile(FProfile.Home() + "/.ssh/id_ed25519", "key\n");
    QDir().mkpath(FProfile.Root() + "/links");
    // links/opt is a symbolic link to the real opt folder, so "@/links/opt/Brenvale Demo" reaches
    // the install folder through a link.
    symlink(QFile::encodeName(FProfile.Root() + "/opt").constData(),
            QFile::encodeName(FProfile.Root() + "/links/opt").constData());
    // Taken after the extra files and the link exist, so the comparison below covers them too.
    FInstalled = FProfile.Snapshot();

    TUninstallProcedure procedure(FOptions);
    // A refused report fails at step 1 already. Steps 2 and 3 still run, yet the profile and the
    // record must stay exactly as they were.
    procedure.RunUninstallStep(1);
    EXPECT_TRUE(procedure.UninstallFailed());
    procedure.RunUninstallStep(2);
    procedure.RunUninstallStep(3);
    EXPECT_FALSE(procedure.Refusal().isEmpty());
    EXPECT_EQ(FProfile.Snapshot(), FInstalled);
    EXPECT_TRUE(KeyExists("HKCU", FProfile.Record()));
}

// Every row is refused. The rows cover the home folder with and without a trailing slash, shared
// folders as the data path, and a relative path. They also cover a registry record that is too
// broad or belongs to Other App, and an AppName that climbs out of its folder or names another
// app. Finally there is the install folder written with "..", "//", "/./", a trailing slash, or
// through a link.
INSTANTIATE_TEST_SUITE_P(
    Reports, DangerousReportTest,
    testing::Values(
        DangerCase{"InstallPath", "~"}, DangerCase{"InstallPath", "~/"},
        DangerCase{"AppDataPath", "~/.local/share"}, DangerCase{"AppDataPath", "~/Desktop"},
        DangerCase{"InstallPath", "opt/Brenvale Demo"}, DangerCase{"RegistryRecord", "Software"},
        DangerCase{"RegistryRecord", "\\Software\\\\"}, DangerCase{"AppName", "../Desktop/Brenvale Demo"},
        DangerCase{"InstallPath", "~/Projects/Brenvale Demo/.."},
        DangerCase{"InstallPath", "@/opt//Brenvale Demo"}, DangerCase{"InstallPath", "@/opt/./Brenvale Demo"},
        DangerCase{"InstallPath", "@/opt/Brenvale Demo/"},
        DangerCase{"InstallPath", "@/links/opt/Brenvale Demo"}, DangerCase{"AppDataPath", "~/.ssh"},
        DangerCase{"AppDataPath", "~/Projects/Brenvale Demo"},
        DangerCase{"RegistryRecord", "Software\\BrenvaleSoftware\\Other App"},
        DangerCase{"AppName", "Other App"}));

TEST_F(UninstallProcedureTest, RunningCopyIsFoundByItsExactName) {
    // A name of this test's own, so no other test's copy can be found instead.
    const QString name = QStringLiteral("demo-run-%1").arg(getpid());
    FOptions.ExeLocation = FProfile.InstallDir() + "/" + name;
    ASSERT_TRUE(QFile::copy(FProfile.InstallDir() + "/brenvale-demo", FOptions.ExeLocation));
    TUninstallProcedure procedure(FOptions);
    // Before the copy is started, nothing runs under its name.
    EXPECT_FALSE(procedure.FindRunningProcess());

    QProcess running;
    running.start(FOptions.ExeLocation, {"60"});
    ASSERT_TRUE(running.waitForStarted());
    ASSERT_TRUE(procedure.FindRunningProcess());
    EXPECT_EQ(procedure.FoundProcess().Module, name);
    ASSERT_EQ(procedure.FoundProcess().PID, quint32(running.processId()));

    TAppOptions otherCase = FOptions;
    // A copy named in upper case is not running. Searching for it must not match the running
    // lowercase copy, which shows that names are compared with their case.
    otherCase.ExeLocation = FProfile.InstallDir() + "/" + name.toUpper();
    ASSERT_TRUE(QFile::copy(FOptions.ExeLocation, otherCase.ExeLocation));
    TUninstallProcedure caseSensitive(otherCase);
    EXPECT_FALSE(caseSensitive.FindRunningProcess());

    // KillProcess ends the found copy. Once it has gone, the search finds nothing.
    procedure.FoundProcess().KillProcess();
    EXPECT_TRUE(running.waitForFinished(10000));
    EXPECT_FALSE(procedure.FindRunningProcess());
}

// An application whose executable is a script: the process runs an interpreter,
// and only its command line names the report's executable.
struct ScriptCase {
    // An empty Interpreter makes the case start the file itself, so only the "#!" row leaves it
    // empty.
    const char* Interpreter; // empty: the script starts by its "#!" line
    const char* FileName;
    const char* Script; // touches the file named by its first argument, then waits for input
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << (*c.Interpreter ? c.Interpreter : "#!") << " " << c.FileName;
}

class ScriptCopyTest : public UninstallProcedureTest, public testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptCopyTest, ACopyStartedThroughAnInterpreterIsFound) {
    QString interpreter = QString::fromLatin1(GetParam().Interpreter);
    if (!interpreter.isEmpty()) {
        // findExecutable looks the interpreter up on PATH. A missing interpreter skips that row.
        interpreter = QStandardPaths::findExecutable(interpreter);
        if (interpreter.isEmpty()) GTEST_SKIP() << GetParam().Interpreter << " is not installed";
    }
    FOptions.ExeLocation = FProfile.InstallDir() + "/" + GetParam().FileName;
    TDemoProfile::WriteFile(FOptions.ExeLocation, GetParam().Script);
    ASSERT_TRUE(
        QFile::setPermissions(FOptions.ExeLocation, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QString started = FProfile.Root() + "/started";

    QProcess running;
    // Started from the installation folder with a relative script path, the way
    // a launcher often does it.
    running.setWorkingDirectory(FProfile.InstallDir());
    // The "#!" row starts the file by its full path. The other rows give the interpreter only the
    // bare file name, so just the command line and the working folder lead to ExeLocation.
    if (interpreter.isEmpty())
        running.start(FOptions.ExeLocation, {started});
    else
        running.start(interpreter, {QString::fromLatin1(GetParam().FileName), started});
    ASSERT_TRUE(running.waitForStarted());
    // The script itself marks when it runs, past any wrapper an interpreter
    // starts through.
    while (!QFileInfo::exists(started) && running.state() == QProcess::Running)
        running.waitForReadyRead(100);
    ASSERT_TRUE(QFileInfo::exists(started)) << running.readAllStandardError().constData();

    TUninstallProcedure procedure(FOptions);
    ASSERT_TRUE(procedure.FindRunningProcess());
    EXPECT_EQ(procedure.FoundProcess().PID, quint32(running.processId()));
    procedure.FoundProcess().KillProcess();
    EXPECT_TRUE(running.waitForFinished(10000));
    EXPECT_FALSE(procedure.FindRunningProcess());
}

INSTANTIATE_TEST_SUITE_P(
    Interpreters, ScriptCopyTest,
    testing::Values(ScriptCase{"", "demo-launcher", "#!/bin/sh\ntouch \"$1\"\nread line\n"},
                    ScriptCase{"sh", "demo-launcher.sh", "touch \"$1\"\nread line\n"},
                    ScriptCase{
                        "python3", "demo-app.py",
                        "import pathlib, sys\npathlib.Path(sys.argv[1]).touch()\nsys.stdin.read()\n"}));

// Some launchers start their program through the dynamic loader, which runs the
// program named by its first argument.
TEST_F(UninstallProcedureTest, ACopyStartedThroughTheDynamicLoaderIsFound) {
    // The loader path is fixed to the x86-64 one, and the test skips where it or sleep is missing.
    // sleep is copied as demo-app, so the process is the loader, with ExeLocation as its first
    // argument. The argument 600 keeps it running until it is killed.
    const QString loader = QStringLiteral("/lib64/ld-linux-x86-64.so.2");
    const QString sleeper = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    if (!QFileInfo::exists(loader) || sleeper.isEmpty()) GTEST_SKIP() << "no x86-64 loader or sleep here";
    FOptions.ExeLocation = FProfile.InstallDir() + "/demo-app";
    ASSERT_TRUE(QFile::copy(sleeper, FOptions.ExeLocation));
    QProcess running;
    running.start(loader, {FOptions.ExeLocation, QStringLiteral("600")});
    ASSERT_TRUE(running.waitForStarted());
    TUninstallProcedure procedure(FOptions);
    ASSERT_TRUE(procedure.FindRunningProcess());
    EXPECT_EQ(procedure.FoundProcess().PID, quint32(running.processId()));
    running.kill();
    running.waitForFinished();
}

// Closing such a program could lose the user's work in it: an editor or a pager
// holds the script as a file argument, the first one too.
TEST_F(UninstallProcedureTest, AProgramThatMerelyOpensTheScriptIsNoCopy) {
    FOptions.ExeLocation = FProfile.InstallDir() + "/demo-launcher";
    TDemoProfile::WriteFile(FOptions.ExeLocation, "#!/bin/sh\n");
    // In the sh row the shell runs "read line" with $0 = sh, $1 = /dev/null and $2 = the script.
    // In the tail row the script is the file tail follows. Neither process may be taken for a
    // running copy.
    const struct {
        const char* Program;
        QStringList Arguments;
    } readers[] = {
        {"/bin/sh", {"-c", "read line", "sh", "/dev/null", FOptions.ExeLocation}},
        {"tail", {"-f", FOptions.ExeLocation}},
    };
    for (const auto& r : readers) {
        SCOPED_TRACE(r.Program);
        QProcess reader;
        reader.start(r.Program, r.Arguments);
        ASSERT_TRUE(reader.waitForStarted());
        TUninstallProcedure procedure(FOptions);
        EXPECT_FALSE(procedure.FindRunningProcess());
        // Each reader is killed and waited for before the next one starts.
        reader.kill();
        reader.waitForFinished();
    }
}

TEST_F(UninstallProcedureTest, NoExecutableNoRunningCopy) {
    // With no executable in the options there is nothing to look for, and the search reports
    // nothing.
    FOptions.ExeLocation.clear();
    TUninstallProcedure procedure(FOptions);
    EXPECT_FALSE(procedure.FindRunningProcess());
}

// Someone who can write above the install folder swaps a parent for a link to
// the user's documents between the check and the removal: what is removed is
// the folder that was checked, and the documents stay.
TEST_F(UninstallProcedureTest, AParentSwappedForALinkAfterTheCheckLeadsTheRemovalNowhere) {
    const QString documents = FProfile.Home() + "/Documents";
    TDemoProfile::WriteFile(documents + "/Brenvale Demo/thesis.odt", "years of work\n");
    TDemoProfile::WriteFile(documents + "/Brenvale Demo/lib/libdemo.so.1", "the user's own\n");
    const QString opt = FProfile.Root() + "/opt";
    TUninstallProcedure procedure(FOptions);
    // An empty Refusal shows the report itself is accepted, so only the swap could lead the
    // removal elsewhere.
    ASSERT_EQ(procedure.Refusal(), "");
    // The hook runs between the check and the removal. It renames opt away and puts a link to
    // Documents in its place; Documents holds a Brenvale Demo folder mirroring the install layout.
    // A failed ASSERT inside the lambda returns only from the lambda.
    procedure.setBeforeFolderRemoval([&] {
        ASSERT_EQ(rename(QFile::encodeName(opt).constData(), QFile::encodeName(opt + "-moved").constData()),
                  0);
        ASSERT_EQ(symlink(QFile::encodeName(documents).constData(), QFile::encodeName(opt).constData()), 0);
    });
    procedure.RunUninstallStep(2);
    EXPECT_TRUE(QFileInfo::exists(documents + "/Brenvale Demo/thesis.odt"));
    EXPECT_TRUE(QFileInfo::exists(documents + "/Brenvale Demo/lib/libdemo.so.1"));
    // What is removed is the checked folder, now under opt-moved, and not the documents reached
    // through the link.
    EXPECT_FALSE(QFileInfo::exists(opt + "-moved/Brenvale Demo")) << "the checked folder is the one removed";
}

// A file the removal cannot delete keeps the application from being removed,
// and says so: the run fails and names it.
TEST_F(UninstallProcedureTest, AnImmutableFileLeftBehindIsAFailureThatNamesIt) {
    const QString locked = FProfile.InstallDir() + "/lib/libdemo.so.1";
    QProcess chattr;
    // chattr +i needs privilege and a supporting file system. Any failure to run it or a nonzero
    // exit skips the test.
    chattr.start("chattr", {"+i", locked});
    if (!chattr.waitForFinished(10000) || chattr.exitStatus() != QProcess::NormalExit ||
        chattr.exitCode() != 0)
        GTEST_SKIP() << "chattr +i is not permitted here";
    // Unlock clears the attribute when the test ends, even after a failed assertion, so the locked
    // file does not stay immutable after the test.
    struct Unlock {
        QString Path;
        ~Unlock() { QProcess::execute("chattr", {"-i", Path}); }
    } unlock{locked};

    TUninstallProcedure procedure(FOptions);
    RunAllSteps(procedure);
    EXPECT_TRUE(procedure.UninstallFailed());
    ASSERT_FALSE(procedure.Failures().isEmpty());
    EXPECT_TRUE(procedure.Failures().join('\n').contains(locked))
        << procedure.Failures().join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(locked));
    // The removal carries on past the locked file and removes the rest of the install folder.
    EXPECT_FALSE(QFileInfo::exists(FProfile.InstallDir() + "/share/readme.txt")) << "the rest went";
}

// A record whose InstallLocation names another folder belongs to another
// installation of an application of that name.
TEST_F(UninstallProcedureTest, ARecordOfAnotherInstallationIsRefused) {
    // The record now says the application lives in /opt/Brenvale Demo, outside the profile root
    // where the report's install folder lies. The procedure refuses right after construction, and
    // Refusal names the other folder.
    TWinRegistry registry;
    ASSERT_TRUE(
        registry.WriteStringValue("HKCU\\" + FProfile.Record(), "InstallLocation", "/opt/Brenvale Demo"));
    TUninstallProcedure procedure(FOptions);
    EXPECT_TRUE(procedure.Refusal().contains("installed in /opt/Brenvale Demo"))
        << procedure.Refusal().toStdString();
    RunAllSteps(procedure);
    // Running all three steps afterwards removes neither the install folder nor the record.
    EXPECT_TRUE(QFileInfo::exists(FProfile.InstallDir()));
    EXPECT_TRUE(KeyExists("HKCU", FProfile.Record()));
}

} // namespace
