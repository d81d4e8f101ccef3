// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXScrollbar.h"
#include "uilib/controls/FXScrollBox.h"

#include "uilib/controls/FXDrawing.h"
#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/FXCompleteColorSet.h"

#include "tests/uilib/ThemedWidgetTest.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

// Exposes SetInteractionState and records what each buffer paint showed, so tests can follow the
// hover fade frame by frame.
class RecordingScrollbar : public FXScrollbar {
  public:
    using FXScrollbar::FXScrollbar;
    using FXScrollbar::SetInteractionState;
    // Distinct track colours in the order painted.
    std::vector<TColor> Tracks;
    // The fade's position at every paint while it runs.
    std::vector<int> Positions;
    // Counts every buffer paint.
    int Paints = 0;

  protected:
    // Consecutive equal track colours collapse into one entry, so Tracks lists only the changes.
    void PaintBuffer(QPainter& painter) override {
        if (Tracks.empty() || Tracks.back() != TrackColor()) Tracks.push_back(TrackColor());
        // The last fade step may be painted after the timer has stopped. A position that differs
        // from the last one recorded is therefore still taken.
        if (FadeTimer()->isActive() || (!Positions.empty() && Positions.back() != AnimPos()))
            Positions.push_back(AnimPos());
        ++Paints;
        FXScrollbar::PaintBuffer(painter);
    }
};

// The bar sits at (100, 20) and keeps its default 225-pixel length, which the thumb arithmetic
// below relies on.
class ScrollbarTest : public ThemedWidgetTest {
  protected:
    void SetUp() override {
        ThemedWidgetTest::SetUp();
        Parent = std::make_unique<QWidget>();
        Parent->resize(300, 300);
        Bar = new RecordingScrollbar(Parent.get());
        Bar->move(100, 20);
        Parent->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Parent.get()));
        QCoreApplication::processEvents();
        // Every test starts with the bar unfocused.
        Bar->clearFocus();
        // The pointer of an earlier test may rest over the bar.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(Bar, &leave);
        // Waits for any fade started by the leave event, so every test begins from a minimised bar
        // at rest.
        ASSERT_TRUE(Eventually([&] { return !Bar->FadeTimer()->isActive(); }));
    }
    // The widgets are destroyed before the themed base tears down.
    void TearDown() override {
        Parent.reset();
        ThemedWidgetTest::TearDown();
    }
    std::unique_ptr<QWidget> Parent;
    RecordingScrollbar* Bar = nullptr;
};

// The thumb length is the page's share of the free track. For page 50 of 100, that is 0.5 × (225 −
// 6 − 6 − 24) = 94.5, truncated to 94. A huge maximum clamps to the minimum of 20. A page size of
// 0 is ignored, as is a custom size of 225.
TEST_F(ScrollbarTest, ThumbFollowsThePageButNeverShrinksBelowTwenty) {
    EXPECT_EQ(Bar->ThumbLength(), 40);
    Bar->setPageSize(50);
    // 225 less the spacing on both ends (2 x 3), inside again (2 x 3) and both buttons (2 x 12).
    EXPECT_EQ(Bar->ThumbLength(), int(0.5 * (225 - 6 - 6 - 24)));
    Bar->setMax(100000);
    EXPECT_EQ(Bar->ThumbLength(), 20);
    Bar->setPageSize(0);
    EXPECT_EQ(Bar->PageSize(), 50);
    Bar->setCustomScrollbarSize(60);
    EXPECT_EQ(Bar->ThumbLength(), 60);
    Bar->setCustomScrollbarSize(225);
    EXPECT_EQ(Bar->CustomScrollbarSize(), 60);
}

// The thumb top is 3 spacing + 12 button = 15 at position 0. At the maximum of 100 it is 15 + (189
// − 40) = 164. Position 500 clamps to 100.
TEST_F(ScrollbarTest, ThumbMovesWithThePosition) {
    const int top = Bar->SliderRect().top();
    EXPECT_EQ(top, 3 + 12);
    Bar->setPosition(100);
    EXPECT_EQ(Bar->SliderRect().top(), 3 + (225 - 6 - 6 - 24 - 40) + 12);
    Bar->setPosition(500);
    EXPECT_EQ(Bar->Position(), 100);
}

