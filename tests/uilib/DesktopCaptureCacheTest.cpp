// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/blur/DesktopCaptureCache.h"
#include "tests/support/TestApplication.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Placement = DesktopWallpaper::Placement;
using Setting = DesktopWallpaper::Setting;
using namespace std::chrono_literals;

const QColor Red(220, 0, 0);
const QColor Blue(0, 0, 220);
const QColor Backdrop(20, 200, 20);
// Same colour as Backdrop, in the Rgb form that a Setting takes, so rendered pixels can be
// compared against Backdrop.
const DesktopWallpaper::Rgb BackdropRgb{20, 200, 20};

// Channels are compared one by one with a tolerance, 3 by default, to absorb rounding from scaling
// and blurring; alpha is not compared.
bool Near(const QColor& actual, const QColor& expected, int tolerance = 3) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// Exact match on every pixel; an empty image has no pixels, so it passes.
bool Uniform(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != colour) return false;
    return true;
}

class DesktopCaptureCacheTest : public testing::Test {
  protected:
    // Each test steers the singleton cache only through the fixture fields, because the four
    // injected sources read FMonitors, FSetting, FFileSize and FScreen at call time and the screen
    // grab also records the rectangle it was asked for.
    void SetUp() override {
        TestApplication();
        ASSERT_TRUE(FFolder.isValid());
        // 100 x 50, red on the left half, blue on the right.
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Red);
        for (int y = 0; y < 50; ++y)
            for (int x = 50; x < 100; ++x)
                picture.setPixelColor(x, y, Blue);
        FPicture = FFolder.filePath("halves.png");
        ASSERT_TRUE(picture.save(FPicture));

        // The clock returns FNow, so tests move time by adding to FNow instead of waiting.
        FXClock::SetSource([this] { return FNow; });
        Cache().Clear();
        Cache().SetSources({[this] { return FMonitors; }, [this] { return FSetting; },
                            [this] { return FFileSize; },
                            [this](const QRect& desktop) {
                                FGrabbedRect = desktop;
                                return FScreen;
                            }});
    }

    // The cache and clock are process-wide and hold lambdas that capture this, so both are reset
    // here before the fixture is destroyed, which keeps the next test from calling into a dead
    // fixture.
    void TearDown() override {
        Cache().SetSources({});
        Cache().Clear();
        FXClock::SetSource({});
    }

    static DesktopCaptureCache& Cache() { return DesktopCaptureCache::Instance(); }

    QColor At(const QImage& image, int x, int y) const { return image.pixelColor(x, y); }

    QTemporaryDir FFolder;
    QString FPicture;
    // Starts well past zero, so a capture time of FNow differs from an unset time point.
    FXClock::TimePoint FNow = FXClock::TimePoint(100s);
    QList<QRect> FMonitors{QRect(0, 0, 200, 200)};
    Setting FSetting;
    // -1 is what an absent wallpaper file reports; a capture with it records -1, as the fallback
    // test expects.
    qint64 FFileSize = -1;
    // Left null by default; a null grab makes the screenshot capture use the wallpaper instead.
    QImage FScreen;
    QRect FGrabbedRect;
};

struct PlacementCase {
    Placement fill;
    // Points of a 200 x 200 monitor with the colour each must show.
    std::vector<std::pair<QPoint, QColor>> points;
};

class RenderDesktopTest : public DesktopCaptureCacheTest,
                          public testing::WithParamInterface<PlacementCase> {};

TEST_P(RenderDesktopTest, PictureIsPlacedOnTheMonitorOverTheColour) {
    // RenderDesktop is static and takes its monitors as an argument, so it runs without the
    // cache's sources; the result spans the bounding rectangle of all monitors.
    const QImage desktop =
        DesktopCaptureCache::RenderDesktop(Setting{FPicture, GetParam().fill, BackdropRgb}, FMonitors);
    ASSERT_EQ(desktop.size(), QSize(200, 200));
    for (const auto& [point, colour] : GetParam().points)
        EXPECT_TRUE(Near(At(desktop, point.x(), point.y()), colour))
            << point.x() << "," << point.y() << " is "
            << At(desktop, point.x(), point.y()).name().toStdString();
}

