// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXDrawing.h"
#include "uilib/controls/FXIconSelect.h"
#include "uilib/forms/FXCustomTooltip.h"
#include "uilib/theme/FXCompleteColorSets.h"

#include "tests/uilib/ThemedWidgetTest.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>

namespace {

using DrawingTest = ThemedWidgetTest;

// All layout tests share one font so that their expected positions come from the same
// QFontMetrics.
QFont TestFont() {
    return FXFont(ThemeManager->FormFont(), -16);
}

// The width fits "alpha beta gamma" plus 2 pixels, so "delta" must start a new line. That gives
// two lines, the second starting one line height down, and neither wider than the rectangle.
TEST_F(DrawingTest, WrappedTextBreaksAtSpacesIntoLinesThatFit) {
    const QFont font = TestFont();
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("alpha beta gamma delta epsilon");
    const int width = metrics.horizontalAdvance(QStringLiteral("alpha beta gamma")) + 2;
    const auto lines =
        LayoutTextRect(font, QRect(0, 0, width, 500), text, FXTextFlag::WordWrap | FXTextFlag::Top);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].Text, QStringLiteral("alpha beta gamma"));
    EXPECT_EQ(lines[1].Text, QStringLiteral("delta epsilon"));
    EXPECT_EQ(lines[1].Rect.top(), metrics.height());
    for (const FXTextLine& line : lines)
        EXPECT_LE(line.Rect.width(), width);
}

// Two lines of height h in a 101-pixel area centre at top = round(50.5 − h). With Right alignment,
// both lines end at x = 300, so right() + 1 equals 300.
TEST_F(DrawingTest, ABlockIsCentredWithRoundingAndLinesAligned) {
    const QFont font = TestFont();
    const QFontMetrics metrics(font);
    const QRect area(0, 0, 300, 101);
    const auto lines = LayoutTextRect(font, area, QStringLiteral("one\ntwo"),
                                      FXTextFlag::WordWrap | FXTextFlag::VerticalCenter | FXTextFlag::Right);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].Rect.top(), int(std::lround(101 / 2.0 - metrics.height())));
    EXPECT_EQ(lines[0].Rect.right() + 1, 300);
    EXPECT_EQ(lines[1].Rect.right() + 1, 300);
}

// Auto gives one line when the text fits the wide rectangle and more than one at half that width.
// A margin of 7 moves the first line to (7,7), and empty text yields no lines.
TEST_F(DrawingTest, AutoWrapsOnlyTextThatDoesNotFitAndMarginShrinks) {
    const QFont font = TestFont();
    const QString text = QStringLiteral("short words here");
    const int wide = QFontMetrics(font).horizontalAdvance(text) + 20;
    EXPECT_EQ(LayoutTextRect(font, QRect(0, 0, wide, 100), text, FXTextFlag::Auto).size(), 1);
    EXPECT_GT(LayoutTextRect(font, QRect(0, 0, wide / 2, 100), text, FXTextFlag::Auto).size(), 1);
    const auto inset =
        LayoutTextRect(font, QRect(0, 0, wide, 100), text, FXTextFlag::Top | FXTextFlag::Left, 7);
    EXPECT_EQ(inset.first().Rect.topLeft(), QPoint(7, 7));
    EXPECT_TRUE(LayoutTextRect(font, QRect(0, 0, 50, 50), QString(), FXTextFlag::Auto).isEmpty());
}

// Empty text gives 0. For real text, the result must fit strictly inside 120 × 40, while the next
// value, height − 1, must reach 120 in width or 40 in height, so it is the largest height that
// fits.
TEST_F(DrawingTest, FitFontHeightFillsWithoutExceeding) {
    const QString face = ThemeManager->FormFont();
    EXPECT_EQ(FitFontHeight(face, QString(), 40, 40), 0);
    const int height = FitFontHeight(face, QStringLiteral("Wide text"), 120, 40);
    ASSERT_LT(height, 0);
    const QFontMetrics fits(FXFont(face, height));
    EXPECT_LT(fits.horizontalAdvance(QStringLiteral("Wide text")), 120);
    EXPECT_LT(fits.height(), 40);
    const QFontMetrics larger(FXFont(face, height - 1));
    EXPECT_TRUE(larger.horizontalAdvance(QStringLiteral("Wide text")) >= 120 || larger.height() >= 40);
}

