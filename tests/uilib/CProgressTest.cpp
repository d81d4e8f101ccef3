// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/legacy/CProgress.h"

#include "uilib/controls/FXDrawing.h"
#include "uilib/forms/FXFormReading.h"
#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/FXLegacyAccentCache.h"

#include "tests/uilib/ThemedWidgetTest.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTimer>

namespace {

// The bar is a child of a 300x100 parent that is shown, so the bar renders and runs its timers as
// a visible widget. Deleting the parent through the unique_ptr also deletes the bar.
class LegacyProgressTest : public ThemedWidgetTest {
  protected:
    void SetUp() override {
        ThemedWidgetTest::SetUp();
        Parent = std::make_unique<QWidget>();
        Parent->resize(300, 100);
        Bar = new CProgress(Parent.get());
        Parent->show();
    }
    // Sets the position at once. Tests read Position() straight after it, with no timer walk like
    // the one setPosition starts.
    void Jump(int position) { Bar->SetValue(position, true); }
    std::unique_ptr<QWidget> Parent;
    CProgress* Bar = nullptr;
};

// With min and max both 0, the bar still renders, and the sampled pixel is the white background.
TEST_F(LegacyProgressTest, EqualMinAndMaxPaintAsARangeOfOne) {
    Bar->setMax(0);
    ASSERT_EQ(Bar->Min(), Bar->Max());
    const QImage frame = Bar->RenderFrame();
    ASSERT_FALSE(frame.isNull());
    EXPECT_TRUE(Near(PixelAt(frame, 100, 10), QColor(255, 255, 255), 0));
    // A range of one with the position one above the minimum fills everything.
    Bar->setMax(1);
    Jump(1);
    // Lowering the maximum below the current position pulls the position down to the new maximum,
    // 0.
    Bar->setMax(0);
    EXPECT_EQ(Bar->Position(), 0);
}

// With the default caption, position 40 shows "Loading 40%". After the minimum is raised to 10,
// the caption reads 30%, which is the position less the minimum.
TEST_F(LegacyProgressTest, CaptionShowsTheTextASpaceAndThePercentage) {
    CProgressText text = Bar->TextOverlay();
    text.Enabled = true;
    Bar->setTextOverlay(text);
    Jump(40);
    EXPECT_EQ(Bar->OverlayCaption(), QStringLiteral("Loading 40%"));
    Bar->setMin(10);
    EXPECT_EQ(Bar->OverlayCaption(), QStringLiteral("Loading 30%"));
}

// At 60 pixels wide, the caption text is cut and ends in "..." before the percentage. Setting
// TextWidthLimit to 0 turns that shortening off, and the full text comes back.
TEST_F(LegacyProgressTest, NarrowBarShortensALongCaptionWithAnEllipsis) {
    Bar->resize(60, 20);
    CProgressText text = Bar->TextOverlay();
    text.Enabled = true;
    text.CaptionText = QStringLiteral("Removing the program files");
    Bar->setTextOverlay(text);
    const QString caption = Bar->OverlayCaption();
    EXPECT_TRUE(caption.endsWith(QStringLiteral("... 0%"))) << caption.toStdString();
    EXPECT_LT(caption.size(), text.CaptionText.size());
    text.TextWidthLimit = 0;
    Bar->setTextOverlay(text);
    EXPECT_EQ(Bar->OverlayCaption(), QStringLiteral("Removing the program files 0%"));
}

// Values above the maximum or below the minimum are dropped without starting the position timer.
// While an FXFormReading object is alive, the range check is skipped, and 150 is kept after the
// scope closes.
TEST_F(LegacyProgressTest, PositionOutsideTheRangeIsIgnoredExceptWhileReading) {
    Jump(20);
    Bar->setPosition(150);
    Bar->setPosition(-1);
    EXPECT_EQ(Bar->Position(), 20);
    EXPECT_FALSE(Bar->PositionTimer()->isActive());
    {
        FXFormReading reading;
        Bar->setPosition(150);
    }
    EXPECT_EQ(Bar->Position(), 150);
}

// Step size, target position, and the first argument of each OnChange signal expected in order.
struct Walk {
    int Step;
    int Target;
    std::vector<int> Positions;
};

class PositionWalk : public LegacyProgressTest, public testing::WithParamInterface<Walk> {};

// The walk ticks every 1 ms until the timer stops, and each OnChange carries the maximum, 100, as
// its second argument. With step 1 toward 3 the positions are 1, 2, 3 and then 3 again. With step
// 3 toward 5 the walk overshoots to 6 and then settles on 5. With step 5 toward 10 it reports 10
// twice.
TEST_P(PositionWalk, StepsTowardTheTargetReportingEveryTick) {
    const Walk& walk = GetParam();
    CProgressAnimation animation = Bar->Animations();
    animation.Step = walk.Step;
    Bar->setAnimations(animation);
    QSignalSpy changes(Bar, &CProgress::OnChange);
    Bar->setPosition(walk.Target);
    EXPECT_EQ(Bar->PositionTimer()->interval(), 1);
    ASSERT_TRUE(Eventually([&] { return !Bar->PositionTimer()->isActive(); }));
    std::vector<int> positions;
    for (const QList<QVariant>& change : changes) {
        positions.push_back(change.at(0).toInt());
        EXPECT_EQ(change.at(1).toInt(), 100);
    }
    EXPECT_EQ(positions, walk.Positions);
    EXPECT_EQ(Bar->Position(), walk.Target);
}

INSTANTIATE_TEST_SUITE_P(Steps, PositionWalk,
                         testing::Values(Walk{1, 3, {1, 2, 3, 3}}, Walk{3, 5, {3, 6, 5}},
                                         Walk{5, 10, {5, 10, 10}}));

// An accent kind replaces Foreground with the cached legacy accent colour. With None, a Foreground
// set by hand is kept.
TEST_F(LegacyProgressTest, AccentKindSetsTheForeground) {
    Bar->setAccentColor(CAccentColor::Accent);
    EXPECT_EQ(Bar->Colors().Foreground, GetLegacyAccentColor(CAccentColor::Accent));
    Bar->setAccentColor(CAccentColor::None);
    CProgressColors colors = Bar->Colors();
    colors.Foreground = 0x123456;
    Bar->setColors(colors);
    EXPECT_EQ(Bar->Colors().Foreground, 0x123456u);
}

// At position 50 of 100, half of the 200-pixel bar is filled. The highlight centred at x = 60
// lightens the foreground by 100 there and by 70 at x = 90, 30 pixels away.
TEST_F(LegacyProgressTest, FadeHighlightIsBrightestAtItsPositionInsideTheFilledPart) {
    Bar->setAccentColor(CAccentColor::None);
    CProgressColors colors = Bar->Colors();
    colors.Foreground = RGB(0, 100, 0);
    Bar->setColors(colors);
    Jump(50);
    CProgressAnimate animate = Bar->AnimateProgress();
    animate.Position = 60;
    Bar->setAnimateProgress(animate);
    const QImage frame = Bar->RenderFrame();
    EXPECT_TRUE(Near(PixelAt(frame, 60, 10), ToQColor(ChangeLightness(colors.Foreground, 100)), 0));
    EXPECT_TRUE(Near(PixelAt(frame, 90, 10), ToQColor(ChangeLightness(colors.Foreground, 70)), 0));
    // Outside the filled part (100 of 200 pixels) the background stays.
    EXPECT_TRUE(Near(PixelAt(frame, 120, 10), QColor(255, 255, 255), 0));
    // The corners are framed in the parent's colour.
    const QColor parent = Parent->palette().color(QPalette::Window);
    EXPECT_TRUE(Near(PixelAt(frame, 0, 0), parent, 0));
}

// A preset and the colours expected in the filled half and the empty half of the bar.
struct PresetLook {
    CProgressPreset Preset;
    TColor Foreground;
    TColor Background;
};

class Presets : public LegacyProgressTest, public testing::WithParamInterface<PresetLook> {};

// Moving the highlight to -500 keeps it off the bar, so x = 50 shows the plain filled colour and x
// = 150 shows the empty part.
TEST_P(Presets, OverrideTheColours) {
    const PresetLook& look = GetParam();
    Bar->setPresets(look.Preset);
    Jump(50);
    CProgressAnimate animate = Bar->AnimateProgress();
    animate.Position = -500;
    Bar->setAnimateProgress(animate);
    const QImage frame = Bar->RenderFrame();
    EXPECT_TRUE(Near(PixelAt(frame, 50, 10), ToQColor(look.Foreground), 0))
        << PixelAt(frame, 50, 10).name().toStdString();
    EXPECT_TRUE(Near(PixelAt(frame, 150, 10), ToQColor(look.Background), 0));
}

INSTANTIATE_TEST_SUITE_P(Table, Presets,
                         testing::Values(PresetLook{CProgressPreset::cprStandard, 0x00D500, 0xFFFFFF},
                                         PresetLook{CProgressPreset::cprError, 0x0000FF, 0xFFFFFF},
                                         PresetLook{CProgressPreset::cprBlue, 12472848, 0xFFFFFF},
                                         PresetLook{CProgressPreset::cprModern, 12472848, 0x3F3F3F},
                                         PresetLook{CProgressPreset::cprWindows, 0x00D500, 0xFFFFFF}));

// After Jump, the timer runs only if the application is active; the test compares against the live
// state because that can differ when run headless. Hiding the bar stops the timer, and so does
// disabling the highlight animation.
TEST_F(LegacyProgressTest, HighlightTimerRunsOnlyWhenThereIsSomethingToHighlight) {
    EXPECT_FALSE(Bar->HighlightTimer()->isActive());
    Jump(30);
    EXPECT_EQ(Bar->HighlightTimer()->isActive(),
              QGuiApplication::applicationState() == Qt::ApplicationActive);
    Bar->hide();
    EXPECT_FALSE(Bar->HighlightTimer()->isActive());
    Bar->show();
    CProgressAnimate animate = Bar->AnimateProgress();
    animate.Enable = false;
    Bar->setAnimateProgress(animate);
    EXPECT_FALSE(Bar->HighlightTimer()->isActive());
}

// The bar is reported to accessibility as a progress bar whose current value is the position, 25.
TEST_F(LegacyProgressTest, AnnouncesAProgressBarWithItsPosition) {
    Jump(25);
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(Bar);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::ProgressBar);
    ASSERT_NE(access->valueInterface(), nullptr);
    EXPECT_EQ(access->valueInterface()->currentValue().toInt(), 25);
}

} // namespace
