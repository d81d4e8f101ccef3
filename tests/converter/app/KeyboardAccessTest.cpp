// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/About.h"
#include "converter/app/FileListBox.h"
#include "converter/app/FormshiftMain.h"
#include "converter/app/LabelButton.h"
#include "tests/converter/app/AppTestEnvironment.h"
#include "tests/support/Eventually.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

namespace {

// Tests that the main TFormshift window can be used by keyboard and screen reader: label buttons
// answer Space and Enter, Tab follows reading order, shortcuts add, convert, stop, delete and open
// the about window, and focus returns after a run. Each fixture builds a window over a temporary
// data folder and replaces the dialogs with stubs, and FileDialogs counts the file dialog
// requests. TabOrderFrom records the controls met while pressing Tab. Spoken names must hold no
// pictographs, and FileTypeText is checked on its own.
QList<TAboutForm*> AboutWindows() {
    QList<TAboutForm*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* about = qobject_cast<TAboutForm*>(widget)) found << about;
    return found;
}

class KeyboardAccessTest : public testing::Test {
  protected:
    void SetUp() override {
        QDir(Dir.path()).mkpath("data");
        Window = std::make_unique<TFormshift>(Dir.filePath("data/"));
        // The stub counts each request and returns no files, so a dialog never adds anything.
        Window->Dialogs.ChooseFiles = [this](QWidget*) {
            ++FileDialogs;
            return QStringList();
        };
        // The folder chooser returns an empty path, as a cancelled dialog would.
        Window->Dialogs.ChooseFolder = [](QWidget*, const QString&) { return QString(); };
        // The window is sized, shown and made active so that focus and key events reach its
        // controls.
        Window->resize(1035, 629);
        Window->show();
        QApplication::setActiveWindow(Window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }

    // A missing control is recorded as a failure, but nullptr is still returned to the caller.
    template <typename T = QWidget> T* Control(const char* name) {
        T* control = Window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // Creates an empty file in the temporary directory and returns its path, ready to be added to
    // the file list.
    QString Touch(const QString& name) {
        const QString path = Dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QTemporaryDir Dir;
    std::unique_ptr<TFormshift> Window;
    int FileDialogs = 0;
};

TEST_F(KeyboardAccessTest, LabelButtonsTakeTheFocusAndAnswerSpaceAndEnter) {
    auto* settings = Control<TLabelButton>("SettingsBt");
    QWidget* panel = Control("SettingsHold");
    settings->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(settings->hasFocus());
    // Space opens the settings panel and Return closes it again, so the button toggles.
    QTest::keyClick(settings, Qt::Key_Space);
    EXPECT_TRUE(panel->isVisible());
    QTest::keyClick(settings, Qt::Key_Return);
    EXPECT_FALSE(panel->isVisible());

    auto* open = Control<TLabelButton>("Label6");
    open->setFocus(Qt::TabFocusReason);
    // Key_Enter is the keypad key, so this and the Return above cover both Enter keys.
    QTest::keyClick(open, Qt::Key_Enter);
    EXPECT_EQ(FileDialogs, 1);
    // Pressing shows like the mouse does, and releasing restores the colour.
    const QColor before = open->Color();
    QTest::keyPress(open, Qt::Key_Space);
    // The button is drawn darker while Space is held, and the second dialog has been counted by
    // the time the key is released.
    EXPECT_LT(open->Color().lightness(), before.lightness());
    QTest::keyRelease(open, Qt::Key_Space);
    EXPECT_EQ(open->Color(), before);
    EXPECT_EQ(FileDialogs, 2);
}

TEST_F(KeyboardAccessTest, TheDropZoneOpensTheFileDialogFromTheKeyboard) {
    QWidget* zone = Control("CenterPn");
    const QImage unfocused = zone->grab().toImage();
    zone->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(zone->hasFocus());
    // The keyboard's place shows: the focused zone is drawn with its ring.
    EXPECT_NE(zone->grab().toImage(), unfocused);
    QTest::keyClick(zone, Qt::Key_Space);
    EXPECT_EQ(FileDialogs, 1);
}

// Presses Tab from start until focus returns to the first name, there is no focus, or 80 steps
// pass, and returns the object names in the order met.
QStringList TabOrderFrom(QWidget* start) {
    start->setFocus(Qt::TabFocusReason);
    QStringList order;
    for (int i = 0; i < 80; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) break;
        // Meeting the first name again means the whole cycle has been seen.
        if (!order.isEmpty() && focus->objectName() == order.first()) break;
        order << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return order;
}

TEST_F(KeyboardAccessTest, UndoLastRunIsATabStopBetweenTheFolderHistoryAndTheSettings) {
    Window->AddFiles({Touch("a.png")});
    QDir(Dir.path()).mkpath("out");
    Window->Driver().ExportPath = Dir.filePath("out");
    Window->Driver().TargetFormat = FormatTag::BASE64;
    Window->Driver().ConvertAll();
    // The run must finish before UndoLastRun is looked for in the tab order.
    ASSERT_TRUE(Eventually([&] { return Window->Driver().RunState() == RunStateKind::Idle; }));
    const QStringList order = TabOrderFrom(Control("BtFrom"));
    const qsizetype undo = order.indexOf("UndoLastRun");
    EXPECT_GT(undo, order.indexOf("labelhistory")) << order.join(' ').toStdString();
    EXPECT_LT(undo, order.indexOf("SettingsBt")) << order.join(' ').toStdString();
    // Enter takes the run back, and its row says so.
    Control("UndoLastRun")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Control("UndoLastRun"), Qt::Key_Return);
    // Row 0 must read Undone once Return has been pressed.
    EXPECT_EQ(Window->Jobs().ItemStatus[0], TModifyProgress::Undone);
}

TEST_F(KeyboardAccessTest, TabReachesEveryControlInReadingOrder) {
    // An empty list: the drop zone is a stop, the list is not.
    QStringList order = TabOrderFrom(Control("BtFrom"));
    EXPECT_TRUE(order.contains("CenterPn")) << order.join(' ').toStdString();
    EXPECT_FALSE(order.contains("ItemsFiles")) << order.join(' ').toStdString();

    Window->AddFiles({Touch("a.png")});
    order = TabOrderFrom(Control("BtFrom"));
    // With files the list takes the zone's place; the zone behind it is no stop.
    EXPECT_FALSE(order.contains("CenterPn")) << order.join(' ').toStdString();
    // Only the relative order is checked, so other stops may lie between these names.
    const QStringList expected{"BtFrom",     "BtTo",   "ClearAll", "ConvertBt",    "Label7",
                               "ItemsFiles", "Label6", "dirlabel", "labelhistory", "SettingsBt"};
    qsizetype last = -1;
    for (const QString& name : expected) {
        const qsizetype at = order.indexOf(name);
        // A missing name gives -1, which fails here too because -1 is never greater than the
        // previous index.
        EXPECT_GT(at, last) << name.toStdString() << " in " << order.join(' ').toStdString();
        last = at;
    }
    // Every page of the settings panel is reached as well once it is open.
    Control<TLabelButton>("SettingsBt")->Click();
    order = TabOrderFrom(Control("BtFrom"));
    for (const char* name : {"qt_tabwidget_tabbar", "Set_ReloadPath", "Set_DoneConvert", "Label3", "Label4"})
        EXPECT_TRUE(order.contains(name)) << name << " in " << order.join(' ').toStdString();
    // Each page's controls come right after its tab, whichever page is open.
    auto* pages = Control<QTabWidget>("SettingsPages");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        const QList<QWidget*> controls = pages->currentWidget()->findChildren<QWidget*>();
        // A page is skipped when none of its children is visible, enabled and reachable by Tab.
        if (std::none_of(controls.begin(), controls.end(), [](QWidget* w) {
                return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
            }))
            continue; // a page that only informs
        QWidget* tabs = Control("qt_tabwidget_tabbar");
        tabs->setFocus(Qt::TabFocusReason);
        // One Tab from the tab bar must land inside the page that is open.
        QTest::keyClick(tabs, Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus && pages->currentWidget()->isAncestorOf(focus))
            << pages->tabText(page).toStdString() << ": "
            << (focus ? focus->objectName().toStdString() : "none");
    }
}

TEST_F(KeyboardAccessTest, ShortcutsAddConvertStopDeleteAndAskForTheAboutWindow) {
    QDir().mkpath(Dir.filePath("out"));
    Window->Driver().ExportPath = Dir.filePath("out");
    QTest::keyClick(Window.get(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(FileDialogs, 1);

    Window->AddFiles({Touch("a.png"), Touch("b.png")});
    auto* list = Control<TFileListBox>("ItemsFiles");
    list->setFocus();
    list->setCurrentRow(0);
    // Delete removes the current row while the list has focus.
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(Window->Jobs().FileList(), QStringList{Dir.filePath("b.png")});
    // Elsewhere Delete removes nothing.
    Control("SettingsBt")->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(Control("SettingsBt"), Qt::Key_Delete);
    EXPECT_EQ(Window->Jobs().FileList().size(), 1);
    list->setFocus();

    // Ctrl+Return starts the run, and Escape below stops it.
    QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(Window->Driver().RunState(), RunStateKind::Converting);
    // During a run Delete removes nothing.
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(Window->Jobs().FileList().size(), 1);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(Window->Driver().RunState(), RunStateKind::Idle);

    // F1 must open exactly one about window; qDeleteAll closes them so that none is left for the
    // next test.
    QTest::keyClick(list, Qt::Key_F1);
    const QList<TAboutForm*> about = AboutWindows();
    EXPECT_EQ(about.size(), 1);
    qDeleteAll(about);
}

// A run takes the focus from the top bar while it lasts; the keyboard carries on where it was.
TEST_F(KeyboardAccessTest, TheFocusReturnsToTheButtonThatStartedTheRunOrWasStopped) {
    QDir().mkpath(Dir.filePath("out"));
    Window->Driver().ExportPath = Dir.filePath("out");
    Window->AddFiles({Touch("a.png")});
    auto* convert = Control("ConvertBt");
    convert->setFocus(Qt::TabFocusReason);
    QTest::keyClick(convert, Qt::Key_Return);
    ASSERT_NE(Window->Driver().RunState(), RunStateKind::Idle);
    // The button loses the focus while the run lasts and must have it back once the run is idle.
    EXPECT_FALSE(convert->hasFocus());
    ASSERT_TRUE(Eventually([&] { return Window->Driver().RunState() == RunStateKind::Idle; }));
    EXPECT_TRUE(convert->hasFocus());

    QTest::keyClick(convert, Qt::Key_Return);
    ASSERT_NE(Window->Driver().RunState(), RunStateKind::Idle);
    auto* stop = Control("StopBt");
    stop->setFocus(Qt::TabFocusReason);
    // Stopping with StopBt also gives the focus to ConvertBt rather than keeping it on the stop
    // button.
    QTest::keyClick(stop, Qt::Key_Return);
    ASSERT_EQ(Window->Driver().RunState(), RunStateKind::Idle);
    EXPECT_TRUE(convert->hasFocus());
}

TEST_F(KeyboardAccessTest, EveryFocusableControlHasASpokenNameWithoutPictographs) {
    Window->AddFiles({Touch("a.png")});
    int checked = 0;
    for (QWidget* widget : Window->findChildren<QWidget*>()) {
        // Only named controls that take Tab focus are checked, and Qt's internal qt_ children are
        // left out.
        if (!(widget->focusPolicy() & Qt::TabFocus) || widget->objectName().startsWith("qt_")) continue;
        if (widget->objectName().isEmpty()) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        const QString name = accessible->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << widget->objectName().toStdString();
        EXPECT_TRUE(IsSpokenText(name)) << widget->objectName().toStdString() << ": " << name.toStdString();
        ++checked;
    }
    // More than fifteen checked controls shows that the loop really reached the window's controls.
    EXPECT_GT(checked, 15);
    for (TLabelButton* button : Window->findChildren<TLabelButton*>()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
        // Each TLabelButton must report the Button role.
        EXPECT_EQ(accessible->role(), QAccessible::Button) << button->objectName().toStdString();
    }
    // The names are checked exactly: Convert all and Convert from AUTO.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Control("ConvertBt"))->text(QAccessible::Name),
              "Convert all");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Control("BtFrom"))->text(QAccessible::Name),
              "Convert from AUTO");
}

