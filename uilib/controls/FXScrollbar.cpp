// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXScrollbar.h"

#include "uilib/controls/FXAccessibleStatus.h"
#include "uilib/controls/FXDrawing.h"
#include "uilib/forms/FXFormReading.h"
#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXCompleteColorSets.h"
#include "uilib/theme/FXThemeManager.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {

bool Designing() {
    // Without a theme manager nothing counts as design time.
    return ThemeManager != nullptr && ThemeManager->Designing();
}

} // namespace

FXScrollbar::FXScrollbar(QWidget* parent) : FXWindowsControl(parent) {
    // A held arrow button steps after 500 ms, then RepeatTick shortens the interval to 50 ms.
    FRepeater = new QTimer(this);
    FRepeater->setInterval(500);
    connect(FRepeater, &QTimer::timeout, this, &FXScrollbar::RepeatTick);
    FAnim = new QTimer(this);
    // A fade adds 15 to FAnimPos each 10 ms tick, so it reaches 255 after 17 ticks, about 170 ms.
    FAnim->setInterval(10);
    connect(FAnim, &QTimer::timeout, this, &FXScrollbar::FadeTick);
    // The colour sets and FAnim must exist before UpdateColors, which reads both.
    FCustomColors = new FXCompleteColorSets(this);
    FDrawColors = new FXCompleteColorSet(this);
    setAutoFocusLine(true);
    // The pointer over the arrow buttons is followed without a button held.
    setMouseTracking(true);
    resize(12, 225);
    UpdateColors();
    Layout();
}

FXScrollbar::~FXScrollbar() = default;

void FXScrollbar::setOrientation(FXOrientation value) {
    if (FOrientation == value) return;
    FOrientation = value;
    // While a form is read, the stored geometry already fits the orientation, so it is not
    // swapped.
    if (!FXFormReading::Active()) resize(height(), width());
    Layout();
    Invalidate();
}

void FXScrollbar::setPosition(qint64 value) {
    // Clamped before the comparison: a step past the end is no change and reports none.
    const bool reading = FXFormReading::Active();
    // std::clamp needs its low bound not above its high one, hence max(FMin, FMax); with Min 0 and
    // Max 500, 530 becomes 500.
    if (!reading) value = std::clamp(value, FMin, std::max(FMin, FMax));
    if (FPosition == value) return;
    FPosition = value;
    // During form reading the value is stored unclamped and silently, since Min and Max may not be
    // read yet.
    if (!reading) {
        emit OnChange();
        NotifyAccessibleValue(this, double(value));
    }
    Layout();
    Invalidate();
}

void FXScrollbar::setMin(qint64 value) {
    if (FMin == value) return;
    FMin = value;
    if (!FXFormReading::Active()) {
        // Raising Min drags Max and the position up with it; the position change emits OnChange.
        if (FMax < value) FMax = value;
        if (FPosition < value) setPosition(value);
    }
    Layout();
    Invalidate();
}

void FXScrollbar::setMax(qint64 value) {
    if (FMax == value) return;
    // Stored before the position is clamped, so setPosition clamps against the new Max; a lowered
    // Max can emit OnChange, which in a scroll box moves the content.
    FMax = value;
    if (!FXFormReading::Active()) {
        if (FMin > value) FMin = value;
        if (FPosition > value) setPosition(value);
    }
    Layout();
    Invalidate();
}

void FXScrollbar::setSmallChange(int value) {
    // Zero and negative steps are ignored.
    if (value > 0) FSmallChange = value;
}

void FXScrollbar::setCustomScrollbarSize(int value) {
    const int length = FOrientation == FXOrientation::Vertical ? height() : width();
    // A thumb as long as the bar or longer is refused; 0 leaves Layout's automatic sizing in
    // place.
    if (FCustomScrollBarHeight == value || value >= length) return;
    FCustomScrollBarHeight = value;
    Layout();
    Invalidate();
}

void FXScrollbar::setPageSize(int value) {
    // Page sizes below 1 are ignored; Layout only uses one of 2 or more.
    if (FPageSize == value || value <= 0) return;
    FPageSize = value;
    Layout();
    Invalidate();
}

