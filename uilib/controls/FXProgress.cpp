// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXProgress.h"

#include "uilib/controls/FXAccessibleStatus.h"
#include "uilib/controls/FXDrawing.h"
#include "uilib/forms/FXFormReading.h"
#include "uilib/theme/FXColorSet.h"
#include "uilib/theme/FXColorSets.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXCompleteColorSets.h"
#include "uilib/theme/FXThemeManager.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {

// Both animations step every 10 ms, the pace of the original worker loops.
constexpr int FrameInterval = 10;
// The number of glide steps. At 10 ms each, a new value is reached in about a quarter of a second,
// and the tick after the 25th ends the glide.
constexpr int GlideFrames = 25;

} // namespace

// Despite their names, both timers run on the GUI thread. FProgressThread drives the glide between
// two values, and FAnimateThread drives the moving segment of the Intermediate kind.
FXProgress::FXProgress(QWidget* parent) : FXWindowsControl(parent) {
    FDrawColors = new FXCompleteColorSet(this);
    FCustomColors = new FXCompleteColorSets(this);
    FOtherColors = new FXColorSet(this);
    FCustomOtherColors = new FXColorSets(this, false);
    FProgressThread = new QTimer(this);
    FProgressThread->setInterval(FrameInterval);
    connect(FProgressThread, &QTimer::timeout, this, &FXProgress::GlideStep);
    FAnimateThread = new QTimer(this);
    FAnimateThread->setInterval(FrameInterval);
    connect(FAnimateThread, &QTimer::timeout, this, &FXProgress::MarqueeStep);
    setAutoFocusLine(true);
    setFocusPolicy(Qt::NoFocus);
    resize(200, 20);
    // Layout runs here so that the rectangles exist before the first paint.
    Layout();
    UpdateColors();
}

FXProgress::~FXProgress() = default;

void FXProgress::setValue(float value) {
    if (FValue == value) return;
    // Values set while a form is being read jump straight to the target. AnimateTo needs the old
    // FValue, so it must run before FValue takes the new one.
    if (FAnimations && !FXFormReading::Active()) AnimateTo(value);
    FValue = value;
    Layout();
    Invalidate();
    NotifyAccessibleValue(this, value);
}

void FXProgress::setProgressKind(FXProgressKind value) {
    if (FProgressKind == value) return;
    FProgressKind = value;
    // Only the Intermediate kind runs the marquee. Switching to any other kind stops its timer.
    SetAnimationThread(value == FXProgressKind::Intermediate);
    Layout();
    Invalidate();
}

void FXProgress::setProgressHeight(int value) {
    if (FProgressHeight == value) return;
    FProgressHeight = value;
    Layout();
    Invalidate();
}

void FXProgress::setProgressLineHeight(int value) {
    if (FProgressLineHeight == value) return;
    FProgressLineHeight = value;
    Layout();
    Invalidate();
}

bool FXProgress::Gliding() const {
    return FProgressThread->isActive();
}

bool FXProgress::MarqueeRunning() const {
    return FAnimateThread->isActive();
}

void FXProgress::UpdateTheme(bool) {
    UpdateColors();
    Layout();
    Invalidate();
}

TColor FXProgress::Background() {
    return FDrawColors->BackGround();
}

QAccessibleInterface* FXProgress::CreateAccessibleInterface() {
    FXAccessibleRange range;
    // Screen readers get the target value, not the position a glide is currently showing.
    range.Current = [this] { return double(FValue); };
    range.Minimum = [] { return 0.0; };
    range.Maximum = [] { return 100.0; };
    return new FXAccessibleStatus(
        this, AccessibleRole(), [this] { return AccessibleText(); },
        [this](QAccessible::State& state) { state.busy = FProgressKind == FXProgressKind::Intermediate; },
        range);
}

void FXProgress::UpdateColors() {
    if (ThemeManager == nullptr) return;
    const bool dark = ThemeManager->DarkTheme();
    FDrawColors->Assign(ThemeManager->SystemColor());
    // A disabled bar keeps the system colours with a grey foreground. It skips both the custom
    // colours and the status colours.
    if (!isEnabled()) {
        FDrawColors->setForeGround(0x808080);
        return;
    }
    if (FCustomColors->Enabled()) {
        FDrawColors->LoadFrom(*FCustomColors, dark);
    } else {
        const FXCompleteColorSets& system = *ThemeManager->SystemColorSet();
        FDrawColors->LoadFrom(system, dark);
        // The track takes the other theme's interior so that it stands out from the surface.
        FDrawColors->setBackGroundInterior(dark ? system.LightBackGroundInterior()
                                                : system.DarkBackGroundInterior());
        // The outer background follows the parent's, so only the track and the fill stand out.
        FDrawColors->setBackGround(GetParentBackgroundColor(FDrawColors->BackGround()));
    }
    if (FCustomOtherColors->Enabled()) {
        FOtherColors->LoadFrom(*FCustomOtherColors, dark);
    } else {
        // These two colours are the Paused and Error bar colours: the foreground is used for
        // Paused, the background for Error.
        FOtherColors->setBackGround(dark ? 0xA499FF : 0x1C2BC4);
        FOtherColors->setForeGround(dark ? 0x00E1FC : 0x005D9D);
    }
}

void FXProgress::Invalidate() {
    // Layout is redone here only when the size changed since it last ran.
    if (FLayoutSize != size()) Layout();
    FXWindowsControl::Invalidate();
}

