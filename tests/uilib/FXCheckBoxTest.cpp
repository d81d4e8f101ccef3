// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXCheckBox.h"

#include "uilib/controls/SymbolFont.h"
#include "uilib/forms/FXFormReading.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXSingleColorStateSet.h"

#include "tests/uilib/ThemedWidgetTest.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Records the tick's progress at every buffer paint.
class RecordingCheckBox : public FXCheckBox {
  public:
    using FXCheckBox::FXCheckBox;
    struct Frame {
        int Status;
        TickStrokes Tick;
    };
    std::vector<Frame> Frames;

  protected:
    // The status and tick are recorded before the base class paints, so each frame holds the
    // values that paint drew from.
    void PaintBuffer(QPainter& painter) override {
        Frames.push_back({AnimationStatus(), Tick()});
        FXCheckBox::PaintBuffer(painter);
    }
};

// Each test gets a visible 300 by 200 parent holding one RecordingCheckBox. The parent owns the
// box through Qt parenting, so the unique_ptr frees both. Waiting for exposure and then processing
// events lets the first paints finish before a test clears or inspects Frames.
class CheckBoxTest : public ThemedWidgetTest {
  protected:
    void SetUp() override {
        ThemedWidgetTest::SetUp();
        Parent = std::make_unique<QWidget>();
        Parent->resize(300, 200);
        Box = new RecordingCheckBox(Parent.get());
        Parent->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Parent.get()));
        QCoreApplication::processEvents();
        // The window gives its first control the focus, whose outline would cover chosen pixels.
        Box->clearFocus();
    }
    // The glyph colour of the state the pointer left the box in.
    QColor GlyphColour() const { return ToQColor(Box->IconAccentColors().GetColor(Box->Interaction())); }
    // Pixels of exactly colour inside rect.
    static int Count(const QImage& image, const QRect& rect, const QColor& colour) {
        // Bottom and right are inclusive, as QRect reports them, so QRect(0, 0, 10, 30) scans x
        // 0..9 and y 0..29, which is 300 pixels. Only rgb() is compared, so alpha is ignored.
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                count += image.pixelColor(x, y).rgb() == colour.rgb();
        return count;
    }
    std::unique_ptr<QWidget> Parent;
    RecordingCheckBox* Box = nullptr;
};

// A second box is built here so its state is first set while an FXFormReading is alive. In that
// case the tick jumps straight to status 100 and the timer never starts.
TEST_F(CheckBoxTest, LoadedCheckedShowsTheWholeTickAtOnce) {
    RecordingCheckBox loaded(Parent.get());
    QSignalSpy changes(&loaded, &FXCheckBox::OnChange);
    {
        FXFormReading reading;
        loaded.setState(FXCheckBoxState::Checked);
    }
    EXPECT_EQ(loaded.AnimationStatus(), 100);
    EXPECT_FALSE(loaded.AnimateTimer()->isActive());
    // The change is still reported while reading.
    EXPECT_EQ(changes.count(), 1);
}

// The click at (10, 15) falls inside the icon area, whose width is the glyph width plus 12 and is
// more than 10. The animation must end before the recorded frames are read.
TEST_F(CheckBoxTest, ClickGrowsTheFirstStrokeThenTheSecond) {
    Box->Frames.clear();
    QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(10, 15));
    ASSERT_EQ(Box->State(), FXCheckBoxState::Checked);
    ASSERT_TRUE(Eventually([&] { return !Box->AnimateTimer()->isActive(); }));
    // Paints of the pointer's own state changes repeat a status; the ticks are what counts.
    std::vector<int> statuses;
    // Frames painted before the animation's first status-0 paint come from hover and focus
    // repaints, so they are dropped.
    size_t first = 0;
    while (first < Box->Frames.size() && Box->Frames[first].Status != 0)
        ++first;
    Box->Frames.erase(Box->Frames.begin(), Box->Frames.begin() + first);
    // Runs of equal status collapse to one frame. The index advances only when nothing was erased,
    // so the frame that shifts into slot i is checked too.
    for (size_t i = 0; i < Box->Frames.size();)
        if (i > 0 && Box->Frames[i].Status == Box->Frames[i - 1].Status)
            Box->Frames.erase(Box->Frames.begin() + i);
        else
            ++i;
    for (const auto& frame : Box->Frames)
        statuses.push_back(frame.Status);
    // The expected statuses are 0, 5, …, 100, which is 21 frames, so each timer tick adds 5.
    std::vector<int> expected;
    for (int status = 0; status <= 100; status += 5)
        expected.push_back(status);
    ASSERT_EQ(statuses, expected);
    // Frame i has status i*5, and frame 0 is not checked. Up to frame 10 (status 50) only the
    // first stroke grows from P1 toward P2, by the fraction status/50. For example, frame 4 gives
    // f = 0.4 and an endpoint at P1 + round(0.4*(P2-P1)). After that the first stroke stays at P2
    // and the second grows toward P3 by (status-50)/50, so frame 15 gives 0.5. Only x is checked
    // for the second stroke.
    for (size_t tick = 1; tick < Box->Frames.size(); ++tick) {
        const auto& strokes = Box->Frames[tick].Tick;
        if (tick <= 10) {
            EXPECT_FALSE(strokes.Second.has_value()) << tick;
            const double f = tick * 5 / 50.0;
            EXPECT_EQ(strokes.First->p2().x(),
                      strokes.P1.x() + int(std::nearbyint(f * (strokes.P2.x() - strokes.P1.x()))));
            EXPECT_EQ(strokes.First->p2().y(),
                      strokes.P1.y() + int(std::nearbyint(f * (strokes.P2.y() - strokes.P1.y()))));
        } else {
            EXPECT_EQ(strokes.First->p2(), strokes.P2) << tick;
            ASSERT_TRUE(strokes.Second.has_value()) << tick;
            const double f = (tick * 5 - 50) / 50.0;
            EXPECT_EQ(strokes.Second->p2().x(),
                      strokes.P2.x() + int(std::nearbyint(f * (strokes.P3.x() - strokes.P2.x()))));
        }
    }
    // In the last frame the second stroke ends exactly at P3.
    EXPECT_EQ(Box->Frames.back().Tick.Second->p2(), Box->Frames.back().Tick.P3);
}