void FXScrollbar::setEnableButtons(bool value) {
    if (FEnableButtons == value) return;
    FEnableButtons = value;
    Layout();
    Invalidate();
}

void FXScrollbar::setMinimised(bool value) {
    if (FMinimised == value) return;
    // ApplyMinimised does not repaint by itself; this setter does.
    ApplyMinimised(value);
    Invalidate();
}

void FXScrollbar::ApplyMinimised(bool value) {
    if (FMinimised == value) return;
    FMinimised = value;
    // A fade runs only with animations on, outside design time and while shown; it starts from the
    // track colour of the state being left.
    if (FAnimation && !Designing() && isVisible()) {
        FFadeFrom = StateTrackColor(!value);
        FAnimPos = 0;
        FAnim->start();
    } else {
        // Otherwise the track jumps to the new state's colour and any fade under way ends.
        FAnim->stop();
        FAnimPos = 255;
        FBackgroundColor = StateTrackColor(value);
    }
}

void FXScrollbar::setPreferLeftSide(bool value) {
    if (FPreferLeftSide == value) return;
    FPreferLeftSide = value;
    Invalidate();
}

TColor FXScrollbar::StateTrackColor(bool minimised) const {
    // Minimised, the track takes the plain background; expanded, the interior shade.
    return minimised ? FDrawColors->BackGround() : FDrawColors->BackGroundInterior();
}

void FXScrollbar::FadeTick() {
    FAnimPos = std::min(FAnimPos + 15, 255);
    // The target is read on every tick from the current state.
    FBackgroundColor = BlendColors(FFadeFrom, StateTrackColor(FMinimised), FAnimPos);
    Invalidate();
    if (FAnimPos >= 255) FAnim->stop();
}

QRectF FXScrollbar::ThumbShape() const {
    QRectF shape(FSliderRect);
    // Expanded, the thumb fills the slider rect; minimised it becomes a strip half the inner
    // thickness on the right or bottom edge, or the left or top with FPreferLeftSide.
    if (!FMinimised) return shape;
    if (FOrientation == FXOrientation::Vertical) {
        if (!FPreferLeftSide) shape.setLeft(shape.right() + 1 - FSliderSize);
        shape.setWidth(FSliderSize);
    } else {
        if (!FPreferLeftSide) shape.setTop(shape.bottom() + 1 - FSliderSize);
        shape.setHeight(FSliderSize);
    }
    return shape;
}

void FXScrollbar::Invalidate() {
    // Catches a size change that happened without a Layout, such as while hidden.
    if (FLayoutSize != size()) Layout();
    FXWindowsControl::Invalidate();
}

// The flag is ignored: the bar has no children to update.
void FXScrollbar::UpdateTheme(bool) {
    UpdateColors();
    Layout();
    Invalidate();
}

TColor FXScrollbar::Background() {
    return FDrawColors->BackGround();
}

QAccessibleInterface* FXScrollbar::CreateAccessibleInterface() {
    FXAccessibleRange range;
    // The range callbacks read the live fields; a value set through accessibility is rounded to
    // the nearest integer and goes through setPosition, so it is clamped and emits OnChange. The
    // step is copied now and does not follow later setSmallChange calls.
    range.Current = [this] { return double(FPosition); };
    range.Minimum = [this] { return double(FMin); };
    range.Maximum = [this] { return double(FMax); };
    range.Set = [this](double value) { setPosition(qint64(std::llround(value))); };
    range.Step = FSmallChange;
    return new FXAccessibleStatus(
        this, AccessibleRole(), [this] { return AccessibleText(); }, nullptr, range);
}

