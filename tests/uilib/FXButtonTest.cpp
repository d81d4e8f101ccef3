// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXButton.h"

#include "uilib/controls/FXIconSelect.h"
#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/FXColorStateSet.h"
#include "uilib/theme/FXCompleteColorSet.h"

#include "tests/uilib/ThemedWidgetTest.h"

#include <QAccessible>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// Records the cross-fade position of every buffer paint.
class RecordingButton : public FXButton {
  public:
    using FXButton::FXButton;
    using FXButton::SetInteractionState;
    // Positions holds AnimPos for each paint made while a cross-fade runs; Paints counts every
    // paint, so tests can detect repaints that should not happen.
    std::vector<int> Positions;
    int Paints = 0;

  protected:
    void PaintBuffer(QPainter& painter) override {
        ++Paints;
        if (AnimationRunning()) Positions.push_back(AnimPos());
        FXButton::PaintBuffer(painter);
    }
};

class ButtonTest : public ThemedWidgetTest {
  protected:
    // Buttons are created as children of Parent and are deleted with it.
    void SetUp() override {
        ThemedWidgetTest::SetUp();
        Parent = std::make_unique<QWidget>();
        Parent->resize(400, 300);
    }
    // An empty caption, so that a pixel of the body shows only its colour.
    RecordingButton* Bare(FXButtonKind kind = FXButtonKind::Normal) {
        // Animation is turned off, so a state change paints its final colours at once and a pixel
        // check needs no waiting.
        auto* button = new RecordingButton(Parent.get());
        button->setText(QString());
        button->setButtonKind(kind);
        button->setAnimation(false);
        return button;
    }
    std::unique_ptr<QWidget> Parent;
};

TColor Grey(int level) {
    return RGB(level, level, level);
}

struct StateColours {
    bool Dark;
    FXControlState State;
    int Grey;
};

class ButtonStateColours : public ButtonTest, public testing::WithParamInterface<StateColours> {};

// The expected grey comes from the table of cases; both the colour set and two body pixels, away
// from the border and the empty caption, are checked with zero tolerance.
TEST_P(ButtonStateColours, NormalButtonBodyFollowsTheState) {
    const StateColours& c = GetParam();
    SetDark(c.Dark);
    RecordingButton* button = Bare();
    button->SetInteractionState(c.State);
    EXPECT_EQ(button->ButtonColors().GetColor(false, c.State), Grey(c.Grey));
    const QImage shot = Shot(*button);
    EXPECT_TRUE(Near(PixelAt(shot, 8, 17), ToQColor(Grey(c.Grey)), 0));
    EXPECT_TRUE(Near(PixelAt(shot, 130, 8), ToQColor(Grey(c.Grey)), 0));
}

// Light theme: none 255, hover 245, press 255; dark theme: none 38, hover 48, press 33.
INSTANTIATE_TEST_SUITE_P(LightAndDark, ButtonStateColours,
                         testing::Values(StateColours{false, FXControlState::None, 255},
                                         StateColours{false, FXControlState::Hover, 245},
                                         StateColours{false, FXControlState::Press, 255},
                                         StateColours{true, FXControlState::None, 38},
                                         StateColours{true, FXControlState::Hover, 48},
                                         StateColours{true, FXControlState::Press, 33}));

TEST_F(ButtonTest, CheckedToggleLooksLikeAnAccentButtonAndUncheckedLikeANormalOne) {
    RecordingButton* accent = Bare(FXButtonKind::Accent);
    RecordingButton* toggle = Bare(FXButtonKind::Toggle);
    RecordingButton* normal = Bare(FXButtonKind::Normal);
    toggle->move(0, 50);
    normal->move(0, 100);
    toggle->setChecked(true);
    // The toggle's colours must equal the accent button's in each state and for both values of the
    // first argument.
    for (FXControlState state : {FXControlState::None, FXControlState::Hover, FXControlState::Press}) {
        EXPECT_EQ(toggle->ButtonColors().GetColor(false, state),
                  accent->ButtonColors().GetColor(false, state));
        EXPECT_EQ(toggle->ButtonColors().GetColor(true, state), accent->ButtonColors().GetColor(true, state));
    }
    // These points cover the body, a corner, the top edge and the lower right, so the border
    // matches as well as the fill.
    const QPoint points[] = {{8, 17}, {1, 1}, {70, 1}, {138, 33}};
    for (const QPoint& p : points)
        EXPECT_EQ(PixelAt(Shot(*toggle), p.x(), p.y()), PixelAt(Shot(*accent), p.x(), p.y()));
    EXPECT_TRUE(Near(PixelAt(Shot(*toggle), 8, 17), ToQColor(ThemeManager->AccentColor()), 0));

    toggle->setChecked(false);
    for (const QPoint& p : points)
        EXPECT_EQ(PixelAt(Shot(*toggle), p.x(), p.y()), PixelAt(Shot(*normal), p.x(), p.y()));
    // Unchecked, the toggle's body shows the light theme's white like a normal button.
    EXPECT_TRUE(Near(PixelAt(Shot(*toggle), 8, 17), QColor(255, 255, 255), 0));
}

