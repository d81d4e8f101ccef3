// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXSlider.h"

#include "uilib/controls/FXDrawing.h"
#include "uilib/forms/FXCustomTooltip.h"
#include "uilib/forms/FXHintPopup.h"
#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/FXCompleteColorSet.h"

#include "tests/uilib/ThemedWidgetTest.h"

#include <QAccessible>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Exposes SetInteractionState and records each change of the dot's fill across paints.
class RecordingSlider : public FXSlider {
  public:
    using FXSlider::FXSlider;
    using FXSlider::SetInteractionState;
    std::vector<int> Fills;

  protected:
    void PaintBuffer(QPainter& painter) override {
        if (Fills.empty() || Fills.back() != CenterFill()) Fills.push_back(CenterFill());
        FXSlider::PaintBuffer(painter);
    }
};

// The slider sits at (20, 80) and keeps its default size, 225 pixels along the track.
class SliderTest : public ThemedWidgetTest {
  protected:
    void SetUp() override {
        ThemedWidgetTest::SetUp();
        Parent = std::make_unique<QWidget>();
        Parent->resize(400, 200);
        Slider = new RecordingSlider(Parent.get());
        Slider->move(20, 80);
        Parent->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Parent.get()));
        QCoreApplication::processEvents();
        Slider->clearFocus();
    }
    void TearDown() override {
        Parent.reset();
        ThemedWidgetTest::TearDown();
    }
    std::unique_ptr<QWidget> Parent;
    RecordingSlider* Slider = nullptr;
};

// At 100 the 22-pixel thumb starts at 203 and ends at 225. The fill runs to the thumb's centre,
// 203 + 11 = 214, so x = 195 is still accent. At 0, x = 100 shows the bare track.
TEST_F(SliderTest, FullValueDrawsTheThumbAtTheEndAndFillsToItsCentre) {
    Slider->setPosition(100);
    EXPECT_EQ(Slider->PositionDraw(), 203);
    EXPECT_EQ(Slider->IconRect(), QRect(203, 9, 22, 22));
    EXPECT_EQ(Slider->SliderFull(), QRect(0, 17, 214, 6));
    const QImage shot = Shot(*Slider);
    const QColor accent = ToQColor(ThemeManager->AccentColor());
    EXPECT_TRUE(Near(PixelAt(shot, 100, 20), accent, 0));
    EXPECT_TRUE(Near(PixelAt(shot, 195, 20), accent, 0));
    Slider->setPosition(0);
    EXPECT_EQ(Slider->PositionDraw(), 0);
    EXPECT_TRUE(
        Near(PixelAt(Shot(*Slider), 100, 20), ToQColor(Slider->DrawColors().BackGroundInterior()), 0));
}

// Hover raises the fill from 50 by 2 per tick. Eight ticks reach 64, and a last step lands on 65.
// Press then settles at 45, and the dot follows, at 14 and 9 pixels.
TEST_F(SliderTest, HoverGrowsTheDotInEightTicksAndPressShrinksIt) {
    EXPECT_EQ(Slider->DotSize(), 11);
    Slider->Fills.clear();
    Slider->SetInteractionState(FXControlState::Hover);
    ASSERT_TRUE(Eventually([&] { return !Slider->FillTimer()->isActive(); }));
    EXPECT_EQ(Slider->Fills, (std::vector<int>{50, 52, 54, 56, 58, 60, 62, 64, 65}));
    EXPECT_EQ(Slider->DotSize(), 14);
    Slider->SetInteractionState(FXControlState::Press);
    ASSERT_TRUE(Eventually([&] { return !Slider->FillTimer()->isActive(); }));
    EXPECT_EQ(Slider->CenterFill(), 45);
    EXPECT_EQ(Slider->DotSize(), 9);
}

