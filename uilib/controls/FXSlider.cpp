// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXSlider.h"

#include "uilib/controls/FXAccessibleStatus.h"
#include "uilib/controls/FXDrawing.h"
#include "uilib/forms/FXFormReading.h"
#include "uilib/forms/FXHintPopup.h"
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

int DotTarget(FXControlState state) {
    switch (state) {
    case FXControlState::Hover:
        return 65;
    case FXControlState::Press:
        return 45;
    default:
        return 50;
    }
}

} // namespace

// The order of calls here matters: PlaceThumb computes FPositionDraw, which Layout then reads to
// place the thumb and the filled part, so PlaceThumb must run first. The one-millisecond fill
// timer drives the dot animation in FillTick.
FXSlider::FXSlider(QWidget* parent) : FXWindowsControl(parent) {
    FHint = new FXHintPopup(this);
    FFillTick = new QTimer(this);
    FFillTick->setInterval(1);
    connect(FFillTick, &QTimer::timeout, this, &FXSlider::FillTick);
    FCustomColors = new FXCompleteColorSets(this);
    FDrawColors = new FXCompleteColorSet(this);
    FIconColors = new FXCompleteColorSet(this);
    setAutoFocusLine(true);
    // The dot follows the pointer over the thumb, which needs moves without a button held.
    setMouseTracking(true);
    resize(225, 40);
    PlaceThumb();
    Layout();
    UpdateColors();
}

FXSlider::~FXSlider() = default;

void FXSlider::setAutomaticCursorPointer(bool value) {
    FAutomaticMouseCursor = value;
    if (!value) unsetCursor();
}

// While a form is being read, the stored size is kept as it is. Otherwise width and height are
// swapped, so a 225 by 40 horizontal slider becomes 40 by 225.
void FXSlider::setOrientation(FXOrientation value) {
    if (FOrientation == value) return;
    FOrientation = value;
    if (!FXFormReading::Active()) resize(height(), width());
    PlaceThumb();
    Layout();
    Invalidate();
}

void FXSlider::setSliderHeight(int value) {
    if (FSliderHeight == value) return;
    FSliderHeight = value;
    Layout();
    Invalidate();
}

void FXSlider::setIconSize(int value) {
    if (FIconSize == value) return;
    FIconSize = value;
    PlaceThumb();
    Layout();
    Invalidate();
}

// Form reading skips both the clamp and all notifications. Otherwise OnChangeValue and the
// accessibility update fire for every change, but OnChange fires only for Change::User.
// Relayout::No lets a caller such as the drag code place the thumb itself afterwards. The upper
// bound max(FMin, FMax) keeps the clamp valid if Max is below Min.
void FXSlider::SetValue(qint64 value, Relayout relayout, Change change) {
    // Clamped before the comparison: a step past the end is no change and reports none.
    const bool reading = FXFormReading::Active();
    if (!reading) value = std::clamp(value, FMin, std::max(FMin, FMax));
    if (FPosition == value) return;
    FPosition = value;
    if (!reading) {
        if (change == Change::User) emit OnChange();
        emit OnChangeValue();
        NotifyAccessibleValue(this, double(FPosition));
    }
    if (relayout == Relayout::No) return;
    PlaceThumb();
    Layout();
    Invalidate();
}

// Raising Min also drags Max and the position up with it. SetValue skips the relayout here because
// PlaceThumb and Layout follow anyway. SetValue clamps against the new bounds.
void FXSlider::setMin(qint64 value) {
    if (FMin == value) return;
    FMin = value;
    if (!FXFormReading::Active()) {
        if (FMax < value) FMax = value;
        if (FPosition < value) SetValue(value, Relayout::No, Change::Program);
    }
    PlaceThumb();
    Layout();
    Invalidate();
}

// This mirrors setMin: lowering Max pulls Min and the position down with it.
void FXSlider::setMax(qint64 value) {
    if (FMax == value) return;
    FMax = value;
    if (!FXFormReading::Active()) {
        if (FMin > value) FMin = value;
        if (FPosition > value) SetValue(value, Relayout::No, Change::Program);
    }
    PlaceThumb();
    Layout();
    Invalidate();
}

// Negative counts are ignored; zero draws no marks.
void FXSlider::setTotalTicks(int value) {
    if (FTotalTicks == value || value < 0) return;
    FTotalTicks = value;
    Invalidate();
}

