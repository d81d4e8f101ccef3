// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/blur/BlurFunctions.h"
#include "tests/support/TestApplication.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

// Builds a one-colour test picture; the default 24-bit RGB888 format is the only one GaussianBlur
// accepts, as the format test below shows.
QImage Filled(int width, int height, QColor color, QImage::Format format = QImage::Format_RGB888) {
    QImage image(width, height, format);
    image.fill(color);
    return image;
}

// The sampled, normalised Gaussian, computed here without the library's kernel.
double Gauss(int d, double radius) {
    // Summing from -200 to 200 covers every weight that matters for the radii used here. For
    // radius 2 the total is about 5.013, so Gauss(0, 2) is about 0.1995.
    double total = 0.0;
    for (int j = -200; j <= 200; ++j)
        total += std::exp(-double(j) * j / (2.0 * radius * radius));
    return std::exp(-double(d) * d / (2.0 * radius * radius)) / total;
}

// Every pixel of the image, as (red, green, blue) of the 24-bit layout.
int Channel(const QImage& image, int x, int y, int channel) {
    // Only pictures in the default RGB888 format may be read this way, because each pixel takes
    // exactly three bytes of its row.
    return image.constScanLine(y)[x * 3 + channel];
}

class BlurFunctionsTest : public testing::Test {
  protected:
    void SetUp() override { TestApplication(); }
};

TEST_F(BlurFunctionsTest, KernelIsSymmetricNormalisedAndAtMost101Taps) {
    for (double radius : {0.3, 1.0, 2.5, 8.0, 16.0, 50.0, 1000.0}) {
        const FXGaussianKernel kernel = MakeGaussianKernel(radius);
        // Size is the half-width: the taps run from -Size to Size, so a kernel holds 2 * Size + 1
        // weights, and the loop below reads all of them.
        ASSERT_GE(kernel.Size, 1) << radius;
        ASSERT_LE(kernel.Size, FXGaussianKernel::MaxSize) << radius;
        double total = 0.0;
        for (int j = -kernel.Size; j <= kernel.Size; ++j) {
            total += kernel.Weight(j);
            if (j != 0) {
                EXPECT_FLOAT_EQ(kernel.Weight(j), kernel.Weight(-j)) << radius;
            }
        }
        // The tolerance admits sums from 1.0 up to 1.000002, so a kernel whose weights add to less
        // than one fails.
        EXPECT_NEAR(total, 1.000001, 1e-6) << radius;
    }
}

struct HalfWidthCase {
    double radius;
    int size;
};

class KernelHalfWidthTest : public testing::TestWithParam<HalfWidthCase> {};

// Trimming stops with the tap whose tails bring the dropped weight to half a
// level (1/510): for radius 3 the tails from 9 on weigh about 0.0022.
TEST_P(KernelHalfWidthTest, TailsWorthHalfALevelAreDropped) {
    EXPECT_EQ(MakeGaussianKernel(GetParam().radius).Size, GetParam().size);
}

// Radius 1000 gives only 49, far fewer taps than its tails alone would need, so for wide radii a
// length limit sets the size instead of the tail rule.
INSTANTIATE_TEST_SUITE_P(Radii, KernelHalfWidthTest,
                         testing::Values(HalfWidthCase{0.3, 1}, HalfWidthCase{1.0, 2}, HalfWidthCase{2.0, 5},
                                         HalfWidthCase{3.0, 8}, HalfWidthCase{8.0, 24},
                                         HalfWidthCase{16.0, 46}, HalfWidthCase{1000.0, 49}));

