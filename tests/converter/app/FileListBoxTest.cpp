// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/FileListBox.h"
#include "converter/app/Converters.h"
#include "converter/app/FormshiftMain.h"
#include "converter/app/LabelButton.h"
#include "tests/converter/app/AppTestEnvironment.h"
#include "uilib/controls/FXScrollbar.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The file list inside the real main window, fed by the real driver.
class FileListBoxTest : public testing::Test {
  protected:
    // Each test gets a fresh window on its own temporary folder, with "data" and "out" already
    // made. The save dialog is replaced by a stub that only counts its calls and returns an empty
    // path, so save requests can be counted without a real dialog. The export path points into
    // "out", and the file list is found by its object name.
    void SetUp() override {
        QDir(Dir.path()).mkpath("data");
        QDir(Dir.path()).mkpath("out");
        Window = std::make_unique<TFormshift>(Dir.filePath("data/"));
        Window->setAllowThemeChangeAnimation(false);
        Window->Dialogs.ChooseSaveFile = [this](QWidget*, const QString&, const QStringList&, bool& first) {
            ++SaveDialogs;
            first = true;
            return QString();
        };
        Window->Driver().ExportPath = Dir.filePath("out");
        Window->resize(1035, 629);
        Window->show();
        QApplication::setActiveWindow(Window.get());
        // Key clicks only reach the list once the window is active; a failed ASSERT here ends the
        // test before any test body runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        List = Window->findChild<TFileListBox*>("ItemsFiles");
        ASSERT_NE(List, nullptr);
    }

    // Creates or truncates a file under the temporary folder and returns its path. The content
    // defaults to empty. A failed open is reported but the path is still returned.
    QString Touch(const QString& name, const QByteArray& bytes = {}) {
        const QString path = Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Names only: the list draws what the job list says, whether or not the files exist.
    void FillWithNames(int count) {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names << QStringLiteral("/nowhere/picture %1.png").arg(i);
        // Clearing first leaves exactly count rows, named "picture 0" up to "picture count-1".
        Window->Jobs().Clear();
        Window->Jobs().Append(names);
    }

    // The accessible row at that index, or null when the list has no accessible interface.
    QAccessibleInterface* Row(int row) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(List);
        return list == nullptr ? nullptr : list->child(row);
    }

    // Members are destroyed in reverse order, so the window goes before the temporary folder is
    // removed.
    QTemporaryDir Dir;
    std::unique_ptr<TFormshift> Window;
    // Not owned: the window owns the list.
    TFileListBox* List = nullptr;
    int SaveDialogs = 0;
};

TEST_F(FileListBoxTest, RowsShowNameTypeAndStateToScreenReaders) {
    // Each name reads as file name, type and state. The type comes from the extension, "FLAC
    // File"; a name with no extension, README, is plain "File".
    Window->AddFiles({Touch("song.FLAC"), Touch("README")});
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(List);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), "Files to convert");
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(Row(0)->role(), QAccessible::ListItem);
    EXPECT_EQ(Row(0)->text(QAccessible::Name), "song.FLAC, FLAC File, Waiting");
    EXPECT_EQ(Row(1)->text(QAccessible::Name), "README, File, Waiting");
    for (int row = 0; row < 2; ++row)
        EXPECT_TRUE(IsSpokenText(Row(row)->text(QAccessible::Name)));
    EXPECT_EQ(list->indexOfChild(Row(1)), 1);

    // The state is read as it changes.
    Window->Jobs().ItemStatus[0] = TModifyProgress::Converting;
    // Nothing is refreshed after these writes: the accessible name is built from the job list each
    // time it is asked for, so it reads "Converting 42%" at once.
    Window->Jobs().ItemPercent[0] = 42;
    EXPECT_EQ(Row(0)->text(QAccessible::Name), "song.FLAC, FLAC File, Converting 42%");
}

// Global because the update handler is a plain function pointer and cannot capture.
std::vector<std::pair<QAccessible::Event, int>> AccessibleEvents;

// Keeps only the file list's events, as pairs of event type and child index.
void RecordAccessibleEvent(QAccessibleEvent* event) {
    if (qobject_cast<TFileListBox*>(event->object()))
        AccessibleEvents.emplace_back(event->type(), event->child());
}