struct ToggleCase {
    bool AllowGrayed;
    FXCheckBoxState From;
    FXCheckBoxState To;
};

class CheckBoxToggle : public CheckBoxTest, public testing::WithParamInterface<ToggleCase> {};

// AllowGrayed is switched on first so that Grayed can be set as the starting state, and then the
// case's own setting is applied.
TEST_P(CheckBoxToggle, FollowsTheTable) {
    const ToggleCase& c = GetParam();
    Box->setAllowGrayed(true);
    Box->setState(c.From);
    Box->setAllowGrayed(c.AllowGrayed);
    if (!c.AllowGrayed && c.From == FXCheckBoxState::Grayed) {
        // Switching AllowGrayed off already cleared it.
        EXPECT_EQ(Box->State(), FXCheckBoxState::Unchecked);
        // Grayed is forced back with AllowGrayed off so that the table row Grayed→Unchecked is
        // exercised from that state.
        Box->setState(FXCheckBoxState::Grayed);
    }
    Box->Toggle();
    EXPECT_EQ(Box->State(), c.To);
}

// With AllowGrayed off, the box cycles between Unchecked and Checked, and Grayed goes to
// Unchecked. With it on, the cycle is Unchecked→Checked→Grayed→Unchecked.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckBoxToggle,
    testing::Values(ToggleCase{false, FXCheckBoxState::Unchecked, FXCheckBoxState::Checked},
                    ToggleCase{false, FXCheckBoxState::Checked, FXCheckBoxState::Unchecked},
                    ToggleCase{false, FXCheckBoxState::Grayed, FXCheckBoxState::Unchecked},
                    ToggleCase{true, FXCheckBoxState::Unchecked, FXCheckBoxState::Checked},
                    ToggleCase{true, FXCheckBoxState::Checked, FXCheckBoxState::Grayed},
                    ToggleCase{true, FXCheckBoxState::Grayed, FXCheckBoxState::Unchecked}));

TEST_F(CheckBoxTest, SwitchingAllowGrayedOffClearsGrayedWithoutAChange) {
    Box->setAllowGrayed(true);
    Box->setState(FXCheckBoxState::Grayed);
    // Checked() reports true for Grayed as well as for Checked.
    EXPECT_TRUE(Box->Checked());
    // The spy is attached after setup, so it counts only what the switch emits.
    QSignalSpy changes(Box, &FXCheckBox::OnChange);
    Box->setAllowGrayed(false);
    EXPECT_EQ(Box->State(), FXCheckBoxState::Unchecked);
    EXPECT_EQ(changes.count(), 0);
}

// Animation is off so that a screenshot shows the final glyph at once. A disabled box draws both
// caption and glyph in 0x808080, and the click must leave it Unchecked.
TEST_F(CheckBoxTest, DisabledIsGreyAndIgnoresClicks) {
    Box->setAnimationEnabled(false);
    Box->setEnabled(false);
    EXPECT_EQ(Box->DrawColors().ForeGround(), 0x808080u);
    EXPECT_EQ(Box->IconAccentColors().None(), 0x808080u);
    QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(10, 15));
    EXPECT_EQ(Box->State(), FXCheckBoxState::Unchecked);
    const QImage shot = Shot(*Box);
    const QColor grey(0x80, 0x80, 0x80);
    EXPECT_GT(Count(shot, Box->TextRect(), grey), 5);
    EXPECT_GT(Count(shot, Box->IconRect(), grey), 5);
    // 0x1B1B1A is the light-theme foreground default from the palette tests, and no caption pixel
    // may keep it.
    EXPECT_EQ(Count(shot, Box->TextRect(), ToQColor(0x1B1B1A)), 0);
    Box->setState(FXCheckBoxState::Checked);
    // Once checked, the glyph uses the colour of the box's current interaction state, and at least
    // 21 pixels of it must appear.
    EXPECT_GT(Count(Shot(*Box), Box->IconRect(), GlyphColour()), 20);
    EXPECT_EQ(Box->IconAccentColors().Hover(), 0x999999u);
}