TEST_F(ButtonTest, ClickTogglesAndReportsTheCheck) {
    RecordingButton* toggle = Bare(FXButtonKind::Toggle);
    QSignalSpy checks(toggle, &FXButton::OnCheck);
    QSignalSpy clicks(toggle, &FXButton::OnClick);
    // Each Click flips the check and emits both OnCheck and OnClick.
    toggle->Click();
    EXPECT_TRUE(toggle->Checked());
    toggle->Click();
    EXPECT_FALSE(toggle->Checked());
    EXPECT_EQ(checks.count(), 2);
    EXPECT_EQ(clicks.count(), 2);
}

TEST_F(ButtonTest, LinkShowsTheHandOnlyWithAutomaticCursorAndOpensEvenWithoutAddress) {
    RecordingButton* link = Bare(FXButtonKind::Link);
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    auto* manual = new RecordingButton(Parent.get());
    // Turning off the automatic cursor before choosing the Link kind leaves the arrow cursor in
    // place.
    manual->setAutomaticCursorPointer(false);
    manual->setButtonKind(FXButtonKind::Link);
    EXPECT_EQ(manual->cursor().shape(), Qt::ArrowCursor);

    QSignalSpy opened(link, &FXButton::OnOpenLink);
    // A click on a link emits OnOpenLink even though no address was ever set.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(opened.count(), 1);
}

TEST_F(ButtonTest, StateTextStaysWithoutDurationAndTimesOutWithOne) {
    RecordingButton* button = Bare();
    button->setText(QStringLiteral("Check"));
    button->setStateText(QStringLiteral("Checking..."));
    // With a duration of zero the state text stays until turned off and no timer is started.
    button->setStateDuration(0);
    button->setStateEnabled(true);
    EXPECT_EQ(button->DisplayedText(), QStringLiteral("Checking..."));
    EXPECT_FALSE(button->StateTimer()->isActive());

    button->setStateEnabled(false);
    // With a duration the timer starts on activation, its interval equal to the duration in ms.
    button->setStateDuration(1000);
    button->setStateEnabled(true);
    EXPECT_TRUE(button->StateTimer()->isActive());
    EXPECT_EQ(button->StateTimer()->interval(), 1000);
    EXPECT_TRUE(button->StateTimer()->isSingleShot() || button->StateTimer()->isActive());

    // Each activation counts from now; the expiry itself is waited for as a condition.
    button->setStateDuration(5);
    // Turning the state off and on restarts the count with the new 5 ms duration; when it expires
    // the state turns itself off and the caption returns.
    button->setStateEnabled(false);
    button->setStateEnabled(true);
    ASSERT_TRUE(Eventually([&] { return !button->StateEnabled(); }));
    EXPECT_EQ(button->DisplayedText(), QStringLiteral("Check"));
    EXPECT_FALSE(button->StateTimer()->isActive());
}

TEST_F(ButtonTest, AutoStateToggleSwitchesTheStateWhenThereIsNoDuration) {
    RecordingButton* button = Bare();
    // With no duration there is no timer, so each click flips StateEnabled instead.
    button->setAutoStateToggle(true);
    button->setStateDuration(0);
    button->Click();
    EXPECT_TRUE(button->StateEnabled());
    button->Click();
    EXPECT_FALSE(button->StateEnabled());
}