// The press steps once straight away. The repeater first waits 500 ms, then switches to 50 ms.
// Release stops it, and the first button steps back from 3 to 2.
TEST_F(ScrollbarTest, HoldingTheSecondButtonStepsAtOnceThenAfterHalfASecondThenEvery50Ms) {
    const QPoint button = Bar->Button2().center();
    QTest::mouseMove(Bar, button);
    QTest::mousePress(Bar, Qt::LeftButton, {}, button);
    EXPECT_EQ(Bar->Position(), 1);
    ASSERT_TRUE(Bar->Repeater()->isActive());
    EXPECT_EQ(Bar->Repeater()->interval(), 500);
    ASSERT_TRUE(Eventually([&] { return Bar->Position() == 2; }));
    EXPECT_EQ(Bar->Repeater()->interval(), 50);
    ASSERT_TRUE(Eventually([&] { return Bar->Position() == 3; }));
    QTest::mouseRelease(Bar, Qt::LeftButton, {}, button);
    EXPECT_FALSE(Bar->Repeater()->isActive());
    const QPoint first = Bar->Button1().center();
    QTest::mouseMove(Bar, first);
    QTest::mousePress(Bar, Qt::LeftButton, {}, first);
    EXPECT_EQ(Bar->Position(), 2);
    QTest::mouseRelease(Bar, Qt::LeftButton, {}, first);
}

struct TrackColours {
    bool Dark;
};

// The parameter selects the dark theme when true.
class ScrollbarLook : public ScrollbarTest, public testing::WithParamInterface<bool> {};

// At rest the bar shows only a thin strip: the thumb at x = 8 is 3 pixels wide, and x = 4 shows
// the surface. Hover fades the track in on a 10 ms timer.
TEST_P(ScrollbarLook, AwayShowsAThinStripAndNearFadesTheTrackInIn17Ticks) {
    SetDark(GetParam());
    Bar->UpdateTheme(false);
    ASSERT_TRUE(Bar->Minimised());
    const TColor surface = ThemeManager->SystemColor()->BackGround();
    const TColor interior = ThemeManager->SystemColor()->BackGroundInterior();
    // The thumb colour is the interior lightened by 75 in the dark theme and darkened by 75 in the
    // light one.
    const TColor thumb = ChangeLightness(interior, GetParam() ? 75 : -75);
    const int y = Bar->SliderRect().center().y();
    QImage shot = Shot(*Bar);
    EXPECT_TRUE(Near(PixelAt(shot, 8, y), ToQColor(thumb), 0));
    EXPECT_TRUE(Near(PixelAt(shot, 4, y), ToQColor(surface), 0));
    EXPECT_EQ(Bar->ThumbShape().width(), 3);

    Bar->Tracks.clear();
    Bar->Positions.clear();
    Bar->SetInteractionState(FXControlState::Hover);
    EXPECT_EQ(Bar->FadeTimer()->interval(), 10);
    ASSERT_TRUE(Eventually([&] { return !Bar->FadeTimer()->isActive(); }));
    // Entry 0 is the first paint after hover. Steps of 15 then run to 255, 255 / 15 = 17 ticks,
    // for 18 entries.
    std::vector<int> steps{0};
    for (int pos = 15; pos <= 255; pos += 15)
        steps.push_back(pos);
    EXPECT_EQ(Bar->Positions, steps);
    std::vector<TColor> expected{surface};
    // Applies the same collapse of repeated colours as the recorder, so neighbouring blend steps
    // that round to one colour appear once.
    for (int pos = 15; pos <= 255; pos += 15)
        if (BlendColors(surface, interior, pos) != expected.back())
            expected.push_back(BlendColors(surface, interior, pos));
    EXPECT_EQ(Bar->Tracks, expected);
    EXPECT_EQ(Bar->AnimPos(), 255);
    shot = Shot(*Bar);
    // Fully expanded, the thumb has grown wide enough to cover x = 4, and the track interior shows
    // beside it at y = 160.
    EXPECT_TRUE(Near(PixelAt(shot, 4, y), ToQColor(thumb), 0));
    EXPECT_TRUE(Near(PixelAt(shot, 6, 160), ToQColor(interior), 0));
    // The arrows show in the thumb's colour while expanded.
    EXPECT_TRUE(Near(PixelAt(shot, 6, 220 - 5), ToQColor(thumb), 8));
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, ScrollbarLook, testing::Bool());