void FXSlider::setSmallChange(int value) {
    if (value > 0) FSmallChange = value;
}

// FCenterFill is a percentage of the thumb size. With FCenterFill 50 and FIconSize 20 the dot is
// 10 pixels across.
int FXSlider::DotSize() const {
    return int(FCenterFill / 100.0 * FIconSize);
}

// Marks sit at the thumb centre for evenly spaced values. Example: a 200-pixel track with a
// 20-pixel thumb and 5 ticks gives a travel of 180. The marks land at start+10 plus 0, 45, 90, 135
// and 180.
QVector<int> FXSlider::TickPositions() const {
    QVector<int> ticks;
    const int travel = TrackLength() - FIconSize;
    for (int i = 0; i < FTotalTicks; ++i) {
        // A single mark sits at the start rather than dividing by zero.
        const double share = FTotalTicks > 1 ? double(i) / (FTotalTicks - 1) : 0.0;
        ticks.append(TrackStart() + FIconSize / 2 + int(share * travel));
    }
    return ticks;
}

// The thumb is only re-placed when the size has changed since the last Layout, which records it in
// FLayoutSize.
void FXSlider::Invalidate() {
    if (FLayoutSize != size()) {
        PlaceThumb();
        Layout();
    }
    FXWindowsControl::Invalidate();
}

void FXSlider::UpdateTheme(bool) {
    UpdateColors();
    Layout();
    Invalidate();
}

TColor FXSlider::Background() {
    return FDrawColors->BackGround();
}

// The range callbacks read the live fields on every query. An assistive-technology set is rounded
// to a whole value and counts as a user change, so OnChange fires.
QAccessibleInterface* FXSlider::CreateAccessibleInterface() {
    FXAccessibleRange range;
    range.Current = [this] { return double(FPosition); };
    range.Minimum = [this] { return double(FMin); };
    range.Maximum = [this] { return double(FMax); };
    range.Set = [this](double value) { SetValue(qint64(std::llround(value)), Relayout::Yes, Change::User); };
    range.Step = FSmallChange;
    return new FXAccessibleStatus(
        this, AccessibleRole(), [this] { return AccessibleText(); }, nullptr, range);
}

// Nothing is done until a theme manager exists.
void FXSlider::UpdateColors() {
    if (ThemeManager == nullptr) return;
    const bool dark = ThemeManager->DarkTheme();
    // With custom colours, the thumb body takes the theme's custom foreground, and its outline is
    // 25 darker.
    if (FCustomColors->Enabled()) {
        FDrawColors->LoadFrom(*FCustomColors, dark);
        FIconColors->LoadFrom(*FCustomColors, dark);
        FIconColors->setBackGround(dark ? FCustomColors->DarkForeGround() : FCustomColors->LightForeGround());
        FIconColors->setForeGround(ChangeLightness(FIconColors->BackGround(), -25));
        FIconColors->setAccent(FCustomColors->Accent());
    } else {
        FDrawColors->Assign(ThemeManager->SystemColor());
        FIconColors->Assign(ThemeManager->SystemColor());
        // Otherwise the background follows the parent's. The track interior is lightened by 150 on
        // dark themes and darkened by 100 on light ones.
        FDrawColors->setBackGround(GetParentBackgroundColor(FDrawColors->BackGround()));
        const TColor interior = ThemeManager->SystemColor()->BackGroundInterior();
        if (dark) {
            FDrawColors->setBackGroundInterior(ChangeLightness(interior, 150));
            FIconColors->setForeGround(ChangeLightness(FDrawColors->BackGroundInterior(), -150));
            FIconColors->setBackGround(ChangeLightness(FDrawColors->BackGroundInterior(), -100));
        } else {
            FDrawColors->setBackGroundInterior(ChangeLightness(interior, -100));
            FIconColors->setForeGround(ChangeLightness(FDrawColors->BackGround(), -25));
            FIconColors->setBackGround(ChangeLightness(FDrawColors->BackGround(), -10));
        }
    }
    // Both accents are computed from the background before it is changed. After this block, both
    // accents and the background hold the same lightened colour, so the filled part blends into
    // the background.
    if (!isEnabled()) {
        FDrawColors->setAccent(ChangeLightness(FDrawColors->BackGround(), 20));
        FIconColors->setAccent(ChangeLightness(FDrawColors->BackGround(), 20));
        FDrawColors->setBackGround(ChangeLightness(FDrawColors->BackGround(), 20));
    }
}