TEST_F(FileListBoxTest, ScreenReadersHearTheCurrentRowAndStateChangesAsTheyHappen) {
    QAccessible::setActive(true);
    if (!QAccessible::isActive()) GTEST_SKIP() << "this platform has no accessibility bridge to activate";
    AccessibleEvents.clear();
    // Installed before the files are added, so events from adding, moving and refreshing are all
    // recorded. It is removed again before the checks, so later tests do not write into the
    // global.
    QAccessible::installUpdateHandler(RecordAccessibleEvent);
    Window->AddFiles({Touch("a.png"), Touch("b.png")});
    List->setFocus();
    // Moving from row 0 to row 1 should raise Focus for child 1.
    QTest::keyClick(List, Qt::Key_Down);
    Window->Jobs().ItemStatus[1] = TModifyProgress::Finalised;
    // Only row 1's state changed, so a NameChanged for row 1 is expected and none for row 0.
    List->Refresh();
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::setActive(false);
    using Event = std::pair<QAccessible::Event, int>;
    const auto has = [](const Event& wanted) {
        return std::find(AccessibleEvents.begin(), AccessibleEvents.end(), wanted) != AccessibleEvents.end();
    };
    EXPECT_TRUE(has(Event(QAccessible::Focus, 1)));
    EXPECT_TRUE(has(Event(QAccessible::NameChanged, 1)));
    EXPECT_FALSE(has(Event(QAccessible::NameChanged, 0)));
}