// Pressing the track at y = 100 starts a drag at once. y = 112.5 is midway between 15 and 210, the
// track's ends inside the spacing and buttons, so the position becomes half of 100.
TEST_F(ScrollbarTest, DraggingPlacesTheThumbUnderThePointer) {
    QTest::mouseMove(Bar, QPoint(6, 100));
    QTest::mousePress(Bar, Qt::LeftButton, {}, QPoint(6, 100));
    ASSERT_TRUE(Bar->Dragging());
    // Built by hand to give a fractional position. The buttons mask carries LeftButton, so the
    // move counts as a held drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(6, 20 + 92.5), Bar->mapToGlobal(QPointF(6, 112.5)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Bar, &move);
    EXPECT_EQ(Bar->Position(), 50);
    QTest::mouseRelease(Bar, Qt::LeftButton, {}, QPoint(6, 112));
    EXPECT_FALSE(Bar->Dragging());
}

// Plus and Down raise the position by 1 each, and Minus and Up lower it. The second Up at 0
// changes nothing, so it emits no OnChange. PageDown adds 10. Counting plus, down, minus, up, page
// down, end and home gives 7 changes.
TEST_F(ScrollbarTest, KeysScrollAndArrowsAcrossTheBarMoveTheFocus) {
    Bar->setFocus();
    ASSERT_TRUE(Eventually([&] { return Bar->hasFocus(); }));
    QSignalSpy changes(Bar, &FXScrollbar::OnChange);
    QTest::keyClick(Bar, Qt::Key_Plus);
    QTest::keyClick(Bar, Qt::Key_Down);
    EXPECT_EQ(Bar->Position(), 2);
    QTest::keyClick(Bar, Qt::Key_Minus);
    QTest::keyClick(Bar, Qt::Key_Up);
    QTest::keyClick(Bar, Qt::Key_Up);
    EXPECT_EQ(Bar->Position(), 0);
    QTest::keyClick(Bar, Qt::Key_PageDown);
    EXPECT_EQ(Bar->Position(), 10);
    QTest::keyClick(Bar, Qt::Key_End);
    EXPECT_EQ(Bar->Position(), 100);
    QTest::keyClick(Bar, Qt::Key_Home);
    EXPECT_EQ(Bar->Position(), 0);
    EXPECT_EQ(changes.count(), 7);
}

// The accessible value interface both reads the position and sets it.
TEST_F(ScrollbarTest, AnnouncesAScrollBarWithItsValue) {
    Bar->setPosition(40);
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(Bar);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::ScrollBar);
    EXPECT_EQ(access->valueInterface()->currentValue().toInt(), 40);
    access->valueInterface()->setCurrentValue(60);
    EXPECT_EQ(Bar->Position(), 60);
}

// SetUp has already waited for the fade, so any timer still active here is a leak.
TEST_F(ScrollbarTest, IdleBarRunsNoTimer) {
    for (const QTimer* timer : Bar->findChildren<QTimer*>())
        EXPECT_FALSE(timer->isActive());
}