TEST_F(BlurFunctionsTest, RadiusThatIsNotPositiveLeavesThePictureAlone) {
    QImage image = Filled(5, 5, Qt::black);
    // Byte 6 of row 2 is the red channel of the centre pixel (2, 2), a single bright dot that any
    // real blur would spread.
    image.scanLine(2)[6] = 255;
    const QImage before = image;
    // Zero, negative and NaN radii all give an empty kernel. The same image goes through every
    // round of the loop and must stay equal to the copy byte for byte.
    for (double radius : {0.0, -3.0, std::nan("")}) {
        EXPECT_EQ(MakeGaussianKernel(radius).Size, 0);
        GaussianBlur(image, radius);
        EXPECT_EQ(image, before);
    }
}

TEST_F(BlurFunctionsTest, SingleWhitePixelSpreadsAsAGaussian) {
    constexpr int Size = 41, Centre = 20;
    constexpr double Radius = 2.0;
    QImage image = Filled(Size, Size, Qt::black);
    // All three bytes of the centre pixel are set, so the dot is white and every channel should
    // spread alike.
    std::memset(image.scanLine(Centre) + Centre * 3, 255, 3);
    GaussianBlur(image, Radius);

    long energy = 0;
    int lit = 0;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // The blur runs as separate horizontal and vertical passes, so the expected value is
            // the product of two one-dimensional weights.
            const double expected = 255.0 * Gauss(x - Centre, Radius) * Gauss(y - Centre, Radius);
            for (int c = 0; c < 3; ++c) {
                // Each of the two passes truncates to whole levels.
                EXPECT_NEAR(Channel(image, x, y, c), expected, 2.0) << x << "," << y;
                EXPECT_EQ(Channel(image, x, y, c), Channel(image, x, y, 0));
            }
            energy += Channel(image, x, y, 0);
            lit += expected >= 0.5;
        }
    }
    // For radius 2 the centre keeps 255 × 0.1995², about 10.15, which truncates to 10.
    EXPECT_EQ(Channel(image, Centre, Centre, 0), int(255.0 * Gauss(0, Radius) * Gauss(0, Radius)));
    // Nothing is created; what is lost is below one level for each pixel the light reaches.
    EXPECT_LE(energy, 255);
    EXPECT_GT(energy, 255 - lit);
}

TEST_F(BlurFunctionsTest, StepEdgeBecomesASymmetricMonotoneRamp) {
    constexpr int Width = 64, Height = 9, Edge = 32;
    QImage image = Filled(Width, Height, Qt::black);
    // Columns 0 to 31 stay black and 32 to 63 are white in every row, so the vertical pass has
    // nothing to change.
    for (int y = 0; y < Height; ++y)
        std::memset(image.scanLine(y) + Edge * 3, 255, (Width - Edge) * 3);
    GaussianBlur(image, 4.0);

    for (int y = 0; y < Height; ++y) {
        // The outer columns lie 32 pixels from the edge, beyond a radius-4 kernel (radius 8
        // reaches only 24), so they keep exact black and white.
        EXPECT_EQ(Channel(image, 0, y, 0), 0);
        EXPECT_EQ(Channel(image, Width - 1, y, 0), 255);
        for (int x = 1; x < Width; ++x)
            EXPECT_GE(Channel(image, x, y, 1), Channel(image, x - 1, y, 1)) << x;
        // Mirrored around the edge the ramp adds up to white, up to truncation.
        for (int k = 0; k < Edge; ++k)
            EXPECT_NEAR(Channel(image, Edge - 1 - k, y, 2) + Channel(image, Edge + k, y, 2), 255, 1) << k;
        // Every row must equal row 0, since identical rows give the vertical pass nothing to mix.
        for (int x = 0; x < Width; ++x)
            EXPECT_EQ(Channel(image, x, y, 0), Channel(image, x, 0, 0));
    }
    // The ramp reaches at least three columns left of the edge, and column 34, the third white
    // one, still falls short of white.
    EXPECT_GT(Channel(image, Edge - 3, 0, 0), 0);
    EXPECT_LT(Channel(image, Edge + 2, 0, 0), 255);
}

