// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstaller/InstallReport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// A complete version 1.0.0 report. Shortcut-Desktop=0x0 and User Install=0x1 show that flags are
// read as integers, hexadecimal included, not as words.
const char* const FullReport = "[Report]\n"
                               "Report Version=1.0.0\n"
                               "[Application]\n"
                               "Name=Demo App\n"
                               "Install Path=/opt/Demo App\n"
                               "Data Path=/home/me/.local/share/BrenvaleSoftware/Demo\n"
                               "Executable=/opt/Demo App/demoapp\n"
                               "[Configuration]\n"
                               "Shortcut-Menu=1\n"
                               "Shortcut-Desktop=0x0\n"
                               "[Installation]\n"
                               "User Install=0x1\n"
                               "Registry Record=Software\\BrenvaleSoftware\\Demo\n"
                               "Registry HIVE=HKLM\n";

// Unlike the helper in the folder tests, this one makes no parent folders, so the target folder
// must already exist.
void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Builds the smallest report: the given version line, then an [Application] section holding only
// Name=Demo. Whether that name arrives shows whether the fields were read.
QByteArray ReportWithVersion(const QByteArray& versionLine) {
    return "[Report]\n" + versionLine + "\n[Application]\nName=Demo\n";
}

TEST(InstallReportTest, FillsEveryField) {
    QTemporaryDir dir;
    const QString path = dir.filePath("InstallReport.ini");
    WriteText(path, FullReport);
    TAppOptions options;
    ASSERT_EQ(ReadInstallReport(path, options), TReportStatus::Found);
    EXPECT_EQ(options.AppName, "Demo App");
    EXPECT_EQ(options.InstallPath, "/opt/Demo App");
    EXPECT_EQ(options.AppDataPath, "/home/me/.local/share/BrenvaleSoftware/Demo");
    EXPECT_EQ(options.ExeLocation, "/opt/Demo App/demoapp");
    EXPECT_TRUE(options.CreateStartMenu);
    EXPECT_FALSE(options.CreateDesktop);
    EXPECT_TRUE(options.UserInstall);
    EXPECT_EQ(options.RegistryRecord, "Software\\BrenvaleSoftware\\Demo");
    EXPECT_EQ(options.RegistryHIVE, "HKLM");
    EXPECT_FALSE(options.RemoveProgramData) << "only locating the report sets it";
}

TEST(InstallReportTest, MissingKeysGiveDefaults) {
    QTemporaryDir dir;
    const QString path = dir.filePath("InstallReport.ini");
    // yes is no number, so User Install falls back to false; hklm is kept exactly as written.
    WriteText(path, "[Report]\nReport Version=1.0.0\n[Installation]\nUser Install=yes\nRegistry HIVE=hklm\n");
    TAppOptions options;
    ASSERT_EQ(ReadInstallReport(path, options), TReportStatus::Found);
    EXPECT_TRUE(options.AppName.isEmpty());
    EXPECT_TRUE(options.InstallPath.isEmpty());
    EXPECT_FALSE(options.UserInstall);
    EXPECT_FALSE(options.CreateStartMenu);
    EXPECT_EQ(options.RegistryHIVE, "hklm") << "the hive name is converted only when it is used";
}

struct VersionCase {
    const char* Line;
    TReportStatus Expected;
};

// Lets gtest show the version line instead of the structure's raw bytes when a case fails.
void PrintTo(const VersionCase& c, std::ostream* out) {
    *out << c.Line;
}

class ReportVersionTest : public testing::TestWithParam<VersionCase> {};

TEST_P(ReportVersionTest, OnlyTheExactVersionIsAccepted) {
    QTemporaryDir dir;
    const QString path = dir.filePath("InstallReport.ini");
    WriteText(path, ReportWithVersion(GetParam().Line));
    TAppOptions options;
    // A sentinel value. A report refused for its version must leave the options as they were,
    // while an accepted one overwrites the name with Demo.
    options.AppName = "untouched";
    EXPECT_EQ(ReadInstallReport(path, options), GetParam().Expected) << GetParam().Line;
    if (GetParam().Expected == TReportStatus::Mismatched)
        EXPECT_EQ(options.AppName, "untouched");
    else
        EXPECT_EQ(options.AppName, "Demo");
}

