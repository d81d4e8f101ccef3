// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/heic/HeifTools.h"
#include "converter/heic/HeifBoxes.h"

#include "tests/converter/heic/HeicTestTools.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Restores the variable when the scope ends. It keeps "was unset" apart from "was set to empty",
// so an unset variable is removed again rather than left empty.
class EnvironmentOverride {
  public:
    EnvironmentOverride(const char* name, const QByteArray& value) : FName(name) {
        FWasSet = qEnvironmentVariableIsSet(name);
        FOld = qgetenv(name);
        qputenv(name, value);
    }
    ~EnvironmentOverride() {
        if (FWasSet)
            qputenv(FName, FOld);
        else
            qunsetenv(FName);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; literals and named constants
    // do.
    const char* FName;
    QByteArray FOld;
    bool FWasSet = false;
};

// Each test gets a fresh temporary root, which QTemporaryDir deletes with everything in it when
// the fixture is destroyed.
class HeifToolsTest : public testing::Test {
  protected:
    // A failed ASSERT in SetUp stops the test before any body runs against a missing folder.
    void SetUp() override { ASSERT_TRUE(Root.isValid()); }
    // Creates the subfolder if needed and returns its path; mkpath's result is not checked.
    QString Folder(const QString& name) {
        QDir(Root.path()).mkpath(name);
        return QDir(Root.path()).filePath(name);
    }