void FXScrollbar::UpdateColors() {
    if (ThemeManager == nullptr) return;
    const bool dark = ThemeManager->DarkTheme();
    // The system colours are the base; a custom palette overrides only the two track shades and
    // the accent.
    FDrawColors->Assign(ThemeManager->SystemColor());
    if (FCustomColors->Enabled()) {
        FDrawColors->setBackGround(dark ? FCustomColors->DarkBackGround() : FCustomColors->LightBackGround());
        FDrawColors->setBackGroundInterior(dark ? FCustomColors->DarkBackGroundInterior()
                                                : FCustomColors->LightBackGroundInterior());
        FDrawColors->setAccent(FCustomColors->Accent());
    } else {
        FDrawColors->setBackGround(GetParentBackgroundColor(FDrawColors->BackGround()));
    }
    // The thumb always contrasts with the expanded track, with or without a palette.
    FDrawColors->setForeGround(ChangeLightness(FDrawColors->BackGroundInterior(), dark ? 75 : -75));
    if (!isEnabled()) {
        // The accent is set first, so both are derived from the unchanged background and end up
        // equal.
        FDrawColors->setAccent(ChangeLightness(FDrawColors->BackGround(), 20));
        FDrawColors->setBackGround(ChangeLightness(FDrawColors->BackGround(), 20));
    }
    // A fade under way carries on between the new theme's colours.
    if (FAnim->isActive()) {
        // FAnimPos is kept, so the blend resumes at the point it had reached.
        FFadeFrom = StateTrackColor(!FMinimised);
        FBackgroundColor = BlendColors(FFadeFrom, StateTrackColor(FMinimised), FAnimPos);
    } else {
        FBackgroundColor = StateTrackColor(FMinimised);
    }
}

void FXScrollbar::Layout() {
    // Recorded so Invalidate can tell when the size moved on without a layout.
    FLayoutSize = size();
    FDrawRect = GetClientRect();
    const bool vertical = FOrientation == FXOrientation::Vertical;
    const int thickness = vertical ? FDrawRect.width() : FDrawRect.height();
    // Both arrow buttons are squares as wide as the bar is thick, one at each end.
    FButton1 = QRect(FDrawRect.topLeft(), QSize(thickness, thickness));
    FButton2 =
        vertical
            ? QRect(FDrawRect.left(), FDrawRect.top() + FDrawRect.height() - thickness, thickness, thickness)
            : QRect(FDrawRect.left() + FDrawRect.width() - thickness, FDrawRect.top(), thickness, thickness);
    // The length the two buttons take from the track, or nothing when buttons are off.
    const int b = FEnableButtons ? 2 * thickness : 0;
    const QRect inner = FDrawRect.adjusted(FSliderSpacing, FSliderSpacing, -FSliderSpacing, -FSliderSpacing);
    const int available = (vertical ? inner.height() : inner.width()) - 2 * FSliderSpacing - b;
    const qint64 range = FMax - FMin;
    int thumb = 40;
    // A custom length wins; else a page size of 2 or more sets the thumb to its share of the
    // range, at least 20; else 40. Page 100, Min 0, Max 400 and 200 available give 0.25 × 200 =
    // 50.
    if (FCustomScrollBarHeight > 0) {
        thumb = FCustomScrollBarHeight;
    } else if (FPageSize >= 2) {
        // An empty range has nothing to scroll: the thumb takes the whole track.
        const double share = range != 0 ? double(FPageSize - FMin) / double(range) : 1.0;
        thumb = std::max(20, int(share * available));
    }
    const double percentage = range != 0 ? double(FPosition - FMin) / double(range) : 0.0;
    // The thumb travels over the available length less its own: at position 200 of 0..400, with
    // 200 available and a thumb of 50, it starts 0.5 × 150 = 75 in, plus half the buttons' length.
    const int start = (vertical ? inner.top() : inner.left()) + int(percentage * (available - thumb)) + b / 2;
    FSliderRect = vertical ? QRect(inner.left(), start, inner.width(), thumb)
                           : QRect(start, inner.top(), thumb, inner.height());
    FScrollBarHeight = thumb;
    FRoundness = thickness / 2;
    FSliderSize = (vertical ? inner.width() : inner.height()) / 2;
    // Any layout of an auto-minimising bar while no interaction is under way shrinks it, so a
    // resize or value change minimises it again.
    if (!Designing() && FAutoMinimise && Interaction() == FXControlState::None && !FMinimised)
        setMinimised(true);
}