// Section and key names ignore case and surrounding blanks, and a value in double quotes is
// unquoted. After that the version must equal 1.0.0 exactly. A shorter, longer, newer or empty
// version, or the value under another key, is a mismatch.
INSTANTIATE_TEST_SUITE_P(Versions, ReportVersionTest,
                         testing::Values(VersionCase{"Report Version=1.0.0", TReportStatus::Found},
                                         VersionCase{"report version = 1.0.0 ", TReportStatus::Found},
                                         VersionCase{"Report Version=\"1.0.0\"", TReportStatus::Found},
                                         VersionCase{"Report Version=1.0", TReportStatus::Mismatched},
                                         VersionCase{"Report Version=1.0.0.0", TReportStatus::Mismatched},
                                         VersionCase{"Report Version=2.0.0", TReportStatus::Mismatched},
                                         VersionCase{"Report Version=", TReportStatus::Mismatched},
                                         VersionCase{"Version=1.0.0", TReportStatus::Mismatched}));

// Section and key names are matched without regard to case, so a report written entirely in
// capitals still fills the options.
TEST(InstallReportTest, UpperCaseSectionIsAccepted) {
    QTemporaryDir dir;
    const QString path = dir.filePath("InstallReport.ini");
    WriteText(path, "[REPORT]\nREPORT VERSION=1.0.0\n[APPLICATION]\nNAME=Shouted\n");
    TAppOptions options;
    EXPECT_EQ(ReadInstallReport(path, options), TReportStatus::Found);
    EXPECT_EQ(options.AppName, "Shouted");
}

// A file that cannot be read gives Mismatched here. Missing comes only from LocateInstallReport,
// when no report is found anywhere.
TEST(InstallReportTest, MissingFileIsAMismatch) {
    TAppOptions options;
    EXPECT_EQ(ReadInstallReport("/nonexistent/InstallReport.ini", options), TReportStatus::Mismatched);
}

class LocateReportTest : public testing::Test {
  protected:
    // The program folder and the current folder are kept apart, so a test can tell which one a
    // report was taken from.
    void SetUp() override {
        FSaved = QDir::currentPath();
        ASSERT_TRUE(QDir().mkpath(FDir.filePath("program")));
        ASSERT_TRUE(QDir().mkpath(FDir.filePath("work")));
        ASSERT_TRUE(QDir::setCurrent(FDir.filePath("work")));
    }
    // Restores the current folder, so later tests in the process do not run inside a temporary
    // folder that is about to be removed.
    void TearDown() override { QDir::setCurrent(FSaved); }
    QString Program() const { return FDir.filePath("program"); }
    QString Work() const { return FDir.filePath("work"); }

    QTemporaryDir FDir;
    QString FSaved;
};

TEST_F(LocateReportTest, OptionRWinsOverTheReportBesideTheProgram) {
    WriteText(Program() + "/InstallReport.ini", ReportWithVersion("Report Version=1.0.0"));
    const QString chosen = FDir.filePath("elsewhere.ini");
    WriteText(chosen, ReportWithVersion("Report Version=1.0.0"));
    // The first -r value is taken and the second ignored, and it wins over the report beside the
    // program.
    EXPECT_EQ(FindInstallReport({"-start", "-r", chosen, "-r", "other"}, Program()), chosen);
}

TEST_F(LocateReportTest, DefaultIsBesideTheProgram) {
    const QString beside = Program() + "/InstallReport.ini";
    WriteText(beside, ReportWithVersion("Report Version=1.0.0"));
    // A report in the current folder as well; the one beside the program still wins.
    WriteText(Work() + "/InstallReport.ini", ReportWithVersion("Report Version=1.0.0"));
    EXPECT_EQ(FindInstallReport({"-silent"}, Program()), beside);
    EXPECT_EQ(FindInstallReport({"-silent", "-r"}, Program()), beside) << "-r last gives an empty path";
}