TEST_F(BlurFunctionsTest, UniformPicturesKeepTheirExactValueAtAnyRadius) {
    // Blue runs opposite to red and green, so the channels differ. Trying every level shows why
    // the kernel test wants a sum slightly over one: 255 × 1.000001 truncates back to 255, where a
    // sum just under one would give 254.
    for (double radius : {0.5, 1.0, 3.0, 8.0, 16.0, 33.3, 50.0, 1000.0}) {
        for (int level = 0; level <= 255; ++level) {
            QImage image = Filled(7, 5, QColor(level, level, 255 - level));
            const QImage before = image;
            GaussianBlur(image, radius);
            ASSERT_EQ(image, before) << "radius " << radius << " level " << level;
        }
    }
}

TEST_F(BlurFunctionsTest, OnlyTwentyFourBitPicturesAreBlurred) {
    for (QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
          QImage::Format_Grayscale8, QImage::Format_BGR888, QImage::Format_RGB16}) {
        QImage image = Filled(4, 4, Qt::white, format);
        try {
            GaussianBlur(image, 2.0);
            ADD_FAILURE() << "no error for format " << format;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "GaussianBlur only works for 24-bit bitmaps");
        }
    }
    QImage null;
    // A null picture fails with the same exception type.
    EXPECT_THROW(GaussianBlur(null, 2.0), std::invalid_argument);
}

TEST_F(BlurFunctionsTest, PicturesOfOnePixelAndOneLineAreBlurredWithoutReachingOutside) {
    // A single pixel has no neighbours to mix with, so even radius 8 must return its exact colour.
    QImage pixel = Filled(1, 1, QColor(10, 20, 30));
    GaussianBlur(pixel, 8.0);
    EXPECT_EQ(pixel.pixelColor(0, 0), QColor(10, 20, 30));

    QImage line = Filled(50, 1, Qt::black);
    std::memset(line.scanLine(0), 255, 25 * 3);
    // Radius 3 has a half-width of 8, well short of the 25 pixels on each side of the step, so
    // both ends keep exact values. The single row gives the vertical pass only itself to read.
    GaussianBlur(line, 3.0);
    EXPECT_EQ(Channel(line, 0, 0, 0), 255);
    EXPECT_EQ(Channel(line, 49, 0, 0), 0);
}

TEST_F(BlurFunctionsTest, ReducedCopyIsAtLeastFourPixelsASide) {
    // Each side is divided by the factor and raised to at least 4: 3 / 10 is 0, giving 4 × 4,
    // while 1920 × 1080 by 8 is 240 × 135. A factor of 0 or less leaves the size as it is.
    EXPECT_EQ(FastBlurReducedSize({3, 3}, 10), QSize(4, 4));
    EXPECT_EQ(FastBlurReducedSize({1920, 1080}, 10), QSize(192, 108));
    EXPECT_EQ(FastBlurReducedSize({1920, 1080}, 8), QSize(240, 135));
    EXPECT_EQ(FastBlurReducedSize({100, 30}, 0), QSize(100, 30));
    EXPECT_EQ(FastBlurReducedSize({100, 30}, -5), QSize(100, 30));
}

TEST_F(BlurFunctionsTest, FastBlurKeepsAUniformPictureUniform) {
    const QColor colour(90, 140, 200);
    for (FXBlurReduction reduction : {FXBlurReduction::Plain, FXBlurReduction::High}) {
        for (QImage::Format format : {QImage::Format_RGB888, QImage::Format_RGB32}) {
            // 3 × 3 reduces to the 4 × 4 minimum, larger than itself, and 37 × 501 gives 4 × 50.
            // Scaling down or up through the reduced copy must still bring back the exact colour.
            for (QSize size : {QSize(200, 150), QSize(3, 3), QSize(37, 501)}) {
                QImage image = Filled(size.width(), size.height(), colour, format);
                const QImage before = image;
                FastBlur(image, 10, reduction, 8.0);
                EXPECT_EQ(image, before) << size.width() << "x" << size.height();
            }
        }
    }
}