// With the 100 x 50 picture on a 200 x 200 monitor: Zoom covers to 400 x 200 shifted 100 left, so
// the picture's midpoint falls at x 100; Scaled fits to 200 x 100 at y 50, leaving y 20 and 180 in
// the colour; Centered puts the picture at (50, 75), so x 60 is red, 140 blue and 160 outside;
// Tiled repeats every 100 x 50, so x 110 wraps to 10 and shows red.
INSTANTIATE_TEST_SUITE_P(
    Placements, RenderDesktopTest,
    testing::Values(
        // Stretched over 200 x 200.
        PlacementCase{Placement::Stretched, {{{10, 5}, Red}, {{190, 195}, Blue}}},
        // Zoomed to 400 x 200 and centred: the middle half of the picture shows.
        PlacementCase{Placement::Zoom,
                      {{{5, 2}, Red}, {{95, 197}, Red}, {{105, 2}, Blue}, {{195, 197}, Blue}}},
        // Fitted to 200 x 100, centred: bars of the colour above and below.
        PlacementCase{Placement::Scaled,
                      {{{100, 20}, Backdrop}, {{100, 180}, Backdrop}, {{10, 100}, Red}, {{190, 100}, Blue}}},
        // At its own size in the middle.
        PlacementCase{Placement::Centered,
                      {{{10, 10}, Backdrop}, {{60, 100}, Red}, {{140, 100}, Blue}, {{160, 100}, Backdrop}}},
        // Repeated from the top-left corner.
        PlacementCase{Placement::Tiled,
                      {{{10, 10}, Red}, {{60, 10}, Blue}, {{110, 60}, Red}, {{160, 160}, Blue}}},
        PlacementCase{Placement::None,
                      {{{10, 10}, Backdrop}, {{100, 100}, Backdrop}, {{190, 190}, Backdrop}}}));

TEST_F(DesktopCaptureCacheTest, EveryMonitorGetsThePictureUnlessItIsSpanned) {
    // The bounding desktop starts at screen x -200, so image x 0 is screen x -200 and the monitors
    // meet at image x 200.
    FMonitors = {QRect(-200, 0, 200, 200), QRect(0, 0, 200, 200)};
    // Stretched fills each monitor with the whole picture, so image x 190 is the blue end of the
    // first copy and x 210 the red start of the second.
    const QImage each =
        DesktopCaptureCache::RenderDesktop(Setting{FPicture, Placement::Stretched, {}}, FMonitors);
    ASSERT_EQ(each.size(), QSize(400, 200));
    EXPECT_TRUE(Near(At(each, 10, 100), Red));
    EXPECT_TRUE(Near(At(each, 190, 100), Blue));
    EXPECT_TRUE(Near(At(each, 210, 100), Red));

    // Spanned stretches one picture over the full 400 width, putting its red-blue edge exactly at
    // the monitors' seam at image x 200.
    const QImage spanned =
        DesktopCaptureCache::RenderDesktop(Setting{FPicture, Placement::Spanned, {}}, FMonitors);
    EXPECT_TRUE(Near(At(spanned, 190, 100), Red));
    EXPECT_TRUE(Near(At(spanned, 210, 100), Blue));
}

TEST_F(DesktopCaptureCacheTest, WithoutPictureOrColourTheDesktopIsTheFallbackColour) {
    // An empty Setting has neither picture nor colour, so the whole image takes FallbackColor.
    const QImage nothing = DesktopCaptureCache::RenderDesktop(Setting{}, FMonitors);
    EXPECT_TRUE(Uniform(nothing, QColor::fromRgb(DesktopCaptureCache::FallbackColor)));
    // A picture that cannot be read leaves the colour.
    const QImage unreadable = DesktopCaptureCache::RenderDesktop(
        Setting{FFolder.filePath("missing.jpg"), Placement::Zoom, BackdropRgb}, FMonitors);
    EXPECT_TRUE(Uniform(unreadable, Backdrop));
    // With no monitors there is no desktop rectangle, and the result is a null image rather than
    // an empty-sized one.
    EXPECT_TRUE(DesktopCaptureCache::RenderDesktop(Setting{}, {}).isNull());
}