TEST_F(ButtonTest, BeforeModalResultCanKeepTheDialogOpen) {
    QDialog dialog;
    auto* button = new FXButton(&dialog);
    button->setModalResult(QDialog::Accepted);
    dialog.open();
    // Setting send to false in the callback keeps the modal result from reaching the dialog.
    button->setOnBeforeModalResult([](FXButton*, bool& send) { send = false; });
    button->Click();
    EXPECT_TRUE(dialog.isVisible());

    FXButton* sender = nullptr;
    // When the callback leaves send alone the dialog closes with the button's result, and the
    // callback receives the clicked button.
    button->setOnBeforeModalResult([&](FXButton* b, bool&) { sender = b; });
    button->Click();
    EXPECT_EQ(sender, button);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ButtonTest, EmptyModalResultLeavesTheDialogOpen) {
    QDialog dialog;
    auto* button = new FXButton(&dialog);
    dialog.open();
    // Without a modal result set, a click leaves the dialog open.
    button->Click();
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ButtonTest, DisabledButtonIsGreyWithTextFadedTowardTheBody) {
    RecordingButton* accent = Bare(FXButtonKind::Accent);
    accent->setEnabled(false);
    // A disabled accent button takes the grayscale of the accent as its body.
    const TColor body = ToGrayscale(ThemeManager->AccentColor());
    EXPECT_EQ(accent->ButtonColors().BackgroundNone(), body);
    // The enabled text: the background colour, or black or white where that would not read.
    const TColor text =
        ToGrayscale(DesignedOrReadable(accent->DrawColors().BackGround(), ThemeManager->AccentColor()));
    // The disabled text is the grayscale text blended with the grey body by BlendColors at 100,
    // which fades it toward the body.
    EXPECT_EQ(accent->ButtonColors().ForeGroundNone(), BlendColors(body, text, 100));
    EXPECT_TRUE(Near(PixelAt(Shot(*accent), 8, 17), ToQColor(body), 0));
    accent->setEnabled(true);
    // Enabling again restores the accent colour.
    EXPECT_EQ(accent->ButtonColors().BackgroundNone(), ThemeManager->AccentColor());
}

TEST_F(ButtonTest, CheckedTagIsTheFirstCheckedSiblingsTag) {
    std::vector<RecordingButton*> buttons;
    for (int tag : {1, 2, 3}) {
        buttons.push_back(Bare(FXButtonKind::Toggle));
        buttons.back()->setTag(tag);
    }
    // With no sibling checked, each button answers its own tag.
    EXPECT_EQ(buttons[0]->GetCheckedTag(), 1);
    EXPECT_EQ(buttons[2]->GetCheckedTag(), 3);
    buttons[1]->setChecked(true);
    // Once one sibling is checked every sibling answers its tag; a button without a parent has no
    // siblings and answers its own.
    for (RecordingButton* button : buttons)
        EXPECT_EQ(button->GetCheckedTag(), 2);
    FXButton orphan;
    orphan.setTag(7);
    EXPECT_EQ(orphan.GetCheckedTag(), 7);
}

TEST_F(ButtonTest, CrossFadeWalksTheEngineStepsByPercent) {
    // Not a Bare button, so animation stays on and the hover change runs a cross-fade.
    auto* button = new RecordingButton(Parent.get());
    Parent->show();
    button->Positions.clear();
    button->SetInteractionState(FXControlState::Hover);
    ASSERT_TRUE(Eventually([&] { return !button->AnimationRunning(); }));
    // The first frame shows the old colours, then ten steps of a tenth each and the final sync.
    std::vector<int> expected{0};
    // Each step is int(i / 10 * 255): for i = 3, 76.5 truncates to 76, and i = 10 gives 255 before
    // the closing 255.
    for (int i = 1; i <= 10; ++i)
        expected.push_back(int(1.0 * i / 10 * 255));
    expected.push_back(255);
    EXPECT_EQ(button->Positions, expected);
    EXPECT_EQ(button->AnimPos(), 255);
}

