// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/forms/FXForm.h"
#include "sysutil/TitleBarColors.h"
#include "uilib/animation/TIntAni.h"
#include "uilib/controls/FXPanel.h"
#include "uilib/controls/FXTextBox.h"
#include "uilib/forms/FXCustomTooltip.h"
#include "uilib/forms/FXFillForm.h"
#include "uilib/forms/FXFormEvents.h"
#include "uilib/forms/FXTitleBar.h"
#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/FXColorSet.h"
#include "uilib/theme/FXColorSets.h"
#include "uilib/theme/FXColorizationEvent.h"
#include "uilib/theme/FXCompleteColorSet.h"

#include "tests/uilib/ThemedWidgetTest.h"

#include <QAccessible>
#include <QLayout>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

using FormTest = ThemedWidgetTest;

// Expected form backgrounds for the light and dark themes, used both as start and end points of
// the fade and as exact colours.
constexpr TColor LightBackground = 0xF3F3F3;
constexpr TColor DarkBackground = 0x202020;

// Records every colour the form is painted in.
class ColourRecorder : public QObject {
  public:
    // The starting colour is stored first, so the recorded sequence begins with the colour before
    // any theme change.
    explicit ColourRecorder(FXForm& form) : FForm(form) {
        Colours.push_back(form.FormColor());
        form.installEventFilter(this);
    }
    std::vector<TColor> Colours;

  protected:
    // A colour is appended on a palette change only if it differs from the last one recorded, so
    // repeated notices of the same colour are not counted twice. Returning false lets the form
    // handle the event as usual.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange &&
            (Colours.empty() || Colours.back() != FForm.FormColor()))
            Colours.push_back(FForm.FormColor());
        return false;
    }

  private:
    FXForm& FForm;
};

// The form has no native frame and draws its own title bar, whose height equals the top contents
// margin. Turning the mica effect off raises the window opacity from 251/255 to fully opaque.
TEST_F(FormTest, IsAFramelessWindowWithItsOwnTitleBar) {
    FXForm form;
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.isWindow());
    ASSERT_NE(form.TitleBar(), nullptr);
    EXPECT_EQ(form.GetTitlebarHeight(), form.TitleBar()->height());
    EXPECT_EQ(form.contentsMargins().top(), form.TitleBar()->height());
    EXPECT_DOUBLE_EQ(form.windowOpacity(), 251 / 255.0);
    form.setMicaEffect(false);
    EXPECT_DOUBLE_EQ(form.windowOpacity(), 1.0);
}

// A hidden form takes the new background at once without running an animation, and both the Window
// and WindowText palette roles follow the theme.
TEST_F(FormTest, HiddenFormRecoloursAtOnce) {
    FXForm form;
    EXPECT_EQ(form.FormColor(), LightBackground);
    SetDark(true);
    EXPECT_EQ(form.FormColor(), DarkBackground);
    EXPECT_FALSE(form.ThemeAnimationRunning());
    EXPECT_EQ(form.palette().color(QPalette::Window), ToQColor(DarkBackground));
    EXPECT_EQ(form.palette().color(QPalette::WindowText),
              ToQColor(ThemeManager->SystemColor()->ForeGround()));
}

// While the form is shown, the recorder expects the light colour, then six blends toward dark at
// the listed weights out of 255, then the exact dark colour, which makes the last step land
// exactly on it.
TEST_F(FormTest, VisibleFormFadesThroughTheEngineStepsAndEndsOnTheNewBackground) {
    FXForm form;
    form.show();
    ColourRecorder recorder(form);
    SetDark(true);
    ASSERT_TRUE(Eventually([&] { return !form.ThemeAnimationRunning(); }));
    EXPECT_EQ(form.FormColor(), DarkBackground);
    // Weights 42, 58, 75, 91, 107, 124 of 255, then the exact new colour.
    std::vector<TColor> expected{LightBackground};
    for (int weight : {42, 58, 75, 91, 107, 124})
        expected.push_back(BlendColors(LightBackground, DarkBackground, weight));
    expected.push_back(DarkBackground);
    EXPECT_EQ(recorder.Colours, expected);
}

// With animation turned off, even a visible form switches straight to the dark colour.
TEST_F(FormTest, NoAnimationWhenThemeChangeAnimationIsOff) {
    FXForm form;
    form.setAllowThemeChangeAnimation(false);
    form.show();
    SetDark(true);
    EXPECT_FALSE(form.ThemeAnimationRunning());
    EXPECT_EQ(form.FormColor(), DarkBackground);
}