// Three Downs from row 0 stop at the last row, 2, and Up goes back to 1. Delete then removes
// b.png. End goes to the new last row, 1, and deleting it leaves row 0 current. Ctrl+S asks for a
// save once. During a run, Delete and Ctrl+S must do nothing.
TEST_F(FileListBoxTest, ArrowsMoveTheCurrentRowAndDeleteRemovesItOnlyWhileIdle) {
    Window->AddFiles({Touch("a.png"), Touch("b.png"), Touch("c.png")});
    List->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(List->hasFocus());
    EXPECT_EQ(List->CurrentRow(), 0);
    QTest::keyClick(List, Qt::Key_Down);
    QTest::keyClick(List, Qt::Key_Down);
    QTest::keyClick(List, Qt::Key_Down);
    EXPECT_EQ(List->CurrentRow(), 2);
    QTest::keyClick(List, Qt::Key_Up);
    EXPECT_EQ(List->CurrentRow(), 1);
    EXPECT_TRUE(Row(1)->state().focused);
    // Only the current row carries focus; the row it left is not marked selected.
    EXPECT_FALSE(Row(0)->state().selected);

    QTest::keyClick(List, Qt::Key_Delete);
    EXPECT_EQ(Window->Jobs().FileList(), (QStringList{Dir.filePath("a.png"), Dir.filePath("c.png")}));
    EXPECT_EQ(List->Count(), 2);
    QTest::keyClick(List, Qt::Key_End);
    EXPECT_EQ(List->CurrentRow(), 1);
    QTest::keyClick(List, Qt::Key_Delete);
    // The current row stays on the list.
    EXPECT_EQ(List->CurrentRow(), 0);

    QTest::keyClick(List, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(SaveDialogs, 1);

    Window->AddFiles({Touch("d.png")});
    Window->Driver().ConvertAll();
    // The run must really be going, or the ignored keys below would prove nothing.
    ASSERT_EQ(Window->Driver().RunState(), RunStateKind::Converting);
    QTest::keyClick(List, Qt::Key_Delete);
    QTest::keyClick(List, Qt::Key_S, Qt::ControlModifier);
    // Still a.png and d.png, and no second save request.
    EXPECT_EQ(Window->Jobs().FileList().size(), 2);
    EXPECT_EQ(SaveDialogs, 1);
    // Stops the run so the test does not end mid-conversion.
    Window->Driver().StopConversion();
}

// Rows that come or go elsewhere in the list leave the current row on its file.
TEST_F(FileListBoxTest, TheCurrentRowStaysOnItsFileWhenOtherRowsComeAndGo) {
    // Six names; row 3 is "picture 3". Remove(0, 2) drops pictures 0 and 1, so it moves to row 1.
    // Appending adds a fifth row, and Remove(3) drops picture 5, leaving four rows. The count of 4
    // shows the 2 is a number of rows. Removing row 1 itself leaves picture 4 in its place.
    FillWithNames(6);
    List->setCurrentRow(3);
    const QString current = Window->Jobs().FileList()[3];
    Window->Jobs().Remove(0, 2);
    EXPECT_EQ(Window->Jobs().FileList()[List->CurrentRow()], current);
    Window->Jobs().Append("/nowhere/later.png");
    Window->Jobs().Remove(3);
    EXPECT_EQ(Window->Jobs().FileList()[List->CurrentRow()], current);
    EXPECT_EQ(List->Count(), 4);
    // Its own file gone, the next one takes its place.
    Window->Jobs().Remove(List->CurrentRow());
    EXPECT_EQ(List->CurrentRow(), 1);
    EXPECT_EQ(Window->Jobs().FileList()[1], "/nowhere/picture 4.png");
}

TEST_F(FileListBoxTest, TheButtonsShowOnlyWhileIdleAndTheirPlacesIgnoreClicksDuringARun) {
    Window->AddFiles({Touch("a.png"), Touch("b.png")});
    // Handles pending events so the rows are in place before their geometry is read.
    QApplication::processEvents();
    const TFileListBox::RowLayout idle = List->Layout(0);
    ASSERT_FALSE(idle.DelBt.isEmpty());
    // From the right: save, delete, badge.
    EXPECT_EQ(idle.SaveBt.right(), idle.Row.right());
    // QRect's right() is its last pixel, so right() + 1 == left() means the delete button touches
    // the save button with no gap.
    EXPECT_EQ(idle.DelBt.right() + 1, idle.SaveBt.left());
    EXPECT_LT(idle.Badge.right(), idle.DelBt.left());
    EXPECT_GE(idle.Badge.width(), 125);
    EXPECT_EQ(idle.Icon.size(), QSize(26, 26));
    EXPECT_EQ(idle.Icon.left(), 12);

    // Drawn as laid out: the delete button's red is there while idle.
    QImage shot = List->grab().toImage();
    // Sampled two pixels inside the button's top-left corner.
    EXPECT_EQ(shot.pixelColor(idle.DelBt.left() + 2, idle.DelBt.top() + 2), QColor(204, 0, 0));

    Window->Driver().ConvertAll();
    ASSERT_EQ(Window->Driver().RunState(), RunStateKind::Converting);
    const TFileListBox::RowLayout running = List->Layout(0);
    EXPECT_TRUE(running.DelBt.isEmpty());
    EXPECT_TRUE(running.SaveBt.isEmpty());
    // With both buttons gone, the badge moves right and ends 6 pixels short of the row's right
    // edge.
    EXPECT_EQ(running.Badge.right() + 6 + 1, running.Row.right() + 1);
    shot = List->grab().toImage();
    EXPECT_NE(shot.pixelColor(idle.DelBt.left() + 2, idle.DelBt.top() + 2), QColor(204, 0, 0));
    // Clicks at the places the buttons held while idle must neither delete a row nor ask for a
    // save.
    QTest::mousePress(List, Qt::LeftButton, {}, idle.DelBt.center());
    QTest::mousePress(List, Qt::LeftButton, {}, idle.SaveBt.center());
    EXPECT_EQ(Window->Jobs().FileList().size(), 2);
    EXPECT_EQ(SaveDialogs, 0);
    Window->Driver().StopConversion();

    // After the run, row 1's buttons work again: Save asks once and Delete leaves only a.png.
    QTest::mousePress(List, Qt::LeftButton, {}, List->Layout(1).SaveBt.center());
    EXPECT_EQ(SaveDialogs, 1);
    QTest::mousePress(List, Qt::LeftButton, {}, List->Layout(1).DelBt.center());
    EXPECT_EQ(Window->Jobs().FileList(), QStringList{Dir.filePath("a.png")});
}

TEST_F(FileListBoxTest, TipsExplainTheButtonsAndTellWhyARowFailed) {
    Window->AddFiles({Touch("a.png")});
    Window->Jobs().ItemRemarks[0] = QStringLiteral("the file is not a PNG picture");
    Window->Driver().ExportPath = Dir.filePath("out");
    QDir().mkpath(Dir.filePath("out"));
    Window->Driver().TargetFormat = FormatTag::JPEG;
    // The tip is the source path, then the output path in the export folder with the target
    // format's extension "jpeg", then the row's remark.
    EXPECT_EQ(List->RowToolTip(0), Dir.filePath("a.png") + "\nOutput: " + Dir.filePath("out/a.jpeg") +
                                       "\nthe file is not a PNG picture");
    const TFileListBox::RowLayout layout = List->Layout(0);
    using Part = TFileListBox::RowPart;
    EXPECT_EQ(TFileListBox::PartAt(layout, layout.DelBt.center()), Part::Delete);
    EXPECT_EQ(TFileListBox::PartAt(layout, layout.SaveBt.center()), Part::Save);
    // The badge belongs to no button, so it counts as the row.
    EXPECT_EQ(TFileListBox::PartAt(layout, layout.Badge.center()), Part::Row);
    // Strictly inside: the shared edge belongs to neither button.
    EXPECT_EQ(TFileListBox::PartAt(layout, QPoint(layout.DelBt.left(), layout.DelBt.center().y())),
              Part::Row);
    EXPECT_FALSE(TFileListBox::ButtonToolTip(Part::Delete).isEmpty());
    EXPECT_FALSE(TFileListBox::ButtonToolTip(Part::Save).isEmpty());
    EXPECT_NE(TFileListBox::ButtonToolTip(Part::Delete), TFileListBox::ButtonToolTip(Part::Save));
    // Only buttons have a fixed tip; the row's tip comes from RowToolTip.
    EXPECT_TRUE(TFileListBox::ButtonToolTip(Part::Row).isEmpty());

    // Hovering shows them where they belong.
    const auto tipAt = [&](const QPoint& point) {
        // Sends the tooltip request directly, so no real hover is needed; QToolTip::text then
        // gives what is shown.
        QHelpEvent help(QEvent::ToolTip, point, List->mapToGlobal(point));
        QApplication::sendEvent(List, &help);
        return QToolTip::text();
    };
    EXPECT_EQ(tipAt(layout.Badge.center()), List->RowToolTip(0));
    EXPECT_EQ(tipAt(layout.DelBt.center()), TFileListBox::ButtonToolTip(Part::Delete));
    // Hides the tip so it does not carry over into later tests.
    QToolTip::hideText();
}

TEST_F(FileListBoxTest, TenThousandRowsDrawOnlyWhatShowsAndScrollToTheEnd) {
    FillWithNames(10000);
    QApplication::processEvents();
    (void)List->grab();
    // The +2 allows for part rows cut at the top and bottom.
    const int visible = List->height() / TFileListBox::RowHeight + 2;
    EXPECT_GT(List->PaintedRows(), 0);
    EXPECT_LE(List->PaintedRows(), visible);
    EXPECT_TRUE(List->ScrollBarVert()->isVisible());

    List->setFocus();
    QTest::keyClick(List, Qt::Key_End);
    EXPECT_EQ(List->CurrentRow(), 9999);
    const QRect last = List->Layout(9999).Row;
    // End scrolls far enough that the last row lies wholly inside the list.
    EXPECT_TRUE(List->rect().contains(last)) << last.y();
    (void)List->grab();
    EXPECT_LE(List->PaintedRows(), visible);
    QTest::keyClick(List, Qt::Key_PageUp);
    EXPECT_LT(List->CurrentRow(), 9999);
    QTest::keyClick(List, Qt::Key_Home);
    EXPECT_EQ(List->Layout(0).Row.top(), 0);

    // Emptying the list leaves nothing to scroll.
    QTest::keyClick(List, Qt::Key_End);
    Window->Jobs().Clear();
    // After Clear the scroll position goes back to 0 and the scroll bar is hidden, even though the
    // list was scrolled to its end.
    EXPECT_EQ(List->PosY(), 0);
    EXPECT_FALSE(List->ScrollBarVert()->isVisible());
}

TEST(FileListBadgeTest, EachStateHasItsDesignedColour) {
    // Error and Cancelled share one red.
    const std::pair<TModifyProgress, QColor> designed[] = {
        {TModifyProgress::Waiting, QColor(0, 128, 255)}, {TModifyProgress::Converting, QColor(255, 128, 0)},
        {TModifyProgress::Finalised, QColor(0, 202, 0)}, {TModifyProgress::FormatErr, QColor(125, 2, 5)},
        {TModifyProgress::Error, QColor(204, 0, 0)},     {TModifyProgress::Cancelled, QColor(204, 0, 0)}};
    for (const auto& [state, colour] : designed)
        EXPECT_EQ(BadgeColor(state), colour) << int(state);
}

TEST_F(FileListBoxTest, RowsFollowARealRunToSuccessAndFailure) {
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString good = Dir.filePath("good.png");
    ASSERT_TRUE(picture.save(good));
    const QString bad = Touch("bad.png", "this is not a picture");
    InstallConverters(Window->Driver().Converters);
    // The first file's conversion reports its percentage and holds still (on its
    // worker) while the window's thread looks at the list.
    const Converter image = Window->Driver().Converters.Image;
    std::atomic<bool> release{false};
    // Runs on the worker. For the good file it reports 40% and waits until the test releases it or
    // the job is cancelled, then converts as usual. The flag is atomic because the window's thread
    // writes it while the worker reads it.
    Window->Driver().Converters.Image = [&](const ConversionJob& job) {
        if (job.SourcePath == good) {
            job.SetItemPercent(40);
            while (!release && !job.CheckCancelled())
                std::this_thread::yield();
        }
        return image(job);
    };
    Window->Driver().Settings.DoneConvert = static_cast<int>(DoneAction::DoNothing);
    Window->Driver().TargetFormat = FormatTag::BMP;
    Window->AddFiles({good, bad});
    Window->Driver().ConvertAll();
    // The outcome is kept, not asserted at once, so the worker is released even when the row never
    // shows 40%.
    const bool sawMidRun = QTest::qWaitFor(
        [&] { return Row(0)->text(QAccessible::Name) == "good.png, PNG File, Converting 40%"; }, 20000);
    const QRect midRunBadge = List->Layout(0).Badge;
    // Sampled three pixels in from the badge's left edge at its vertical centre, while the row is
    // still converting.
    const QColor midRunColour =
        List->grab().toImage().pixelColor(midRunBadge.left() + 3, midRunBadge.center().y());
    release = true;
    // Waits for the whole run, both files, to end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window->Driver().RunState() == RunStateKind::Idle; }, 20000));
    EXPECT_TRUE(sawMidRun) << Row(0)->text(QAccessible::Name).toStdString();
    EXPECT_EQ(midRunColour, BadgeColor(TModifyProgress::Converting));
    EXPECT_EQ(Row(0)->text(QAccessible::Name), "good.png, PNG File, Success");
    // The file that is not a picture fails, and its state reads "Error!".
    EXPECT_EQ(Row(1)->text(QAccessible::Name), "bad.png, PNG File, Error!");
    // The failed row's tip starts with its source path on a line of its own.
    EXPECT_TRUE(List->RowToolTip(1).startsWith(bad + "\n")) << List->RowToolTip(1).toStdString();

    // And the pixels say so: the badges carry their states' colours.
    const QImage shot = List->grab().toImage();
    const auto badgeColour = [&](int row) {
        const QRect badge = List->Layout(row).Badge;
        return shot.pixelColor(badge.left() + 3, badge.center().y());
    };
    EXPECT_EQ(badgeColour(0), BadgeColor(TModifyProgress::Finalised));
    EXPECT_EQ(badgeColour(1), BadgeColor(TModifyProgress::Error));
}

// After a run the window says what happened, until the next action.
TEST_F(FileListBoxTest, AFinishedRunIsSummedUpBesideTheFolderUntilTheListChanges) {
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString good = Dir.filePath("good.png");
    ASSERT_TRUE(picture.save(good));
    InstallConverters(Window->Driver().Converters);
    Window->Driver().Settings.DoneConvert = static_cast<int>(DoneAction::DoNothing);
    Window->Driver().TargetFormat = FormatTag::BMP;
    Window->AddFiles({good, Touch("bad.png", "this is not a picture")});
    // The summary label sits beside the output folder, found by its object name, and stays hidden
    // until a run has ended.
    auto* summary = Window->findChild<QLabel*>("RunSummary");
    ASSERT_NE(summary, nullptr);
    EXPECT_FALSE(summary->isVisible());
    Window->Driver().ConvertAll();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window->Driver().RunState() == RunStateKind::Idle; }, 20000));
    EXPECT_TRUE(summary->isVisible());
    EXPECT_EQ(summary->text(), "1 converted, 1 failed");
    Window->AddFiles({Touch("more.png")});
    // Adding files after the run hides the summary again.
    EXPECT_FALSE(summary->isVisible());
}

} // namespace