TEST_F(BlurFunctionsTest, FastBlurSoftensAnEdge) {
    QImage image = Filled(200, 40, Qt::black);
    for (int y = 0; y < 40; ++y)
        std::memset(image.scanLine(y) + 100 * 3, 255, 100 * 3);
    FastBlur(image, 8, FXBlurReduction::Plain, 3.0);
    int ramp = 0;
    for (int x = 0; x < 200; ++x) {
        const int value = Channel(image, x, 20, 0);
        if (x > 0) {
            EXPECT_GE(value, Channel(image, x - 1, 20, 0));
        }
        // Counts the columns that are neither near black nor near white. More than 20 of them show
        // the edge became a wide ramp rather than a hard step.
        ramp += value > 10 && value < 245;
    }
    EXPECT_GT(ramp, 20);
    // The far ends stay exact black and white despite the reduction.
    EXPECT_EQ(Channel(image, 0, 20, 0), 0);
    EXPECT_EQ(Channel(image, 199, 20, 0), 255);
}

TEST_F(BlurFunctionsTest, FastBlurTakesPicturesAPainterCannotDrawOn) {
    // An 8-bit indexed picture is one a QPainter cannot draw on. FastBlur hands it back converted
    // to RGB888 and, being uniform white, still white.
    QImage image = Filled(20, 20, Qt::white).convertToFormat(QImage::Format_Indexed8);
    FastBlur(image, 4, FXBlurReduction::High, 2.0);
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));

    QImage null;
    // Unlike GaussianBlur, FastBlur takes a null picture without throwing and leaves it null.
    FastBlur(null, 10, FXBlurReduction::Plain, 8.0);
    EXPECT_TRUE(null.isNull());
}

TEST_F(BlurFunctionsTest, MirroredEdgesLeaveNoDarkFringeWhenEnlarging) {
    const QColor colour(200, 120, 40);
    const QImage small = Filled(4, 3, colour);
    // Both a premultiplied 32-bit target and an RGB888 one are tried.
    for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888}) {
        QImage target = Filled(60, 45, Qt::black, format);
        QPainter painter(&target);
        // Enlarging 4 × 3 to 60 × 45 with bilinear sampling blends border pixels with what lies
        // past them. With mirrored edges that is the picture's own colour, so every target pixel
        // must match exactly and no black shows through.
        DrawBitmap(painter, QRectF(target.rect()), small, FXBitmapEdges::Mirrored, FXBitmapQuality::Bilinear,
                   255);
        painter.end();
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                ASSERT_EQ(target.pixelColor(x, y), colour) << x << "," << y;
    }
}