TEST_F(ButtonTest, StateChangeDuringAFadeOnlyRepaints) {
    auto* button = new RecordingButton(Parent.get());
    Parent->show();
    button->SetInteractionState(FXControlState::Hover);
    ASSERT_TRUE(button->AnimationRunning());
    const int before = button->AnimPos();
    // A new state during a fade repaints without restarting it, so AnimPos keeps its value.
    button->SetInteractionState(FXControlState::Press);
    EXPECT_EQ(button->AnimPos(), before);
    ASSERT_TRUE(Eventually([&] { return !button->AnimationRunning(); }));
}

TEST_F(ButtonTest, DestroyedMidFadeIsNotTouchedByTheAnimation) {
    auto* button = new RecordingButton(Parent.get());
    Parent->show();
    button->SetInteractionState(FXControlState::Hover);
    delete button;
    // The animation plays out against a guarded pointer; serving it must not crash.
    int served = 0;
    // The lambda is polled 51 times while events are served, giving the orphaned animation time to
    // run out.
    EXPECT_TRUE(Eventually([&] { return ++served > 50; }));
}

TEST_F(ButtonTest, CaptionAndIndicatorRectangles) {
    Parent->show();
    auto* button = new RecordingButton(Parent.get());
    button->show();
    button->resize(200, 40);
    // The caption is inset by 8 on every side: 200 x 40 becomes (8, 8, 184, 24).
    EXPECT_EQ(button->CaptionRect(), QRect(0, 0, 200, 40).adjusted(8, 8, -8, -8));
    button->setButtonKind(FXButtonKind::Dropdown);
    const int indicator = std::max(QFontMetrics(button->font()).height(), 30);
    // The dropdown indicator is at least 30 wide, or the font height if larger, ends at x 192 and
    // fills the 24-high inner area; the caption loses its width plus a 5-pixel gap.
    EXPECT_EQ(button->IndicatorRect(), QRect(192 - indicator, 8, indicator, 24));
    EXPECT_EQ(button->CaptionRect().width(), 184 - indicator - 5);
}

TEST_F(ButtonTest, IconLeftOfTheCaptionIsCentredTogetherWithIt) {
    auto* button = new RecordingButton(Parent.get());
    button->resize(200, 40);
    button->Image()->setEnabled(true);
    const QFontMetrics metrics(button->font());
    const int c = int(std::nearbyint(metrics.height() * 1.25));
    const int w = metrics.horizontalAdvance(QStringLiteral("Button"));
    // The icon is the font height times 1.25, rounded, and icon and caption are centred together
    // in the 184-wide inner area: with c = 20 and w = 44, x = 8 + 60 = 68, and the text starts 5
    // pixels after the icon at 93.
    const int x = 8 + int(std::nearbyint((184 - w - c) / 2.0));
    EXPECT_EQ(button->ImageRect(), QRect(x, 8 + (24 - c) / 2, c, c));
    EXPECT_EQ(button->TheTextRect(), QRect(x + c + 5, 8, w, 24));
    EXPECT_TRUE(button->TextDrawFlags().testFlag(FXTextFlag::VerticalCenter));
}

TEST_F(ButtonTest, SpaceAndEnterPressAndClickOnce) {
    auto* button = new RecordingButton(Parent.get());
    Parent->show();
    QSignalSpy clicks(button, &FXButton::OnClick);
    button->setFocus();
    // Pressing Space only sets the pressed state; the click comes with the release.
    QTest::keyPress(button, Qt::Key_Space);
    EXPECT_EQ(button->Interaction(), FXControlState::Press);
    QTest::keyPress(button, Qt::Key_Space, {}, -1);
    // The last argument marks the event as auto-repeated, so the press is not started again by it.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(button, &repeat);
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(button->Interaction(), FXControlState::None);
    QTest::keyClick(button, Qt::Key_Return);
    // Return and keypad Enter each click at once.
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks.count(), 4);
}

TEST_F(ButtonTest, TabFocusShowsTheOutline) {
    auto* first = new RecordingButton(Parent.get());
    auto* button = new RecordingButton(Parent.get());
    button->move(0, 50);
    Parent->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Parent.get()));
    first->setFocus();
    ASSERT_TRUE(Eventually([&] { return first->hasFocus(); }));
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    // Focus reached by Tab sets HasEnteredTab, which is what draws the outline; x 1 lies on the
    // body's edge, and the tolerance of 40 allows for blending.
    EXPECT_TRUE(button->HasEnteredTab());
    const QImage shot = Shot(*button);
    // The outline is drawn in the theme's text colour over the body's edge.
    EXPECT_TRUE(Near(PixelAt(shot, 1, 17), ToQColor(ThemeManager->SystemColor()->ForeGround()), 40));
}