void FXScrollbar::PaintBuffer(QPainter& painter) {
    // The control's own background is set before DrawBackground paints it; track, thumb and arrows
    // follow in that order.
    setColor(FDrawColors->BackGround());
    DrawBackground(painter);
    DrawRoundRect(painter, QRectF(FDrawRect), 2 * FRoundness, ToQColor(FBackgroundColor));
    const QColor thumb = ToQColor(FDrawColors->ForeGround());
    DrawRoundRect(painter, ThumbShape(), FRoundness, thumb);
    if (FEnableButtons && !FMinimised) {
        const bool vertical = FOrientation == FXOrientation::Vertical;
        const bool pressed = Interaction() == FXControlState::Press;
        const auto arrowRect = [&](const QRect& button, bool first, bool down) {
            // A pressed button's arrow is inset 3 pixels; otherwise half of FSliderSpacing rounded
            // half to even, so a spacing of 3 gives nearbyint(1.5) = 2. Each arrow is then pulled
            // FSliderSpacing away from the bar's outer end.
            const int inset = down ? 3 : int(std::nearbyint(FSliderSpacing / 2.0));
            QRect area = button.adjusted(inset, inset, -inset, -inset);
            if (vertical)
                first ? area.setTop(area.top() + FSliderSpacing)
                      : area.setBottom(area.bottom() - FSliderSpacing);
            else
                first ? area.setLeft(area.left() + FSliderSpacing)
                      : area.setRight(area.right() - FSliderSpacing);
            return QRectF(area);
        };
        DrawArrowTriangle(painter, arrowRect(FButton1, true, pressed && Contains1),
                          vertical ? Qt::UpArrow : Qt::LeftArrow, thumb);
        DrawArrowTriangle(painter, arrowRect(FButton2, false, pressed && Contains2),
                          vertical ? Qt::DownArrow : Qt::RightArrow, thumb);
    }
    FXWindowsControl::PaintBuffer(painter);
}

void FXScrollbar::InteractionStateChanged(FXControlState AState) {
    // Hovering or pressing expands an auto-minimising bar; returning to no interaction shrinks it
    // again.
    if (!Designing() && FAutoMinimise) {
        if (AState != FXControlState::None && FMinimised) ApplyMinimised(false);
        if (AState == FXControlState::None && !FMinimised) ApplyMinimised(true);
    }
    // Layout follows so the thumb and the auto-minimise check see the new state.
    Layout();
    FXWindowsControl::InteractionStateChanged(AState);
}

void FXScrollbar::ScaleChanged(double Scaling) {
    // A custom thumb length scales with the display: 30 at 1.5 becomes 45; 0 stays 0, keeping
    // automatic sizing.
    FCustomScrollBarHeight = int(std::lround(FCustomScrollBarHeight * Scaling));
    FXWindowsControl::ScaleChanged(Scaling);
    Layout();
}

bool FXScrollbar::HandleKeyDown(int Key, Qt::KeyboardModifiers Shift) {
    // The arrows along the bar scroll instead of moving the focus.
    const bool vertical = FOrientation == FXOrientation::Vertical;
    // Only the pair along the bar is claimed; the crossing pair goes to the base handler.
    if (vertical && (Key == Qt::Key_Up || Key == Qt::Key_Down)) return true;
    if (!vertical && (Key == Qt::Key_Left || Key == Qt::Key_Right)) return true;
    return FXWindowsControl::HandleKeyDown(Key, Shift);
}

void FXScrollbar::resizeEvent(QResizeEvent* event) {
    Layout();
    FXWindowsControl::resizeEvent(event);
}

void FXScrollbar::StepButton() {
    // The first button wins if both flags are set; with neither set, nothing moves.
    if (Contains1)
        setPosition(FPosition - FSmallChange);
    else if (Contains2)
        setPosition(FPosition + FSmallChange);
}

void FXScrollbar::RepeatTick() {
    // The first tick comes after the 500 ms press delay; from then on it repeats every 50 ms until
    // release or hiding.
    FRepeater->setInterval(50);
    StepButton();
}

