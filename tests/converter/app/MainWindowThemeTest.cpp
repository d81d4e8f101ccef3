// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/FileListBox.h"
#include "converter/app/FormshiftMain.h"
#include "converter/app/LabelButton.h"
#include "tests/converter/app/AppTestEnvironment.h"
#include "uilib/controls/FXButton.h"
#include "uilib/controls/FXCheckBox.h"
#include "uilib/controls/FXScrollBox.h"
#include "uilib/controls/FXTextBox.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXThemeManager.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Relative luminance: each channel is scaled to 0..1, linearised (divided by 12.92 up to 0.03928,
// a 2.4 power above it), then weighted 0.2126, 0.7152 and 0.0722 for red, green and blue, so white
// gives 1 and black gives 0.
double Luminance(QRgb colour) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

// Contrast ratio: the lighter luminance plus 0.05 over the darker plus 0.05, from 1 for equal
// colours up to 21 for white on black (1.05 / 0.05).
double Contrast(QRgb a, QRgb b) {
    const double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// What a reader sees in a region of the window: the commonest colour is the
// background, and the text's strongest pixels stand out from it the most.
double TextContrast(const QImage& shot, const QRect& region) {
    QHash<QRgb, int> counts;
    // Clipped to the image, so a widget partly outside the window is judged on its shown pixels
    // only; an empty intersection leaves the counts empty and the result 1.0.
    const QRect inside = region.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xFF000000];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    // Starts at 1.0, the ratio of a colour with itself, so a region of one flat colour scores 1
    // and fails any 4.5 check.
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, Contrast(it.key(), background));
    return best;
}

// Each test runs once with the light and once with the dark mode forced. SetUp builds a window
// with one file in its list, then switches the mode and repaints; TearDown puts back the mode that
// was set before, since ThemeManager outlives the test.
class MainWindowThemeTest : public testing::TestWithParam<FXDarkSetting> {
  protected:
    void SetUp() override {
        InitializeUILibrary();
        // Kept so that TearDown can restore the shared mode this test is about to change.
        Before = ThemeManager->DarkThemeMode();
        QDir(Dir.path()).mkpath("data");
        QDir(Dir.path()).mkpath("files");
        // The window gets its own data folder inside the temporary folder, so nothing from another
        // run is read.
        Window = std::make_unique<TFormshift>(Dir.filePath("data/"));
        Window->setAllowThemeChangeAnimation(false);
        Window->resize(1100, 629);
        Window->show();
        // An empty file is enough: AddFiles only needs a path, and the list row it produces is
        // what Layout(0) later measures.
        QFile file(Dir.filePath("files/song.FLAC"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        Window->AddFiles({file.fileName()});
        // The mode is forced after the window and its row exist, then UpdateTheme applies it;
        // processEvents runs the queued repaints before any test grabs the window.
        ThemeManager->setDarkThemeMode(GetParam());
        Window->UpdateTheme(true);
        QApplication::processEvents();
    }
    void TearDown() override {
        // The window is destroyed before the mode is restored, so it is not recoloured once more
        // on the way out.
        Window.reset();
        ThemeManager->setDarkThemeMode(Before);
    }

    // Maps a rectangle from the widget's coordinates to the window's, where the grabbed pixels
    // lie; only the top-left corner is mapped and the size is kept.
    QRect InWindow(const QWidget* widget, const QRect& rect) const {
        return QRect(widget->mapTo(Window.get(), rect.topLeft()), rect.size());
    }

    QTemporaryDir Dir;
    std::unique_ptr<TFormshift> Window;
    FXDarkSetting Before = FXDarkSetting::Auto;
};

TEST_P(MainWindowThemeTest, EverySettingsPageReadsWell) {
    // The page is reached through the button's Click, the same route a user takes.
    Window->findChild<TLabelButton*>("SettingsBt")->Click();
    auto* pages = Window->findChild<QTabWidget*>("SettingsPages");
    ASSERT_TRUE(pages->isVisible());
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QApplication::processEvents();
        // RGB32 gives every pixel the fixed 0xffRRGGBB form that TextContrast counts.
        QImage shot = Window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int texts = 0;
        const auto check = [&](QWidget* widget, const QRect& textRect) {
            // Hidden, disabled or empty-rect widgets return before being counted, so texts holds
            // only what was actually measured.
            if (!widget->isVisible() || !widget->isEnabled() || textRect.isEmpty()) return;
            ++texts;
            // A page taller than the window scrolls: each text is read where it is shown.
            for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
                auto* scroll = qobject_cast<FXScrollBox*>(parent);
                if (!scroll) continue;
                // A new grab is taken only when scrolling moved the view; otherwise the earlier
                // shot still shows the widget.
                const int before = scroll->PosY();
                scroll->ScrollIntoView(widget);
                if (scroll->PosY() != before)
                    shot = Window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            }
            EXPECT_GE(TextContrast(shot, InWindow(widget, textRect)), 4.5)
                << pages->tabText(page).toStdString() << ": " << widget->objectName().toStdString();
        };
        QWidget* current = pages->currentWidget();
        for (FXTextBox* text : current->findChildren<FXTextBox*>())
            check(text, text->rect());
        for (FXCheckBox* box : current->findChildren<FXCheckBox*>())
            check(box, box->TextRect());
        for (FXButton* button : current->findChildren<FXButton*>())
            check(button, button->rect());
        // The combo box's text area without its arrow: 2 px in on each side and 24 px off the
        // right, e.g. a 120x24 box gives a 94x20 region.
        for (QComboBox* list : current->findChildren<QComboBox*>())
            check(list, list->rect().adjusted(2, 2, -24, -2));
        // The settings title and the current page's tab lie outside the page's children but are
        // checked on every page.
        check(Window->findChild<QWidget*>("SettingsTitle"),
              Window->findChild<QWidget*>("SettingsTitle")->rect());
        check(pages->tabBar(), pages->tabBar()->tabRect(page));
        // The heading and the tab at least; disabled controls are exempt.
        EXPECT_GE(texts, 2) << pages->tabText(page).toStdString();
    }
}

