// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/HandOver.h"
#include "converter/app/TextLines.h"
#include "tests/converter/app/AppTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Tests for hand-over lists. WriteHandOverList puts a list of paths into a new numbered file in a
// send folder and returns that file's path. ReadHandOverList turns such a file back into the list,
// and HandOverFiles lists the hand-over files in a folder. Each test gets its own temporary
// directory from the fixture, so files from one test never meet another's. The checks cover the 0
// to 999 name range, CR LF line ends, names holding line breaks, an empty list, a full folder and
// a folder blocked by a file.
class HandOverTest : public testing::Test {
  protected:
    // The trailing slash matters because tests append a number straight onto this string, as in
    // Folder() + "0".
    QString Folder() const { return Dir.filePath("Formshift/Send/"); }
    QTemporaryDir Dir;
};

TEST_F(HandOverTest, AListGoesIntoANewNumberedFileWithCrLfLines) {
    const QString path = WriteHandOverList(Folder(), {"/a/one.png", "/b/tw\xC3\xB6.png"});
    bool number = false;
    // toInt sets number to false for any name that is not a whole decimal number, so an extension
    // or suffix fails here.
    const int n = QFileInfo(path).fileName().toInt(&number);
    EXPECT_TRUE(number);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 1000);
    // Round-tripping through QString::number rejects names such as 007 that toInt would still
    // accept.
    EXPECT_EQ(QString::number(n), QFileInfo(path).fileName()) << "no leading zeros";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are compared raw, so the multi-byte path must be written exactly as given, with no
    // byte order mark.
    EXPECT_EQ(file.readAll(), "/a/one.png\r\n/b/tw\xC3\xB6.png\r\n");
    // Nothing is left beside the folder.
    EXPECT_EQ(QDir(Dir.filePath("Formshift")).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

class HandOverNameTest : public HandOverTest, public testing::WithParamInterface<const char*> {};

// Lines end at CR or LF, so a name holding one would arrive as two wrong names.
TEST_P(HandOverNameTest, EveryNameArrivesAsItWasSent) {
    const QStringList list{"/a/first.png", QString::fromUtf8(GetParam()), "/a/last.png"};
    // All three entries must come back equal, which shows the odd middle name neither splits nor
    // merges with its neighbours.
    EXPECT_EQ(ReadHandOverList(WriteHandOverList(Folder(), list)), list);
}

// The cases cover bare LF, bare CR, CR LF, a name ending in a break, percent signs, a literal
// percent sequence, a file: prefix and multi-byte text, so any escaping must be reversible for all
// of them.
INSTANTIATE_TEST_SUITE_P(Names, HandOverNameTest,
                         testing::Values("/a/plain.png", "/a/line\nbreak.png", "/a/carriage\rreturn.png",
                                         "/a/both\r\n.png", "/a/\n", "/a/100% sure.png", "/a/%0A.png",
                                         "/a/file:not an address.png", "/a/tw\xC3\xB6 \xF0\x9F\x93\xB7.png"));

TEST_F(HandOverTest, AnEmptyListGivesAnEmptyFile) {
    const QString path = WriteHandOverList(Folder(), {});
    EXPECT_EQ(QFileInfo(path).size(), 0);
    // An empty file still counts as a hand-over file, so HandOverFiles finds it.
    EXPECT_EQ(HandOverFiles(Folder()), QStringList{path});
}

TEST_F(HandOverTest, NoFileOfAnotherCopyIsEverReplaced) {
    QDir().mkpath(Folder());
    for (int n = 0; n < 1000; ++n) {
        // Skipping 417 leaves it as the only free number from 0 to 999, so the writer must find it
        // wherever it starts looking.
        if (n == 417) continue;
        QFile file(Folder() + QString::number(n));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("other\r\n");
    }
    EXPECT_EQ(QFileInfo(WriteHandOverList(Folder(), {"/mine"})).fileName(), "417");
    // With all thousand numbers taken, the second write has nowhere to go and throws instead of
    // overwriting.
    EXPECT_THROW(WriteHandOverList(Folder(), {"/more"}), std::runtime_error);
    EXPECT_EQ(LoadLines(Folder() + "0"), QStringList{"other"});
    EXPECT_EQ(LoadLines(Folder() + "417"), QStringList{"/mine"});
}

TEST_F(HandOverTest, AFolderThatCannotBeMadeIsAnError) {
    QDir().mkpath(Dir.filePath("Formshift"));
    // A plain file named Send sits where the folder should be, so the folder cannot be created.
    QFile(Dir.filePath("Formshift/Send")).open(QIODevice::WriteOnly);
    EXPECT_THROW(WriteHandOverList(Folder(), {"/a"}), std::runtime_error);
}

TEST_F(HandOverTest, ManyListsGetDistinctNames) {
    QSet<QString> names;
    for (int i = 0; i < 200; ++i)
        names.insert(WriteHandOverList(Folder(), {QString::number(i)}));
    // Two hundred writes in a row must never reuse a name, and every file must still be listed.
    EXPECT_EQ(names.size(), 200);
    EXPECT_EQ(HandOverFiles(Folder()).size(), 200);
}

} // namespace
