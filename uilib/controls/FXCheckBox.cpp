// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXCheckBox.h"

#include "uilib/controls/FXAccessibleStatus.h"
#include "uilib/controls/FXIconSelect.h"
#include "uilib/controls/SymbolFont.h"
#include "uilib/forms/FXFormReading.h"
#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/FXColorSets.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXSingleColorStateSet.h"
#include "uilib/theme/FXThemeManager.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr char16_t BoxOutline = 0xE003;
constexpr char16_t BoxChecked = 0xE005;
constexpr char16_t BoxFilled = 0xE73B;
constexpr char16_t BoxMixed = 0xE73C;

// A rectangle from its edges, the right and bottom ones exclusive.
QRect Edges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

QString Glyph(char16_t codePoint, const QFont& font) {
    return SymbolText(QString(QChar(codePoint)), font.family());
}

QPoint PartWay(const QPoint& from, const QPoint& to, double fraction) {
    return from + QPoint(int(std::nearbyint(fraction * (to.x() - from.x()))),
                         int(std::nearbyint(fraction * (to.y() - from.y()))));
}

} // namespace

// The timer gets this control as its QObject parent, so Qt deletes it with the control. The
// constructor lays out and loads colours once, so the rectangles and pens are ready before the
// first paint.
FXCheckBox::FXCheckBox(QWidget* parent) : FXWindowsControl(parent) {
    // The icon face comes from the theme manager when one exists, otherwise from MaterialIconFont;
    // ScaleChanged later multiplies the 16-point size set here.
    FIconFont.setFamily(ThemeManager != nullptr ? ThemeManager->IconFont() : QString(MaterialIconFont));
    FIconFont.setPointSize(16);
    FCustomColors = new FXColorSets(this, false);
    FIconAccentColors = new FXSingleColorStateSet(this);
    FDrawColors = new FXCompleteColorSet(this);
    FImage = new FXIconSelect(this);
    FAnimateTimer = new QTimer(this);
    // Each timeout adds 5 to the status, so a tick takes 20 timeouts to go from 0 to 100. With a 1
    // ms interval, the real pace depends on how fast the event loop delivers the timeouts.
    FAnimateTimer->setInterval(1);
    connect(FAnimateTimer, &QTimer::timeout, this, &FXCheckBox::AnimateTick);
    setAutoFocusLine(true);
    // Resizing to the designed 180 by 30 comes before DoLayout, so the first layout uses that
    // size. The explicit DoLayout call gives valid rectangles even when no resize event has been
    // delivered yet.
    resize(180, 30);
    DoLayout();
    UpdateColors();
}

FXCheckBox::~FXCheckBox() = default;

// Each setter here returns early on an unchanged value, so writing the same value twice neither
// lays out nor repaints.
void FXCheckBox::setIconFont(const QFont& value) {
    if (FIconFont == value) return;
    FIconFont = value;
    DoLayout();
    Invalidate();
}

// Turning Grayed off while the box shows Grayed moves it to Unchecked directly, not through
// setState. No OnChange, animation or accessibility notice follows.
void FXCheckBox::setAllowGrayed(bool value) {
    if (FAllowGrayed == value) return;
    FAllowGrayed = value;
    if (!value && FState == FXCheckBoxState::Grayed) {
        FState = FXCheckBoxState::Unchecked;
        Invalidate();
    }
}

void FXCheckBox::setState(FXCheckBoxState value) {
    if (FState == value) return;
    // A box nobody sees gets its whole tick at once.
    const bool animate =
        FAnimationEnabled && value == FXCheckBoxState::Checked && FState == FXCheckBoxState::Unchecked &&
        !(ThemeManager && ThemeManager->Designing()) && !FXFormReading::Active() && isVisible();
    // Only the step from Unchecked to Checked animates. Grayed to Checked, or any change while
    // designing, during form reading or while hidden, sets the status to 100 and stops a running
    // tick.
    if (animate) {
        FAnimationStatus = 0;
        FAnimateTimer->start();
    } else {
        FAnimationStatus = 100;
        FAnimateTimer->stop();
    }
    // The state is stored before OnChange is emitted, so handlers that read State() see the new
    // value.
    FState = value;
    emit OnChange();
    Invalidate();
    // Both the checked and the mixed flag are reported as changed, because a move among the three
    // states can alter either one.
    QAccessible::State changed;
    changed.checked = true;
    changed.checkStateMixed = true;
    NotifyAccessibleState(this, changed);
}