TEST_F(BlurFunctionsTest, MirroredEdgesKeepEachCornerColour) {
    QImage corners(2, 2, QImage::Format_RGB888);
    corners.setPixelColor(0, 0, QColor(255, 0, 0));
    corners.setPixelColor(1, 0, QColor(0, 255, 0));
    corners.setPixelColor(0, 1, QColor(0, 0, 255));
    corners.setPixelColor(1, 1, QColor(255, 255, 255));
    QImage target = Filled(40, 40, Qt::black, QImage::Format_RGB32);
    QPainter painter(&target);
    DrawBitmap(painter, QRectF(target.rect()), corners, FXBitmapEdges::Mirrored, FXBitmapQuality::Bilinear,
               255);
    painter.end();
    // Each target corner must take its source corner's exact colour, since the mirrored neighbour
    // past that corner is the corner pixel itself.
    EXPECT_EQ(target.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(target.pixelColor(39, 0), QColor(0, 255, 0));
    EXPECT_EQ(target.pixelColor(0, 39), QColor(0, 0, 255));
    EXPECT_EQ(target.pixelColor(39, 39), QColor(255, 255, 255));
}

TEST_F(BlurFunctionsTest, AlphaScalesTheOpacityAndThePicturesOwnAlphaIsKept) {
    QImage target = Filled(10, 10, Qt::black, QImage::Format_RGB32);
    QPainter painter(&target);
    // An opacity of 128 puts white over black at about half strength, so red comes out near 128.
    DrawBitmap(painter, QRectF(0, 0, 10, 10), Filled(5, 5, Qt::white), FXBitmapEdges::Plain,
               FXBitmapQuality::Bilinear, 128);
    painter.end();
    EXPECT_NEAR(target.pixelColor(5, 5).red(), 128, 1);

    QImage clear = Filled(10, 10, QColor(0, 0, 255), QImage::Format_RGB32);
    QPainter over(&clear);
    // The source is red with alpha 0 in ARGB32. Even at full opacity 255 the blue target must show
    // through unchanged, so the picture's own alpha multiplies in.
    DrawBitmap(over, QRectF(0, 0, 10, 10), Filled(5, 5, QColor(255, 0, 0, 0), QImage::Format_ARGB32),
               FXBitmapEdges::Mirrored, FXBitmapQuality::High, 255);
    over.end();
    EXPECT_EQ(clear.pixelColor(5, 5), QColor(0, 0, 255));
}

TEST_F(BlurFunctionsTest, EmptyPicturesAndRectanglesDrawNothing) {
    QImage target = Filled(10, 10, Qt::black, QImage::Format_RGB32);
    const QImage before = target;
    QPainter painter(&target);
    // A null picture and a rectangle of zero width each draw nothing, so the target stays equal to
    // its copy.
    DrawBitmap(painter, QRectF(0, 0, 10, 10), QImage(), FXBitmapEdges::Mirrored, FXBitmapQuality::High, 255);
    DrawBitmap(painter, QRectF(2, 2, 0, 5), Filled(3, 3, Qt::white), FXBitmapEdges::Plain,
               FXBitmapQuality::Bilinear, 255);
    painter.end();
    EXPECT_EQ(target, before);
}

TEST_F(BlurFunctionsTest, HighQualityReductionAveragesEverySourcePixel) {
    QImage checker(100, 100, QImage::Format_RGB888);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            checker.setPixelColor(x, y, (x + y) % 2 ? Qt::white : Qt::black);
    QImage target = Filled(10, 10, Qt::red, QImage::Format_RGB32);
    QPainter painter(&target);
    // Each target pixel stands for a 10 × 10 block of the checkerboard, 50 white and 50 black,
    // averaging 127.5. Sampling only a few source pixels could land far from that.
    DrawBitmap(painter, QRectF(target.rect()), checker, FXBitmapEdges::Mirrored, FXBitmapQuality::High, 255);
    painter.end();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_NEAR(target.pixelColor(x, y).green(), 127, 8) << x << "," << y;
}

TEST_F(BlurFunctionsTest, HighQualityReductionCountsDevicePixels) {
    // Drawn at 10 x 10 logical pixels on a target of twice the density, each of the
    // 20 x 20 device pixels averages a 2 x 2 block: columns of black and white
    // pairs stay apart instead of turning grey.
    QImage stripes(40, 40, QImage::Format_RGB888);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            stripes.setPixelColor(x, y, (x / 2) % 2 ? Qt::white : Qt::black);
    QImage target = Filled(20, 20, Qt::red, QImage::Format_RGB32);
    // With a device pixel ratio of 2 the 20 × 20 image is a 10 × 10 logical surface, so the drawn
    // rectangle covers every device pixel.
    target.setDevicePixelRatio(2.0);
    QPainter painter(&target);
    DrawBitmap(painter, QRectF(0, 0, 10, 10), stripes, FXBitmapEdges::Plain, FXBitmapQuality::High, 255);
    painter.end();
    for (int x = 0; x < 20; ++x)
        EXPECT_NEAR(target.pixelColor(x, 10).green(), x % 2 ? 255 : 0, 8) << x;
}

} // namespace
