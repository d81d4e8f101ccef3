// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXProgress.h"

#include "uilib/controls/FXDrawing.h"
#include "uilib/controls/FXPanel.h"
#include "uilib/theme/FXColorSet.h"
#include "uilib/theme/FXCompleteColorSet.h"

#include "tests/uilib/ThemedWidgetTest.h"

#include <QAccessible>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// Records what every buffer paint shows.
class RecordingProgress : public FXProgress {
  public:
    using FXProgress::FXProgress;
    // One snapshot per buffer paint: the glide offset, the filled width, and the marquee's offset,
    // segment size and phase, all read before the base class draws.
    struct Frame {
        float ValueAdd;
        int Width;
        int Offset;
        int InterSize;
        int Phase;
    };
    // Appended in paint order. Tests clear it before the action they measure, so earlier paints do
    // not shift the indices they compare.
    std::vector<Frame> Frames;

  protected:
    // Records first and then delegates, so the bar is drawn exactly as usual and each frame holds
    // the state that this paint used.
    void PaintBuffer(QPainter& painter) override {
        Frames.push_back({ValueAdd(), FilledRect().width(), Offset(), InterSize(), LengthState()});
        FXProgress::PaintBuffer(painter);
    }
};

// The bar keeps its default size. Every expected width below, 199 pixels of fill at full value and
// 200 for the marquee, depends on that.
class ProgressTest : public ThemedWidgetTest {
  protected:
    void SetUp() override {
        ThemedWidgetTest::SetUp();
        Parent = std::make_unique<QWidget>();
        Parent->resize(300, 100);
        Bar = new RecordingProgress(Parent.get());
        Parent->show();
        // The first paint of the window is not part of what a test records.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Parent.get()));
        // Delivers the events that show queued, so they land before the test body runs rather than
        // inside it.
        QCoreApplication::processEvents();
    }
    // Parent owns Bar through Qt parenting, so resetting Parent also deletes Bar. Bar is only a
    // borrowed pointer.
    std::unique_ptr<QWidget> Parent;
    RecordingProgress* Bar = nullptr;
};

// ValueAdd is the gap between the shown and the target value, so the shown value is Value() +
// ValueAdd(). It starts at -100 and closes in 25 equal steps.
TEST_F(ProgressTest, GlideFromEmptyToFullWalksTwentyFiveFramesAndEndsAtFullWidth) {
    Bar->Frames.clear();
    Bar->setValue(100);
    ASSERT_TRUE(Eventually([&] { return !Bar->Gliding(); }));
    // The -100 entry is the paint the setter triggers. Step 0 then gives (25 - 0) / 25 * -100 =
    // -100 again, so -100 appears twice. Step 1 gives -96, step 24 gives -4, and the closing paint
    // gives 0, for 27 frames in all.
    std::vector<float> expected{-100};
    for (int pos = 0; pos < 25; ++pos)
        expected.push_back(float(25 - pos) / 25 * -100.0f);
    expected.push_back(0);
    std::vector<float> shown;
    for (const auto& frame : Bar->Frames)
        shown.push_back(frame.ValueAdd);
    EXPECT_EQ(shown, expected);
    // The first frame still shows the old value; widths only grow; the end is the full track.
    EXPECT_EQ(Bar->Frames.front().Width, 0);
    for (size_t i = 1; i < Bar->Frames.size(); ++i)
        EXPECT_GE(Bar->Frames[i].Width, Bar->Frames[i - 1].Width);
    // 199 is the width the fill reaches at 100 on this bar.
    EXPECT_EQ(Bar->FilledRect().width(), 199);
    EXPECT_EQ(Bar->ValueAdd(), 0);
}

// Retargeting mid-glide must not make the fill jump: the offset is rebased on what is on screen.
TEST_F(ProgressTest, NewValueDuringAGlideStartsFromTheShownWidth) {
    Bar->setValue(100);
    // ValueAdd above -60 means the shown value has passed 40 on its way to 100.
    ASSERT_TRUE(Eventually([&] { return Bar->ValueAdd() > -60; }));
    const int shownWidth = Bar->FilledRect().width();
    const float shownValue = Bar->Value() + Bar->ValueAdd();
    Bar->setValue(20);
    EXPECT_EQ(Bar->FilledRect().width(), shownWidth);
    // The new offset is shown minus new target. For example, a shown 50 retargeted to 20 gives
    // ValueAdd 30.
    EXPECT_FLOAT_EQ(Bar->ValueAdd(), shownValue - 20);
    ASSERT_TRUE(Eventually([&] { return !Bar->Gliding(); }));
    // 199 * 0.2 = 39.8, which rounds to 40.
    EXPECT_EQ(Bar->FilledRect().width(), int(std::nearbyint(199 * 0.2)));
}