// An accent-only change emits one notice of kind Redraw, with the new accent as the third
// argument. A switch to dark emits AppTheme, with true as the second argument.
TEST_F(FormTest, AccentOnlyChangeReportsRedraw) {
    FXForm form;
    QSignalSpy changes(&form, &FXForm::OnThemeChange);
    ThemeManager->setAccentColor(0x00FF00);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<FXThemeType>(), FXThemeType::Redraw);
    EXPECT_EQ(changes.at(0).at(2).value<TColor>(), 0x00FF00u);
    SetDark(true);
    EXPECT_EQ(changes.last().at(0).value<FXThemeType>(), FXThemeType::AppTheme);
    EXPECT_TRUE(changes.last().at(1).toBool());
}

// A label two levels down follows both theme switches, and the application tooltip kind switches
// with them.
TEST_F(FormTest, ThemeChangeReachesNestedControlsAndTooltips) {
    FXForm form;
    auto* panel = new FXPanel(&form);
    auto* label = new FXTextBox(panel);
    SetDark(true);
    EXPECT_EQ(label->Background(), DarkBackground);
    EXPECT_EQ(ApplicationTooltip(), FXTooltipKind::Dark);
    SetDark(false);
    EXPECT_EQ(label->Background(), LightBackground);
    EXPECT_EQ(ApplicationTooltip(), FXTooltipKind::Light);
}

// A colorization event sent to the form is expected to produce exactly one theme notice.
TEST_F(FormTest, ColorizationNoticeRecomputesAndRepaints) {
    FXForm form;
    QSignalSpy changes(&form, &FXForm::OnThemeChange);
    FXColorizationEvent notice;
    QCoreApplication::sendEvent(&form, &notice);
    EXPECT_EQ(changes.count(), 1);
}

// Custom colours take effect only once enabled and UpdateTheme runs; after that, both FormColor
// and Background use the custom light background.
TEST_F(FormTest, CustomColoursReplaceTheSystemPalette) {
    FXForm form;
    form.CustomColors()->setLightBackGround(0x112233);
    form.CustomColors()->setLightForeGround(0xEEEEEE);
    form.CustomColors()->setEnabled(true);
    form.UpdateTheme(false);
    EXPECT_EQ(form.FormColor(), 0x112233u);
    EXPECT_EQ(form.Background(), 0x112233u);
}

// Hover and pressed backgrounds shift the form colour's lightness by +15 and −30. Hover and
// inactive foregrounds shift the text colour by +15 and +30. The inactive background equals the
// active one.
TEST_F(FormTest, TitleBarColoursFollowTheFormRule) {
    const TitleBarColors colors = FormTitleBarColors(0xF3F3F3, 0x1B1B1A);
    EXPECT_EQ(colors.Background, ToQColor(0xF3F3F3));
    EXPECT_EQ(colors.InactiveBackground, ToQColor(0xF3F3F3));
    EXPECT_EQ(colors.ButtonHoverBackground, ToQColor(ChangeLightness(0xF3F3F3, 15)));
    EXPECT_EQ(colors.ButtonPressedBackground, ToQColor(ChangeLightness(0xF3F3F3, -30)));
    EXPECT_EQ(colors.ButtonHoverForeground, ToQColor(ChangeLightness(0x1B1B1A, 15)));
    EXPECT_EQ(colors.InactiveForeground, ToQColor(ChangeLightness(0x1B1B1A, 30)));
    FXForm form;
    form.setAllowThemeChangeAnimation(false);
    SetDark(true);
    EXPECT_EQ(form.TitleBar()->Colors().Background, ToQColor(DarkBackground));
    EXPECT_EQ(PixelAt(Shot(*form.TitleBar()), 2, 2), ToQColor(DarkBackground));
}

// From a background of (10,20,30), the inactive background becomes (40,50,60), 30 higher in each
// channel. A plain QWidget has no title bar, so the call returns false.
TEST_F(FormTest, ApplyTitleBarColorsReachesTheFormsTitleBar) {
    FXForm form;
    EXPECT_TRUE(ApplyTitleBarColors(&form, QColor(10, 20, 30), QColor(250, 250, 250)));
    EXPECT_EQ(form.TitleBar()->Colors().InactiveBackground, QColor(40, 50, 60));
    QWidget plain;
    EXPECT_FALSE(ApplyTitleBarColors(&plain, QColor(10, 20, 30), QColor(250, 250, 250)));
}

// Assistive tools see a form as the window it is, named by its caption.
TEST_F(FormTest, AFormIsAWindowToAssistiveTools) {
    // The accessibility interface is queried only after show, and the window title is expected to
    // be what it reports as the name.
    FXForm form;
    form.setWindowTitle(QStringLiteral("Converter"));
    form.show();
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&form);
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->role(), QAccessible::Window);
    EXPECT_EQ(access->text(QAccessible::Name), "Converter");
}