    QTemporaryDir Root;
};

TEST_F(HeifToolsTest, DecoderArgumentsAreOptionsThenAbsoluteSourceAndOutput) {
    const QStringList arguments =
        THeifTools::DecoderArguments({"--quality", "100"}, "/in/it's a \"photo\".heic", "-out.png");
    EXPECT_EQ(arguments, (QStringList{"--quality", "100", "/in/it's a \"photo\".heic",
                                      QDir::current().absoluteFilePath("-out.png")}));
}

TEST_F(HeifToolsTest, EncoderArgumentsAreOptionsInputDashOAndOutput) {
    EXPECT_EQ(THeifTools::EncoderArguments({"--lossless"}, "/in/a b.png", "/out/c'd.heic"),
              (QStringList{"--lossless", "/in/a b.png", "-o", "/out/c'd.heic"}));
    // "--help.jpeg" is relative and becomes absolute for the same reason; "/o.heic" is already
    // absolute and stays as it is.
    EXPECT_EQ(
        THeifTools::EncoderArguments({"--quality", "75"}, "--help.jpeg", "/o.heic"),
        (QStringList{"--quality", "75", QDir::current().absoluteFilePath("--help.jpeg"), "-o", "/o.heic"}));
}

TEST_F(HeifToolsTest, FindToolTakesTheFirstFolderWithAnExecutableOfThatName) {
    const QString empty = Folder("empty"), plain = Folder("plain"), first = Folder("first"),
                  second = Folder("second");
    QFile notExecutable(QDir(plain).filePath("heif-enc"));
    ASSERT_TRUE(notExecutable.open(QIODevice::WriteOnly));
    notExecutable.close();
    WriteFakeTool(first, "heif-enc", "exit 0");
    WriteFakeTool(second, "heif-enc", "exit 0");

    // The empty entry, the empty folder and the file without execute permission are all skipped,
    // and "first" wins over "second".
    EXPECT_EQ(THeifTools::FindTool("heif-enc", {QString(), empty, plain, first, second}),
              QDir(first).filePath("heif-enc"));
    // No folder holds heif-convert, so the result is an empty path.
    EXPECT_EQ(THeifTools::FindTool("heif-convert", {empty, plain, first, second}), QString());
}

TEST_F(HeifToolsTest, SearchLooksBesideTheProgramThenOnPath) {
    int argc = 1;
    char name[] = "heif-tools-test";
    char* argv[] = {name, nullptr};
    // QCoreApplication must exist for applicationDirPath. argc and argv must stay valid for its
    // whole lifetime, hence the locals.
    QCoreApplication application(argc, argv);
    // The empty entry between the two colons is expected not to appear among the search folders.
    const EnvironmentOverride path("PATH", "/first/bin::/second/bin");
    // With no folder override set, the program's folder and PATH are what is searched.
    qunsetenv(THeifTools::FolderVariable);

    EXPECT_EQ(THeifTools::SearchFolders(),
              (QStringList{QCoreApplication::applicationDirPath(), "/first/bin", "/second/bin"}));
}

TEST_F(HeifToolsTest, FolderOverrideIsTheOnlyPlaceSearched) {
    const QString tools = Folder("tools");
    WriteFakeTool(tools, "heif-convert", "exit 0");
    // encodeName gives the path in the local 8-bit encoding the environment uses.
    const EnvironmentOverride folder(THeifTools::FolderVariable, QFile::encodeName(tools));

    const THeifTools located = THeifTools::Locate();
    EXPECT_EQ(located.Decoder(), QDir(tools).filePath("heif-convert"));
    // Even if heif-enc is installed on PATH, it is not found, because only the override folder is
    // searched.
    EXPECT_FALSE(located.HasEncoder());
}

TEST_F(HeifToolsTest, MissingToolsWriteNothing) {
    const QString out = Folder("out");
    QFile source(QDir(out).filePath("in.png"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("not looked at");
    source.close();
    // A default-constructed THeifTools has no tool paths, so both calls fail before starting
    // anything.
    const THeifTools none;

    QString decoderWhy, encoderWhy;
    EXPECT_FALSE(
        none.Decode(source.fileName(), QDir(out).filePath("a.png"), {}, Folder("scratch"), {}, &decoderWhy));
    EXPECT_FALSE(
        none.Encode(source.fileName(), QDir(out).filePath("a.heic"), {"--lossless"}, {}, &encoderWhy));
    // Only the input remains: neither call created an output or a partial file.
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{"in.png"});
    EXPECT_EQ(decoderWhy, "heif-convert is not installed");
    EXPECT_EQ(encoderWhy, "heif-enc is not installed");
}

TEST_F(HeifToolsTest, DecoderWritesIntoScratchAndItsResultIsMovedToTheOutput) {
    const QString decoder = WriteFakeTool(Folder("tools"), "heif-convert", WholeSampleBody());
    // A quote in the folder name, plus a leading dash and quotes in the file name, test that they
    // reach the file system intact.
    const QString output = QDir(Folder("it's out")).filePath("-a \"b\".png");
    const QString scratch = Folder("temp");

    // The constructor takes the decoder path first and the encoder path second.
    ASSERT_TRUE(THeifTools(decoder, {}).Decode("/in/x'y.heic", output, {"--quality", "80"}, scratch));

    const QStringList arguments = RecordedArguments(decoder);
    ASSERT_EQ(arguments.size(), 4);
    EXPECT_EQ(arguments.mid(0, 3), (QStringList{"--quality", "80", "/in/x'y.heic"}));
    // The tool's output is a decoded.png inside a heif-convert-... subfolder of the scratch
    // folder. Because of that .png extension, the fake tool writes the PNG sample.
    EXPECT_TRUE(arguments[3].startsWith(scratch + "/heif-convert-")) << arguments[3].toStdString();
    EXPECT_TRUE(arguments[3].endsWith("/decoded.png"));
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QFile sample(SampleFor(".png"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), sample.readAll());
    // After the move the scratch folder holds nothing, hidden entries included, so the per-run
    // subfolder was removed as well.
    EXPECT_TRUE(QDir(scratch).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST_F(HeifToolsTest, EncoderIsStartedWithTheArgumentVectorUnchanged) {
    const QString encoder = WriteFakeTool(Folder("tools"), "heif-enc", WholeSampleBody());
    // A shell would expand the quotes, $HOME and backticks. The exact argument match below shows
    // the tool is started without one.
    const QString input = QDir(Folder("in 'quoted' $HOME `x`")).filePath("-p.png");
    const QString output = QDir(Folder("out")).filePath("o'k.heic");

    ASSERT_TRUE(THeifTools({}, encoder).Encode(input, output, {"--lossless"}));
    EXPECT_EQ(RecordedArguments(encoder), (QStringList{"--lossless", input, "-o", output}));
    // The output ends in .heic, so the fake wrote the HEIC sample; matching sizes show the file
    // arrived whole.
    EXPECT_EQ(QFileInfo(output).size(), QFileInfo(SampleFor(".heic")).size());
}

// One way a tool can misbehave, and the reason Decode and Encode are expected to give.
struct FailingTool {
    const char* Name;
    const char* Body;
    const char* Why; // after the tool's name
};

class FailingToolTest : public HeifToolsTest, public testing::WithParamInterface<FailingTool> {};

// Both tools share the same body, so one case checks decoding and encoding alike.
TEST_P(FailingToolTest, CountsAsNotWritten) {
    const QString tools = Folder("tools"), out = Folder("out");
    const THeifTools heif(WriteFakeTool(tools, "heif-convert", GetParam().Body),
                          WriteFakeTool(tools, "heif-enc", GetParam().Body));

    QString decoderWhy, encoderWhy;
    EXPECT_FALSE(heif.Decode("/in/a.heic", QDir(out).filePath("a.png"), {}, Folder("temp"), {}, &decoderWhy));
    EXPECT_FALSE(heif.Encode("/in/a.png", QDir(out).filePath("a.heic"), {}, {}, &encoderWhy));
    // Partial output a failing tool wrote must not be left at the output path.
    EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath("a.png")));
    EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath("a.heic")));
    // Why, in the tool's own words where it said any.
    EXPECT_EQ(decoderWhy, QLatin1String("heif-convert ") + GetParam().Why);
    EXPECT_EQ(encoderWhy, QLatin1String("heif-enc ") + GetParam().Why);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FailingToolTest,
    testing::Values(
        FailingTool{"NoFile", "exit 0", "wrote no complete file"},
        FailingTool{"EmptyFile", ": > \"$out\"", "wrote no complete file"},
        FailingTool{"FailedAfterWriting", "printf 'half' > \"$out\"; exit 1", "failed with exit status 1"},
        FailingTool{"Crashed", "printf 'half' > \"$out\"; kill -KILL $$", "crashed"},
        FailingTool{"CutShortButExitedCleanly", "printf 'half' > \"$out\"; exit 0", "wrote no complete file"},
        FailingTool{"SaidWhy", "printf '\\n  Input file is not an HEIF/AVIF file\\nassertion\\n' >&2; exit 1",
                    "failed: Input file is not an HEIF/AVIF file"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A pixel count and the time limit the default THeifTimeLimit is expected to give for it.
struct TimeLimitCase {
    const char* Name;
    qint64 Pixels;
    std::chrono::milliseconds Limit;
};

class TimeLimitTest : public testing::TestWithParam<TimeLimitCase> {};

// Ten seconds, and two for every megapixel, up to the image converter's pixel limit.
TEST_P(TimeLimitTest, GrowsWithThePicture) {
    // 12,000,000 pixels give 10000 + 12 × 2000 = 34000 ms, and 500,000 pixels give 10000 + 1000 =
    // 11000 ms. The last case stays at 546870 ms, however large the picture.
    EXPECT_EQ(THeifTimeLimit().For(GetParam().Pixels), GetParam().Limit);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, TimeLimitTest,
    testing::Values(TimeLimitCase{"Unknown", 0, std::chrono::milliseconds(10000)},
                    TimeLimitCase{"HalfAMegapixel", 500000, std::chrono::milliseconds(11000)},
                    TimeLimitCase{"TwelveMegapixels", 12000000, std::chrono::milliseconds(34000)},
                    TimeLimitCase{"BeyondThePixelLimit", qint64(60000) * 60000,
                                  std::chrono::milliseconds(546870)}),
    [](const auto& info) { return std::string(info.param.Name); });

// A damaged file can keep a tool busy for good; it is killed once its time is up.
TEST_F(HeifToolsTest, AToolThatNeverEndsIsKilledAtItsTimeLimit) {
    const QString tools = Folder("tools"), out = Folder("out");
    // The shell writes its own PID, and exec replaces the shell with sleep under that same PID. So
    // the recorded PID is the process the time limit has to kill.
    const QString body = QStringLiteral("echo $$ > \"$0.pid\"; exec sleep 600");
    THeifTools heif(WriteFakeTool(tools, "heif-convert", body), WriteFakeTool(tools, "heif-enc", body));
    // 200 ms plus 100 ms per megapixel, the same shape as the default. 1,000,000 pixels give 300
    // ms ("0.3 s"); 2,500,000 give 450 ms, reported as "0.5 s".
    heif.SetTimeLimit({std::chrono::milliseconds(200), std::chrono::milliseconds(100)});
    // kill with signal 0 only checks that the process exists. ESRCH means it is gone and reaped,
    // which a killed but unreaped child still fails.
    const auto gone = [](const QString& tool) {
        QFile record(tool + QStringLiteral(".pid"));
        if (!record.open(QIODevice::ReadOnly)) return false;
        const pid_t pid = pid_t(record.readAll().trimmed().toInt());
        return pid > 0 && ::kill(pid, 0) == -1 && errno == ESRCH;
    };

    QString why;
    EXPECT_FALSE(
        heif.Decode("/in/a.heic", QDir(out).filePath("a.png"), {}, Folder("temp"), {}, &why, 1000000));
    EXPECT_EQ(why, QStringLiteral("heif-convert did not finish in 0.3 s"));
    EXPECT_TRUE(gone(heif.Decoder()));
    EXPECT_FALSE(heif.Encode("/in/a.png", QDir(out).filePath("a.heic"), {}, {}, &why, 2500000));
    EXPECT_EQ(why, QStringLiteral("heif-enc did not finish in 0.5 s"));
    EXPECT_TRUE(gone(heif.Encoder()));
    // Neither killed tool left any output behind.
    EXPECT_TRUE(QDir(out).isEmpty());
}

TEST_F(HeifToolsTest, EncoderNeverReplacesAnExistingFile) {
    // This fake would overwrite whatever is at the output path, so the check below depends only on
    // Encode refusing first.
    const QString encoder = WriteFakeTool(Folder("tools"), "heif-enc", "printf 'encoded' > \"$out\"");
    const QString output = QDir(Folder("out")).filePath("taken.heic");
    QFile taken(output);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("mine");
    taken.close();

    // The output already exists, so Encode fails and the existing content "mine" stays.
    EXPECT_FALSE(THeifTools({}, encoder).Encode("/in/a.png", output, {}));
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), "mine");
}

// The item numbers heif-info gives the file's pictures, in its order, and the primary one's.
std::pair<QList<int>, int> HeifInfoPictures(const QString& heic) {
    QProcess info;
    // Waits with no time limit. If heif-info is missing, no lines match and an empty list with
    // primary -1 is returned.
    info.start(InstalledTool("heif-info"), {heic});
    info.waitForFinished(-1);
    QList<int> ids;
    int primary = -1;
    // The multiline option lets ^ match at the start of each output line, not just the first.
    const QRegularExpression line(QStringLiteral("^image: \\d+x\\d+ \\(id=(\\d+)\\)(, primary)?"),
                                  QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(QString::fromUtf8(info.readAllStandardOutput())); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        ids << m.captured(1).toInt();
        if (!m.captured(2).isEmpty()) primary = m.captured(1).toInt();
    }
    return {ids, primary};
}

// The file with its primary item number (a 'pitm' box of version 0) set to `id`.
QByteArray WithPrimary(QByteArray heic, int id) {
    const qsizetype at = heic.indexOf("pitm");
    if (at >= 0) {
        heic[at + 8] = char(id >> 8);
        heic[at + 9] = char(id & 0xFF);
    }
    return heic;
}

class SeveralPictures : public HeifToolsTest, public testing::WithParamInterface<int> {};

// Bursts and libheif's own example hold several pictures; the primary one is the picture
// the file shows, and the only one that converts. The others leave no file behind.
TEST_P(SeveralPictures, ThePrimaryOneIsDecoded) {
    if (InstalledTool("heif-convert").isEmpty() || InstalledTool("heif-enc").isEmpty() ||
        InstalledTool("heif-info").isEmpty())
        GTEST_SKIP() << "libheif's tools are not installed";
    const QString in = Folder("in"), out = Folder("out");
    // Three different sizes, so the decoded size alone tells which picture came out.
    const QList<QSize> sizes = {{8, 8}, {12, 6}, {6, 10}};
    QStringList pngs;
    for (const QSize& size : sizes) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        // pngs.size() is read before the append, so the files are named 0.png, 1.png and 2.png.
        pngs << QDir(in).filePath(QStringLiteral("%1.png").arg(pngs.size()));
        ASSERT_TRUE(picture.save(pngs.last()));
    }
    const QString made = QDir(in).filePath("made.heic");
    ASSERT_TRUE(MakeHeic(pngs[0], made, {pngs[1], pngs[2]}));
    const QList<int> ids = HeifInfoPictures(made).first;
    ASSERT_EQ(ids.size(), 3);
    QFile file(made);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString heic = QDir(in).filePath("burst.heic");
    QFile burst(heic);
    ASSERT_TRUE(burst.open(QIODevice::WriteOnly));
    // The parameter picks the primary by its position in heif-info's order, which is then compared
    // with HeifTopLevelPictures' index.
    burst.write(WithPrimary(file.readAll(), ids[GetParam()]));
    burst.close();
    // Confirms that heif-info now reports the rewritten item as primary before the code under test
    // reads the file.
    ASSERT_EQ(HeifInfoPictures(heic).second, ids[GetParam()]);