void FXCheckBox::setTextSpacing(int value) {
    if (FTextSpacing == value) return;
    FTextSpacing = value;
    DoLayout();
    Invalidate();
}

void FXCheckBox::setText(const QString& value) {
    if (FText == value) return;
    FText = value;
    // The caption's width is part of the size a layout gives the control.
    updateGeometry();
    Invalidate();
    // The name-change event is built only while an accessibility client is active. AccessibleText
    // uses the caption only when no accessible name is set, but the event is sent in both cases.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void FXCheckBox::setAutomaticCursorPointer(bool value) {
    FAutomaticMouseCursor = value;
    // The cursor follows the pointer over the box, which needs moves without a button held.
    setMouseTracking(value);
    // Switching the feature off also clears any pointing-hand cursor that mouseMoveEvent left
    // behind.
    if (!value) unsetCursor();
}

// Wrapping changes only how PaintBuffer fills the existing text rectangle, so no new layout is
// needed.
void FXCheckBox::setWordWrap(bool value) {
    if (FWordWrap == value) return;
    FWordWrap = value;
    Invalidate();
}

// DoLayout multiplies the caption font's line height by this scale to size the image slot. For
// example, 1.5 with a 20-pixel line gives 30 pixels.
void FXCheckBox::setImageScale(double value) {
    if (FImageScale == value) return;
    FImageScale = value;
    DoLayout();
    Invalidate();
}

void FXCheckBox::setLayout(FXDrawLayout value) {
    if (FLayout == value) return;
    FLayout = value;
    DoLayout();
    Invalidate();
}

void FXCheckBox::Toggle() {
    switch (FState) {
    case FXCheckBoxState::Unchecked:
        setState(FXCheckBoxState::Checked);
        break;
    case FXCheckBoxState::Checked:
        // From Checked, the next state is Grayed only while AllowGrayed is set. Every path goes
        // through setState, so each toggle emits OnChange.
        setState(FAllowGrayed ? FXCheckBoxState::Grayed : FXCheckBoxState::Unchecked);
        break;
    case FXCheckBoxState::Grayed:
        setState(FXCheckBoxState::Unchecked);
        break;
    }
}

// Each timeout advances the status by 5 and repaints. Once the status passes 99 it is clamped to
// 100 and the timer stops, so Tick never sees more than 100.
void FXCheckBox::AnimateTick() {
    FAnimationStatus += 5;
    Invalidate();
    if (FAnimationStatus > 99) {
        FAnimationStatus = 100;
        FAnimateTimer->stop();
    }
}

// UpdateChildren is ignored because the check box reports itself as no container. Colours reload
// first, then layout, then a repaint.
void FXCheckBox::UpdateTheme(bool) {
    UpdateColors();
    DoLayout();
    Invalidate();
}

// Returns the background that UpdateColors chose, from the custom colours or from the parent.
TColor FXCheckBox::Background() {
    return FDrawColors->BackGround();
}

QString FXCheckBox::AccessibleText() const {
    return accessibleName().isEmpty() ? FText : accessibleName();
}

// The interface asks for text and state through lambdas on each query, so it follows later changes
// without being rebuilt. Its toggle action runs Toggle, which sends OnChange just like a click
// does.
QAccessibleInterface* FXCheckBox::CreateAccessibleInterface() {
    auto* accessible = new FXAccessibleStatus(
        this, AccessibleRole(), [this] { return AccessibleText(); },
        [this](QAccessible::State& state) {
            state.checkable = true;
            state.checked = FState == FXCheckBoxState::Checked;
            state.checkStateMixed = FState == FXCheckBoxState::Grayed;
        });
    accessible->setAction(QAccessibleActionInterface::toggleAction(), [this] { Toggle(); });
    return accessible;
}