TEST_F(ProgressTest, WithoutAnimationsTheValueJumps) {
    Bar->setAnimations(false);
    Bar->setValue(50);
    EXPECT_FALSE(Bar->Gliding());
    // 199 * 0.5 = 99.5. Under the default rounding mode nearbyint rounds a half to the even
    // neighbour, giving 100.
    EXPECT_EQ(Bar->FilledRect().width(), int(std::nearbyint(199 * 0.5)));
}

// In phase 0 the offset advances by w / 30 = 6 pixels with a segment of (200 + 2) / 3 = 67. Phase
// 1 starts at -91, since ceil(200 / 2.2) = 91, and steps w / 20 = 10.
TEST_F(ProgressTest, MarqueeAlternatesAThirdAndAWidthOverTwoPointTwo) {
    Bar->Frames.clear();
    Bar->setProgressKind(FXProgressKind::Intermediate);
    ASSERT_TRUE(Bar->MarqueeRunning());
    // Run until the bar has wrapped into the second phase and moved on twice.
    ASSERT_TRUE(Eventually([&] {
        // Counts the paints made after the wrap. Three of them cover the first phase-1 paint and
        // two steps.
        int afterWrap = 0;
        for (const auto& frame : Bar->Frames)
            afterWrap += frame.Phase == 1;
        return afterWrap >= 3;
    }));
    const int w = 200;
    std::vector<std::pair<int, int>> expected;
    int offset = 0;
    // The setter's own frame, before the first step.
    expected.push_back({0, 0});
    // Builds the phase-0 frames 6, 12, …, 198. The next step, 204, reaches the width, so it wraps
    // instead of being painted.
    while (true) {
        offset += w / 30;
        if (offset >= w) break;
        expected.push_back({offset, (w + 2) / 3});
    }
    const int second = int(std::ceil(w / 2.2));
    expected.push_back({-second, second});
    expected.push_back({-second + w / 20, second});
    expected.push_back({-second + 2 * (w / 20), second});
    // More frames may arrive before Eventually returns, so only the leading ones are compared.
    ASSERT_GE(Bar->Frames.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Bar->Frames[i].Offset, expected[i].first) << "frame " << i;
        EXPECT_EQ(Bar->Frames[i].InterSize, expected[i].second) << "frame " << i;
    }
    // While the marquee runs, the filled rectangle begins at the marquee offset.
    EXPECT_EQ(Bar->FilledRect().left(), Bar->Offset());
}

// The marquee runs only while the bar is actually visible. Hiding the bar or its parent stops it,
// showing either again restarts it, and leaving the Intermediate kind stops it for good.
TEST_F(ProgressTest, MarqueeStopsWhileHiddenAndWhenTheKindChanges) {
    Bar->setProgressKind(FXProgressKind::Intermediate);
    EXPECT_TRUE(Bar->MarqueeRunning());
    Bar->hide();
    EXPECT_FALSE(Bar->MarqueeRunning());
    Bar->show();
    EXPECT_TRUE(Bar->MarqueeRunning());
    Parent->hide();
    EXPECT_FALSE(Bar->MarqueeRunning());
    Parent->show();
    EXPECT_TRUE(Bar->MarqueeRunning());
    Bar->setProgressKind(FXProgressKind::Normal);
    EXPECT_FALSE(Bar->MarqueeRunning());
}

// Once a glide ends, no timer owned by the bar may keep firing.
TEST_F(ProgressTest, IdleBarRunsNoTimer) {
    Bar->setValue(30);
    ASSERT_TRUE(Eventually([&] { return !Bar->Gliding(); }));
    // findChildren finds every QTimer parented to the bar, whatever it drives.
    for (const QTimer* timer : Bar->findChildren<QTimer*>())
        EXPECT_FALSE(timer->isActive());
}

