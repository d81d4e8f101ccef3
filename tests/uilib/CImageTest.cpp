// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/legacy/CImage.h"

#include "tests/uilib/ThemedWidgetTest.h"

#include <QPainter>

#include <stdexcept>

namespace {

// One row of the placement table: a draw mode, the picture size, the control area and the single
// rectangle that ImageDrawRects is expected to return for them.
struct DrawRectCase {
    const char* Name;
    TDrawMode Mode;
    QSize Picture;
    QSize Area;
    QRect Expected;
};

class DrawRectsTest : public testing::TestWithParam<DrawRectCase> {};

// Every mode in the table yields exactly one rectangle, so the count is asserted first and a wrong
// count stops the test before first() is compared.
TEST_P(DrawRectsTest, PlacesThePicture) {
    const DrawRectCase& c = GetParam();
    const QVector<QRect> rects = ImageDrawRects(c.Mode, c.Picture, c.Area);
    ASSERT_EQ(rects.size(), 1);
    EXPECT_EQ(rects.first(), c.Expected);
}

// Worked numbers for the 200x100 picture in a 100x100 area: CenterFit halves it to 100x50 and
// centres it at y = (100 - 50) / 2 = 25; CenterFill keeps 200x100 to cover the height and centres
// it at x = (100 - 200) / 2 = -50; Center3Fill puts it at (100 - 200) / 3, truncated to -33; Fit
// and Fill scale the same way but stay at the origin. An empty picture gets the whole area. The
// last argument names each case after its Name field.
INSTANTIATE_TEST_SUITE_P(
    Modes, DrawRectsTest,
    testing::Values(
        DrawRectCase{
            "CenterFit", TDrawMode::CenterFit, {200, 100}, {100, 100}, QRect(QPoint(0, 25), QPoint(99, 74))},
        DrawRectCase{"CenterFill",
                     TDrawMode::CenterFill,
                     {200, 100},
                     {100, 100},
                     QRect(QPoint(-50, 0), QPoint(149, 99))},
        DrawRectCase{"Center3Fill",
                     TDrawMode::Center3Fill,
                     {200, 100},
                     {100, 100},
                     QRect(QPoint(-33, 0), QPoint(166, 99))},
        DrawRectCase{"Fit", TDrawMode::Fit, {200, 100}, {100, 100}, QRect(0, 0, 100, 50)},
        DrawRectCase{"Fill", TDrawMode::Fill, {200, 100}, {100, 100}, QRect(0, 0, 200, 100)},
        DrawRectCase{"Stretch", TDrawMode::Stretch, {200, 100}, {100, 100}, QRect(0, 0, 100, 100)},
        DrawRectCase{"Center", TDrawMode::Center, {40, 20}, {100, 100}, QRect(30, 40, 40, 20)},
        DrawRectCase{"Normal", TDrawMode::Normal, {40, 20}, {100, 100}, QRect(0, 0, 40, 20)},
        DrawRectCase{"EmptyPicture", TDrawMode::CenterFit, {0, 0}, {100, 70}, QRect(0, 0, 100, 70)}),
    [](const testing::TestParamInfo<DrawRectCase>& info) { return std::string(info.param.Name); });

// Tiling takes ceil(100 / 30) = 4 columns and ceil(70 / 30) = 3 rows, and the last tile at (90,
// 60) runs past the control's edge instead of being cut down.
TEST(ImageDrawRects, TileCoversTheControlWithWholeCopies) {
    const QVector<QRect> tiles = ImageDrawRects(TDrawMode::Tile, {30, 30}, {100, 70});
    EXPECT_EQ(tiles.size(), 4 * 3);
    EXPECT_EQ(tiles.first(), QRect(0, 0, 30, 30));
    EXPECT_EQ(tiles.last(), QRect(90, 60, 30, 30));
}

// Left half red, right half blue.
QImage HalfAndHalf() {
    // RGB32 has no alpha channel, so this picture counts as opaque in the IsOpaque test.
    QImage picture(20, 10, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(0, 0, 10, 10, Qt::red);
    painter.fillRect(10, 0, 10, 10, Qt::blue);
    return picture;
}

using ImageControlTest = ThemedWidgetTest;

// Stretch scales the 20x10 picture to 40x20, so x = 5 lands in the red half and x = 35 in the blue
// half. After setFlipX the same two sample points swap colours.
TEST_F(ImageControlTest, FlipXMirrorsThePictureInTheSameArea) {
    CImage image;
    image.resize(40, 20);
    image.setDrawMode(TDrawMode::Stretch);
    image.setPicture(HalfAndHalf());
    EXPECT_TRUE(Near(PixelAt(Shot(image), 5, 10), QColor(255, 0, 0)));
    EXPECT_TRUE(Near(PixelAt(Shot(image), 35, 10), QColor(0, 0, 255)));
    image.setFlipX(true);
    EXPECT_TRUE(Near(PixelAt(Shot(image), 5, 10), QColor(0, 0, 255)));
    EXPECT_TRUE(Near(PixelAt(Shot(image), 35, 10), QColor(255, 0, 0)));
}

// The parent fills itself with white so that a translucent drawing blends with a known colour. Red
// at opacity 128 over white gives about (255, 127, 127), and the tolerance of 4 absorbs rounding.
// With inflation -5 the drawing is pulled in from the edges, so x = 2 shows the parent's white.
TEST_F(ImageControlTest, OpacityAndInflationChangeTheDrawing) {
    QWidget parent;
    parent.setAutoFillBackground(true);
    parent.setPalette(QPalette(Qt::white));
    parent.resize(40, 20);
    CImage image(&parent);
    image.setGeometry(0, 0, 40, 20);
    image.setDrawMode(TDrawMode::Stretch);
    image.setPicture(HalfAndHalf());
    image.setOpacity(128);
    EXPECT_TRUE(Near(PixelAt(Shot(parent), 5, 10), QColor(255, 127, 127), 4));
    image.setOpacity(255);
    image.setInflationValue(-5);
    EXPECT_TRUE(Near(PixelAt(Shot(parent), 2, 10), QColor(255, 255, 255)));
}

// The control is shown before IsOpaque is asked. The default state is transparent, and clearing
// transparency is still not enough without a picture. Under CenterFit, the 20x10 picture in a
// 40x40 control fills only 40x20, which leaves bands uncovered.
TEST_F(ImageControlTest, OpaqueOnlyWhenAnOpaquePictureCoversTheControl) {
    CImage image;
    image.resize(40, 20);
    image.show();
    EXPECT_FALSE(image.IsOpaque());
    image.setTransparent(false);
    EXPECT_FALSE(image.IsOpaque()); // no picture
    image.setDrawMode(TDrawMode::Stretch);
    image.setPicture(HalfAndHalf());
    EXPECT_TRUE(image.IsOpaque());
    image.setDrawMode(TDrawMode::CenterFit);
    image.resize(40, 40);
    EXPECT_FALSE(image.IsOpaque());
}

// Canvas hands out a reference to a bitmap of the current control size, 30x16. With AutoSize on,
// setting a picture resizes the control to 20x10. The rotation angle is expected to stay 0 after
// setRotationAngle(90).
TEST_F(ImageControlTest, CanvasMakesABitmapOfTheControlsSizeAndAutoSizeFollowsThePicture) {
    CImage image;
    image.resize(30, 16);
    QImage& canvas = image.Canvas();
    EXPECT_EQ(canvas.size(), QSize(30, 16));
    image.setAutoSize(true);
    image.setPicture(HalfAndHalf());
    EXPECT_EQ(image.size(), QSize(20, 10));
    EXPECT_EQ(image.RotationAngle(), 0);
    image.setRotationAngle(90);
    EXPECT_EQ(image.RotationAngle(), 0);
}

// The check runs only if the sample file loads as a multi-frame animation; otherwise the test is
// skipped rather than failed.
TEST_F(ImageControlTest, AnimatedPictureHasNoBitmapToDrawOn) {
    const QString gif = QStringLiteral(BRENVALE_SOURCE_DIR "/resources/samples/spot.gif");
    CImage image;
    ASSERT_TRUE(image.LoadFromFile(gif));
    if (!image.IsAnimation()) GTEST_SKIP() << "the sample GIF has a single frame";
    EXPECT_THROW(image.Canvas(), std::logic_error);
}

// A failed load returns false and keeps the 20x10 picture set earlier.
TEST_F(ImageControlTest, UnreadableFileLeavesThePictureAlone) {
    CImage image;
    image.setPicture(HalfAndHalf());
    EXPECT_FALSE(image.LoadFromFile(QStringLiteral("/nonexistent/picture.png")));
    EXPECT_EQ(image.Picture().size(), QSize(20, 10));
}

} // namespace