void FXCheckBox::UpdateColors() {
    // Without a theme manager, the colour sets keep whatever they already hold.
    if (ThemeManager == nullptr) return;
    FDrawColors->Assign(ThemeManager->SystemColor());
    // A disabled box uses fixed grey for its text and glyph, with ChangeLightness variants at +25
    // and -25 for the other interaction states. It returns before custom colours or the accent are
    // read.
    if (!isEnabled()) {
        FDrawColors->setForeGround(0x808080);
        FIconAccentColors->LoadColors(0x808080, ChangeLightness(0x808080, 25),
                                      ChangeLightness(0x808080, -25));
        return;
    }
    const bool dark = ThemeManager->DarkTheme();
    if (FCustomColors->Enabled()) {
        FDrawColors->setAccent(FCustomColors->Accent());
        FDrawColors->setForeGround(dark ? FCustomColors->DarkForeGround() : FCustomColors->LightForeGround());
        FDrawColors->setBackGround(dark ? FCustomColors->DarkBackGround() : FCustomColors->LightBackGround());
    } else {
        FDrawColors->setAccent(ThemeManager->AccentColor());
        // Without custom colours, the foreground stays as SystemColor assigned it, and the
        // background is taken through GetParentBackgroundColor.
        FDrawColors->setBackGround(GetParentBackgroundColor(FDrawColors->BackGround()));
    }
    const TColor accent = FDrawColors->Accent();
    // The accent read back here is the one just set, so the glyph's three interaction colours
    // follow either the custom or the theme accent.
    FIconAccentColors->LoadColors(accent, ChangeLightness(accent, 25), ChangeLightness(accent, -25));
}

void FXCheckBox::Invalidate() {
    // Comparing the size and the image's presence lets resizes that skip resizeEvent, and icon
    // changes inside FImage, reach the layout before the repaint.
    if (FLayoutSize != size() || FLayoutWithImage != FImage->Enabled()) DoLayout();
    FXWindowsControl::Invalidate();
}

QSize FXCheckBox::sizeHint() const {
    const QSize designed(180, 30);
    if (FLayout == FXDrawLayout::Top || FLayout == FXDrawLayout::Bottom) return designed;
    // Beside its box the caption wants one line of its own width, so that a
    // layout gives a longer caption (a translation) the room it needs; where
    // the room is less, the caption wraps.
    const int box =
        QFontMetrics(FIconFont).horizontalAdvance(Glyph(BoxOutline, FIconFont)) + 3 * FTextSpacing;
    const int picture = FImage->Enabled()
                            ? int(std::nearbyint(FImageScale * QFontMetrics(font()).height())) + FTextSpacing
                            : 0;
    // padding is the part of the widget's width that the client rect leaves out, measured at the
    // current width.
    const int padding = width() - GetClientRect().width();
    const int caption = QFontMetrics(font()).horizontalAdvance(FText) + 2;
    // The width never drops below 180 and the height stays 30. For example, padding 0, a 20-pixel
    // glyph with spacing 6 (38), no picture and a 150-pixel caption (152) give a width of 190.
    return {std::max(designed.width(), padding + box + picture + caption), designed.height()};
}