TEST_F(ButtonTest, AnnouncesTextRoleAndToggleState) {
    auto* button = new RecordingButton(Parent.get());
    button->setText(QStringLiteral("Convert All"));
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::PushButton);
    EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("Convert All"));
    // Only the Toggle kind reports itself as checkable.
    EXPECT_FALSE(access->state().checkable);
    button->setButtonKind(FXButtonKind::Toggle);
    button->setChecked(true);
    EXPECT_TRUE(access->state().checkable);
    EXPECT_TRUE(access->state().checked);
    button->setStateText(QStringLiteral("Working"));
    button->setStateEnabled(true);
    // While the state text is enabled it replaces the caption as the announced name.
    EXPECT_EQ(access->text(QAccessible::Name), QStringLiteral("Working"));
}

TEST_F(ButtonTest, HeldButtonRepeatsAfterHalfASecondThenFaster) {
    auto* button = new RecordingButton(Parent.get());
    Parent->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Parent.get()));
    button->setRepeatWhenPressed(true);
    QSignalSpy clicks(button, &FXButton::OnClick);
    // The enter event is sent by hand so the button sees the pointer over it before the press.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(button, &enter);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(button->Interaction(), FXControlState::Press);
    ASSERT_TRUE(button->RepeatTimer()->isActive());
    // The first repeat waits 500 ms; after it fires the interval drops to 50 ms, and the release
    // stops the timer.
    EXPECT_EQ(button->RepeatTimer()->interval(), 500);
    ASSERT_TRUE(Eventually([&] { return clicks.count() >= 1; }));
    EXPECT_EQ(button->RepeatTimer()->interval(), 50);
    EXPECT_TRUE(button->RepeatTimer()->isActive());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(button->RepeatTimer()->isActive());
}

TEST_F(ButtonTest, SameValueDoesNotRepaint) {
    RecordingButton* button = Bare();
    button->setRoundness(20);
    const int paints = button->Paints;
    // Each setter compares with the current value: roundness 20 again, the empty caption Bare
    // already set and the unchecked default all cause no paint.
    button->setRoundness(20);
    button->setText(QString());
    button->setChecked(false);
    EXPECT_EQ(button->Paints, paints);
}

} // namespace

namespace {

TEST_F(ButtonTest, APileOfTransparentButtonsRedrawsEachOnceForAChangeBeneath) {
    std::vector<RecordingButton*> pile;
    // All thirty bare buttons sit at (0, 0), each stacked above the one created before it.
    for (int i = 0; i < 30; ++i)
        pile.push_back(Bare());
    for (RecordingButton* button : pile)
        button->Paints = 0;
    pile.front()->setRoundness(4);
    // A change to the bottom button repaints it and every button over it exactly once.
    EXPECT_EQ(pile.front()->Paints, 1);
    for (size_t i = 1; i < pile.size(); ++i)
        EXPECT_EQ(pile[i]->Paints, 1) << i;
    // A control above one that lies above the changed one is reached through it.
    pile[1]->move(100, 0);
    pile[2]->move(200, 0);
    for (RecordingButton* button : pile)
        button->Paints = 0;
    pile[1]->setRoundness(4);
    EXPECT_EQ(pile[2]->Paints, 1);
    EXPECT_EQ(pile[0]->Paints, 0);
}

} // namespace

namespace {

// Assistive tools press a button as a click would, and never a disabled one.
TEST_F(ButtonTest, AssistiveToolsCanPressIt) {
    RecordingButton* button = Bare();
    QSignalSpy clicks(button, &FXButton::OnClick);
    // Presses through the accessibility action go through the same click path and emit OnClick.
    QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(button)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 1);
    // Disabling removes the press action from the list and makes a press request do nothing.
    button->setEnabled(false);
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ButtonTest, ALinkIsAnnouncedAsALinkAfterItsKindChanges) {
    auto* button = new RecordingButton(Parent.get());
    // The interface is queried once; its role must follow the kind set afterwards.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::PushButton);
    button->setButtonKind(FXButtonKind::Link);
    EXPECT_EQ(access->role(), QAccessible::Link);
}

} // namespace