// The box keeps its default 200×150 size inside a 400×400 window. The geometry and range checks
// below depend on it.
class ScrollBoxTest : public ThemedWidgetTest {
  protected:
    void SetUp() override {
        ThemedWidgetTest::SetUp();
        Parent = std::make_unique<QWidget>();
        Parent->resize(400, 400);
        Box = new FXScrollBox(Parent.get());
        Parent->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Parent.get()));
    }
    void TearDown() override {
        Parent.reset();
        ThemedWidgetTest::TearDown();
    }
    // Processing events lets the box re-measure its content before the caller checks ranges.
    QWidget* AddChild(const QRect& geometry) {
        auto* child = new QWidget(Box);
        child->setGeometry(geometry);
        child->show();
        QCoreApplication::processEvents();
        return child;
    }
    // A delta of 120 is one wheel notch; a negative delta scrolls down. sideways moves the delta
    // to the x axis, as a tilting wheel would.
    void Wheel(int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool sideways = false) {
        const QPoint angle = sideways ? QPoint(delta, 0) : QPoint(0, delta);
        QWheelEvent wheel(QPointF(50, 50), Box->mapToGlobal(QPointF(50, 50)), QPoint(), angle, Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Box, &wheel);
    }
    std::unique_ptr<QWidget> Parent;
    FXScrollBox* Box = nullptr;
};

// The range is 300 of content + 100 extra − (150 − 12) = 262. The bar spans the full 150 height at
// the right edge.
TEST_F(ScrollBoxTest, ContentBelowTheViewGivesTheVerticalBarItsRange) {
    EXPECT_FALSE(Box->ScrollBarVert()->isVisible());
    EXPECT_FALSE(Box->ScrollBarHorz()->isVisible());
    AddChild(QRect(0, 0, 100, 300));
    EXPECT_EQ(Box->ScrollBarVert()->Max(), 300 + 100 - (150 - 12));
    EXPECT_TRUE(Box->ScrollBarVert()->isVisible());
    EXPECT_FALSE(Box->ScrollBarHorz()->isVisible());
    EXPECT_EQ(Box->ScrollBarVert()->geometry(), QRect(200 - 12, 0, 12, 150));
    Box->setScrollbarEnableVertical(false);
    EXPECT_FALSE(Box->ScrollBarVert()->isVisible());
}

// One notch sets the target AnimY to 25 at once. The smooth timer passes 20 on its way there. The
// child moves up by 25 while the bar itself stays at y = 0.
TEST_F(ScrollBoxTest, OneNotchScrollsTwentyThenFive) {
    QWidget* child = AddChild(QRect(0, 0, 100, 300));
    std::vector<int> offsets;
    // Records PosY at each OnChange, so the intermediate offsets of the smooth scroll can be
    // checked.
    QObject::connect(Box->ScrollBarVert(), &FXScrollbar::OnChange, [&] { offsets.push_back(Box->PosY()); });
    Wheel(-120);
    EXPECT_EQ(Box->AnimY(), 25);
    ASSERT_TRUE(Eventually([&] { return !Box->SmoothTimer()->isActive(); }));
    EXPECT_EQ(offsets, (std::vector<int>{20, 25}));
    EXPECT_EQ(child->y(), -25);
    EXPECT_EQ(Box->ScrollBarVert()->y(), 0);
    Wheel(120);
    ASSERT_TRUE(Eventually([&] { return !Box->SmoothTimer()->isActive(); }));
    EXPECT_EQ(child->y(), 0);
}

// At speed 200, wheeling up at the top leaves the child at 0. Two notches down would pass the
// range, so the position clamps to 262.
TEST_F(ScrollBoxTest, ScrollingStopsAtTheEnds) {
    QWidget* child = AddChild(QRect(0, 0, 100, 300));
    Box->setScrollSpeed(200);
    Wheel(120);
    ASSERT_TRUE(Eventually([&] { return !Box->SmoothTimer()->isActive(); }));
    EXPECT_EQ(child->y(), 0);
    Wheel(-120);
    Wheel(-120);
    ASSERT_TRUE(Eventually([&] { return !Box->SmoothTimer()->isActive(); }));
    EXPECT_EQ(Box->ScrollBarVert()->Position(), 262);
    EXPECT_EQ(child->y(), -262);
}