// The designed colours stay; the caption on them is white or black, whichever reads.
TEST_P(MainWindowThemeTest, EveryLabelButtonsCaptionReads) {
    // One grab serves every button; the window is not changed inside the loop.
    const QImage shot = Window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int checked = 0;
    for (TLabelButton* button : Window->findChildren<TLabelButton*>()) {
        // A focus outline would count as the caption.
        if (!button->isVisibleTo(Window.get()) || button->text().trimmed().isEmpty() || button->hasFocus())
            continue;
        ++checked;
        EXPECT_GE(TextContrast(shot, InWindow(button, button->rect())), 4.5)
            << button->objectName().toStdString();
        // Besides the pixels, the button's own caption and fill colours must themselves reach the
        // 4.5 ratio.
        EXPECT_GE(Contrast(button->TextColor().rgb(), button->Color().rgb()), 4.5)
            << button->objectName().toStdString();
    }
    // At least five buttons must be measured, so the test cannot pass by skipping all of them.
    EXPECT_GE(checked, 5);
}

TEST_P(MainWindowThemeTest, TheWindowsLabelsAndTheListFollowTheTheme) {
    // The expected colours come from the colour set active now; GetRValue, GetGValue and GetBValue
    // split a TColor into channels for QColor.
    const FXCompleteColorSet& colours = *ThemeManager->SystemColor();
    const QColor interior(GetRValue(colours.BackGroundInterior()), GetGValue(colours.BackGroundInterior()),
                          GetBValue(colours.BackGroundInterior()));
    const QColor text(GetRValue(colours.ForeGround()), GetGValue(colours.ForeGround()),
                      GetBValue(colours.ForeGround()));
    auto* list = Window->findChild<TFileListBox*>("ItemsFiles");
    ASSERT_NE(list, nullptr);
    // The holder around the list must use the interior colour as its window background.
    EXPECT_EQ(Window->findChild<QWidget*>("ItemsHold")->palette().color(QPalette::Window), interior);
    for (const char* name : {"Label9", "Label8", "Label5", "CImage1"})
        EXPECT_EQ(Window->findChild<QWidget*>(name)->palette().color(QPalette::WindowText), text) << name;

    const QImage shot = Window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // These labels are judged by the pixels actually drawn, not by their palettes.
    for (const char* name : {"Label9", "Label8", "MakerName", "Label3", "Label4"}) {
        QWidget* label = Window->findChild<QWidget*>(name);
        EXPECT_GE(TextContrast(shot, InWindow(label, label->rect())), 4.5) << name;
    }
    // The list stands on the interior colour and its row text reads on it.
    const QRect row = list->Layout(0).Row;
    // A point 4 px right and 3 px down from the row's corner, inside the row, where the interior
    // colour should show.
    const QPoint beside = list->mapTo(Window.get(), QPoint(row.left() + 4, row.top() + 3));
    EXPECT_EQ(QColor(shot.pixel(beside)), interior);
    EXPECT_GE(TextContrast(shot, InWindow(list, list->Layout(0).Text)), 4.5);
    // The badge's text reads on the badge.
    EXPECT_GE(TextContrast(shot, InWindow(list, list->Layout(0).Badge.adjusted(6, 0, -6, 0))), 4.5);
}