    const THeifPictures pictures = HeifTopLevelPictures(heic);
    EXPECT_EQ(pictures.Count, 3);
    EXPECT_EQ(pictures.PrimaryIndex, GetParam());
    QString why;
    THeifDecodeNotes notes;
    // The output is named like a hidden partial file. The listing below checks it is the only
    // entry left, so the other pictures leave nothing.
    const QString output = QDir(out).filePath(".burst.part.png");
    // Uses the real installed tools. The pixel count of 0 is the unknown case.
    ASSERT_TRUE(THeifTools::Locate().Decode(heic, output, {}, Folder("temp"), {}, &why, 0, &notes))
        << why.toStdString();
    EXPECT_EQ(notes.Pictures, 3);
    EXPECT_FALSE(notes.ProfileLeftOut);
    EXPECT_EQ(QImage(output).size(), sizes[GetParam()]);
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{".burst.part.png"});
}

INSTANTIATE_TEST_SUITE_P(Primary, SeveralPictures, testing::Values(0, 1, 2));

// A profile header of the grey colour space, which libpng refuses on a colour picture: what
// a third-party file may carry and heif-convert cannot write into a PNG.
QByteArray GreyProfile() {
    // 132 bytes: a 128-byte header plus a zero tag count. The size is big-endian in the first four
    // bytes, and only the last one is non-zero.
    QByteArray icc(132, '\0');
    // Writes a four-character signature at a header offset.
    auto put = [&icc](int at, const char* text) { icc.replace(at, 4, text, 4); };
    icc[3] = char(132);
    icc[8] = 2;
    icc[9] = 0x10;
    put(12, "mntr");
    put(16, "GRAY");
    put(20, "XYZ ");
    put(36, "acsp");
    const unsigned char d50[12] = {0, 0, 0xF6, 0xD6, 0, 1, 0, 0, 0, 0, 0xD3, 0x2D};
    icc.replace(68, 12, reinterpret_cast<const char*>(d50), 12);
    return icc;
}

