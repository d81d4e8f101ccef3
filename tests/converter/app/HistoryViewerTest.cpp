// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/HistoryViewer.h"
#include "converter/app/LabelButton.h"
#include "converter/app/TextLines.h"
#include "tests/converter/app/AppTestEnvironment.h"
#include "tests/support/Eventually.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Tests for THistView, a folder history popup backed by the folderhistory.txt file that
// OneFileTest provides. ReLoadHistory or AddHistory fill the list from the file. SaveHistory
// writes the list back and returns an error text that is empty on success. OpenAbove shows the
// popup over a widget, and that widget gets the focus back when the popup closes. The tests check
// the fifty-entry limit, the case-insensitive move of a repeated folder to the end, line endings,
// clearing, choosing by mouse and keyboard, and that a file never loaded or unreadable is left
// unchanged.
class HistoryViewerTest : public OneFileTest {
  protected:
    HistoryViewerTest() : OneFileTest("folderhistory.txt") {}
};

TEST_F(HistoryViewerTest, AHundredAndTwentyLinesLoadAsTheLastFifty) {
    QStringList lines;
    for (int i = 0; i < 120; ++i)
        lines << QStringLiteral("/photos/%1").arg(i);
    SaveLines(File(), lines);
    THistView history(File());
    history.ReLoadHistory();
    // Of 120 lines only the last 50 are kept: mid(70) is entries 70 to 119, oldest first, so the
    // newest stays at the end.
    EXPECT_EQ(history.History(), lines.mid(70));
    // An empty returned text means the save succeeded, so the file now holds only the trimmed
    // fifty.
    ASSERT_TRUE(history.SaveHistory().isEmpty());
    EXPECT_EQ(LoadLines(File()), lines.mid(70));
}

TEST_F(HistoryViewerTest, AFolderMovesToTheEndIgnoringCase) {
    SaveLines(File(), {"/data/a", "/data/photos", "/data/b"});
    THistView history(File());
    // AddHistory reads the file first; /data/photos matches ignoring case, leaves its old place,
    // and the new spelling is appended last.
    history.AddHistory("/DATA/Photos");
    EXPECT_EQ(history.History(), (QStringList{"/data/a", "/data/b", "/DATA/Photos"}));
    history.AddHistory("/data/c");
    EXPECT_EQ(history.History().last(), "/data/c");
    // A folder not yet listed adds one entry: the three kept plus /data/c.
    EXPECT_EQ(history.History().size(), 4);
}

TEST_F(HistoryViewerTest, TheFileIsWrittenWithCrLfAndReadWithAByteOrderMark) {
    // A byte order mark comes first, and the lines end with CR LF, a bare LF and a trailing bare
    // CR; each of the three counts as a line end.
    Write("\xEF\xBB\xBF/m\xC3\xBCsic\r\n/b\n/c\r");
    THistView history(File());
    history.AddHistory("/d");
    EXPECT_EQ(history.History(), (QStringList{QString::fromUtf8("/m\xC3\xBCsic"), "/b", "/c", "/d"}));
    ASSERT_TRUE(history.SaveHistory().isEmpty());
    // Saving drops the byte order mark and ends every line with CR LF.
    EXPECT_EQ(Read(), "/m\xC3\xBCsic\r\n/b\r\n/c\r\n/d\r\n");
}

TEST_F(HistoryViewerTest, AHistoryNeverLoadedLeavesTheFileAlone) {
    Write("/keep\r\n");
    THistView history(File());
    // SaveHistory on a view that never loaded writes nothing, so /keep stays as it was.
    EXPECT_TRUE(history.SaveHistory().isEmpty());
    EXPECT_EQ(Read(), "/keep\r\n");
    EXPECT_FALSE(history.Loaded());
}

TEST_F(HistoryViewerTest, ClearingEmptiesTheListAndTheFileAtOnce) {
    SaveLines(File(), {"/a", "/b"});
    THistView history(File());
    // The popup serves as its own anchor, so this test needs no other window.
    history.OpenAbove(&history);
    auto* block = history.findChild<QListWidget*>("HistoryBlock");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->count(), 2);
    auto* emptyNote = history.findChild<QLabel*>("EmptyNote");
    ASSERT_NE(emptyNote, nullptr);
    EXPECT_FALSE(emptyNote->isVisible());
    // The dirlabel button clears: one click empties the list widget, the history and the file
    // together.
    QTest::mouseClick(history.findChild<TLabelButton*>("dirlabel"), Qt::LeftButton);
    EXPECT_EQ(block->count(), 0);
    EXPECT_TRUE(history.History().isEmpty());
    EXPECT_EQ(Read(), "");
    // The emptied popup says what it is for instead of showing a blank box.
    EXPECT_TRUE(emptyNote->isVisible());
}