TEST_F(LocateReportTest, SearchOfTheCurrentFolderTakesTheLastListedMatch) {
    // Files whose names merely contain InstallReport count, whatever their extension. The
    // lower-case name and the folder do not.
    WriteText(Work() + "/a-InstallReport.ini", "x");
    WriteText(Work() + "/InstallReport-b.txt", "x");
    WriteText(Work() + "/installreport.ini", "wrong case");
    ASSERT_TRUE(QDir().mkpath(Work() + "/InstallReport-folder"));
    QString expected;
    // readdir returns entries in no set order, so the expected path is found by walking the folder
    // the same way and keeping the last match, with a ./ prefix.
    DIR* folder = opendir(".");
    ASSERT_NE(folder, nullptr);
    while (const dirent* entry = readdir(folder)) {
        const QString name = QString::fromLocal8Bit(entry->d_name);
        if (name.contains("InstallReport") && !name.endsWith("folder")) expected = "./" + name;
    }
    closedir(folder);
    // The named report does not exist, so the search falls back to the current folder.
    EXPECT_EQ(FindInstallReport({"-r", FDir.filePath("missing.ini")}, Program()), expected);
}

TEST_F(LocateReportTest, NoReportAnywhere) {
    // Starts stale to show that the out parameter is cleared when nothing is found.
    QString reportPath = "stale";
    TAppOptions options;
    EXPECT_EQ(LocateInstallReport({}, Program(), reportPath, options), TReportStatus::Missing);
    EXPECT_TRUE(reportPath.isEmpty());
    EXPECT_FALSE(options.RemoveProgramData);
}

TEST_F(LocateReportTest, FoundReportChoosesToRemoveTheData) {
    WriteText(Program() + "/InstallReport.ini", FullReport);
    QString reportPath;
    TAppOptions options;
    // Finding a readable report is what sets RemoveProgramData; ReadInstallReport alone leaves it
    // false.
    EXPECT_EQ(LocateInstallReport({}, Program(), reportPath, options), TReportStatus::Found);
    EXPECT_EQ(reportPath, Program() + "/InstallReport.ini");
    EXPECT_TRUE(options.RemoveProgramData);
    EXPECT_EQ(options.AppName, "Demo App");
}

struct UnusableCase {
    const char* Name;
    std::function<QString(const QString& folder)> Make; // makes the named report, returns its path
};

class UnusableReportTest : public LocateReportTest, public testing::WithParamInterface<UnusableCase> {};