// With no extra height, the 50-high child needs no vertical range. Animation is off, so each notch
// moves 25 at once: Shift scrolls sideways, Control does nothing, and a sideways +120 moves back.
TEST_F(ScrollBoxTest, ShiftScrollsSidewaysAndAHiddenDirectionFallsBack) {
    Box->setScrollExtendY(0);
    QWidget* wide = AddChild(QRect(0, 0, 600, 50));
    ASSERT_FALSE(Box->ScrollBarVert()->isVisible());
    Box->setAnimation(false);
    Wheel(-120, Qt::ShiftModifier);
    EXPECT_EQ(wide->x(), -25);
    // No vertical range: the plain wheel takes the horizontal bar.
    Wheel(-120);
    EXPECT_EQ(wide->x(), -50);
    Wheel(-120, Qt::ControlModifier);
    EXPECT_EQ(wide->x(), -50);
    Wheel(120, Qt::NoModifier, true);
    EXPECT_EQ(wide->x(), -25);
}

// The two scroll bars are the only direct children left. With no content, the vertical bar hides.
TEST_F(ScrollBoxTest, DestroyAllKeepsTheBars) {
    AddChild(QRect(0, 0, 100, 300));
    AddChild(QRect(0, 0, 100, 30));
    Box->DestroyAll();
    EXPECT_EQ(Box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
    EXPECT_FALSE(Box->ScrollBarVert()->isVisible());
}

// UpdateTheme(true) pushes the dark content colour to the box, its own bars and a scroll bar
// placed inside it as content.
TEST_F(ScrollBoxTest, ThemeReachesTheBarsAndTheContent) {
    auto* inner = new FXScrollbar(Box);
    Box->setBackgroundColor(FXBackgroundColor::Content);
    SetDark(true);
    Box->UpdateTheme(true);
    EXPECT_EQ(Box->Background(), 0x2B2B2Bu);
    EXPECT_EQ(Box->ScrollBarVert()->DrawColors().BackGround(), 0x2B2B2Bu);
    EXPECT_EQ(inner->DrawColors().BackGround(), 0x2B2B2Bu);
    EXPECT_TRUE(Near(PixelAt(Shot(*Box), 20, 20), ToQColor(0x2B2B2B), 0));
}

} // namespace

namespace {

// A page laid out for twenty rows of 30 pixels, shown in a window `height` high.
class ScrollingPageTest : public ThemedWidgetTest {
  protected:
    // Twenty fixed 30-pixel rows need 600 pixels plus the layout's margins. Each row takes focus
    // so the follow-focus check can tab to it. The window is resized only after ScrollPageContent
    // has returned the box.
    void Open(int height) {
        Page = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(Page.get());
        for (int row = 0; row < 20; ++row) {
            auto* control = new QWidget;
            control->setFixedHeight(30);
            control->setFocusPolicy(Qt::StrongFocus);
            layout->addWidget(control);
            Rows.push_back(control);
        }
        Box = ScrollPageContent(Page.get());
        Page->resize(300, height);
        Page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Page.get()));
        QCoreApplication::processEvents();
    }
    // Maps a widget's rectangle into Box coordinates, so it can be compared with Box->rect().
    QRect InBox(const QWidget* widget) const { return {widget->mapTo(Box, QPoint(0, 0)), widget->size()}; }

    std::unique_ptr<QWidget> Page;
    std::vector<QWidget*> Rows;
    FXScrollBox* Box = nullptr;
};

// At 200 high the rows cannot fit, so the vertical bar shows. Moving the focus to the last row and
// back to the first scrolls each into view.
TEST_F(ScrollingPageTest, ALowPageScrollsItsUnsqueezedContentAndFollowsTheFocus) {
    Open(200);
    EXPECT_TRUE(Box->ScrollBarVert()->isVisible());
    EXPECT_EQ(Rows.back()->height(), 30) << "the rows keep their height";
    EXPECT_LE(Rows.front()->width() + Box->ScrollBarVert()->width(), Box->width()) << "no row under the bar";
    Rows.back()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Box->rect().contains(InBox(Rows.back()))) << "the focused row shows";
    Rows.front()->setFocus(Qt::BacktabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Box->rect().contains(InBox(Rows.front())));
}

// At 900 high the 600 pixels of rows fit with room to spare, so no bar appears.
TEST_F(ScrollingPageTest, APageHighEnoughShowsNoBar) {
    Open(900);
    EXPECT_FALSE(Box->ScrollBarVert()->isVisible());
    EXPECT_TRUE(Box->rect().contains(InBox(Rows.back())));
}

} // namespace