// Reads the colour set current at the call, so calling it after a mode switch returns the new
// mode's interior.
QColor Interior() {
    const TColor colour = ThemeManager->SystemColor()->BackGroundInterior();
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// One window, switched back and forth while it runs: the list, its rows and the
// labels take the new colours at once.
TEST_P(MainWindowThemeTest, SwitchingTheModeRecoloursTheRunningWindow) {
    auto* list = Window->findChild<TFileListBox*>("ItemsFiles");
    ASSERT_NE(list, nullptr);
    // The opposite forced mode: Light switches to Dark and Dark to Light.
    const FXDarkSetting other =
        GetParam() == FXDarkSetting::ForceDark ? FXDarkSetting::ForceLight : FXDarkSetting::ForceDark;
    // Processes pending events, grabs the window, and returns the colour at the row's sample point
    // together with the row text's contrast.
    const auto look = [&] {
        QApplication::processEvents();
        const QImage shot = Window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect row = list->Layout(0).Row;
        return std::pair{QColor(shot.pixel(list->mapTo(Window.get(), QPoint(row.left() + 4, row.top() + 3)))),
                         TextContrast(shot, InWindow(list, list->Layout(0).Text))};
    };
    const auto [before, beforeContrast] = look();
    EXPECT_EQ(before, Interior());
    ThemeManager->setDarkThemeMode(other);
    Window->UpdateTheme(true);
    const auto [after, afterContrast] = look();
    EXPECT_EQ(after, Interior());
    // The two modes must differ here, so a window that kept its old colours fails even if they
    // still read well.
    EXPECT_NE(after, before);
    EXPECT_GE(beforeContrast, 4.5);
    EXPECT_GE(afterContrast, 4.5);
    QWidget* label = Window->findChild<QWidget*>("Label9");
    // A fresh grab, since the one inside look was taken before this point and its image is not
    // kept.
    const QImage shot = Window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GE(TextContrast(shot, InWindow(label, label->rect())), 4.5);
}

// Windows of their own take no palette from the main window: the drop-down's list and the tooltips.
TEST_P(MainWindowThemeTest, TheDropDownListAndTheTooltipsFollowTheMode) {
    auto* done = Window->findChild<QComboBox*>("Set_DoneConvert");
    ASSERT_NE(done, nullptr);
    done->showPopup();
    QApplication::processEvents();
    // The drop-down list lives in its own top-level window, so that window is grabbed on its own.
    QWidget* popup = done->view()->window();
    ASSERT_TRUE(popup->isVisible());
    const QImage shot = popup->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect item = done->view()->visualRect(done->model()->index(0, 0));
    // Lightness below 128 counts as dark; the first item's background must be dark exactly when
    // the dark mode is forced, sampled 1 px inside its corner.
    EXPECT_EQ(QColor(shot.pixel(done->view()->viewport()->mapTo(popup, item.topLeft() + QPoint(1, 1))))
                      .lightness() < 128,
              GetParam() == FXDarkSetting::ForceDark);
    EXPECT_GE(TextContrast(shot, QRect(done->view()->viewport()->mapTo(popup, item.topLeft()), item.size())),
              4.5);
    done->hidePopup();

    // Tooltips use one application-wide palette, so it is read from QToolTip rather than from any
    // widget.
    const QPalette tips = QToolTip::palette();
    EXPECT_EQ(tips.color(QPalette::ToolTipBase).lightness() < 128, GetParam() == FXDarkSetting::ForceDark);
    EXPECT_GE(Contrast(tips.color(QPalette::ToolTipText).rgb(), tips.color(QPalette::ToolTipBase).rgb()),
              4.5);
}

// The last lambda turns each mode into the test name suffix Light or Dark.
INSTANTIATE_TEST_SUITE_P(Modes, MainWindowThemeTest,
                         testing::Values(FXDarkSetting::ForceLight, FXDarkSetting::ForceDark),
                         [](const testing::TestParamInfo<FXDarkSetting>& info) {
                             return std::string(info.param == FXDarkSetting::ForceDark ? "Dark" : "Light");
                         });

} // namespace