void FXScrollbar::TrackPointer(const QPoint& point) {
    const bool vertical = FOrientation == FXOrientation::Vertical;
    // The pointer stands for the thumb's centre: length 225 and thumb 40 give 185 of travel, so a
    // pointer at 112 gives (112 − 20) / 185 ≈ 0.497, position 199 of 0..400. Shares outside 0..1
    // are clamped by setPosition.
    const int along = vertical ? point.y() - FDrawRect.top() : point.x() - FDrawRect.left();
    const int length = vertical ? FDrawRect.height() : FDrawRect.width();
    const int travel = length - FScrollBarHeight;
    const double share = travel != 0 ? double(along - FScrollBarHeight / 2.0) / travel : 0.0;
    setPosition(FMin + std::llround(share * double(FMax - FMin)));
}

void FXScrollbar::mousePressEvent(QMouseEvent* event) {
    FXWindowsControl::mousePressEvent(event);
    // Run first to refresh Contains1 and Contains2 for the press point; the event is not a move,
    // so the base move handler is skipped.
    mouseMoveEvent(event);
    if (event->button() != Qt::LeftButton) return;
    // Without buttons the whole bar is thumb and track: a drag can start anywhere.
    if (!Contains1 && !Contains2) {
        // A drag set up here moves the thumb only from the next move, since mouseMoveEvent ran
        // before the flag was set.
        FPressInitiated = true;
        return;
    }
    StepButton();
    // Reset because a previous hold left the interval at 50 ms.
    FRepeater->setInterval(500);
    FRepeater->start();
}

void FXScrollbar::mouseMoveEvent(QMouseEvent* event) {
    if (event->type() == QEvent::MouseMove) FXWindowsControl::mouseMoveEvent(event);
    const QPoint point = event->position().toPoint();
    // While dragging, hover over the buttons is not tracked.
    if (FPressInitiated) {
        TrackPointer(point);
        return;
    }
    if (!FEnableButtons) {
        Contains1 = Contains2 = false;
        return;
    }
    const bool over1 = FButton1.contains(point);
    const bool over2 = FButton2.contains(point);
    // Repaints only when the hover changes.
    if (over1 == Contains1 && over2 == Contains2) return;
    Contains1 = over1;
    Contains2 = over2;
    Invalidate();
}

void FXScrollbar::mouseReleaseEvent(QMouseEvent* event) {
    FXWindowsControl::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    // Only the left button ends a drag or a repeat, matching the press.
    FPressInitiated = false;
    if (FEnableButtons) Invalidate();
    FRepeater->stop();
}

void FXScrollbar::keyPressEvent(QKeyEvent* event) {
    const bool vertical = FOrientation == FXOrientation::Vertical;
    // A page is FPageSize when that is 2 or more, else a tenth of the range but at least one small
    // step: a range of 500 with SmallChange 1 pages by 50.
    const qint64 page = FPageSize >= 2 ? FPageSize : std::max<qint64>(FSmallChange, (FMax - FMin) / 10);
    switch (event->key()) {
    case Qt::Key_Minus:
        setPosition(FPosition - FSmallChange);
        return;
    case Qt::Key_Plus:
        setPosition(FPosition + FSmallChange);
        return;
    case Qt::Key_Up:
    case Qt::Key_Left:
        // An arrow across the bar is not handled here and falls through to the base handler.
        if (vertical == (event->key() == Qt::Key_Up)) {
            setPosition(FPosition - FSmallChange);
            return;
        }
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (vertical == (event->key() == Qt::Key_Down)) {
            setPosition(FPosition + FSmallChange);
            return;
        }
        break;
    // Beyond the two characters, the keys every desktop scroll bar answers.
    case Qt::Key_PageUp:
        setPosition(FPosition - page);
        return;
    case Qt::Key_PageDown:
        setPosition(FPosition + page);
        return;
    case Qt::Key_Home:
        setPosition(FMin);
        return;
    case Qt::Key_End:
        setPosition(FMax);
        return;
    default:
        break;
    }
    FXWindowsControl::keyPressEvent(event);
}

void FXScrollbar::hideEvent(QHideEvent* event) {
    // A hidden bar stops repeating, drops its drag and ends any fade at its final colour, so it is
    // settled when shown again.
    FRepeater->stop();
    FPressInitiated = false;
    if (FAnim->isActive()) {
        FAnim->stop();
        FAnimPos = 255;
        FBackgroundColor = StateTrackColor(FMinimised);
    }
    FXWindowsControl::hideEvent(event);
}
