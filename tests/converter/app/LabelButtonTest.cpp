// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/LabelButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Sends an enter event directly to the button at (5, 5), a point inside it, without moving the
// real pointer.
void Enter(TLabelButton& button) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
}

// A plain Leave event, delivered synchronously like the enter event above.
void Leave(TLabelButton& button) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
}

// Whatever the pointer and the run did, a button at rest shows its designed colour,
// also for colours whose channels the hover and press shifts clip at 0 or 255.
TEST(LabelButtonTest, AButtonAtRestShowsItsDesignedColourWhateverHappenedBefore) {
    // A case names what happened, for the failure message, and does it to an already shown button.
    struct Case {
        const char* what;
        std::function<void(TLabelButton&)> happen;
    };
    const Case cases[] = {
        {"hovered and left", [](TLabelButton& b) { Enter(b), Leave(b); }},
        {"pressed and released",
         [](TLabelButton& b) {
             // The press and release are sent while the button counts as hovered, as a real click
             // would be.
             Enter(b);
             QTest::mousePress(&b, Qt::LeftButton);
             QTest::mouseRelease(&b, Qt::LeftButton);
             Leave(b);
         }},
        {"hidden while hovered", [](TLabelButton& b) { Enter(b), b.hide(), b.show(); }},
        {"disabled while hovered", [](TLabelButton& b) { Enter(b), b.setEnabled(false); }},
        {"entered twice, left once", [](TLabelButton& b) { Enter(b), Enter(b), Leave(b); }},
    };
    // Each colour is tried with every case; 255 and 0 channels sit at the clipping limits, and 128
    // and 127 sit just either side of the halfway point.
    for (const QColor designed : {QColor(255, 128, 0), QColor(128, 0, 0), QColor(255, 127, 64)}) {
        for (const Case& c : cases) {
            // A new button for each colour and case, so no hover or press state carries over from
            // an earlier case.
            TLabelButton button;
            button.resize(100, 30);
            button.setColor(designed);
            button.show();
            c.happen(button);
            // The message names the case and the colour in #rrggbb form, so a failing pair can be
            // found.
            EXPECT_EQ(button.Color(), designed) << c.what << " on " << designed.name().toStdString();
        }
    }
}

// Worked numbers for grey 100: hovering shows 120 in each channel, pressing shows 60, and
// releasing while still inside returns to the hover colour 120.
TEST(LabelButtonTest, HoverLightensAndPressDarkens) {
    TLabelButton button;
    button.setColor(QColor(100, 100, 100));
    button.show();
    Enter(button);
    EXPECT_EQ(button.Color(), QColor(120, 120, 120));
    QTest::mousePress(&button, Qt::LeftButton);
    EXPECT_EQ(button.Color(), QColor(60, 60, 60));
    QTest::mouseRelease(&button, Qt::LeftButton);
    EXPECT_EQ(button.Color(), QColor(120, 120, 120));
}

} // namespace