TEST_F(KeyboardAccessTest, ScreenReadersCanPressALabelButton) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Control("SettingsBt"));
    ASSERT_NE(accessible->actionInterface(), nullptr);
    // The accessible press action must act like a click and open the settings panel.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(Control("SettingsHold")->isVisible());
}

TEST_F(KeyboardAccessTest, IconOnlyControlsExplainThemselves) {
    // Each of these controls must carry a tooltip.
    for (const char* name : {"ClearAll", "Label7", "labelhistory", "dirlabel", "BtFrom", "BtTo"})
        EXPECT_FALSE(Control(name)->toolTip().isEmpty()) << name;
}

struct SpokenCase {
    const char* Caption;
    const char* Spoken;
};

class SpokenTextTest : public testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenTextTest, PictographsAreNotRead) {
    // SpokenText must strip pictographs and the spaces around them, and its result must pass
    // IsSpokenText.
    const QString spoken = SpokenText(QString::fromUtf8(GetParam().Caption));
    EXPECT_EQ(spoken, QString::fromUtf8(GetParam().Spoken));
    EXPECT_TRUE(IsSpokenText(spoken));
}

// A caption made of one symbol alone becomes empty, while accented letters, commas and percent
// signs stay.
INSTANTIATE_TEST_SUITE_P(Captions, SpokenTextTest,
                         testing::Values(SpokenCase{"🢂 Convert All", "Convert All"}, SpokenCase{"❌", ""},
                                         SpokenCase{"ᐁ", ""}, SpokenCase{"  🔼 Open  ", "Open"},
                                         SpokenCase{"🔧 Settings", "Settings"}, SpokenCase{"⛔ Stop", "Stop"},
                                         SpokenCase{" 📁 Select Path ", "Select Path"},
                                         SpokenCase{"✖️ Clear History", "Clear History"},
                                         SpokenCase{"✨AUTO", "AUTO"}, SpokenCase{"Café, 50%", "Café, 50%"}));

} // namespace

namespace {

struct RowTypeCase {
    const char* Path;
    const char* Type;
};

class RowTypeTest : public testing::TestWithParam<RowTypeCase> {};

// The type is the last extension in upper case followed by File, so a name with no extension gives
// a space and File.
TEST_P(RowTypeTest, TheTypeIsTheUpperCasedExtensionAndFile) {
    EXPECT_EQ(FileTypeText(QString::fromUtf8(GetParam().Path)), QString::fromUtf8(GetParam().Type));
}

INSTANTIATE_TEST_SUITE_P(Names, RowTypeTest,
                         testing::Values(RowTypeCase{"/music/song.FLAC", "FLAC File"},
                                         RowTypeCase{"/pictures/photo.png", "PNG File"},
                                         RowTypeCase{"/archive/backup.tar.gz", "GZ File"},
                                         RowTypeCase{"/notes/README", " File"}));

} // namespace