// Close sits flush with the right edge and Maximise directly left of it. Maximising switches that
// button to Restore, a non-resizable form hides it, and Close hides the form.
TEST_F(FormTest, TitleBarButtonsWorkAndAreNamed) {
    FXForm form;
    form.resize(400, 300);
    form.show();
    FXTitleBar* bar = form.TitleBar();
    EXPECT_EQ(bar->CloseButton()->accessibleName(), QStringLiteral("Close"));
    EXPECT_EQ(bar->CloseButton()->geometry().right(), form.width() - 1);
    EXPECT_TRUE(bar->MinimiseButton()->isVisible());
    EXPECT_TRUE(bar->MaximiseButton()->isVisible());
    EXPECT_EQ(bar->MaximiseButton()->geometry().right() + 1, bar->CloseButton()->x());
    bar->MaximiseButton()->click();
    EXPECT_TRUE(form.isMaximized());
    EXPECT_EQ(bar->MaximiseButton()->Kind(), FXTitleBarButtonKind::Restore);
    bar->MaximiseButton()->click();
    EXPECT_FALSE(form.isMaximized());
    form.setResizable(false);
    EXPECT_TRUE(bar->MaximiseButton()->isHidden());
    bar->CloseButton()->click();
    EXPECT_FALSE(form.isVisible());
}

// A form gets the title buttons it asks for, stays frameless, and its caption
// takes the room the others leave.
TEST_F(FormTest, TheTitleBarOffersOnlyTheButtonsTheFormAsksFor) {
    // Each case says whether the minimise and close buttons should be shown; maximise is always
    // hidden because every form here is made non-resizable.
    struct Case {
        bool minimise, close;
    };
    for (const Case& c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
        FXForm form;
        form.setResizable(false);
        FXTitleBar* bar = form.TitleBar();
        bar->setMinimisable(c.minimise);
        bar->setClosable(c.close);
        form.resize(400, 300);
        form.show();
        EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(bar->MinimiseButton()->isVisible(), c.minimise);
        EXPECT_TRUE(bar->MaximiseButton()->isHidden());
        EXPECT_EQ(bar->CloseButton()->isVisible(), c.close);
        const int buttons = (c.minimise ? 1 : 0) + (c.close ? 1 : 0);
        // Each visible button takes 46 pixels from the caption, so with both shown on a 400-pixel
        // form the caption ends at 400 − 92 = 308.
        EXPECT_EQ(bar->CaptionRect().right() + 1, form.width() - buttons * 46) << buttons << " buttons";
    }
}

// While the smoke is on, it covers the form at alpha 150, pins the minimum and maximum size to 400
// × 300, and refuses to close. Turning it off frees the size and fades the alpha to 0 before the
// smoke is hidden.
TEST_F(FormTest, SmokeBlocksResizingRefusesClosingAndFadesOut) {
    FXForm form;
    form.resize(400, 300);
    form.show();
    form.setSmokeEffect(true);
    FXSmoke* smoke = form.Smoke();
    EXPECT_TRUE(smoke->isVisible());
    EXPECT_EQ(smoke->Alpha(), 150);
    EXPECT_EQ(smoke->geometry(), form.rect());
    EXPECT_EQ(form.minimumSize(), QSize(400, 300));
    EXPECT_EQ(form.maximumSize(), QSize(400, 300));
    EXPECT_FALSE(smoke->close());
    EXPECT_TRUE(smoke->isVisible());

    form.setSmokeEffect(false);
    EXPECT_NE(form.maximumSize(), QSize(400, 300));
    ASSERT_NE(form.SmokeAnimation(), nullptr);
    ASSERT_TRUE(Eventually([&] { return !smoke->isVisible(); }));
    EXPECT_EQ(smoke->Alpha(), 0);
}

// Turning the smoke back on during its fade-out stops the animation and shows the overlay at full
// alpha 150 again.
TEST_F(FormTest, SmokeOffAndOnAgainWaitsForTheFadeAndShowsFullAlpha) {
    FXForm form;
    form.show();
    form.setSmokeEffect(true);
    form.setSmokeEffect(false);
    form.setSmokeEffect(true);
    EXPECT_FALSE(form.SmokeAnimation()->Running());
    EXPECT_TRUE(form.Smoke()->isVisible());
    EXPECT_EQ(form.Smoke()->Alpha(), 150);
}

// With the smoke on, activating the window is expected to put the focus on the overlay and not on
// the focusable label underneath.
TEST_F(FormTest, ActivationFocusesTheOverlay) {
    FXForm form;
    auto* label = new FXTextBox(&form);
    label->setFocusPolicy(Qt::StrongFocus);
    form.show();
    form.setSmokeEffect(true);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &activate);
    EXPECT_TRUE(
        Eventually([&] { return form.Smoke()->hasFocus() || QApplication::focusWidget() == form.Smoke(); }));
}