void FXProgress::Layout() {
    FLayoutSize = size();
    FDrawRect = GetClientRect();
    // The fill is measured against one pixel less than the client width, floored at zero.
    const int width = std::max(FDrawRect.width() - 1, 0);
    FFilledRect = QRect(FDrawRect.left(), FDrawRect.top() + (FDrawRect.height() - FProgressHeight) / 2, width,
                        FProgressHeight);
    // FValueAdd is the part of a glide still to be covered. For example, a width of 199 with 44
    // shown gives 199 × 44 / 100 = 87.56, which rounds to 88 pixels.
    const double shown = std::clamp(double(FValue) + double(FValueAdd), 0.0, 100.0);
    FFilledRect.setWidth(int(std::nearbyint(width * shown / 100)));
    FLineRect = QRect(FDrawRect.left(), FDrawRect.top() + (FDrawRect.height() - FProgressLineHeight) / 2,
                      width, FProgressLineHeight);
    if (FProgressKind == FXProgressKind::Intermediate) {
        // For the Intermediate kind, the fill becomes the marquee segment instead. A negative
        // FOffset places it partly left of the bar.
        FFilledRect.moveLeft(FDrawRect.left() + FOffset);
        FFilledRect.setWidth(FInterSize);
    }
}

void FXProgress::AnimateTo(float value) {
    // A new target glides on from what is shown now.
    if (FProgressThread->isActive()) {
        // Folding the pending offset into FValue makes the new glide start from the position shown
        // now, not from the old target.
        FValue += FValueAdd;
        FProgressThread->stop();
    }
    // The offset is the old value minus the new one. Going from 20 to 70 gives −50, so the bar
    // first shows 20 + 50 − 50 = 20.
    FValueAdd = FValueAddMax = FValue - value;
    FProgressPos = 0;
    // A hidden bar has nothing to show on the way: it jumps.
    if (!isVisible()) {
        FValueAdd = 0;
        return;
    }
    FProgressThread->start();
}

void FXProgress::GlideStep() {
    if (FProgressPos >= GlideFrames) {
        FinishGlide();
        return;
    }
    // The offset shrinks linearly. With −50, step 12 gives 13/25 × −50 = −26, so the bar shows 44.
    // The tick after step 24 reaches 70.
    FValueAdd = float(GlideFrames - FProgressPos) / GlideFrames * FValueAddMax;
    Layout();
    Invalidate();
    ++FProgressPos;
}

void FXProgress::FinishGlide() {
    FProgressThread->stop();
    FValueAdd = 0;
    Layout();
    Invalidate();
}

void FXProgress::SetAnimationThread(bool active) {
    if (FThreadActive == active) return;
    FThreadActive = active;
    if (!active) {
        FAnimateThread->stop();
        return;
    }
    FOffset = 0;
    // In design mode the segment stands still and spans the whole width.
    if (ThemeManager != nullptr && ThemeManager->Designing()) {
        FInterSize = FDrawRect.width();
        return;
    }
    FValueAdd = 0;
    // A hidden bar does not start the timer here. showEvent starts it once the bar appears.
    if (isVisible()) FAnimateThread->start();
}

void FXProgress::MarqueeStep() {
    const int w = FDrawRect.width();
    // The speed depends on the segment's state. At a width of 200, state 0 moves 6 pixels a tick
    // and state 1 moves 10.
    FOffset += FLengthState == 0 ? w / 30 : FLengthState == 1 ? w / 20 : w / 25;
    const bool wrapped = FOffset >= w;
    // Each time the segment runs off the right edge, the state flips between 0 and 1.
    if (wrapped) FLengthState = FLengthState >= 1 ? 0 : FLengthState + 1;
    // At a width of 200, this gives a 67-pixel segment in state 0 and a 91-pixel segment in state
    // 1.
    FInterSize = FLengthState == 0   ? int(std::ceil(w / 3.0))
                 : FLengthState == 1 ? int(std::ceil(w / 2.2))
                                     : w;
    // After a wrap, the segment starts fully left of the bar and slides in.
    if (wrapped) FOffset = -FInterSize;
    Layout();
    Invalidate();
}

void FXProgress::PaintBuffer(QPainter& painter) {
    setColor(FDrawColors->BackGround());
    DrawBackground(painter);
    // The Intermediate kind draws no track, only the moving segment.
    if (FProgressKind != FXProgressKind::Intermediate)
        DrawRoundRect(painter, QRectF(FLineRect), FLineRect.height(),
                      ToQColor(FDrawColors->BackGroundInterior()));
    const TColor bar = FProgressKind == FXProgressKind::Paused  ? FOtherColors->ForeGround()
                       : FProgressKind == FXProgressKind::Error ? FOtherColors->BackGround()
                                                                : FDrawColors->Accent();
    DrawRoundRect(painter, QRectF(FFilledRect), FFilledRect.height(), ToQColor(bar));
    FXWindowsControl::PaintBuffer(painter);
}

void FXProgress::resizeEvent(QResizeEvent* event) {
    Layout();
    FXWindowsControl::resizeEvent(event);
}

void FXProgress::showEvent(QShowEvent* event) {
    FXWindowsControl::showEvent(event);
    // FThreadActive survives hiding, so the marquee resumes where it paused.
    if (FThreadActive && !(ThemeManager != nullptr && ThemeManager->Designing())) FAnimateThread->start();
}

void FXProgress::hideEvent(QHideEvent* event) {
    // Nobody sees a hidden bar move: the marquee pauses and a glide ends at its target.
    FAnimateThread->stop();
    // A hidden bar completes its glide at once, so it shows the target value when it appears
    // again.
    if (FProgressThread->isActive()) FinishGlide();
    FXWindowsControl::hideEvent(event);
}