int FXSlider::TrackStart() const {
    return FOrientation == FXOrientation::Horizontal ? FSliderRect.left() : FSliderRect.top();
}

int FXSlider::TrackLength() const {
    return FOrientation == FXOrientation::Horizontal ? FSliderRect.width() : FSliderRect.height();
}

int FXSlider::Along(const QPoint& point) const {
    return FOrientation == FXOrientation::Horizontal ? point.x() : point.y();
}

// Converts the value into a pixel offset for the thumb's leading edge. Example: a width of 225, a
// thumb of 20, a range of 0..100 and a position of 50 give int(205 × 0.5) = 102. An empty range
// puts the thumb at the start.
void FXSlider::PlaceThumb() {
    const QRect area = GetClientRect();
    const int length = FOrientation == FXOrientation::Horizontal ? area.width() : area.height();
    const qint64 range = FMax - FMin;
    FPositionDraw =
        range != 0 ? int(double(length - FIconSize) * double(FPosition - FMin) / double(range)) : 0;
}

// The track spans the full client length and is centred across it. The filled part runs from the
// track start to the thumb's centre.
void FXSlider::Layout() {
    FLayoutSize = size();
    FDrawRect = GetClientRect();
    FRoundness = FSliderHeight / 2;
    const QRect& d = FDrawRect;
    if (FOrientation == FXOrientation::Horizontal) {
        FSliderRect = QRect(d.left(), d.top() + (d.height() - FSliderHeight) / 2, d.width(), FSliderHeight);
        FIconRect =
            QRect(d.left() + FPositionDraw, d.top() + (d.height() - FIconSize) / 2, FIconSize, FIconSize);
        FSliderFull =
            QRect(FSliderRect.left(), FSliderRect.top(), FPositionDraw + FIconSize / 2, FSliderHeight);
    } else {
        FSliderRect = QRect(d.left() + (d.width() - FSliderHeight) / 2, d.top(), FSliderHeight, d.height());
        FIconRect =
            QRect(d.left() + (d.width() - FIconSize) / 2, d.top() + FPositionDraw, FIconSize, FIconSize);
        FSliderFull =
            QRect(FSliderRect.left(), FSliderRect.top(), FSliderHeight, FPositionDraw + FIconSize / 2);
    }
}

// The timer stops as soon as the target is already reached. Otherwise it is started only if idle,
// so repeated state changes don't restart it.
void FXSlider::UpdateDotTarget() {
    FDestinedFill = DotTarget(Interaction());
    if (FCenterFill == FDestinedFill) {
        FFillTick->stop();
        return;
    }
    // A hidden slider has nobody to show the dot's growth to.
    if (!isVisible()) {
        FCenterFill = FDestinedFill;
        return;
    }
    if (!FFillTick->isActive()) FFillTick->start();
}

// The fill moves 2 percentage points per tick and is clamped so it lands exactly on the target.
// Example: from 50 to 65 the steps are 52, …, 64, 65, and then the timer stops.
void FXSlider::FillTick() {
    if (FCenterFill < FDestinedFill)
        FCenterFill = std::min(FCenterFill + 2, FDestinedFill);
    else
        FCenterFill = std::max(FCenterFill - 2, FDestinedFill);
    Invalidate();
    if (FCenterFill == FDestinedFill) FFillTick->stop();
}

// The FOnHint callback, when set, is called with the text before it is shown. The hint sits two
// thumb sizes above the thumb's centre on a horizontal slider and to its left on a vertical one.
// Auto-hide stays off so the hint persists during a drag.
void FXSlider::ShowPositionHint() {
    if (!FEnablePositionHint) return;
    QString text = QString::number(FPosition);
    if (FOnHint) FOnHint(this, text);
    const QPoint centre = FIconRect.center();
    const QPoint above = FOrientation == FXOrientation::Horizontal ? centre - QPoint(0, 2 * FIconSize)
                                                                   : centre - QPoint(2 * FIconSize, 0);
    QFont font = FHint->GetFont();
    font.setPointSize(11);
    FHint->SetFont(font);
    FHint->setText(text);
    FHint->setCenterToPosition(true);
    FHint->setDuration(1000);
    FHint->setAutoHide(false);
    FHint->ShowAtPoint(mapToGlobal(above));
}