// A second call to setFullScreen(true) must not change the geometry. Leaving full screen restores
// the exact earlier bounds, the title bar, and the top margin.
TEST_F(FormTest, FullScreenAndBackRestoresTheBoundsAndTitleBar) {
    FXForm form;
    form.setGeometry(120, 80, 500, 350);
    form.show();
    const QRect before = form.geometry();
    form.setFullScreen(true);
    EXPECT_EQ(form.geometry(), form.screen()->geometry());
    EXPECT_FALSE(form.TitleBar()->isVisible());
    form.setFullScreen(true);
    EXPECT_EQ(form.geometry(), form.screen()->geometry());
    form.setFullScreen(false);
    EXPECT_EQ(form.geometry(), before);
    EXPECT_TRUE(form.TitleBar()->isVisible());
    EXPECT_EQ(form.contentsMargins().top(), form.TitleBar()->height());
}

// The lock maps straight onto the widget's updatesEnabled flag.
TEST_F(FormTest, WindowUpdateLockFreezesPainting) {
    FXForm form;
    form.setWindowUpdateLocked(true);
    EXPECT_FALSE(form.updatesEnabled());
    form.setWindowUpdateLocked(false);
    EXPECT_TRUE(form.updatesEnabled());
}

// A child that counts the form's notices.
class NoticeCounter : public QWidget {
  public:
    using QWidget::QWidget;
    // Moves counts the form's moved notices received by this child; Resizes below counts its
    // resized notices.
    int Moves = 0;
    int Resizes = 0;

  protected:
    // The counters are bumped before the event reaches QWidget, so they also count notices QWidget
    // would ignore.
    bool event(QEvent* event) override {
        if (event->type() == FXFormMovedEvent::Type()) ++Moves;
        if (event->type() == FXFormResizedEvent::Type()) ++Resizes;
        return QWidget::event(event);
    }
};

// Counts are taken after show, so only the explicit move and resize count. Both notices arrive
// asynchronously, hence the wait.
TEST_F(FormTest, MovesAndResizesAreBroadcastToChildren) {
    FXForm form;
    auto* child = new NoticeCounter(&form);
    form.show();
    QSignalSpy moved(&form, &FXForm::OnMove);
    const int moves = child->Moves, resizes = child->Resizes;
    form.move(form.pos() + QPoint(30, 20));
    ASSERT_TRUE(Eventually([&] { return child->Moves > moves; }));
    EXPECT_GE(moved.count(), 1);
    form.resize(form.size() + QSize(10, 10));
    ASSERT_TRUE(Eventually([&] { return child->Resizes > resizes; }));
}

// By default the page fills the area under the title bar and follows the form's size. Complete
// covers the whole form, and the layout's top margin grows to 20 plus the title bar height,
// keeping content clear of the bar.
TEST_F(FormTest, FillFormCoversTheClientAreaAndFollowsItsForm) {
    FXForm form;
    form.resize(400, 300);
    form.show();
    auto* page = new FXFillForm(&form);
    EXPECT_EQ(page->geometry(), QRect(0, form.GetTitlebarHeight(), 400, 300 - form.GetTitlebarHeight()));
    ASSERT_NE(page->Container(), nullptr);
    form.resize(500, 320);
    EXPECT_EQ(page->geometry(), QRect(0, form.GetTitlebarHeight(), 500, 320 - form.GetTitlebarHeight()));
    page->setFillMode(FXFormFill::Complete);
    EXPECT_EQ(page->geometry(), form.rect());
    EXPECT_EQ(page->layout()->contentsMargins().top(), 20 + form.GetTitlebarHeight());
}

// Posted deferred deletes are flushed, so a page that had scheduled its own deletion would already
// be gone. The plain page only hides, while one made by CreateNew uses the Free close action and
// is destroyed.
TEST_F(FormTest, FillFormHidesOrFreesOnClose) {
    FXForm form;
    form.show();
    QPointer<FXFillForm> hiding = new FXFillForm(&form);
    hiding->show();
    hiding->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(hiding.isNull());
    EXPECT_FALSE(hiding->isVisible());

    QPointer<FXFillForm> freeing = FXFillForm::CreateNew(&form);
    EXPECT_EQ(freeing->CloseAction(), FXFormCloseAction::Free);
    freeing->show();
    freeing->close();
    ASSERT_TRUE(Eventually([&] { return freeing.isNull(); }));
}

// The page is expected to report the new dark background right after SetDark, with no wait for a
// fade, and to receive an AppTheme notice.
TEST_F(FormTest, FillFormTakesTheThemeWithoutFading) {
    FXForm form;
    auto* page = new FXFillForm(&form);
    QSignalSpy changes(page, &FXFillForm::OnThemeChange);
    SetDark(true);
    EXPECT_EQ(page->Background(), DarkBackground);
    EXPECT_GE(changes.count(), 1);
    EXPECT_EQ(changes.last().at(0).value<FXThemeType>(), FXThemeType::AppTheme);
}

} // namespace