// A FIFO would block the reader for ever and /dev/zero grow without end; neither,
// nor anything else but a regular file of a report's size, is read.
TEST_P(UnusableReportTest, IsRefusedWithoutBeingRead) {
    // Make returns an empty path when that kind of file cannot be made here, and the case is then
    // skipped.
    const QString named = GetParam().Make(Work());
    if (named.isEmpty()) GTEST_SKIP() << "cannot make this kind of file here";
    // A proper report in the current folder must not stand in for the named one.
    WriteText(Work() + "/InstallReport.ini", FullReport);
    QString reportPath;
    TAppOptions options;
    // The named path exists, so there is no fallback. The status is Unusable, the path stays the
    // named one, and the proper report in Work is not used.
    EXPECT_EQ(LocateInstallReport({"-silent", "-r", named}, Program(), reportPath, options),
              TReportStatus::Unusable);
    EXPECT_EQ(reportPath, named);
    EXPECT_TRUE(options.AppName.isEmpty());
    // Reading the same path directly refuses it too, with Mismatched.
    EXPECT_TRUE(ReadInstallReport(named, options) == TReportStatus::Mismatched);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnusableReportTest,
    testing::Values(UnusableCase{"Fifo",
                                 [](const QString& folder) {
                                     const QString path = folder + "/report.fifo";
                                     // mkfifo fails where FIFOs cannot be made; the empty path
                                     // then skips the case.
                                     return mkfifo(QFile::encodeName(path).constData(), 0600) == 0
                                                ? path
                                                : QString();
                                 }},
                    UnusableCase{"EndlessDevice", [](const QString&) { return QString("/dev/zero"); }},
                    UnusableCase{"Folder",
                                 [](const QString& folder) {
                                     // A folder named like a report file. It exists, so it is
                                     // refused rather than skipped over.
                                     QDir().mkpath(folder + "/report.d");
                                     return folder + "/report.d";
                                 }},
                    UnusableCase{"TooLarge",
                                 [](const QString& folder) {
                                     // resize makes the file 8 * 1024 * 1024 = 8388608 bytes long
                                     // without writing the contents. Where the file cannot be
                                     // grown, the case is skipped.
                                     const QString path = folder + "/huge.ini";
                                     QFile file(path);
                                     if (!file.open(QIODevice::WriteOnly) || !file.resize(8 * 1024 * 1024))
                                         return QString();
                                     return path;
                                 }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LocateReportTest, MismatchedReportIsReported) {
    // 1.0 is not 1.0.0, so the report is found beside the program but refused for its version.
    WriteText(Program() + "/InstallReport.ini", ReportWithVersion("Report Version=1.0"));
    QString reportPath;
    TAppOptions options;
    EXPECT_EQ(LocateInstallReport({}, Program(), reportPath, options), TReportStatus::Mismatched);
    // A refused report leaves the program data alone, just as a missing one does.
    EXPECT_FALSE(options.RemoveProgramData);
}

} // namespace

namespace {

// A report value the uninstaller cannot know for certain stops it, with why.
struct MalformedCase {
    const char* Name;
    QByteArray Application; // The [Application] section's lines.
    const char* Reason;     // Part of the reason given; empty for a report that reads.
};

void PrintTo(const MalformedCase& c, std::ostream* out) {
    *out << c.Name;
}

class MalformedReportTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedReportTest, ValuesThatAreCutOrNoTextStopTheReport) {
    QTemporaryDir dir;
    const QString path = dir.filePath("InstallReport.ini");
    WriteText(path, "[Report]\nReport Version=1.0.0\n[Application]\n" + GetParam().Application);
    TAppOptions options;
    QString problem;
    const TReportStatus status = ReadInstallReport(path, options, &problem);
    // An empty Reason marks a case that must read cleanly. If it does not, the problem text is
    // printed.
    if (*GetParam().Reason == '\0') {
        EXPECT_EQ(status, TReportStatus::Found) << problem.toStdString();
        return;
    }
    EXPECT_EQ(status, TReportStatus::Malformed);
    // Only part of the reason is compared, so the wording around it may change.
    EXPECT_TRUE(problem.contains(QLatin1String(GetParam().Reason))) << problem.toStdString();
    EXPECT_TRUE(options.InstallPath.isEmpty()) << "nothing of a malformed report is taken";
}

INSTANTIATE_TEST_SUITE_P(
    Values, MalformedReportTest,
    testing::Values(
        MalformedCase{"PathOf2100Characters", "Install Path=/home/me/" + QByteArray(2100 - 9, 'a') + "\n",
                      "[Application] \"Install Path\" is longer than the 2047"},
        MalformedCase{"PathOf2047Characters", "Install Path=/home/me/" + QByteArray(2047 - 9, 'a') + "\n",
                      ""},
        MalformedCase{"InvalidByte", "Name=Demo\nInstall Path=/home/me/Demo\xff\n", "line 5 holds bytes"},
        MalformedCase{"SequenceCutByTheEnd", "Install Path=/home/me/Demo\xe2\x82", "line 4 holds bytes"},
        MalformedCase{"ReplacementCharacterWrittenAsText", "Install Path=/home/me/Demo\xef\xbf\xbd\n", ""}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.Name); });

} // namespace