// Each keyboard step shows the hint and then lets it hide by itself, since no release will follow.
void FXSlider::StepBy(qint64 delta) {
    SetValue(FPosition + delta, Relayout::Yes, Change::User);
    ShowPositionHint();
    FHint->setAutoHide(true);
}

// The painting order sets the stacking: track, filled part, tick marks, then the thumb, with the
// dot on top.
void FXSlider::PaintBuffer(QPainter& painter) {
    setColor(FDrawColors->BackGround());
    DrawBackground(painter);
    const QColor track = ToQColor(FDrawColors->BackGroundInterior());
    DrawRoundRect(painter, QRectF(FSliderRect), FRoundness, track);
    DrawRoundRect(painter, QRectF(FSliderFull), FRoundness, ToQColor(FDrawColors->Accent()));
    // Each tick is a 2-pixel bar on both sides of the track. It runs across the thumb's band with
    // a 3-pixel gap from the track.
    for (const int t : TickPositions()) {
        if (FOrientation == FXOrientation::Horizontal) {
            DrawRoundRect(painter, QRectF(t - 1, FIconRect.top(), 2, FSliderRect.top() - 3 - FIconRect.top()),
                          2, track);
            const int below = FSliderRect.top() + FSliderRect.height() + 3;
            DrawRoundRect(painter, QRectF(t - 1, below, 2, FIconRect.top() + FIconSize - below), 2, track);
        } else {
            DrawRoundRect(painter,
                          QRectF(FIconRect.left(), t - 1, FSliderRect.left() - 3 - FIconRect.left(), 2), 2,
                          track);
            const int right = FSliderRect.left() + FSliderRect.width() + 3;
            DrawRoundRect(painter, QRectF(right, t - 1, FIconRect.left() + FIconSize - right, 2), 2, track);
        }
    }
    DrawRoundRect(painter, QRectF(FIconRect), FIconSize, ToQColor(FIconColors->BackGround()),
                  QPen(ToQColor(FIconColors->ForeGround()), 0.2));
    const int dot = DotSize();
    // Centres the dot in the thumb. Example: a 20-pixel thumb with a 10-pixel dot gives an inset
    // of 5 on each side.
    const double inset = (FIconSize - dot) / 2.0;
    DrawRoundRect(painter, QRectF(FIconRect).adjusted(inset, inset, -inset, -inset), dot,
                  ToQColor(FIconColors->Accent()));
    FXWindowsControl::PaintBuffer(painter);
}

void FXSlider::InteractionStateChanged(FXControlState AState) {
    Layout();
    UpdateDotTarget();
    FXWindowsControl::InteractionStateChanged(AState);
    // Any state other than Press releases the hint so it can hide.
    if (AState != FXControlState::Press && FEnablePositionHint) FHint->setAutoHide(true);
}

// Both sizes are rounded to whole pixels after scaling, then the thumb is re-placed for them.
void FXSlider::ScaleChanged(double Scaling) {
    FXWindowsControl::ScaleChanged(Scaling);
    FSliderHeight = int(std::lround(FSliderHeight * Scaling));
    FIconSize = int(std::lround(FIconSize * Scaling));
    PlaceThumb();
    Layout();
}

// Returning true claims the arrows along the track so they reach keyPressEvent. Arrows across the
// track go to the base class.
bool FXSlider::HandleKeyDown(int Key, Qt::KeyboardModifiers Shift) {
    // The arrows along the track step the value instead of moving the focus.
    const bool horizontal = FOrientation == FXOrientation::Horizontal;
    if (horizontal && (Key == Qt::Key_Left || Key == Qt::Key_Right)) return true;
    if (!horizontal && (Key == Qt::Key_Up || Key == Qt::Key_Down)) return true;
    return FXWindowsControl::HandleKeyDown(Key, Shift);
}

void FXSlider::resizeEvent(QResizeEvent* event) {
    PlaceThumb();
    Layout();
    FXWindowsControl::resizeEvent(event);
}

// Passing the press to mouseMoveEvent makes a click jump the value to the pointer. The move
// handler skips the base move code for this non-move event.
void FXSlider::mousePressEvent(QMouseEvent* event) {
    FXWindowsControl::mousePressEvent(event);
    UpdateDotTarget();
    mouseMoveEvent(event);
    Invalidate();
}