TEST_F(DesktopCaptureCacheTest, WallpaperCaptureKeepsPlainAndBlurredCopiesWithItsMarker) {
    // The monitor is offset to (100, 50); the cached image is 640 x 200 with its screen position
    // kept separately in ImageRect.
    FMonitors = {QRect(100, 50, 640, 200)};
    FSetting = Setting{FPicture, Placement::Stretched, {}};
    FFileSize = 777;
    Cache().CaptureWallpaper();

    const QImage& plain = Cache().Wallpaper();
    const QImage& blurred = Cache().WallpaperBlurred();
    ASSERT_EQ(plain.size(), QSize(640, 200));
    ASSERT_EQ(blurred.size(), QSize(640, 200));
    EXPECT_EQ(Cache().ImageRect(FXBlurVersion::Wallpaper), QRect(100, 50, 640, 200));
    EXPECT_EQ(Cache().WallpaperFileSize(), 777);
    // The capture time comes from the injected clock, so it equals FNow exactly.
    EXPECT_EQ(Cache().LastCapture(), FNow);
    EXPECT_FALSE(Cache().Capturing());
    // The sharp edge in the middle becomes a ramp in the blurred copy only.
    EXPECT_TRUE(Near(At(plain, 310, 100), Red));
    EXPECT_TRUE(Near(At(plain, 330, 100), Blue));
    // Stretched to 640, the picture's edge lands at image x 320; the blur mixes both halves there,
    // while x 5 and x 635 lie far enough from the edge to stay pure.
    const QColor middle = At(blurred, 320, 100);
    EXPECT_GT(middle.red(), 40);
    EXPECT_GT(middle.blue(), 40);
    EXPECT_TRUE(Near(At(blurred, 5, 100), Red));
    EXPECT_TRUE(Near(At(blurred, 635, 100), Blue));
}

TEST_F(DesktopCaptureCacheTest, MissingEverythingCapturesTheFallbackColour) {
    // With every fixture field at its default the setting is empty and the file size -1, so both
    // copies are the fallback colour.
    Cache().CaptureWallpaper();
    const QColor fallback = QColor::fromRgb(DesktopCaptureCache::FallbackColor);
    EXPECT_TRUE(Uniform(Cache().Wallpaper(), fallback));
    EXPECT_TRUE(Uniform(Cache().WallpaperBlurred(), fallback));
    EXPECT_EQ(Cache().WallpaperFileSize(), -1);
    // The recorded size -1 still matches the source's -1, so the capture is current.
    EXPECT_FALSE(Cache().IsOutdated(FXBlurVersion::WallpaperBlurred));
}

TEST_F(DesktopCaptureCacheTest, WallpaperIsOutdatedOnlyWhenItsFileSizeChanges) {
    FFileSize = 1000;
    Cache().CaptureWallpaper();
    // An hour passing alone does not outdate a wallpaper; only a file size differing from the
    // recorded one does, including a change to -1.
    FNow += 1h;
    EXPECT_FALSE(Cache().IsOutdated(FXBlurVersion::Wallpaper));
    EXPECT_FALSE(Cache().IsOutdated(FXBlurVersion::WallpaperBlurred));
    FFileSize = 1001;
    EXPECT_TRUE(Cache().IsOutdated(FXBlurVersion::Wallpaper));
    EXPECT_TRUE(Cache().IsOutdated(FXBlurVersion::WallpaperBlurred));
    FFileSize = -1;
    EXPECT_TRUE(Cache().IsOutdated(FXBlurVersion::Wallpaper));
    // None has no capture behind it and is never outdated.
    EXPECT_FALSE(Cache().IsOutdated(FXBlurVersion::None));
}

TEST_F(DesktopCaptureCacheTest, ScreenCaptureIsBlurredAndRenewedAfterASecond) {
    FMonitors = {QRect(0, 0, 160, 80), QRect(160, 0, 160, 80)};
    FScreen = QImage(320, 80, QImage::Format_RGB32);
    FScreen.fill(Blue);
    // Before any capture the screenshot counts as outdated.
    EXPECT_TRUE(Cache().IsOutdated(FXBlurVersion::Screenshot));
    Cache().CaptureScreen();
    // The grab is asked for the bounding rectangle of both monitors, 320 x 80 here.
    EXPECT_EQ(FGrabbedRect, QRect(0, 0, 320, 80));
    EXPECT_EQ(Cache().ScreenshotBlurred().size(), QSize(320, 80));
    // Blurring a single-colour image leaves it unchanged, so the exact Uniform check holds.
    EXPECT_TRUE(Uniform(Cache().ScreenshotBlurred(), Blue));
    // A screen capture does not fill the wallpaper when the grab succeeds.
    EXPECT_TRUE(Cache().Wallpaper().isNull());

    EXPECT_FALSE(Cache().IsOutdated(FXBlurVersion::Screenshot));
    FNow += 1000ms;
    // At exactly 1000 ms after the capture the screenshot is still current; one more millisecond
    // outdates it, so the age limit is strictly greater than one second.
    EXPECT_FALSE(Cache().IsOutdated(FXBlurVersion::Screenshot));
    FNow += 1ms;
    EXPECT_TRUE(Cache().IsOutdated(FXBlurVersion::Screenshot));
}