// A 2-pixel border drawn at inset 0 covers columns 0–1 and 19 in full, and column 3 stays white. A
// zero thickness must leave the image exactly as it was.
TEST_F(DrawingTest, BorderIsInsetByHalfItsThickness) {
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        DrawBorder(painter, image.rect(), Qt::black, 0, 2);
    }
    EXPECT_EQ(image.pixelColor(0, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(1, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(3, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(19, 10), QColor(Qt::black));
    QImage untouched = image;
    QPainter painter(&untouched);
    DrawBorder(painter, untouched.rect(), Qt::red, 5, 0);
    EXPECT_EQ(untouched, image);
}

// Scaling 40 × 20 into the 20 × 40 rectangle gives 20 × 10, so red spans rows 15 to 24. Row 12 is
// above it, and x = 25 lies outside the 20-pixel-wide rectangle.
TEST_F(DrawingTest, IconsAreCentredAndScaledDownKeepingProportions) {
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    FXIconSelect icon;
    icon.setIconType(FXIconType::BitMap);
    icon.setSelectBitmap(picture);
    QImage canvas(40, 40, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        icon.DrawIcon(painter, QRect(0, 0, 20, 40));
    }
    // 40 × 20 fits into 20 × 40 as 20 × 10, centred vertically.
    EXPECT_EQ(canvas.pixelColor(10, 20), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(10, 12), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(25, 20), QColor(Qt::white));
    // After switching to Image, FreeUnusedAssets is expected to drop the bitmap, which is no
    // longer the active source.
    icon.setIconType(FXIconType::Image);
    icon.FreeUnusedAssets();
    EXPECT_TRUE(icon.SelectBitmap().isNull());
}

// The default icon is expected to draw a glyph in the painter's black pen; more than 10 dark
// pixels on the white canvas count as drawn.
TEST_F(DrawingTest, SymbolIconsDrawAGlyphInThePenColour) {
    FXIconSelect icon;
    QImage canvas(40, 40, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setPen(Qt::black);
        icon.DrawIcon(painter, canvas.rect());
    }
    int dark = 0;
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 40; ++y)
            dark += canvas.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(dark, 10);
}

// The hint size is the word-wrapped text bounds within 400 pixels plus 18 horizontally and 14
// vertically. Each tooltip kind takes its background from the light or dark side of the system
// tooltip colour set.
TEST_F(DrawingTest, TooltipSizeIsTheTextPlusMarginsAndBorder) {
    FXLightTooltip tip;
    const QString hint = QStringLiteral("Short");
    const QRect text = tip.fontMetrics().boundingRect(QRect(0, 0, 400, 10000), Qt::TextWordWrap, hint);
    EXPECT_EQ(tip.CalcHintRect(400, hint), QSize(18 + text.width(), 14 + text.height()));
    EXPECT_EQ(tip.BackColor(), ThemeManager->SystemToolTip()->LightBackGround());
    FXDarkTooltip dark;
    EXPECT_EQ(dark.BackColor(), ThemeManager->SystemToolTip()->DarkBackGround());
}

// With the application kind set to Dark, a standard ToolTip help event must show an FXDarkTooltip
// carrying the widget's text, and a Leave event must clear it.
TEST_F(DrawingTest, EveryTooltipIsShownInTheApplicationsKind) {
    QWidget widget;
    widget.setToolTip(QStringLiteral("Choose the export folder"));
    widget.show();
    SetApplicationTooltip(FXTooltipKind::Dark);
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), widget.mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(&widget, &help);
    FXCustomTooltip* shown = ShownTooltip();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(qobject_cast<FXDarkTooltip*>(shown), nullptr);
    EXPECT_EQ(shown->HintText(), QStringLiteral("Choose the export folder"));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &leave);
    EXPECT_EQ(ShownTooltip(), nullptr);
}

} // namespace