// setPosition from code fires OnChangeValue but not OnChange. A drag fires both.
TEST_F(SliderTest, DraggingIsAUserChangeAndCodeIsNot) {
    QSignalSpy changes(Slider, &FXSlider::OnChange);
    QSignalSpy values(Slider, &FXSlider::OnChangeValue);
    Slider->setPosition(10);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(values.count(), 1);

    const QPoint thumb = Slider->IconRect().center();
    QTest::mouseMove(Slider, thumb);
    // The press is sent only once hover has settled, so the state goes Hover, then Press.
    ASSERT_TRUE(Eventually([&] { return Slider->Interaction() == FXControlState::Hover; }));
    QTest::mousePress(Slider, Qt::LeftButton, {}, thumb);
    ASSERT_EQ(Slider->Interaction(), FXControlState::Press);
    // Half the travel: the thumb's centre at 11 + 101.5 pixels.
    QMouseEvent move(QEvent::MouseMove, QPointF(11 + 101.5, 20), Slider->mapToGlobal(QPointF(112.5, 20)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Slider, &move);
    EXPECT_EQ(Slider->Position(), 50);
    EXPECT_GE(changes.count(), 1);
    // The extra value change is the earlier setPosition(10), which fired no OnChange.
    EXPECT_EQ(values.count(), changes.count() + 1);
    EXPECT_TRUE(Slider->Hint().IsVisible());
    EXPECT_EQ(Slider->Hint().Text(), QStringLiteral("50"));
    // Half of the 203-pixel travel is 101.5, drawn at 101. After a drag the hint hides on a 100 ms
    // timer.
    QTest::mouseRelease(Slider, Qt::LeftButton, {}, QPoint(112, 20));
    EXPECT_EQ(Slider->PositionDraw(), 101);
    EXPECT_TRUE(Slider->Hint().HideTimer()->isActive());
    EXPECT_EQ(Slider->Hint().HideTimer()->interval(), 100);
}

// Ticks sit at 11 + 203 × i / 4, truncated: 50.75 becomes 50 and 152.25 becomes 152. A count of −1
// is ignored. One tick gives only the start mark.
TEST_F(SliderTest, FiveTicksSitAtQuartersOfTheTravel) {
    Slider->setTotalTicks(5);
    EXPECT_EQ(Slider->TickPositions(), (QVector<int>{11, 11 + 50, 11 + 101, 11 + 152, 11 + 203}));
    Slider->setTotalTicks(-1);
    EXPECT_EQ(Slider->TotalTicks(), 5);
    Slider->setTotalTicks(1);
    EXPECT_EQ(Slider->TickPositions(), (QVector<int>{11}));
    // A mark above the track in the track colour, none between the marks.
    Slider->setTotalTicks(5);
    const QImage shot = Shot(*Slider);
    const QColor track = ToQColor(Slider->DrawColors().BackGroundInterior());
    EXPECT_TRUE(Near(PixelAt(shot, 61, 11), track, 0));
    EXPECT_TRUE(Near(PixelAt(shot, 80, 11), ToQColor(Slider->DrawColors().BackGround()), 0));
}

// The OnHint callback may rewrite the text before it shows. After a key step the hint hides on a
// 1000 ms timer, and its window sits 44 pixels, two thumb sizes, above the thumb's centre.
TEST_F(SliderTest, HintTextCanBeReplaced) {
    Slider->setPosition(50);
    Slider->setOnHint([](FXSlider*, QString& hint) { hint += QStringLiteral(" %"); });
    Slider->setFocus();
    ASSERT_TRUE(Eventually([&] { return Slider->hasFocus(); }));
    QTest::keyClick(Slider, Qt::Key_Plus);
    EXPECT_EQ(Slider->Position(), 51);
    EXPECT_TRUE(Slider->Hint().IsVisible());
    EXPECT_EQ(Slider->Hint().Text(), QStringLiteral("51 %"));
    EXPECT_EQ(Slider->Hint().Window().HintText(), QStringLiteral("51 %"));
    EXPECT_EQ(Slider->Hint().Window().font().pointSize(), 11);
    // Centred two thumb sizes above the thumb's centre.
    const QPoint expected = Slider->mapToGlobal(Slider->IconRect().center() - QPoint(0, 44));
    EXPECT_LE(std::abs(Slider->Hint().Window().geometry().center().x() - expected.x()), 1);
    EXPECT_TRUE(Slider->Hint().HideTimer()->isActive());
    EXPECT_EQ(Slider->Hint().HideTimer()->interval(), 1000);
}

// A small change of 0 is ignored, so Right and Left step 5, and so does Minus. PageUp adds 10.
// Right at 100 changes nothing and is not counted, which leaves 7. Down, across a horizontal
// track, moves the focus away without changing the value.
TEST_F(SliderTest, ArrowsAlongTheTrackStepAndTheOthersMoveTheFocus) {
    auto* other = new QPushButton(Parent.get());
    other->move(0, 0);
    other->show();
    Slider->setPosition(50);
    Slider->setSmallChange(5);
    Slider->setSmallChange(0);
    EXPECT_EQ(Slider->SmallChange(), 5);
    Slider->setFocus();
    ASSERT_TRUE(Eventually([&] { return Slider->hasFocus(); }));
    QSignalSpy changes(Slider, &FXSlider::OnChange);
    QTest::keyClick(Slider, Qt::Key_Right);
    EXPECT_EQ(Slider->Position(), 55);
    QTest::keyClick(Slider, Qt::Key_Left);
    QTest::keyClick(Slider, Qt::Key_Left);
    EXPECT_EQ(Slider->Position(), 45);
    QTest::keyClick(Slider, Qt::Key_Minus);
    EXPECT_EQ(Slider->Position(), 40);
    QTest::keyClick(Slider, Qt::Key_PageUp);
    EXPECT_EQ(Slider->Position(), 50);
    QTest::keyClick(Slider, Qt::Key_End);
    EXPECT_EQ(Slider->Position(), 100);
    QTest::keyClick(Slider, Qt::Key_Right);
    EXPECT_EQ(Slider->Position(), 100);
    QTest::keyClick(Slider, Qt::Key_Home);
    EXPECT_EQ(Slider->Position(), 0);
    EXPECT_EQ(changes.count(), 7);
    QTest::keyClick(Slider, Qt::Key_Down);
    EXPECT_EQ(Slider->Position(), 0);
    EXPECT_FALSE(Slider->hasFocus());
}

// Turning the slider vertical swaps its size to 40×225. Up lowers the position by 1 and Down
// raises it.
TEST_F(SliderTest, VerticalSliderStepsWithUpAndDown) {
    Slider->setOrientation(FXOrientation::Vertical);
    EXPECT_EQ(Slider->size(), QSize(40, 225));
    Slider->setPosition(100);
    EXPECT_EQ(Slider->IconRect(), QRect(9, 203, 22, 22));
    Slider->setFocus();
    ASSERT_TRUE(Eventually([&] { return Slider->hasFocus(); }));
    QTest::keyClick(Slider, Qt::Key_Up);
    EXPECT_EQ(Slider->Position(), 99);
    QTest::keyClick(Slider, Qt::Key_Down);
    EXPECT_EQ(Slider->Position(), 100);
}

// A minimum above the position pulls the position up. A maximum below the minimum pulls both down.
// With the range 40..40 the thumb is drawn at 0.
TEST_F(SliderTest, MinAndMaxPullThePositionAlong) {
    Slider->setPosition(50);
    Slider->setMin(60);
    EXPECT_EQ(Slider->Position(), 60);
    Slider->setMax(40);
    EXPECT_EQ(Slider->Min(), 40);
    EXPECT_EQ(Slider->Position(), 40);
    EXPECT_EQ(Slider->PositionDraw(), 0);
}

struct SliderColours {
    bool Dark;
    TColor Track;
    TColor ThumbFill;
};

class SliderPalette : public SliderTest, public testing::WithParamInterface<SliderColours> {};

// At 50 the thumb sits near the middle, so x = 180 shows the empty track. Eight pixels left of the
// thumb's centre lies its fill, allowed one unit of rounding. The centre itself is the accent dot.
TEST_P(SliderPalette, TrackAndThumbAtChosenPoints) {
    const SliderColours& c = GetParam();
    SetDark(c.Dark);
    Slider->UpdateTheme(false);
    Slider->setPosition(50);
    EXPECT_EQ(Slider->DrawColors().BackGroundInterior(), c.Track);
    EXPECT_EQ(Slider->IconColors().BackGround(), c.ThumbFill);
    const QImage shot = Shot(*Slider);
    EXPECT_TRUE(Near(PixelAt(shot, 180, 20), ToQColor(c.Track), 0));
    // Between the thumb's rim and its dot lies the thumb's fill.
    const QPoint centre = Slider->IconRect().center();
    EXPECT_TRUE(Near(PixelAt(shot, centre.x() - 8, centre.y()), ToQColor(c.ThumbFill), 1));
    EXPECT_TRUE(Near(PixelAt(shot, centre.x(), centre.y()), ToQColor(ThemeManager->AccentColor()), 0));
}

// The expected colours come from ChangeLightness applied to the base colours, the same way as the
// ones under test.
INSTANTIATE_TEST_SUITE_P(
    LightAndDark, SliderPalette,
    testing::Values(SliderColours{false, ChangeLightness(0xFBFBFB, -100), ChangeLightness(0xF3F3F3, -10)},
                    SliderColours{true, ChangeLightness(0x2B2B2B, 150),
                                  ChangeLightness(ChangeLightness(0x2B2B2B, 150), -100)}));

// A value set through accessibility counts as a user change and fires OnChange exactly once.
TEST_F(SliderTest, AnnouncesASliderWhoseValueCanBeSet) {
    Slider->setPosition(30);
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(Slider);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::Slider);
    ASSERT_NE(access->valueInterface(), nullptr);
    EXPECT_EQ(access->valueInterface()->currentValue().toInt(), 30);
    QSignalSpy changes(Slider, &FXSlider::OnChange);
    access->valueInterface()->setCurrentValue(70);
    EXPECT_EQ(Slider->Position(), 70);
    EXPECT_EQ(changes.count(), 1);
}

// Hiding stops the fill timer, closes the visible hint and cancels the hint's pending hide timer.
TEST_F(SliderTest, HidingEndsTheDotAnimationAndTheHint) {
    Slider->SetInteractionState(FXControlState::Hover);
    Slider->setFocus();
    ASSERT_TRUE(Eventually([&] { return Slider->hasFocus(); }));
    QTest::keyClick(Slider, Qt::Key_Plus);
    ASSERT_TRUE(Slider->Hint().IsVisible());
    Slider->hide();
    EXPECT_FALSE(Slider->FillTimer()->isActive());
    EXPECT_FALSE(Slider->Hint().IsVisible());
    EXPECT_FALSE(Slider->Hint().HideTimer()->isActive());
}

} // namespace
