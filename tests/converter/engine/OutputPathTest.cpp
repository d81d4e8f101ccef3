// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/OutputPath.h"
#include "converter/engine/ConversionJob.h"
#include "converter/engine/StagedOutput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Creates or truncates the file and writes one byte "x", so the path exists for the code under
// test to clash with. If the open fails, the ASSERT_TRUE ends only this helper, not the calling
// test.
void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// One naming row: the source path, its format, the target format, and the path expected in "/out"
// when the item has no target of its own.
struct NamingCase {
    const char* Source;
    FormatTag From;
    FormatTag To;
    const char* Expected;
};

// gtest calls this to print a row in failure messages, so a row shows as "source -> expected"
// rather than as raw bytes.
void PrintTo(const NamingCase& c, std::ostream* os) {
    *os << c.Source << " -> " << c.Expected;
}

class FormOutputPathTest : public testing::TestWithParam<NamingCase> {};

TEST_P(FormOutputPathTest, DerivesTheNameInTheExportFolder) {
    const auto& c = GetParam();
    EXPECT_EQ(FormOutputPath(c.Source, c.From, c.To, QString(), "/out"), QString(c.Expected));
}

// The rows trace the naming rules. A known source extension is swapped for the target's, so
// photo.png gives photo.jpeg. Encoding to BASE64 appends ".b64" to the whole name. Decoding drops
// ".b64" and keeps what is left when it already ends in the target's extension; otherwise it
// appends that extension. So photo.png.b64 to JPEG gives photo.png.jpeg, and, with case kept as
// written, photo.PNG.b64 to PNG gives photo.PNG.png. A name with no extension simply gains one,
// and a dot in a folder name such as "/in.d" is left alone.
INSTANTIATE_TEST_SUITE_P(
    Names, FormOutputPathTest,
    testing::Values(NamingCase{"/in/photo.png", FormatTag::PNG, FormatTag::JPEG, "/out/photo.jpeg"},
                    NamingCase{"/in/song.mp3", FormatTag::MP3, FormatTag::BASE64, "/out/song.mp3.b64"},
                    NamingCase{"/in/song.mp3.b64", FormatTag::BASE64, FormatTag::MP3, "/out/song.mp3"},
                    NamingCase{"/in/photo.png.b64", FormatTag::BASE64, FormatTag::PNG, "/out/photo.png"},
                    NamingCase{"/in/photo.png.b64", FormatTag::BASE64, FormatTag::JPEG,
                               "/out/photo.png.jpeg"},
                    NamingCase{"/in/photo.PNG.b64", FormatTag::BASE64, FormatTag::PNG, "/out/photo.PNG.png"},
                    NamingCase{"/in/README", FormatTag::Unknown, FormatTag::BASE64, "/out/README.b64"},
                    NamingCase{"/in/x.wav", FormatTag::WAVE, FormatTag::AUTO, "/out/x.auto"},
                    NamingCase{"/in.d/IMG_0001.JPG", FormatTag::JPEG, FormatTag::PNG, "/out/IMG_0001.png"}));

// A non-empty item target comes back unchanged. The export folder is ignored, and its ".jpg" is
// kept even though a name derived for JPEG would end in ".jpeg".
TEST(OutputPath, ExplicitItemTargetWins) {
    EXPECT_EQ(FormOutputPath("/in/a.png", FormatTag::PNG, FormatTag::JPEG, "/chosen/b.jpg", "/out"),
              "/chosen/b.jpg");
}

// The trailing "/" of "/out/" is not doubled when the file name is joined to it.
TEST(OutputPath, ExportFolderGetsItsDelimiterOnce) {
    EXPECT_EQ(FormOutputPath("/in/a.png", FormatTag::PNG, FormatTag::BMP, QString(), "/out/"), "/out/a.bmp");
}

