// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXButton.h"

#include <optional>

#include "uilib/animation/TIntAni.h"
#include "uilib/controls/FXAccessibleStatus.h"
#include "uilib/controls/FXIconSelect.h"
#include "uilib/controls/SymbolFont.h"
#include "uilib/forms/FXFormReading.h"
#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/FXColorStateSet.h"
#include "uilib/theme/FXColorStateSets.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXCompleteColorSets.h"
#include "uilib/theme/FXThemeManager.h"

#include <QDesktopServices>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <optional>

namespace {

// Rounding of the drawing code: to nearest, halves to even.
int Round(double value) {
    return int(std::nearbyint(value));
}

bool IsClickKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

// Every helper object is parented to the button, so the Qt object tree deletes them with it. The
// state timer starts with the default StateDuration of 1000 ms, and its timeout both clears the
// state caption and stops itself, so each start lasts for one period only.
FXButton::FXButton(QWidget* parent) : FXWindowsControl(parent) {
    FCustomColors = new FXCompleteColorSets(this);
    FCustomButtonColors = new FXColorStateSets(this);
    FDrawColors = new FXCompleteColorSet(this);
    FButtonColors = new FXColorStateSet(this);
    FImage = new FXIconSelect(this);
    FStateImage = new FXIconSelect(this);
    FAutoStopState = new QTimer(this);
    FAutoStopState->setInterval(FStateDuration);
    connect(FAutoStopState, &QTimer::timeout, this, [this] {
        setStateEnabled(false);
        FAutoStopState->stop();
    });
    FAutoRepeat = new QTimer(this);
    connect(FAutoRepeat, &QTimer::timeout, this, &FXButton::RepeatTick);
    setAutoFocusLine(true);
    // Layout returns early while there is no parent, so a button created without one keeps an
    // empty layout; Invalidate lays it out later because FLayoutSize never matched.
    resize(140, 35);
    Layout();
    UpdateColors();
}

FXButton::~FXButton() = default;

// Only the caption changes here, so the layout is redone. Screen readers hear of the new name only
// while Qt accessibility is active.
void FXButton::setText(const QString& value) {
    if (FText == value) return;
    FText = value;
    Layout();
    Invalidate();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

// UpdateColors runs before the repaint because a Toggle button takes the Accent colours when
// checked and the Normal ones when not.
void FXButton::setChecked(bool value) {
    if (FChecked == value) return;
    FChecked = value;
    UpdateColors();
    Invalidate();
    QAccessible::State changed;
    changed.checked = true;
    NotifyAccessibleState(this, changed);
}

void FXButton::setWordWrap(bool value) {
    if (FWordWrap == value) return;
    FWordWrap = value;
    Layout();
    Invalidate();
}

// All the setters below return at once on an unchanged value. Those that move the caption or the
// icon lay out again before they invalidate.
void FXButton::setImageScale(double value) {
    if (FImageScale == value) return;
    FImageScale = value;
    Layout();
    Invalidate();
}

void FXButton::setImageLayout(FXDrawLayout value) {
    if (FImageLayout == value) return;
    FImageLayout = value;
    Layout();
    Invalidate();
}

void FXButton::setLayoutVertical(FXLayout value) {
    if (FVertLayout == value) return;
    FVertLayout = value;
    Layout();
    Invalidate();
}

void FXButton::setLayoutHorizontal(FXLayout value) {
    if (FHorizLayout == value) return;
    FHorizLayout = value;
    Layout();
    Invalidate();
}

// Colours come first: the kind picks the border width, the colours and the cursor. Layout follows
// because only Dropdown reserves the indicator rectangle.
void FXButton::setButtonKind(FXButtonKind value) {
    if (FButtonKind == value) return;
    FButtonKind = value;
    UpdateColors();
    Layout();
    Invalidate();
}

// Roundness and Detail are used only by painting, so these two setters skip Layout.
void FXButton::setRoundness(int value) {
    if (FRoundNess == value) return;
    FRoundNess = value;
    Invalidate();
}

void FXButton::setMargin(int value) {
    if (FMargin == value) return;
    FMargin = value;
    Layout();
    Invalidate();
}

// While the state is off, DisplayedText shows Text, so a new StateText needs no layout until the
// state is switched on.
void FXButton::setStateText(const QString& value) {
    if (FStateText == value) return;
    FStateText = value;
    if (!FStateEnabled) return;
    Layout();
    Invalidate();
}

// Switching on with StateDuration 0 leaves the timer stopped, so the state caption stays until it
// is switched off. Either switch changes DisplayedText and DisplayedImage, hence the new layout.
void FXButton::setStateEnabled(bool value) {
    if (FStateEnabled == value) {
        // A repeated activation makes the state last StateDuration from now.
        if (value && FAutoStopState->isActive()) FAutoStopState->start();
        return;
    }
    FStateEnabled = value;
    FAutoStopState->stop();
    if (value && FStateDuration != 0) FAutoStopState->start();
    Layout();
    Invalidate();
}

void FXButton::setStateDuration(int value) {
    if (FStateDuration == value) return;
    FStateDuration = value;
    FAutoStopState->setInterval(value);
}

void FXButton::setLineWidth(double value) {
    if (FLineWidth == value) return;
    FLineWidth = value;
    Layout();
    Invalidate();
}

void FXButton::setDetail(FXDetailType value) {
    if (FDetail == value) return;
    FDetail = value;
    Invalidate();
}

void FXButton::setShowText(bool value) {
    if (FShowText == value) return;
    FShowText = value;
    Layout();
    Invalidate();
}

// ThemedChildren lists siblings lowest first, so the first checked button in stacking order wins.
// The loop also visits this button itself.
int FXButton::GetCheckedTag() const {
    if (parentWidget() == nullptr) return Tag();
    for (FXBufferedControl* sibling : ThemedChildren(parentWidget()))
        if (auto* button = qobject_cast<FXButton*>(sibling); button != nullptr && button->Checked())
            return button->Tag();
    return Tag();
}

void FXButton::UpdateTheme(bool) {
    UpdateColors();
    Layout();
    Invalidate();
}

TColor FXButton::Background() {
    return FDrawColors->BackGround();
}

QString FXButton::AccessibleText() const {
    return accessibleName().isEmpty() ? DisplayedText() : accessibleName();
}

QAccessible::Role FXButton::AccessibleRole() const {
    return FButtonKind == FXButtonKind::Link ? QAccessible::Link : QAccessible::PushButton;
}

QAccessibleInterface* FXButton::CreateAccessibleInterface() {
    auto* accessible = new FXAccessibleStatus(
        this, AccessibleRole(), [this] { return AccessibleText(); },
        [this](QAccessible::State& state) {
            if (FButtonKind != FXButtonKind::Toggle) return;
            state.checkable = true;
            state.checked = FChecked;
        });
    accessible->setAction(QAccessibleActionInterface::pressAction(), [this] { Click(); });
    return accessible;
}

// Without a ThemeManager every colour is left as it was. The state colours come from
// CustomButtonColors when that set is enabled, and otherwise from the theme using offsets whose
// sign flips with the theme.
void FXButton::UpdateColors() {
    if (ThemeManager == nullptr) return;
    const bool dark = ThemeManager->DarkTheme();
    FDrawColors->Assign(ThemeManager->SystemColor());
    if (FCustomColors->Enabled()) FDrawColors->LoadFrom(*FCustomColors, dark);
    // The button always blends with its container.
    FDrawColors->setBackGround(GetParentBackgroundColor(FDrawColors->BackGround()));

    if (FCustomButtonColors->Enabled()) {
        FButtonColors->LoadFrom(*FCustomButtonColors, dark);
    } else {
        // s and t are lightness offsets whose sign depends on the theme. The same formula
        // therefore shifts lightness one way on a dark theme and the other way on a light one.
        const int s = dark ? 10 : -10;
        const int t = dark ? 5 : -5;
        const TColor bg = FDrawColors->BackGround();
        const TColor fg = FDrawColors->ForeGround();
        const TColor interior = FDrawColors->BackGroundInterior();
        const TColor accent = FDrawColors->Accent();
        FXButtonKind kind = FButtonKind;
        // A Toggle button has no colours of its own: it borrows Accent while checked and Normal
        // otherwise.
        if (kind == FXButtonKind::Toggle) kind = FChecked ? FXButtonKind::Accent : FXButtonKind::Normal;
        // Any branch that leaves fgHover empty falls back to fgNone.
        TColor none = 0, hover = 0, press = 0, fgNone = fg, fgPress = 0;
        std::optional<TColor> fgHover;
        Qt::CursorShape cursor = Qt::ArrowCursor;
        switch (kind) {
        case FXButtonKind::Accent:
            FBorderWidth = 1;
            none = accent;
            hover = ChangeLightness(accent, -s);
            press = ChangeLightness(accent, -(s + t));
            // The window's background colour on the accent, unless the accent is too
            // pale (or too dark) for it to read.
            fgNone = DesignedOrReadable(bg, none);
            fgHover = DesignedOrReadable(bg, hover);
            fgPress = DesignedOrReadable(BlendColors(bg, accent, 100), press);
            break;
        case FXButtonKind::Flat:
            FBorderWidth = 0;
            none = bg;
            hover = ChangeLightness(bg, s);
            press = ChangeLightness(interior, -s);
            fgPress = BlendColors(fg, none, 100);
            break;
        case FXButtonKind::Link:
            FBorderWidth = 0;
            cursor = Qt::PointingHandCursor;
            none = bg;
            hover = ChangeLightness(bg, s);
            press = ChangeLightness(none, -t);
            // The accent alone can be too pale or too dark to read on the
            // background; it is moved just far enough to read at 4.5:1.
            fgNone = ReadableOn(accent, none);
            fgHover = ReadableOn(fgNone, hover);
            fgPress = ReadableOn(ChangeLightness(accent, -s), press);
            break;
        default: // Normal and Dropdown
            FBorderWidth = 1;
            none = ChangeLightness(interior, -t);
            hover = ChangeLightness(none, s);
            press = ChangeLightness(interior, -s);
            fgPress = BlendColors(fg, none, 100);
            break;
        }
        FButtonColors->setAccent(accent);
        FButtonColors->setBackgroundNone(none);
        FButtonColors->setBackgroundHover(hover);
        FButtonColors->setBackgroundPress(press);
        FButtonColors->setForeGroundNone(fgNone);
        FButtonColors->setForeGroundHover(fgHover.value_or(fgNone));
        FButtonColors->setForeGroundPress(fgPress);
        // Only the computed colour path manages the cursor. Link gets the pointing hand; every
        // other kind drops any cursor set earlier. Nothing changes while FXFormReading is active
        // or AutomaticCursorPointer is off.
        if (FAutomaticMouseCursor && !FXFormReading::Active()) {
            if (cursor == Qt::ArrowCursor)
                unsetCursor();
            else
                setCursor(cursor);
        }
    }

    // A disabled button keeps its layout and only recolours: the accent, the idle background and
    // the idle foreground lose their colour, and the foreground is then blended towards the
    // background. The hover and press colours are left as they are.
    if (!isEnabled()) {
        FDrawColors->setAccent(ToGrayscale(FDrawColors->Accent()));
        FButtonColors->setBackgroundNone(ToGrayscale(FButtonColors->BackgroundNone()));
        FButtonColors->setForeGroundNone(ToGrayscale(FButtonColors->ForeGroundNone()));
        FButtonColors->setForeGroundNone(
            BlendColors(FButtonColors->BackgroundNone(), FButtonColors->ForeGroundNone(), 100));
    }
}

void FXButton::Invalidate() {
    // A resize while hidden reaches no resize handler, and an icon switched on
    // or off only asks for a repaint: both change the layout.
    if (FLayoutSize != size() || FLayoutWithImage != DisplayedImage()->Enabled()) Layout();
    FXWindowsControl::Invalidate();
}

// Works out every rectangle that painting uses and records the size and icon presence it used.
// Example with LineWidth 3 and Margin 0: inset is 3+0+5 = 8, so a 140x35 draw rect gives a 124x19
// caption rect.
void FXButton::Layout() {
    if (parentWidget() == nullptr) return;
    FLayoutSize = size();
    FLayoutWithImage = DisplayedImage()->Enabled();
    FDrawRect = GetClientRect();
    const QFontMetrics metrics(font());
    const int h = metrics.height();
    int w = FShowText ? metrics.horizontalAdvance(DisplayedText()) : 0;

    const int inset = Round(FLineWidth) + FMargin + 5;
    FCaptionRect = FDrawRect.adjusted(inset, inset, -inset, -inset);
    // The drop-down arrow takes a square-ish strip at the right of the caption area, at least 30
    // px wide. With a 124 px caption it is 30 px, and the caption shrinks to 124-30-5 = 89 px.
    if (FButtonKind == FXButtonKind::Dropdown) {
        const int indicator = std::max(h, 30);
        FIndicatorRect = QRect(FCaptionRect.left() + FCaptionRect.width() - indicator, FCaptionRect.top(),
                               indicator, FCaptionRect.height());
        FCaptionRect.setWidth(FCaptionRect.width() - indicator - 5);
    }

    const FXTextFlag horizontalFlag = FHorizLayout == FXLayout::Beginning ? FXTextFlag::Left
                                      : FHorizLayout == FXLayout::Center  ? FXTextFlag::Center
                                                                          : FXTextFlag::Right;
    const FXIconSelect* image = DisplayedImage();
    // The wrap follows WordWrap with or without an icon, so a single-line button stays on one line.
    FTextDrawFlags = FWordWrap ? FXTextFlags(FXTextFlag::WordWrap) : FXTextFlags();
    // Without an icon the text fills the whole caption rect, and the alignment is carried entirely
    // by the draw flags.
    if (!image->Enabled()) {
        FTheTextRect = FCaptionRect;
        FImageRect = QRect();
        FTextDrawFlags |= FXTextFlag::VerticalCenter;
        FTextDrawFlags |= horizontalFlag;
        return;
    }

    // The icon is a square of side c, scaled from the font height. A 16 px font at scale 1.25
    // gives c = 20.
    const int c = Round(h * FImageScale);
    const int capW = FCaptionRect.width();
    const int capH = FCaptionRect.height();
    FImageRect = FCaptionRect;
    FTheTextRect = FCaptionRect;
    if (FImageLayout == FXDrawLayout::Top || FImageLayout == FXDrawLayout::Bottom) {
        // Number of wrapped lines is estimated from the single-line width. Example: 200 px of text
        // in a 124 px caption rounds up to 2 lines, so a = 32 for a 16 px font. Zero width or zero
        // text gives 0 lines.
        const int lines = w > 0 && capW > 0 ? int(std::ceil(double(w) / capW)) : 0;
        int a = h * lines;
        int start = FCaptionRect.top();
        // When text and icon do not fit vertically, the text height shrinks to what is left and
        // the block starts at the top whatever LayoutVertical says. Otherwise the whole block is
        // placed as a unit.
        if (capH - c < a) {
            a = capH - c;
        } else if (FVertLayout == FXLayout::Center) {
            start += (capH - a - c) / 2;
        } else if (FVertLayout == FXLayout::Ending) {
            start += capH - a - c;
        }
        if (FImageLayout == FXDrawLayout::Top) {
            FTextDrawFlags |= FXTextFlag::Top;
            FImageRect.moveTop(start);
            FTheTextRect.moveTop(start + c + 5);
        } else {
            FTextDrawFlags |= FXTextFlag::Bottom;
            FTheTextRect.moveTop(start);
            FImageRect.moveTop(start + a + 5);
        }
        FImageRect.setHeight(c);
        // A caption shorter than the icon leaves a negative remainder, which is clamped so the
        // text rect never has a negative height.
        FTheTextRect.setHeight(std::max(a, 0));
        FTextDrawFlags |= horizontalFlag;
        FImageRect.setWidth(c);
        if (FHorizLayout == FXLayout::Center)
            FImageRect.moveLeft(FCaptionRect.left() + (capW - c) / 2);
        else if (FHorizLayout == FXLayout::Ending)
            FImageRect.moveLeft(FCaptionRect.left() + capW - c);
        return;
    }

    FTextDrawFlags |= FXTextFlag::Left;
    int x = FCaptionRect.left();
    // Side-by-side case. If the text is wider than the space beside the icon it is cut to that
    // space and starts at the left; otherwise the block is centred or right-aligned. Example: capW
    // 124, c 20 and w 60 centre with x += round(44/2) = 22.
    if (capW - c < w) {
        w = capW - c;
    } else if (FHorizLayout == FXLayout::Center) {
        x += Round((capW - w - c) / 2.0);
    } else if (FHorizLayout == FXLayout::Ending) {
        x += capW - w - c;
    }
    if (FImageLayout == FXDrawLayout::Left) {
        FImageRect.moveLeft(x);
        FTheTextRect.moveLeft(x + c + 5);
    } else {
        FTheTextRect.moveLeft(x);
        FImageRect.moveLeft(x + w + 5);
    }
    FImageRect.setWidth(c);
    FTheTextRect.setWidth(std::max(w, 0));
    if (FVertLayout == FXLayout::Beginning) {
        FTextDrawFlags |= FXTextFlag::Top;
    } else if (FVertLayout == FXLayout::Center) {
        FTextDrawFlags |= FXTextFlag::VerticalCenter;
        FImageRect.moveTop(FCaptionRect.top() + (capH - c) / 2);
    } else {
        FTextDrawFlags |= FXTextFlag::Bottom;
        FImageRect.moveTop(FCaptionRect.top() + capH - c);
    }
    FImageRect.setHeight(c);
}

// The buffer colour is set first so that DrawBackground fills with the button's blended background
// before the siblings beneath are composed onto it.
void FXButton::PaintBuffer(QPainter& painter) {
    setColor(FDrawColors->BackGround());
    DrawBackground(painter);

    const FXControlState state = Interaction();
    TColor background = FButtonColors->GetColor(false, state);
    TColor foreground = FButtonColors->GetColor(true, state);
    // During a fade each colour is blended from the previous state's towards the current one by
    // FAnimPos, which runs from 0 to 255.
    if (FAnimationRunning) {
        const FXControlState previous = PreviousInteraction();
        background = BlendColors(FButtonColors->GetColor(false, previous), background, FAnimPos);
        foreground = BlendColors(FButtonColors->GetColor(true, previous), foreground, FAnimPos);
    }

    // The body is one pixel short of the draw rect on the right and bottom.
    QRectF body(FDrawRect.left(), FDrawRect.top(), FDrawRect.width() - 1, FDrawRect.height() - 1);
    std::optional<QPen> pen;
    double inset = 0;
    switch (FDetail) {
    case FXDetailType::None:
        if (FBorderWidth != 0) {
            pen = QPen(ToQColor(FDrawColors->BackGroundInterior()), FBorderWidth);
            inset = std::trunc(FBorderWidth);
        }
        break;
    // Underline fills the whole body with the accent, then lifts the body's bottom edge by
    // LineWidth. The body drawn afterwards therefore leaves an accent strip along the bottom.
    case FXDetailType::Underline:
        DrawRoundRect(painter, body, FRoundNess, ToQColor(FDrawColors->Accent()));
        body.setBottom(body.bottom() - Round(FLineWidth));
        break;
    case FXDetailType::Outline:
        pen = QPen(ToQColor(FDrawColors->BackGroundInterior()), FLineWidth);
        inset = Round(FLineWidth);
        break;
    }
    body.adjust(inset, inset, -inset, -inset);
    // The body is skipped when the insets have eaten its whole width.
    if (body.width() > 0) DrawRoundRect(painter, body, FRoundNess, ToQColor(background), pen);

    if (FShowText) {
        painter.setFont(font());
        painter.setPen(ToQColor(foreground));
        DrawTextRect(painter, FTheTextRect, DisplayedText(), FTextDrawFlags);
    }
    if (FButtonKind == FXButtonKind::Dropdown && ThemeManager != nullptr) {
        const QString face = ThemeManager->IconFont();
        painter.setFont(FXFont(face, ThemeManager->FormFontHeight()));
        painter.setPen(ToQColor(foreground));
        // The arrow glyph comes from the theme's icon font, and FArrowOffset nudges it down while
        // the button is being pressed.
        painter.drawText(FIndicatorRect.translated(0, FArrowOffset), Qt::AlignCenter | Qt::TextSingleLine,
                         SymbolText(QString(QChar(0xE70D)), face));
    }
    if (const FXIconSelect* image = DisplayedImage(); image->Enabled()) {
        painter.setFont(font());
        painter.setPen(ToQColor(foreground));
        image->DrawIcon(painter, FImageRect);
    }
    // The base class paints last, so whatever it draws lies over the button.
    FXWindowsControl::PaintBuffer(painter);
}

// A fade starts only when none is running. A state change during a fade does not restart it; the
// running fade simply carries on towards whatever Interaction now is.
void FXButton::InteractionStateChanged(FXControlState AState) {
    const bool fade = FAnimation && isVisible() && parentWidget() != nullptr && !FAnimationRunning;
    // The fade starts from the old colours: painting the new state first would flash it for one frame.
    if (fade) {
        FAnimPos = 0;
        FAnimationRunning = true;
    }
    FXWindowsControl::InteractionStateChanged(AState);
    if (!fade) return;

    // The arrow travels an eighth of the font height, for example 2 px for a 16 px font.
    const double travel = QFontMetrics(font()).height() / 8.0;
    QPointer<FXButton> self(this);
    auto* animation =
        new TIntAni(true, TAniKind::akIn, TAniFunctionKind::afkLinear, 0, 255, nullptr, nullptr);
    animation->setDuration(10);
    animation->setStep(10);
    // The animation thread outlives a button destroyed mid-fade: every callback checks first.
    animation->setOnSync([self, animation, travel](int) {
        if (!self) return;
        const double percent = animation->Percent();
        self->FAnimPos = int(percent * 255);
        // Hover to Press moves the arrow down with the fade, leaving Press brings it back up, and
        // coming from None resets it to 0.
        if (self->FButtonKind == FXButtonKind::Dropdown) {
            const FXControlState previous = self->PreviousInteraction();
            if (previous == FXControlState::Hover && self->Interaction() == FXControlState::Press)
                self->FArrowOffset = Round(travel * percent);
            else if (previous == FXControlState::Press)
                self->FArrowOffset = Round(travel - travel * percent);
            else if (previous == FXControlState::None)
                self->FArrowOffset = 0;
        }
        // A button that has lost its parent is not repainted; Invalidate would lay out nothing
        // anyway.
        if (self->parentWidget() == nullptr) return;
        self->Invalidate();
    });
    animation->setOnDone([self] {
        if (self) self->FAnimationRunning = false;
    });
    animation->Start();
}

// The kind-specific action runs first, then the state caption, then the modal result, and OnClick
// is emitted last. Normal, Accent and Flat buttons do nothing of their own here.
void FXButton::Click() {
    switch (FButtonKind) {
    case FXButtonKind::Toggle:
        setChecked(!FChecked);
        emit OnCheck();
        break;
    case FXButtonKind::Dropdown:
        // The menu opens 5 px below the button's bottom-left corner.
        if (FDropDown) FDropDown->popup(mapToGlobal(QPoint(0, height() + 5)));
        emit OnDropDown();
        break;
    case FXButtonKind::Link:
        if (!FHyperLinkURL.isEmpty()) QDesktopServices::openUrl(QUrl::fromUserInput(FHyperLinkURL));
        emit OnOpenLink();
        break;
    default:
        break;
    }
    // With a duration, each click switches the state on, or restarts its timer when it is already
    // on. With duration 0 each click flips it.
    if (FAutoStateToggle) setStateEnabled(FStateDuration != 0 ? true : !FStateEnabled);
    // Only a button inside a larger window touches the modal result, and only a QDialog takes it.
    // The result is always stored, but the dialog is closed only for a non-zero result.
    if (QWidget* form = window(); form != this) {
        bool sendModal = true;
        if (FBeforeModal) FBeforeModal(this, sendModal);
        // A dialog's result closes it unless it is the empty result.
        if (auto* dialog = qobject_cast<QDialog*>(form); dialog != nullptr && sendModal) {
            dialog->setResult(FModalResult);
            if (FModalResult != 0) dialog->done(FModalResult);
        }
    }
    emit OnClick();
}

// The first tick comes 500 ms after the press (see mousePressEvent), and later ones every 50 ms.
// Repeating stops as soon as the button is no longer pressed or RepeatWhenPressed is off.
void FXButton::RepeatTick() {
    Click();
    FAutoRepeat->setInterval(50);
    if (!(FRepeatWhenPressed && Interaction() == FXControlState::Press)) FAutoRepeat->stop();
    Invalidate();
}

// Lengths are scaled in place, so each call compounds on the previous scale. Margin is rounded
// halves-to-even: 3 at 1.5 gives round(4.5) = 4.
void FXButton::ScaleChanged(double Scaling) {
    FXWindowsControl::ScaleChanged(Scaling);
    FImageScale *= Scaling;
    FLineWidth *= Scaling;
    FBorderWidth *= Scaling;
    FMargin = Round(FMargin * Scaling);
    Layout();
}

void FXButton::resizeEvent(QResizeEvent* event) {
    Layout();
    FXWindowsControl::resizeEvent(event);
}

// The base class runs first so the interaction state is updated before repeating starts. Only the
// left button arms a click.
void FXButton::mousePressEvent(QMouseEvent* event) {
    FXWindowsControl::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    FMouseDown = true;
    if (FRepeatWhenPressed) {
        FAutoRepeat->setInterval(500);
        FAutoRepeat->start();
    }
}

void FXButton::mouseReleaseEvent(QMouseEvent* event) {
    // The click is decided before FMouseDown is cleared. It needs a left press that began on this
    // button and a release inside it, so dragging off the button cancels the click.
    const bool clicked =
        FMouseDown && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        FMouseDown = false;
        FAutoRepeat->stop();
    }
    FXWindowsControl::mouseReleaseEvent(event);
    // Click runs after the base handler has updated the interaction state.
    if (clicked) Click();
}

void FXButton::keyPressEvent(QKeyEvent* event) {
    // Space, Return and Enter click only without modifiers. The keypad modifier is ignored, so the
    // keypad Enter key also clicks.
    if (IsClickKey(event->key()) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A held key repeats its press; one press is one click.
        if (!event->isAutoRepeat()) {
            // The key press shows Press without remembering the previous state.
            SetInteractionState(FXControlState::Press, false, false);
            Click();
        }
        event->accept();
        return;
    }
    FXWindowsControl::keyPressEvent(event);
}

void FXButton::keyReleaseEvent(QKeyEvent* event) {
    if (IsClickKey(event->key()) && !event->isAutoRepeat()) {
        // Forced so the None state is reported even when the state already reads None. The
        // previous state is again left untouched.
        SetInteractionState(FXControlState::None, true, false);
        event->accept();
        return;
    }
    FXWindowsControl::keyReleaseEvent(event);
}
