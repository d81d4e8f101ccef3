// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/TypePicker.h"
#include "converter/app/LabelButton.h"
#include "converter/engine/FormatCatalogue.h"
#include "tests/converter/app/AppTestEnvironment.h"
#include "tests/support/Eventually.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A linear search by tag that returns nullptr when no button has that tag; callers assert before
// use.
TLabelButton* ButtonOf(const TTypes& picker, int tag) {
    for (TLabelButton* button : picker.FormatButtons()) {
        if (button->Tag() == tag) return button;
    }
    return nullptr;
}

TEST(TypePickerTest, EveryFormatHasOneButtonInItsPlace) {
    TTypes picker;
    // The picker opens at a fixed 433 by 349.
    EXPECT_EQ(picker.size(), QSize(433, 349));
    const QList<TLabelButton*> buttons = picker.FormatButtons();
    ASSERT_EQ(buttons.size(), qsizetype(KnownFormats().size()));
    struct Place {
        int Tag;
        const char* Caption;
        int X;
        int Y;
    };
    // Three columns at x 16, 147 and 278 (122 wide plus a 9 px gap). Rows lower than the 349 px
    // height, such as y 567, lie in the part that scrolls.
    for (const Place& place :
         {Place{1, "✨AUTO", 16, 53}, Place{12, "BASE64", 16, 138}, Place{4, "JPEG", 278, 229},
          Place{7, "IMG-BASE", 278, 279}, Place{13, "HEIC", 16, 329}, Place{14, "WAVE", 147, 517},
          Place{15, "WEBP", 147, 329}, Place{16, "TIFF", 278, 329}, Place{17, "AVIF", 16, 379},
          Place{18, "JPEG XL", 147, 379}, Place{19, "M4A", 278, 517}, Place{20, "ALAC", 16, 567},
          Place{21, "AIFF", 147, 567}, Place{22, "AUDIO+VIDEO", 278, 567}}) {
        const TLabelButton* button = ButtonOf(picker, place.Tag);
        ASSERT_NE(button, nullptr) << place.Tag;
        EXPECT_EQ(button->text(), QString::fromUtf8(place.Caption));
        EXPECT_EQ(button->geometry(), QRect(place.X, place.Y, 122, 38)) << place.Caption;
    }
}

// The picker's buttons are the catalogue's formats, captioned as it says.
TEST(TypePickerTest, EachButtonIsAFormatOfTheCatalogue) {
    TTypes picker;
    QList<int> tags;
    for (const TLabelButton* button : picker.FormatButtons()) {
        EXPECT_EQ(button->text(), PickerCaption(static_cast<FormatTag>(button->Tag()))) << button->Tag();
        // Leaves at least 8 px of the button's width free beside the caption.
        EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8)
            << "the caption fits its button: " << button->text().toStdString();
        tags << button->Tag();
    }
    // Only the buttons' tags are sorted. They equal the catalogue's list only if KnownFormats is
    // itself in ascending tag order.
    std::sort(tags.begin(), tags.end());
    QList<int> known;
    for (const TFormatEntry& entry : KnownFormats())
        known << static_cast<int>(entry.Tag);
    EXPECT_EQ(tags, known);
}

TEST(TypePickerTest, AutoIsDisabledOnlyWhenPickingTheTarget) {
    TTypes picker;
    // Opening with 2 stores that ID as AChangeID. Per the test name, this is the target pick, so
    // AUTO is disabled and drawn grey.
    picker.OpenUI(2);
    TLabelButton* autoButton = ButtonOf(picker, 1);
    EXPECT_EQ(picker.AChangeID(), 2);
    EXPECT_FALSE(autoButton->isEnabled());
    EXPECT_EQ(autoButton->Color(), QColor(128, 128, 128));
    EXPECT_TRUE(ButtonOf(picker, 2)->isEnabled());
    // So are the formats that are only read.
    EXPECT_FALSE(ButtonOf(picker, static_cast<int>(FormatTag::MEDIA))->isEnabled());
    EXPECT_TRUE(ButtonOf(picker, static_cast<int>(FormatTag::ALAC))->isEnabled());

    QSignalSpy picked(&picker, &TTypes::Picked);
    QTest::mouseClick(autoButton, Qt::LeftButton);
    // A click on the disabled AUTO emits nothing.
    EXPECT_EQ(picked.count(), 0);

    picker.hide();
    // Reopening with 1 enables AUTO and MEDIA again and restores AUTO's base purple.
    picker.OpenUI(1);
    EXPECT_TRUE(autoButton->isEnabled());
    EXPECT_TRUE(ButtonOf(picker, static_cast<int>(FormatTag::MEDIA))->isEnabled());
    EXPECT_EQ(autoButton->Color(), QColor(175, 9, 247));
}