TEST_F(DesktopCaptureCacheTest, WithoutScreenCaptureTheWallpaperStandsIn) {
    FSetting = Setting{{}, Placement::None, BackdropRgb};
    // FScreen is null, so the screenshot is made from the rendered wallpaper, which also fills the
    // wallpaper copy; ImageRect is the 200 x 200 monitor.
    Cache().CaptureScreen();
    EXPECT_TRUE(Uniform(Cache().ScreenshotBlurred(), Backdrop));
    EXPECT_TRUE(Uniform(Cache().Wallpaper(), Backdrop));
    EXPECT_EQ(Cache().ImageRect(FXBlurVersion::Screenshot), QRect(0, 0, 200, 200));
}

TEST_F(DesktopCaptureCacheTest, RebuildTakesTheCaptureOfTheVersion) {
    FSetting = Setting{{}, Placement::None, BackdropRgb};
    FScreen = QImage(200, 200, QImage::Format_RGB32);
    FScreen.fill(Red);
    // Rebuild captures only what its version needs: None captures nothing, Wallpaper leaves the
    // screenshot null, and Screenshot takes the red grab.
    Cache().Rebuild(FXBlurVersion::None);
    EXPECT_TRUE(Cache().Wallpaper().isNull());
    EXPECT_TRUE(Cache().ScreenshotBlurred().isNull());
    Cache().Rebuild(FXBlurVersion::Wallpaper);
    EXPECT_FALSE(Cache().Wallpaper().isNull());
    EXPECT_TRUE(Cache().ScreenshotBlurred().isNull());
    Cache().Rebuild(FXBlurVersion::Screenshot);
    EXPECT_TRUE(Uniform(Cache().Image(FXBlurVersion::Screenshot), Red));
    EXPECT_TRUE(Cache().Image(FXBlurVersion::None).isNull());
}

TEST_F(DesktopCaptureCacheTest, SectionIsThePartUnderAScreenRectangle) {
    FMonitors = {QRect(-100, 0, 200, 200)};
    FSetting = Setting{FPicture, Placement::Stretched, {}};
    // Before any capture Section has nothing to cut from and returns null.
    EXPECT_TRUE(Cache().Section(FXBlurVersion::Wallpaper, QRect(0, 0, 10, 10)).isNull());
    // The 200-wide monitor starts at screen x -100, so screen x -100 to 0 is red and 0 to 100
    // blue.
    Cache().CaptureWallpaper();

    const QImage left = Cache().Section(FXBlurVersion::Wallpaper, QRect(-90, 10, 20, 30));
    ASSERT_EQ(left.size(), QSize(20, 30));
    EXPECT_TRUE(Uniform(left, Red));
    const QImage right = Cache().Section(FXBlurVersion::Wallpaper, QRect(20, 10, 20, 30));
    EXPECT_TRUE(Uniform(right, Blue));
    // Beyond the desktop there is nothing to show.
    const QImage outside = Cache().Section(FXBlurVersion::Wallpaper, QRect(95, 0, 10, 10));
    EXPECT_TRUE(Near(At(outside, 2, 5), Blue));
    EXPECT_EQ(At(outside, 8, 5), QColor(Qt::black));
    EXPECT_TRUE(Cache().Section(FXBlurVersion::None, QRect(0, 0, 10, 10)).isNull());
}

TEST_F(DesktopCaptureCacheTest, CaptureInProgressIsFlaggedAndClearedAfterAnError) {
    bool seen = false;
    // The setting source reads Capturing() from inside the capture, which proves the flag is
    // raised before the sources are called; the grab source is left empty.
    Cache().SetSources({[this] { return FMonitors; },
                        [&seen] {
                            seen = Cache().Capturing();
                            return Setting{};
                        },
                        [] { return qint64(5); },
                        {}});
    Cache().CaptureWallpaper();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(Cache().Capturing());

    Cache().SetSources({[this] { return FMonitors; },
                        []() -> Setting { throw std::runtime_error("no desktop"); },
                        [] { return qint64(5); },
                        {}});
    // The exception passes out of CaptureWallpaper, and the flag is still cleared on that path.
    EXPECT_THROW(Cache().CaptureWallpaper(), std::runtime_error);
    EXPECT_FALSE(Cache().Capturing());
}

} // namespace
