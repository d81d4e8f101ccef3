// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXTextBox.h"
#include "uilib/controls/FXAnimatedTextBox.h"
#include "uilib/controls/FXPadding.h"
#include "uilib/controls/FXPanel.h"
#include "uilib/legacy/CPanel.h"
#include "uilib/theme/FXColorSets.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXLegacyAccentCache.h"

#include "tests/uilib/ThemedWidgetTest.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QTimer>
#include <QVBoxLayout>

namespace {

using TextBoxTest = ThemedWidgetTest;

// QMargins takes left, top, right, bottom, so the padding adds 3 + 5 = 8 to the width and 2 + 4 =
// 6 to the height around the measured caption; auto-size is on by default, so each setText resizes
// the label.
TEST_F(TextBoxTest, AutoSizeFollowsTheTextAndThePadding) {
    QWidget parent;
    FXTextBox label(&parent);
    label.setPaddingFill(QMargins(3, 2, 5, 4));
    label.setText(QStringLiteral("A caption"));
    const QFontMetrics metrics(label.font());
    EXPECT_EQ(label.size(), QSize(metrics.horizontalAdvance("A caption") + 8, metrics.height() + 6));
    label.setText(QStringLiteral("A much longer caption than before"));
    EXPECT_EQ(label.width(), metrics.horizontalAdvance("A much longer caption than before") + 8);
}

// In a layout a heading in a large font keeps its descenders.
TEST_F(TextBoxTest, ALayoutGivesALargeFontItsWholeLine) {
    // The label sits in a QVBoxLayout and the parent is shown, so the height comes from the layout
    // pass; with a 40-pixel font it must be at least a full line height.
    QWidget parent;
    auto* layout = new QVBoxLayout(&parent);
    auto* heading = new FXTextBox(&parent);
    QFont font = heading->font();
    font.setPixelSize(40);
    heading->setFont(font);
    heading->setText(QStringLiteral("Settings"));
    layout->addWidget(heading);
    parent.show();
    EXPECT_GE(heading->height(), QFontMetrics(font).height());
}

// Auto-size is turned off while the 120-pixel width and word wrap are set, so turning it back on
// measures the wrapped block against that width instead of a single long line.
TEST_F(TextBoxTest, WrappedAutoSizeTakesTheWidthOfTheBlock) {
    QWidget parent;
    FXTextBox label(&parent);
    label.setAutoSize(false);
    label.resize(120, 200);
    label.setWordWrap(true);
    label.setText(QStringLiteral("one two three four five six seven eight"));
    label.setAutoSize(true);
    const QFontMetrics metrics(label.font());
    EXPECT_LE(label.width(), 120);
    EXPECT_GT(label.height(), metrics.height());
    // An exact multiple of the line height means the height covers whole wrapped lines with no
    // extra space.
    EXPECT_EQ(label.height() % metrics.height(), 0);
}

// A label with no colours of its own reports and paints the Content background of the panel it
// sits on.
TEST_F(TextBoxTest, TakesThePanelsBackgroundUnlessItHasItsOwnColours) {
    FXPanel panel;
    panel.resize(300, 100);
    panel.setBackgroundColor(FXBackgroundColor::Content);
    FXTextBox label(&panel);
    label.UpdateTheme(false);
    EXPECT_EQ(label.Background(), 0xFBFBFBu);
    EXPECT_TRUE(Near(PixelAt(Shot(label), 0, 0), ToQColor(0xFBFBFB)));

    // Custom colours take effect only after they are enabled and the theme is applied again.
    // TColor keeps red in the low byte, so 0x0000FF paints as pure red.
    label.CustomColors()->setLightBackGround(0x0000FF);
    label.CustomColors()->setEnabled(true);
    label.UpdateTheme(false);
    EXPECT_EQ(label.Background(), 0x0000FFu);
    EXPECT_TRUE(Near(PixelAt(Shot(label), 0, 0), QColor(255, 0, 0)));
}

// The caption is empty, so the sampled pixel shows only background and overlay.
TEST_F(TextBoxTest, OverlayAlphaZeroChangesNothingAndHalfBlackDarkensByHalf) {
    FXPanel panel;
    FXTextBox label(&panel);
    label.setText(QString());
    label.resize(40, 20);
    label.UpdateTheme(false);
    const QColor plain = PixelAt(Shot(label), 10, 10);
    // The top byte of the overlay is its alpha: 0x00 leaves the pixel unchanged, and 0x80 (128 of
    // 255) black roughly halves each channel, within 2.
    label.setOverlayColor(0x00000000);
    EXPECT_EQ(PixelAt(Shot(label), 10, 10), plain);
    label.setOverlayColor(0x80000000);
    const QColor dark = PixelAt(Shot(label), 10, 10);
    EXPECT_NEAR(dark.red(), plain.red() / 2, 2);
}

TEST_F(TextBoxTest, TextColourFollowsTheTheme) {
    FXPanel panel;
    FXTextBox label(&panel);
    // Full-block characters fill most of the text box, so its darkest and centre pixels are the
    // glyph colour rather than the background.
    label.setText(QStringLiteral("████"));
    label.UpdateTheme(false);
    // Scans every pixel for the lowest lightness, which is the text colour in the light theme.
    const auto darkest = [&] {
        const QImage shot = Shot(label);
        int best = 255;
        for (int x = 0; x < shot.width(); ++x)
            for (int y = 0; y < shot.height(); ++y)
                best = std::min(best, shot.pixelColor(x, y).lightness());
        return best;
    };
    EXPECT_LT(darkest(), 60);
    SetDark(true);
    // Passing true to the panel's UpdateTheme is what carries the dark theme on to the label here.
    panel.UpdateTheme(true);
    EXPECT_EQ(label.Background(), 0x202020u);
    EXPECT_GT(PixelAt(Shot(label), label.width() / 2, label.height() / 2).lightness(), 200);
}

// With auto-size off the label stays 200 by 100, leaving room to see where each alignment puts the
// single line.
TEST_F(TextBoxTest, NinePositionsPlaceTheText) {
    QWidget parent;
    FXTextBox label(&parent);
    label.setAutoSize(false);
    label.resize(200, 100);
    label.setText(QStringLiteral("Text"));
    const QFontMetrics metrics(label.font());
    // Lays out the text with the label's own rectangle and flags and returns the rectangle of the
    // first line.
    const auto line = [&] {
        return LayoutTextRect(label.font(), label.TextRect(), label.Text(), label.TextFlags()).first().Rect;
    };
    // The default is left and vertically centred. The +1 puts an odd leftover pixel above the
    // line: with a 17-pixel line, (100 - 17 + 1) / 2 = 42.
    EXPECT_EQ(line().topLeft(), QPoint(0, (100 - metrics.height() + 1) / 2));
    label.setLayoutHorizontal(FXLayout::Ending);
    label.setLayoutVertical(FXLayout::Ending);
    // QRect right() and bottom() are inclusive, so +1 gives the edge that must meet the 200 by 100
    // box.
    EXPECT_EQ(line().right() + 1, 200);
    EXPECT_EQ(line().bottom() + 1, 100);
    label.setLayoutHorizontal(FXLayout::Center);
    label.setLayoutVertical(FXLayout::Beginning);
    EXPECT_EQ(line().top(), 0);
    // Centring divides the spare width by two and rounds down.
    EXPECT_EQ(line().left(), (200 - metrics.horizontalAdvance("Text")) / 2);
}

TEST_F(TextBoxTest, ScreenReadersHearTheCaption) {
    QWidget parent;
    FXTextBox label(&parent);
    label.setText(QStringLiteral("Export folder"));
    // The caption must come through as the accessible name, with the static-text role.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Export folder"));
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
}

// Before any items are set the label shows "No items"; showing it starts a 1000 ms timer.
TEST_F(TextBoxTest, AnimatedLabelCyclesItsItemsOnlyWhileVisible) {
    QWidget parent;
    parent.show();
    FXAnimatedTextBox label(&parent);
    EXPECT_EQ(label.Text(), QStringLiteral("No items"));
    label.setItems({"one", "two", "three"});
    label.show();
    EXPECT_EQ(label.Text(), QStringLiteral("one"));
    EXPECT_TRUE(label.Timer()->isActive());
    EXPECT_EQ(label.Timer()->interval(), 1000);
    QStringList shown;
    // Advance is called by hand, so the test need not wait on the timer. The first call still
    // shows "one", and after "three" the cycle wraps.
    for (int tick = 0; tick < 4; ++tick) {
        label.Advance();
        shown << label.Text();
    }
    EXPECT_EQ(shown, QStringList({"one", "two", "three", "one"}));
    // Hiding stops the timer, and Advance does nothing while hidden, so the text stays "one".
    label.hide();
    EXPECT_FALSE(label.Timer()->isActive());
    label.Advance();
    EXPECT_EQ(label.Text(), QStringLiteral("one"));
    // In adder mode the adder text is put in front of the current item.
    label.setAdderMode(true);
    label.setAdderText(QStringLiteral("Step: "));
    EXPECT_TRUE(label.Text().startsWith(QStringLiteral("Step: ")));
    label.setItems({});
    EXPECT_EQ(label.Text(), QStringLiteral("No items"));
}

// Content is 0xFBFBFB in light and 0x2B2B2B in dark. The Background kind gives 0x202020 in dark as
// soon as it is set, with no further UpdateTheme call.
TEST_F(TextBoxTest, PanelColoursFollowTheTheme) {
    FXPanel panel;
    panel.resize(100, 60);
    panel.setBackgroundColor(FXBackgroundColor::Content);
    EXPECT_EQ(panel.Background(), 0xFBFBFBu);
    EXPECT_TRUE(Near(PixelAt(Shot(panel), 50, 5), ToQColor(0xFBFBFB)));
    SetDark(true);
    panel.UpdateTheme(false);
    EXPECT_EQ(panel.Background(), 0x2B2B2Bu);
    EXPECT_TRUE(Near(PixelAt(Shot(panel), 50, 5), ToQColor(0x2B2B2B)));
    panel.setBackgroundColor(FXBackgroundColor::Background);
    EXPECT_EQ(panel.Background(), 0x202020u);
}

// x = 14 falls on the accent bar at the left edge, and x = 30 lies past it on the panel
// background.
TEST_F(TextBoxTest, PanelAccentBarIsDrawnAtTheLeftEdge) {
    FXPanel panel;
    panel.resize(100, 60);
    panel.setAccentLine(true);
    const QImage shot = Shot(panel);
    EXPECT_TRUE(Near(PixelAt(shot, 14, 30), ToQColor(ThemeManager->AccentColor())));
    EXPECT_TRUE(Near(PixelAt(shot, 30, 30), ToQColor(panel.Background())));
}

// A single UpdateTheme(true) on the panel must reach the label's background and its draw colours.
TEST_F(TextBoxTest, AThemeChangeThroughThePanelReachesItsControls) {
    FXPanel panel;
    FXTextBox label(&panel);
    SetDark(true);
    panel.UpdateTheme(true);
    EXPECT_EQ(label.Background(), 0x202020u);
    EXPECT_EQ(label.DrawColors().ForeGround(), ThemeManager->SystemColor()->ForeGround());
}

TEST_F(TextBoxTest, OlderPanelPaintsTheAccentItIsGiven) {
    // 0x00FF00 is green in either byte order. The legacy cache is set before the panel is built,
    // and AccentCustom makes the panel paint it.
    LegacyAccentCache().setCustomAccent(0x00FF00);
    CPanel panel;
    panel.resize(40, 40);
    panel.setUseAccentColor(CAccentColor::AccentCustom);
    EXPECT_TRUE(Near(PixelAt(Shot(panel), 20, 20), QColor(0, 255, 0)));
    EXPECT_EQ(panel.PanelColor(), QColor(0, 255, 0));
}

} // namespace