TEST(TypePickerTest, ChoosingAFormatReportsItAndCloses) {
    TTypes picker;
    QSignalSpy picked(&picker, &TTypes::Picked);
    picker.OpenUI(2);
    ASSERT_TRUE(picker.isVisible());
    QTest::mouseClick(ButtonOf(picker, 4), Qt::LeftButton);
    ASSERT_EQ(picked.count(), 1);
    // Picked carries two arguments, the ID the picker was opened with and the chosen tag: here 2
    // and 4.
    EXPECT_EQ(picked[0][0].toInt(), 2);
    EXPECT_EQ(picked[0][1].toInt(), 4);
    EXPECT_FALSE(picker.isVisible());
}

// The keyboard alone: the current format has the focus, arrows move, Enter picks,
// Escape closes, and either way the focus goes back to the button that opened it.
TEST(TypePickerTest, TheKeyboardMovesBetweenFormatsPicksAndCloses) {
    QWidget window;
    TLabelButton opener(&window);
    // The opener is tagged PickTarget, so AUTO is disabled, which the Home step below depends on.
    opener.setTag(PickTarget);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    TTypes picker;
    QSignalSpy picked(&picker, &TTypes::Picked);
    picker.PickItem(&opener, static_cast<int>(FormatTag::JPEG));
    ASSERT_TRUE(picker.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), ButtonOf(picker, static_cast<int>(FormatTag::JPEG)));

    const QList<TLabelButton*> buttons = picker.FormatButtons();
    const qsizetype jpeg = buttons.indexOf(ButtonOf(picker, static_cast<int>(FormatTag::JPEG)));
    // Down moves to the next button in FormatButtons order, not necessarily the one below on
    // screen.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), buttons.value(jpeg + 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    // AUTO is no target: the first enabled format takes its place.
    EXPECT_EQ(QApplication::focusWidget(), buttons.value(1));
    // Return picks the focused button, reports it and closes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked[0][1].toInt(), buttons.value(1)->Tag());
    EXPECT_FALSE(picker.isVisible());
    // Focus returns to the opener, but not immediately, so the check polls.
    EXPECT_TRUE(Eventually([&] { return opener.hasFocus(); }));

    // Opened without a current format; Escape then closes and must emit nothing, keeping the count
    // at 1.
    picker.PickItem(&opener);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picked.count(), 1);
    EXPECT_TRUE(Eventually([&] { return opener.hasFocus(); }));
}

TEST(TypePickerTest, AClickOutsideClosesWithoutAChoice) {
    TTypes picker;
    QSignalSpy picked(&picker, &TTypes::Picked);
    picker.OpenUI(1);
    // The point lies left of and above the picker, outside all of its buttons.
    QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picked.count(), 0);
}

TEST(TypePickerTest, OpensScrolledToTheTopWithButtonsInTheirBaseColours) {
    TTypes picker;
    picker.OpenUI(1);
    QScrollBar* bar = picker.Hold()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    TLabelButton* png = ButtonOf(picker, 2);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // Hovering PNG lights it to 195,29,255. Reopening must reset both this colour and the scroll
    // position.
    QApplication::sendEvent(png, &enter);
    EXPECT_EQ(png->Color(), QColor(195, 29, 255));
    picker.hide();

    picker.OpenUI(2);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(png->Color(), QColor(175, 9, 247));
}

TEST(TypePickerTest, OneWheelNotchScrollsSixtyPixels) {
    TTypes picker;
    picker.OpenUI(1);
    QScrollBar* bar = picker.Hold()->verticalScrollBar();
    QWidget* viewport = picker.Hold()->viewport();
    // An angle delta of -120 is one notch down and must scroll 60 px; +120 brings the bar back to
    // 0.
    QWheelEvent down(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &down);
    EXPECT_EQ(bar->value(), 60);
    QWheelEvent up(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &up);
    EXPECT_EQ(bar->value(), 0);
}

TEST(TypePickerTest, OpensRightBelowTheClickedButton) {
    QWidget host;
    host.resize(300, 200);
    TLabelButton button(&host);
    button.setGeometry(40, 30, 90, 36);
    button.setTag(2);
    host.show();
    TTypes picker;
    picker.PickItem(&button);
    // The button is 36 px high, so the picker's top-left corner is the button's bottom-left corner
    // in screen coordinates; the button's tag 2 becomes AChangeID.
    EXPECT_EQ(picker.pos(), button.mapToGlobal(QPoint(0, 36)));
    EXPECT_EQ(picker.AChangeID(), 2);
}

} // namespace