// While pressed with the left button, the pointer sets the value. Example: a track start of 0, a
// travel of 180 and a range of 0..100 with the pointer at x 100 give an offset of 90, a share of
// 0.5 and a value of 50. The share is unclamped, so SetValue does the clamping.
void FXSlider::mouseMoveEvent(QMouseEvent* event) {
    if (event->type() == QEvent::MouseMove) FXWindowsControl::mouseMoveEvent(event);
    const QPoint point = event->position().toPoint();
    if (Interaction() == FXControlState::Press && (event->buttons() & Qt::LeftButton)) {
        const int travel = TrackLength() - FIconSize;
        const int offset = Along(point) - FIconSize / 2 - TrackStart();
        const double share = travel != 0 ? double(offset) / travel : 0.0;
        const qint64 value = FMin + std::llround(share * double(FMax - FMin));
        SetValue(value, Relayout::No, Change::User);
        // With snapping, the thumb jumps to the value's place. Otherwise it follows the pointer,
        // limited to 0..travel.
        if (FAlwaysSnap)
            PlaceThumb();
        else
            FPositionDraw = std::clamp(offset, 0, std::max(travel, 0));
        Layout();
        ShowPositionHint();
        Invalidate();
        return;
    }
    // Hover is tracked only with no buttons held. The thumb test checks just the band across the
    // track, so anywhere level with the thumb counts as hovering it.
    if (event->buttons() != Qt::NoButton) return;
    const bool overThumb = FOrientation == FXOrientation::Horizontal
                               ? point.y() >= FIconRect.top() && point.y() <= FIconRect.bottom()
                               : point.x() >= FIconRect.left() && point.x() <= FIconRect.right();
    if (rect().contains(point)) SetInteractionState(overThumb ? FXControlState::Hover : FXControlState::None);
    if (FAutomaticMouseCursor) {
        if (FIconRect.contains(point))
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
    }
}

// Re-placing from the value moves a freely dragged thumb onto its value's position. Non-left
// releases stop here, after the hint has been shown.
void FXSlider::mouseReleaseEvent(QMouseEvent* event) {
    FXWindowsControl::mouseReleaseEvent(event);
    PlaceThumb();
    Layout();
    ShowPositionHint();
    Invalidate();
    if (event->button() != Qt::LeftButton) return;
    UpdateDotTarget();
    // The remaining hint is given a short lifetime before it hides itself.
    if (FHint->IsVisible()) {
        FHint->setDuration(100);
        FHint->setAutoHide(true);
    }
}

void FXSlider::keyPressEvent(QKeyEvent* event) {
    const bool horizontal = FOrientation == FXOrientation::Horizontal;
    // A page is a tenth of the range, but never less than one small step. Example: a range of
    // 0..100 with SmallChange 1 gives 10.
    const qint64 page = std::max<qint64>(FSmallChange, (FMax - FMin) / 10);
    switch (event->key()) {
    case Qt::Key_Minus:
        StepBy(-FSmallChange);
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        StepBy(FSmallChange);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        // Left on a horizontal slider and Up on a vertical one decrease the value. Up on a
        // horizontal slider falls through to the base class.
        if (horizontal == (event->key() == Qt::Key_Left)) {
            StepBy(-FSmallChange);
            return;
        }
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (horizontal == (event->key() == Qt::Key_Right)) {
            StepBy(FSmallChange);
            return;
        }
        break;
    // Beyond the arrows, the keys every desktop slider answers: Page Up raises a
    // horizontal slider's value and moves a vertical one's thumb up, as elsewhere.
    case Qt::Key_PageUp:
        StepBy(horizontal ? page : -page);
        return;
    case Qt::Key_PageDown:
        StepBy(horizontal ? -page : page);
        return;
    // Home and End go through StepBy as a difference so the hint appears. The usual clamp applies.
    case Qt::Key_Home:
        StepBy(FMin - FPosition);
        return;
    case Qt::Key_End:
        StepBy(FMax - FPosition);
        return;
    default:
        break;
    }
    FXWindowsControl::keyPressEvent(event);
}

// The animation is finished at once and the hint is removed, so nothing stays on screen or keeps
// ticking while the slider is hidden.
void FXSlider::hideEvent(QHideEvent* event) {
    FFillTick->stop();
    FCenterFill = FDestinedFill;
    FHint->Hide();
    FXWindowsControl::hideEvent(event);
}

bool FXSlider::event(QEvent* event) {
    // The value hint stands in for the platform's tooltip.
    if (event->type() == QEvent::ToolTip && FEnablePositionHint) return true;
    return FXWindowsControl::event(event);
}