namespace {

// WCAG contrast, computed here rather than by the library it checks.
double TestContrast(TColor a, TColor b) {
    // WCAG relative luminance: each channel is made linear with the 0.03928 threshold and weighted
    // 0.2126, 0.7152 and 0.0722.
    const auto luminance = [](TColor colour) {
        const auto linear = [](int value) {
            const double c = value / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) +
               0.0722 * linear(GetBValue(colour));
    };
    const double x = luminance(a), y = luminance(b);
    // The ratio runs from 1 to 21: white on black gives (1 + 0.05) / (0 + 0.05) = 21; 4.5 is the
    // WCAG AA threshold for normal text.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

struct AccentCase {
    // Name becomes the test name suffix through the generator passed to INSTANTIATE_TEST_SUITE_P.
    const char* Name;
    TColor Accent;
    bool Dark;
};

class ButtonContrastTest : public ButtonTest, public testing::WithParamInterface<AccentCase> {};

TEST_P(ButtonContrastTest, TheLinkTextReadsInEveryStateAndKeepsAReadableAccent) {
    ThemeManager->setAccentColor(GetParam().Accent);
    SetDark(GetParam().Dark);
    RecordingButton* link = Bare(FXButtonKind::Link);
    // Colours are recomputed here after the accent and theme changes, before they are read.
    link->UpdateTheme(false);
    const FXColorStateSet& colours = link->ButtonColors();
    EXPECT_GE(TestContrast(colours.ForeGroundNone(), colours.BackgroundNone()), 4.5);
    EXPECT_GE(TestContrast(colours.ForeGroundHover(), colours.BackgroundHover()), 4.5);
    EXPECT_GE(TestContrast(colours.ForeGroundPress(), colours.BackgroundPress()), 4.5);
    // An accent that reads already is shown as it is.
    if (TestContrast(GetParam().Accent, colours.BackgroundNone()) >= 4.5 &&
        TestContrast(GetParam().Accent, colours.BackgroundHover()) >= 4.5) {
        EXPECT_EQ(colours.ForeGroundNone(), GetParam().Accent);
    }
}

// The accent button's text is the window's background colour where that reads on the accent.
TEST_P(ButtonContrastTest, TheAccentButtonsTextReadsInEveryState) {
    // Each state's text must reach a 4.5 contrast against that state's accent background.
    ThemeManager->setAccentColor(GetParam().Accent);
    SetDark(GetParam().Dark);
    RecordingButton* button = Bare(FXButtonKind::Accent);
    button->UpdateTheme(false);
    const FXColorStateSet& colours = button->ButtonColors();
    EXPECT_GE(TestContrast(colours.ForeGroundNone(), colours.BackgroundNone()), 4.5);
    EXPECT_GE(TestContrast(colours.ForeGroundHover(), colours.BackgroundHover()), 4.5);
    EXPECT_GE(TestContrast(colours.ForeGroundPress(), colours.BackgroundPress()), 4.5);
}

// Pale yellow, navy and mid grey accents, in both themes, cover cases where light, dark or middle
// accents would not read against the background.
INSTANTIATE_TEST_SUITE_P(Accents, ButtonContrastTest,
                         testing::Values(AccentCase{"DefaultLight", 0xD77800, false},
                                         AccentCase{"DefaultDark", 0xD77800, true},
                                         AccentCase{"PaleYellowLight", RGB(255, 230, 100), false},
                                         AccentCase{"PaleYellowDark", RGB(255, 230, 100), true},
                                         AccentCase{"NavyLight", RGB(0, 0, 80), false},
                                         AccentCase{"NavyDark", RGB(0, 0, 80), true},
                                         AccentCase{"MidGreyLight", RGB(128, 128, 128), false},
                                         AccentCase{"MidGreyDark", RGB(128, 128, 128), true}),
                         [](const testing::TestParamInfo<AccentCase>& info) {
                             // Each Name is a distinct identifier, as googletest requires for
                             // generated test names.
                             return std::string(info.param.Name);
                         });

} // namespace