// The counter " (n)" goes before the last extension of the file name only, so "photo.tar.gz" with
// 2 gives "photo.tar (2).gz". The last row's count, 12345678901, lies beyond the 32-bit range, so
// the count is taken as a 64-bit value.
TEST(OutputPath, CounterGoesBeforeTheFileNamesExtensionOnly) {
    EXPECT_EQ(CounterCandidate("/out/photo.jpeg", 1), "/out/photo (1).jpeg");
    EXPECT_EQ(CounterCandidate("/out/photo.tar.gz", 2), "/out/photo.tar (2).gz");
    // A name without extension keeps its folder intact: the counter ends the name.
    EXPECT_EQ(CounterCandidate("/my.folder/notes", 3), "/my.folder/notes (3)");
    EXPECT_EQ(CounterCandidate("notes", 12345678901LL), "notes (12345678901)");
}

// A free path comes back unchanged. Once the path is taken, counters are tried from 1 upward on
// the original name. With photo.jpeg and photo (1).jpeg present, the answer is photo (2).jpeg,
// never "photo (1) (1).jpeg".
TEST(OutputPath, ClashingNamesAreNumberedFromTheOriginalPath) {
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.jpeg");
    EXPECT_EQ(FreeOutputPath(path), path);
    Touch(path);
    EXPECT_EQ(FreeOutputPath(path), dir.filePath("photo (1).jpeg"));
    Touch(dir.filePath("photo (1).jpeg"));
    EXPECT_EQ(FreeOutputPath(path), dir.filePath("photo (2).jpeg"));
    const QString bare = dir.filePath("notes");
    Touch(bare);
    EXPECT_EQ(FreeOutputPath(bare), dir.filePath("notes (1)"));
}

// AAC and Apple Lossless are both ".m4a": converting a file to one and then the other
// into the same folder keeps both.
TEST(OutputPath, AacAndAppleLosslessInTurnGetNamesOfTheirOwn) {
    QTemporaryDir dir;
    const QString aac = FreeOutputPath(
        FormOutputPath("/in/song.wav", FormatTag::WAVE, FormatTag::M4A, QString(), dir.path()));
    EXPECT_EQ(aac, dir.filePath("song.m4a"));
    // The AAC output now holds song.m4a, so the second name formed for ALAC clashes with it and is
    // counted.
    Touch(aac);
    EXPECT_EQ(FreeOutputPath(
                  FormOutputPath("/in/song.wav", FormatTag::WAVE, FormatTag::ALAC, QString(), dir.path())),
              dir.filePath("song (1).m4a"));
}

// The staging path keeps the final extension but differs from the final path. If the final name is
// taken by the time of Commit, the output goes to the next counted name, and Commit returns that
// path. The other file keeps its "x". The listing includes hidden files and finds exactly two, so
// no staging file is left behind once the scope ends.
TEST(StagedOutput, CommitMovesIntoPlaceAndNeverReplaces) {
    QTemporaryDir dir;
    const QString final = dir.filePath("a.png");
    {
        StagedOutput staged(final);
        EXPECT_TRUE(staged.StagingPath().endsWith(".png"));
        EXPECT_NE(staged.StagingPath(), final);
        Touch(staged.StagingPath());
        Touch(final); // someone else's file appears meanwhile
        EXPECT_EQ(staged.Commit(), dir.filePath("a (1).png"));
    }
    QFile kept(final);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "x");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// Destroying a StagedOutput that was never committed deletes its staging file, leaving the folder
// empty even when hidden files are counted.
TEST(StagedOutput, UncommittedOutputIsRemoved) {
    QTemporaryDir dir;
    {
        StagedOutput staged(dir.filePath("a.png"));
        Touch(staged.StagingPath());
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Commit with nothing written at the staging path throws ConversionError instead of returning a
// path.
TEST(StagedOutput, CommitWithoutOutputIsAnError) {
    QTemporaryDir dir;
    StagedOutput staged(dir.filePath("a.png"));
    EXPECT_THROW(staged.Commit(), ConversionError);
}

} // namespace