// The icon rect is 30 high and its width is the advance of the symbol text in the 16-point icon
// font plus 12. The caption starts 6 pixels further right and ends at column 179.
TEST_F(CheckBoxTest, CaptionStartsSixPixelsRightOfAnIconAreaTwelveWiderThanTheGlyph) {
    const QFont font = Box->IconFont();
    EXPECT_EQ(font.pointSize(), 16);
    const int gw = QFontMetrics(font).horizontalAdvance(SymbolText(QString(QChar(0xE003)), font.family()));
    EXPECT_EQ(Box->IconRect(), QRect(0, 0, gw + 12, 30));
    EXPECT_EQ(Box->TextRect().left(), gw + 12 + 6);
    EXPECT_EQ(Box->TextRect().right(), 179);
}

struct GlyphColours {
    bool Dark;
};

// The bool parameter selects the dark theme, so both themes run.
class CheckBoxColours : public CheckBoxTest, public testing::WithParamInterface<bool> {};

TEST_P(CheckBoxColours, SetBoxIsAccentAndClearBoxIsText) {
    SetDark(GetParam());
    Box->setAnimationEnabled(false);
    // UpdateTheme makes the box load its colours from the theme that SetDark just chose.
    Box->UpdateTheme(false);
    ASSERT_EQ(Box->IconAccentColors().None(), ThemeManager->AccentColor());
    const QColor accent = GlyphColour();
    const QColor text = ToQColor(ThemeManager->SystemColor()->ForeGround());
    QImage shot = Shot(*Box);
    // Unchecked, the icon area shows no accent, has over 20 text-coloured pixels and an exact
    // background colour at its centre (tolerance 0).
    EXPECT_EQ(Count(shot, Box->IconRect(), accent), 0);
    EXPECT_GT(Count(shot, Box->IconRect(), text), 20);
    EXPECT_TRUE(Near(PixelAt(shot, Box->IconRect().center().x(), Box->IconRect().center().y()),
                     ToQColor(ThemeManager->SystemColor()->BackGround()), 0));
    Box->setState(FXCheckBoxState::Checked);
    shot = Shot(*Box);
    EXPECT_GT(Count(shot, Box->IconRect(), accent), 40);
    // Away from the box the surface stays as it was.
    EXPECT_TRUE(Near(PixelAt(shot, 1, 1), ToQColor(ThemeManager->SystemColor()->BackGround()), 0));
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, CheckBoxColours, testing::Bool());

// Focus is set asynchronously, so the test waits for it before sending keys. Space checks the box
// and Return unchecks it.
TEST_F(CheckBoxTest, SpaceAndEnterToggle) {
    Box->setFocus();
    ASSERT_TRUE(Eventually([&] { return Box->hasFocus(); }));
    QTest::keyClick(Box, Qt::Key_Space);
    EXPECT_TRUE(Box->Checked());
    QTest::keyClick(Box, Qt::Key_Return);
    EXPECT_FALSE(Box->Checked());
}

// (5, 15) lies inside the icon rect and (150, 15) lies over the caption, so the pointer cursor
// follows only the icon area.
TEST_F(CheckBoxTest, HandCursorOnlyOverTheBox) {
    Box->setAutomaticCursorPointer(true);
    QTest::mouseMove(Box, QPoint(5, 15));
    ASSERT_TRUE(Eventually([&] { return Box->cursor().shape() == Qt::PointingHandCursor; }));
    QTest::mouseMove(Box, QPoint(150, 15));
    ASSERT_TRUE(Eventually([&] { return Box->cursor().shape() == Qt::ArrowCursor; }));
}

// The accessible name comes from the caption text. After allowing grayed, a toggle from Checked
// gives Grayed, which is reported as mixed and not checked.
TEST_F(CheckBoxTest, AnnouncesItsCaptionRoleAndState) {
    Box->setText(QStringLiteral("Remove leftover program data"));
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(Box);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::CheckBox);
    EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("Remove leftover program data"));
    EXPECT_TRUE(access->state().checkable);
    EXPECT_FALSE(access->state().checked);
    Box->setChecked(true);
    EXPECT_TRUE(access->state().checked);
    Box->setAllowGrayed(true);
    Box->Toggle();
    EXPECT_TRUE(access->state().checkStateMixed);
    EXPECT_FALSE(access->state().checked);
}

// Assistive tools toggle a check box as a click would.
TEST_F(CheckBoxTest, AssistiveToolsCanToggleIt) {
    // The box must list the toggle action, and running that action must flip Checked().
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(Box)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    const bool before = Box->Checked();
    actions->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_NE(Box->Checked(), before);
}

} // namespace