TEST_F(HistoryViewerTest, ADoubleClickedEntryIsChosenAndThePopupCloses) {
    SaveLines(File(), {"/a", "/b"});
    QWidget anchor;
    anchor.setGeometry(100, 300, 200, 30);
    anchor.show();
    THistView history(File());
    history.OpenAbove(&anchor);
    // The popup sits right on the anchor: its bottom row is the pixel row just above the anchor's
    // top in global coordinates.
    EXPECT_EQ(history.geometry().bottom() + 1, anchor.mapToGlobal(QPoint(0, 0)).y());
    EXPECT_EQ(history.size(), QSize(400, 200));
    QString chosen;
    QObject::connect(&history, &THistView::PathChosen, [&](const QString& path) { chosen = path; });
    auto* block = history.findChild<QListWidget*>("HistoryBlock");
    block->setCurrentRow(1);
    // Emitting the signal directly runs the handler without depending on double-click timing.
    emit block->itemDoubleClicked(block->item(1));
    EXPECT_EQ(chosen, "/b");
    EXPECT_FALSE(history.isVisible());
}

// The newest folder is current when it opens; Space or Enter chooses, Escape closes,
// and the focus goes back to the label that opened it.
TEST_F(HistoryViewerTest, TheKeyboardChoosesAnEntryOrClosesThePopup) {
    SaveLines(File(), {"/a", "/b", "/c"});
    QWidget window;
    QWidget anchor(&window);
    anchor.setFocusPolicy(Qt::StrongFocus);
    window.show();
    // The window must be active so that focus can move into the popup and back to the anchor.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    THistView history(File());
    QStringList chosen;
    QObject::connect(&history, &THistView::PathChosen, [&](const QString& path) { chosen << path; });
    auto* block = history.findChild<QListWidget*>("HistoryBlock");
    history.OpenAbove(&anchor);
    ASSERT_TRUE(block->hasFocus());
    // Up moves the current entry from /c to /b, and Space then chooses it.
    QTest::keyClick(block, Qt::Key_Up);
    QTest::keyClick(block, Qt::Key_Space);
    EXPECT_EQ(chosen, QStringList{"/b"});
    EXPECT_FALSE(history.isVisible());
    // Eventually polls, because the focus may return to the anchor only after the key event has
    // been handled.
    EXPECT_TRUE(Eventually([&] { return anchor.hasFocus(); }));

    history.OpenAbove(&anchor);
    // On reopening, /c is current again, so Return picks the newest entry.
    QTest::keyClick(block, Qt::Key_Return);
    EXPECT_EQ(chosen, (QStringList{"/b", "/c"}));

    history.OpenAbove(&anchor);
    QTest::keyClick(block, Qt::Key_Escape);
    EXPECT_FALSE(history.isVisible());
    // Escape closes the popup without emitting PathChosen.
    EXPECT_EQ(chosen.size(), 2);
    EXPECT_TRUE(Eventually([&] { return anchor.hasFocus(); }));
}

TEST_F(HistoryViewerTest, AnUnreadableFileIsNeverReplacedBehindTheUser) {
    Write("/keep\r\n");
    // Write-only rights make the file unreadable; if it can still be opened, the process can read
    // any file and the test is skipped.
    QFile::setPermissions(File(), QFileDevice::WriteOwner);
    QFile probe(File());
    if (probe.open(QIODevice::ReadOnly)) GTEST_SKIP() << "running with rights that read any file";
    THistView history(File());
    history.AddHistory("/new");
    // Nothing could be read, so only the new entry is listed.
    EXPECT_EQ(history.History(), QStringList{"/new"});
    // SaveHistory reports success yet leaves the unread file untouched, as the check after read
    // rights are restored shows.
    EXPECT_TRUE(history.SaveHistory().isEmpty());
    QFile::setPermissions(File(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(Read(), "/keep\r\n");
}

} // namespace
