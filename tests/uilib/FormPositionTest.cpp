// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/forms/FormPosition.h"

#include "tests/platform/FileSizeLimit.h"
#include "tests/support/TestApplication.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Each test gets its own QTemporaryDir, removed with the fixture, so window.ini is absent unless a
// test writes it first.
class FormPositionTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { TestApplication(); }
    QString Ini() const { return FFolder.path() + "/window.ini"; }
    // ASSERT_TRUE here returns only from this helper, not from the calling test. The QFile closes,
    // and so flushes, when it leaves scope, before the test reads the file.
    void WriteIni(const QByteArray& text) {
        QFile file(Ini());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QTemporaryDir FFolder;
};

TEST_F(FormPositionTest, WithoutAFileTheFormIsCentred) {
    QWidget form;
    form.resize(400, 300);
    // In these tests, true as the third argument restores the form from the file and false saves
    // it. With no file, the restore still reports success and centres the form without resizing
    // it.
    EXPECT_TRUE(PersistFormPosition(&form, Ini(), true, false));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Integer halving treats centres in the same pair of pixels as equal, so rounding while
    // centring does not fail the test; for example, 958 and 959 both give 479.
    EXPECT_EQ(form.geometry().center().x() / 2, screen.center().x() / 2);
    EXPECT_EQ(form.geometry().center().y() / 2, screen.center().y() / 2);
    EXPECT_EQ(form.size(), QSize(400, 300));
}

TEST_F(FormPositionTest, AMinimisedStateIsRestoredAsNormal) {
    // This file has CRLF line ends, while the next test's file has plain ones. State=1 is the
    // minimised state that a save writes.
    WriteIni("[Positions]\r\nLeft=40\r\nTop=50\r\nWidth=320\r\nHeight=240\r\nState=1\r\n");
    QWidget form;
    PersistFormPosition(&form, Ini(), true, false);
    EXPECT_EQ(form.geometry(), QRect(40, 50, 320, 240));
    EXPECT_FALSE(form.windowState() & Qt::WindowMinimized);
    EXPECT_FALSE(form.windowState() & Qt::WindowMaximized);
}

TEST_F(FormPositionTest, AMaximisedStateIsRestoredMaximised) {
    WriteIni("[Positions]\nLeft=40\nTop=50\nWidth=320\nHeight=240\nState=2\n");
    QWidget form;
    PersistFormPosition(&form, Ini(), true, false);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    // The maximised form is shown and then set back to no state, so normalGeometry reports the
    // bounds read from the file.
    form.show();
    form.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(form.normalGeometry(), QRect(40, 50, 320, 240));
}

TEST_F(FormPositionTest, UnreadableEntriesKeepTheCurrentValues) {
    // Left cannot be read as a number and Width and Height are absent, so only Top changes:
    // 10,20,300,200 becomes 10,70,300,200.
    WriteIni("[Positions]\nLeft=abc\nTop=70\n");
    QWidget form;
    form.setGeometry(10, 20, 300, 200);
    PersistFormPosition(&form, Ini(), true, false);
    EXPECT_EQ(form.geometry(), QRect(10, 70, 300, 200));
}

TEST_F(FormPositionTest, SavingAMaximisedFormWritesItsNormalBoundsAndLeavesItMaximised) {
    QWidget form;
    form.setGeometry(60, 80, 330, 220);
    form.show();
    form.showMaximized();
    // With the fourth argument false, the form's state is left alone, so it stays maximised. The
    // file still gets its normal bounds 60,80,330,220 and State 2.
    ASSERT_TRUE(PersistFormPosition(&form, Ini(), false, false));
    QSettings ini(Ini(), QSettings::IniFormat);
    EXPECT_EQ(ini.value("Positions/State").toInt(), 2);
    EXPECT_EQ(ini.value("Positions/Left").toInt(), 60);
    EXPECT_EQ(ini.value("Positions/Top").toInt(), 80);
    EXPECT_EQ(ini.value("Positions/Width").toInt(), 330);
    EXPECT_EQ(ini.value("Positions/Height").toInt(), 220);
    EXPECT_TRUE(form.isMaximized());
}

TEST_F(FormPositionTest, SavingWithLeaveNormalLeavesTheFormNormal) {
    QWidget form;
    form.setGeometry(60, 80, 330, 220);
    form.show();
    form.showMinimized();
    // The fourth argument true still records the minimised state as 1, but leaves the form with
    // neither the minimised nor the maximised flag.
    ASSERT_TRUE(PersistFormPosition(&form, Ini(), false, true));
    QSettings ini(Ini(), QSettings::IniFormat);
    EXPECT_EQ(ini.value("Positions/State").toInt(), 1);
    EXPECT_EQ(ini.value("Positions/Width").toInt(), 330);
    EXPECT_FALSE(form.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
}

TEST_F(FormPositionTest, SavedPositionsRoundTrip) {
    QWidget first;
    first.setGeometry(11, 22, 333, 244);
    // The first form is never shown; its geometry alone is saved and then read back into a fresh
    // form.
    ASSERT_TRUE(PersistFormPosition(&first, Ini(), false, true));
    QWidget second;
    PersistFormPosition(&second, Ini(), true, false);
    EXPECT_EQ(second.geometry(), QRect(11, 22, 333, 244));
}

TEST_F(FormPositionTest, AFullDiskKeepsTheOldFileAndIsReported) {
    const QByteArray old = "[Positions]\nLeft=5\n";
    WriteIni(old);
    QWidget form;
    form.setGeometry(1111, 2222, 3333, 4444);
    bool saved = true;
    {
        // Room for a copy of the old file, not for the new one.
        const TFileSizeLimit limit(40);
        // Where the platform allows no limit, the test is skipped rather than failed.
        if (!limit.Active()) GTEST_SKIP() << "cannot set a file-size limit";
        saved = PersistFormPosition(&form, Ini(), false, false);
    }
    // The limit ends with its block, so the checks below read the file without it.
    EXPECT_FALSE(saved);
    QFile file(Ini());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    // Besides keeping window.ini byte for byte, the failed save leaves no other file, hidden or
    // not, in the folder.
    EXPECT_EQ(QDir(FFolder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"window.ini"});
}

TEST_F(FormPositionTest, AFileThatCannotBeWrittenIsReported) {
    // A plain file named not-a-folder is then used as a folder in the path, so the ini file cannot
    // be created under it.
    QFile blocker(FFolder.path() + "/not-a-folder");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QWidget form;
    EXPECT_FALSE(PersistFormPosition(&form, blocker.fileName() + "/window.ini", false, false));
    // A null form is reported as a failure even when restoring.
    EXPECT_FALSE(PersistFormPosition(nullptr, Ini(), true, false));
}

} // namespace