TEST_F(HeifToolsTest, AProfileTheDecoderRefusesIsLeftOutAndSaidSo) {
    if (InstalledTool("heif-convert").isEmpty() || InstalledTool("heif-enc").isEmpty())
        GTEST_SKIP() << "libheif's tools are not installed";
    const QString in = Folder("in"), out = Folder("out");
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "jpg", 95));
    // JPEG's ICC marker text with its terminating NUL, then chunk 1 of 1: 14 bytes before the
    // profile itself.
    const QByteArray segment = QByteArray("ICC_PROFILE\0\1\1", 14) + GreyProfile();
    QByteArray app2("\xFF\xE2");
    // The big-endian segment length counts its own two bytes plus the payload but not the marker:
    // 146 payload bytes give 148.
    app2.append(char((segment.size() + 2) >> 8));
    app2.append(char((segment.size() + 2) & 0xFF));
    // Offset 2 is right after the JPEG start marker, where an APP2 segment may go.
    jpeg.insert(2, app2 + segment);
    QFile source(QDir(in).filePath("grey.jpg"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(jpeg);
    source.close();
    const QString heic = QDir(in).filePath("profiled.heic");
    ASSERT_TRUE(MakeHeic(source.fileName(), heic));
    QFile file(heic);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    // HeifWithoutProfiles gives a non-empty result only when it found a profile to strip. A second
    // pass over its output finding none shows everything was removed.
    ASSERT_FALSE(HeifWithoutProfiles(stored).isEmpty()) << "heif-enc wrote no profile";
    EXPECT_EQ(HeifWithoutProfiles(HeifWithoutProfiles(stored)), QByteArray());

    QString why;
    THeifDecodeNotes notes;
    const QString output = QDir(out).filePath("profiled.png");
    ASSERT_TRUE(THeifTools::Locate().Decode(heic, output, {}, Folder("temp"), {}, &why, 0, &notes))
        << why.toStdString();
    // Decoding still succeeds without the profile, and the note records that it was dropped.
    EXPECT_TRUE(notes.ProfileLeftOut);
    EXPECT_EQ(notes.Pictures, 1);
    const QImage decoded(output);
    ASSERT_EQ(decoded.size(), QSize(8, 6));
    // Qt::darkRed has red 128. A threshold of 100 tolerates lossy JPEG changes while showing the
    // colour survived.
    EXPECT_GT(qRed(decoded.pixel(4, 3)), 100);
}

} // namespace