// An enabled bar takes its surface from the panel beneath it. A disabled bar falls back to the
// system colours with a grey foreground.
TEST_F(ProgressTest, DisabledBarKeepsTheSystemColours) {
    auto* panel = new FXPanel(Parent.get());
    panel->setBackgroundColor(FXBackgroundColor::Content);
    auto* bar = new FXProgress(panel);
    // Applied by hand so that DrawColors reflect the panel before the first check.
    bar->UpdateTheme(false);
    EXPECT_EQ(bar->DrawColors().BackGround(), panel->Background());
    EXPECT_EQ(bar->DrawColors().BackGroundInterior(), 0x2B2B2Bu);
    bar->setEnabled(false);
    EXPECT_EQ(bar->DrawColors().BackGround(), ThemeManager->SystemColor()->BackGround());
    EXPECT_EQ(bar->DrawColors().BackGroundInterior(), ThemeManager->SystemColor()->BackGroundInterior());
    EXPECT_EQ(bar->DrawColors().ForeGround(), 0x808080u);
}

struct BarColours {
    bool Dark;
    FXProgressKind Kind;
    TColor Bar; // 0: the accent
    TColor Track;
};

// Each parameter is one theme and kind; GetParam supplies it to the test body.
class ProgressColours : public ProgressTest, public testing::WithParamInterface<BarColours> {};

// At value 50 on a 200-wide bar, x = 50 lies in the fill and x = 170 in the empty track. The
// 8-pixel bar covers row 10 but not row 2.
TEST_P(ProgressColours, TrackAndBarAtChosenPoints) {
    const BarColours& c = GetParam();
    SetDark(c.Dark);
    // Theme changes reach controls through their form; this one has none.
    Bar->UpdateTheme(false);
    // Animations are off so that setValue fills at once, before the screenshot is taken.
    Bar->setAnimations(false);
    Bar->setProgressHeight(8);
    Bar->setValue(50);
    Bar->setProgressKind(c.Kind);
    const QImage shot = Shot(*Bar);
    const TColor bar = c.Bar != 0 ? c.Bar : ThemeManager->AccentColor();
    // A tolerance of 0 demands the exact colour. On failure the pixel's hex name is printed.
    EXPECT_TRUE(Near(PixelAt(shot, 50, 10), ToQColor(bar), 0)) << PixelAt(shot, 50, 10).name().toStdString();
    EXPECT_TRUE(Near(PixelAt(shot, 170, 10), ToQColor(c.Track), 0))
        << PixelAt(shot, 170, 10).name().toStdString();
    // Above the bar lies the surface.
    EXPECT_TRUE(Near(PixelAt(shot, 50, 2), ToQColor(ThemeManager->SystemColor()->BackGround()), 0));
}

// The track colour depends only on the theme, not on the kind. Paused and Error replace the accent
// with a fixed bar colour for each theme.
INSTANTIATE_TEST_SUITE_P(LightAndDark, ProgressColours,
                         testing::Values(BarColours{false, FXProgressKind::Normal, 0, 0x2B2B2B},
                                         BarColours{true, FXProgressKind::Normal, 0, 0xFBFBFB},
                                         BarColours{false, FXProgressKind::Paused, 0x005D9D, 0x2B2B2B},
                                         BarColours{true, FXProgressKind::Paused, 0x00E1FC, 0xFBFBFB},
                                         BarColours{false, FXProgressKind::Error, 0x1C2BC4, 0x2B2B2B},
                                         BarColours{true, FXProgressKind::Error, 0xA499FF, 0xFBFBFB}));

// The accessible interface reports the value on a 0–100 scale. The bar never takes keyboard focus.
TEST_F(ProgressTest, AnnouncesAProgressBarWithItsValue) {
    Bar->setAnimations(false);
    Bar->setValue(42);
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(Bar);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::ProgressBar);
    ASSERT_NE(access->valueInterface(), nullptr);
    EXPECT_DOUBLE_EQ(access->valueInterface()->currentValue().toDouble(), 42);
    EXPECT_DOUBLE_EQ(access->valueInterface()->maximumValue().toDouble(), 100);
    EXPECT_EQ(Bar->focusPolicy(), Qt::NoFocus);
}

} // namespace