void FXCheckBox::DoLayout() {
    // Records the size and image presence this layout was computed for; Invalidate compares
    // against them.
    FLayoutSize = size();
    FLayoutWithImage = FImage->Enabled();
    FDrawRect = GetClientRect();
    const int gw = QFontMetrics(FIconFont).horizontalAdvance(Glyph(BoxOutline, FIconFont));
    const int s = FTextSpacing;
    const int a = FImage->Enabled() ? int(std::nearbyint(FImageScale * QFontMetrics(font()).height())) : 0;
    const int l = FDrawRect.left(), t = FDrawRect.top();
    const int r = l + FDrawRect.width(), b = t + FDrawRect.height();
    switch (FLayout) {
    // Left layout example: client left 0, glyph width 20, spacing 6. The icon area spans 0 to 32
    // (glyph plus two spacings), and the text starts one spacing later, at 38.
    case FXDrawLayout::Left:
        FIconRect = Edges(l, t, l + gw + 2 * s, b);
        FTextRect = Edges(l + gw + 3 * s, t, r, b);
        FTextLayout = FXLayout::Beginning;
        break;
    case FXDrawLayout::Right:
        FIconRect = Edges(r - gw - s, t, r, b);
        FTextRect = Edges(l, t, r - gw - s - 2 * s, b);
        FTextLayout = FXLayout::Beginning;
        break;
    case FXDrawLayout::Top:
        // In Top and Bottom layouts, the icon area is a square of the glyph width, centred
        // horizontally, and the text is centred.
        FIconRect = QRect(l + (FDrawRect.width() - gw) / 2, t, gw, gw);
        FTextRect = Edges(l, gw + 3 * s, r, b);
        FTextLayout = FXLayout::Center;
        break;
    case FXDrawLayout::Bottom:
        FIconRect = QRect(l + (FDrawRect.width() - gw) / 2, b - gw, gw, gw);
        FTextRect = Edges(l, t, r, b - gw + 2 * s);
        FTextLayout = FXLayout::Center;
        break;
    }
    // The image rectangle is cleared on every layout, so it stays empty while the image is off.
    // Otherwise it takes a slot of size a at the start of the text area, and the caption moves
    // past it by one spacing, e.g. text at 38 with a 30 gives an image at 38 to 68 and text from
    // 74.
    FImageRect = QRect();
    if (!FImage->Enabled()) return;
    if (FLayout == FXDrawLayout::Left || FLayout == FXDrawLayout::Right) {
        FImageRect = Edges(FTextRect.left(), t, FTextRect.left() + a, b);
        FTextRect.setLeft(FImageRect.left() + FImageRect.width() + s);
    } else {
        FImageRect = Edges(l, FTextRect.top(), r, FTextRect.top() + a);
        FTextRect.setTop(FImageRect.top() + FImageRect.height() + s);
    }
}

FXCheckBox::TickStrokes FXCheckBox::Tick() const {
    // The tick lives in a square as wide as the icon area, centred on it vertically.
    QRect square = FIconRect;
    square.translate(0, square.height() / 2 - square.width() / 2);
    square.setHeight(square.width());
    const int w = square.width();
    // c is the square's centre with integer halving. For w 32 at origin 0,0: c is (16,16), P1 is
    // (11,15), P2 is (14,19) and P3 is (21,12), using w/6=5, w/18=1, w/12=2, w/10=3 and w/7=4.
    const QPoint c((square.left() + square.left() + w) / 2, (square.top() + square.top() + w) / 2);
    TickStrokes tick;
    tick.P1 = QPoint(c.x() - w / 6, c.y() - w / 18);
    tick.P2 = QPoint(c.x() - w / 12, c.y() + w / 10);
    tick.P3 = QPoint(c.x() + w / 6, c.y() - w / 7);
    // The status is split in halves. Up to 50, the first stroke grows from P1 towards P2 and
    // Second stays empty. Above 50, the first stroke is full and the second grows from P2, so 75
    // draws it halfway to P3.
    if (FAnimationStatus <= 50)
        tick.First = QLine(tick.P1, PartWay(tick.P1, tick.P2, FAnimationStatus / 50.0));
    else
        tick.First = QLine(tick.P1, tick.P2);
    if (FAnimationStatus > 50)
        tick.Second = QLine(tick.P2, PartWay(tick.P2, tick.P3, (FAnimationStatus - 50) / 50.0));
    return tick;
}

void FXCheckBox::PaintBuffer(QPainter& painter) {
    // Paint order is background, caption, optional image, then the box. The base PaintBuffer runs
    // last, so whatever it draws lies on top.
    setColor(FDrawColors->BackGround());
    DrawBackground(painter);

    painter.setFont(font());
    painter.setPen(ToQColor(FDrawColors->ForeGround()));
    FXTextFlags flags = FXTextFlag::VerticalCenter;
    flags |= FTextLayout == FXLayout::Beginning ? FXTextFlag::Left
             : FTextLayout == FXLayout::Center  ? FXTextFlag::Center
                                                : FXTextFlag::Right;
    if (FWordWrap) flags |= FXTextFlag::WordWrap;
    DrawTextRect(painter, FTextRect, FText, flags);

    // The glyph colour follows the current interaction state. The background colour is also the
    // stroke colour, so the tick and dash look cut out of the filled box.
    const QColor glyph = ToQColor(FIconAccentColors->GetColor(Interaction()));
    const QColor background = ToQColor(FDrawColors->BackGround());
    painter.setFont(FIconFont);
    painter.setPen(glyph);
    if (FImage->Enabled()) FImage->DrawIcon(painter, FImageRect);

    const auto drawGlyph = [&](char16_t codePoint, const QColor& colour) {
        painter.setPen(colour);
        painter.drawText(FIconRect, Qt::AlignCenter | Qt::TextSingleLine, Glyph(codePoint, painter.font()));
    };
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen line(background, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    switch (FState) {
    case FXCheckBoxState::Unchecked:
        drawGlyph(BoxOutline, ToQColor(FDrawColors->ForeGround()));
        break;
    case FXCheckBoxState::Grayed:
        drawGlyph(BoxFilled, glyph);
        // With animation enabled, Grayed draws a dash over the middle of the icon width. For w 32,
        // round(9.6)=10 gives a dash from left+10 to left+21.
        if (FAnimationEnabled) {
            const int w = FIconRect.width();
            const int cy = FIconRect.top() + FIconRect.height() / 2;
            painter.setPen(line);
            painter.drawLine(QPoint(FIconRect.left() + int(std::nearbyint(0.3 * w)), cy),
                             QPoint(FIconRect.left() + w - int(std::nearbyint(0.3 * w)) - 1, cy));
        } else {
            drawGlyph(BoxMixed, background);
        }
        break;
    case FXCheckBoxState::Checked:
        // AnimationEnabled picks the drawing style even when no tick is running. It draws an
        // outline, then the filled glyph one point larger, then the strokes Tick returns. Without
        // it, a single checked glyph is drawn.
        if (FAnimationEnabled) {
            drawGlyph(BoxOutline, glyph);
            QFont larger = FIconFont;
            larger.setPointSizeF(FIconFont.pointSizeF() + 1);
            painter.setFont(larger);
            drawGlyph(BoxFilled, glyph);
            const TickStrokes tick = Tick();
            painter.setPen(line);
            if (tick.First) painter.drawLine(*tick.First);
            if (tick.Second) painter.drawLine(*tick.Second);
        } else {
            drawGlyph(BoxChecked, glyph);
        }
        break;
    }
    FXWindowsControl::PaintBuffer(painter);
}

void FXCheckBox::ScaleChanged(double Scaling) {
    FXWindowsControl::ScaleChanged(Scaling);
    // The font rounds to whole points and the spacing to whole pixels. For example, 16 at 1.25
    // gives 20, and spacing 6 gives lround(7.5)=8.
    FIconFont.setPointSizeF(double(std::lround(FIconFont.pointSizeF() * Scaling)));
    FTextSpacing = int(std::lround(FTextSpacing * Scaling));
    DoLayout();
}

void FXCheckBox::resizeEvent(QResizeEvent* event) {
    // Laying out before the base handler keeps FLayoutSize equal to the new size, so the next
    // Invalidate does not lay out again.
    DoLayout();
    FXWindowsControl::resizeEvent(event);
}

void FXCheckBox::mouseReleaseEvent(QMouseEvent* event) {
    // The box toggles only when the left button is released inside the whole widget, not just the
    // icon. Releasing after dragging off does nothing, and a disabled box never toggles.
    if (event->button() == Qt::LeftButton && isEnabled() && rect().contains(event->position().toPoint()))
        Toggle();
    FXWindowsControl::mouseReleaseEvent(event);
}

void FXCheckBox::mouseMoveEvent(QMouseEvent* event) {
    FXWindowsControl::mouseMoveEvent(event);
    if (!FAutomaticMouseCursor) return;
    // The pointing hand shows only over the icon area, although a click anywhere in the widget
    // toggles.
    if (FIconRect.contains(event->position().toPoint()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void FXCheckBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A held key repeats; one press is one toggle.
        if (!event->isAutoRepeat()) Toggle();
        // The key is accepted even when an auto-repeat is skipped, so held keys never pass on to
        // the parent.
        event->accept();
        return;
    }
    FXWindowsControl::keyPressEvent(event);
}
