// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/legacy/CProgress.h"

#include "uilib/controls/FXAccessibleStatus.h"
#include "uilib/controls/FXControl.h"
#include "uilib/controls/FXDrawing.h"
#include "uilib/forms/FXFormReading.h"
#include "uilib/theme/ColorFunctions.h"
#include "uilib/theme/FXLegacyAccentCache.h"
#include "uilib/theme/FXThemeManager.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QTimer>

#include <cstdlib>

namespace {

// Qt asks this factory for each object, and anything that is not a CProgress gets null. The range
// lambdas read Position, Min and Max at every query. The name falls back to the overlay caption
// when no accessible name is set.
QAccessibleInterface* AccessibleProgress(const QString&, QObject* object) {
    auto* bar = qobject_cast<CProgress*>(object);
    if (bar == nullptr) return nullptr;
    FXAccessibleRange range;
    range.Current = [bar] { return double(bar->Position()); };
    range.Minimum = [bar] { return double(bar->Min()); };
    range.Maximum = [bar] { return double(bar->Max()); };
    return new FXAccessibleStatus(
        bar, QAccessible::ProgressBar,
        [bar] { return bar->accessibleName().isEmpty() ? bar->OverlayCaption() : bar->accessibleName(); },
        nullptr, range);
}

// A FontSize of 0 or below still gives a usable font: -3 becomes 1 point, while 8 stays 8.
QFont OverlayFont(const CProgressText& text) {
    QFont font(text.FontName);
    font.setPointSize(std::max(1, text.FontSize));
    return font;
}

} // namespace

// The static local runs its lambda on the first construction only, so the factory is installed
// once per process.
CProgress::CProgress(QWidget* parent) : QWidget(parent) {
    static const bool accessible = [] {
        QAccessible::installFactory(AccessibleProgress);
        return true;
    }();
    (void)accessible;
    FPositionTimer = new QTimer(this);
    FPositionTimer->setInterval(FAnimation.Interval);
    connect(FPositionTimer, &QTimer::timeout, this, &CProgress::PositionTick);
    FHighlightTimer = new QTimer(this);
    FHighlightTimer->setInterval(FAnimate.TimerAnimateSpeed);
    connect(FHighlightTimer, &QTimer::timeout, this, &CProgress::HighlightTick);
    // The highlight runs only while the application is active.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &CProgress::UpdateHighlightTimer);
    setFocusPolicy(Qt::NoFocus);
    resize(200, 20);
    // Runs last because it ends in Changed, which uses both timers. With the default AccentAdjust
    // it also copies the accent into FColors.Foreground.
    setAccentColor(FAccent);
}

CProgress::~CProgress() = default;

void CProgress::setTextOverlay(const CProgressText& value) {
    if (FText == value) return;
    FText = value;
    Changed();
}

void CProgress::setColors(const CProgressColors& value) {
    if (FColors == value) return;
    FColors = value;
    Changed();
}

// There is no Changed here, because the walk settings only pace PositionTick and are never drawn.
// The timer gets 0 for a negative Interval, while FAnimation keeps the value as given.
void CProgress::setAnimations(const CProgressAnimation& value) {
    FAnimation = value;
    FPositionTimer->setInterval(std::max(0, value.Interval));
}

void CProgress::setAnimateProgress(const CProgressAnimate& value) {
    if (FAnimate == value) return;
    FAnimate = value;
    FHighlightTimer->setInterval(std::max(0, value.TimerAnimateSpeed));
    Changed();
}

void CProgress::setProgressbarOptions(const CProgressOptions& value) {
    if (FOptions == value) return;
    FOptions = value;
    Changed();
}

void CProgress::setPresets(CProgressPreset value) {
    if (FPreset == value) return;
    FPreset = value;
    Changed();
}

// Lowering Max pulls Position down with it (Position 80 with setMax(50) gives 50), and no OnChange
// is emitted. setMin likewise pushes Position up.
void CProgress::setMax(int value) {
    FMax = value;
    if (FPosition > value) FPosition = value;
    Changed();
}

void CProgress::setMin(int value) {
    FMin = value;
    if (FPosition < value) FPosition = value;
    Changed();
}

void CProgress::setPosition(int value) {
    if (FPosition == value) return;
    // The value is stored unchecked, with no walk and no signal, so the result does not depend on
    // the order in which Position, Min and Max are read.
    if (FXFormReading::Active()) {
        FPosition = value;
        FTarget = value;
        Changed();
        return;
    }
    // An out-of-range value is dropped silently: with Min 0 and Max 100, setPosition(120) changes
    // nothing.
    if (value < FMin || value > FMax) return;
    // A preset turns the walk on, except the beacon, which has no position to walk.
    const bool walk =
        FPreset == CProgressPreset::cprNone ? FAnimation.Animations : FPreset != CProgressPreset::cprBeacon;
    // Walking only sets the target. PositionTick then moves Position one Step per interval and
    // emits OnChange at each tick, so Position lags until it arrives. A new value during a walk
    // just retargets it.
    if (walk) {
        FTarget = value;
        FUpwards = value >= FPosition;
        FPositionTimer->setInterval(std::max(0, FAnimation.Interval));
        FPositionTimer->start();
    } else {
        FPosition = value;
        FTarget = value;
        emit OnChange(FPosition, FMax);
    }
    Changed();
}

void CProgress::SetValue(int pos, bool jump) {
    if (!jump) {
        setPosition(pos);
        return;
    }
    // Stopping the walk first keeps a pending tick from pulling Position toward an older target.
    // Jump values are not range-checked.
    FPositionTimer->stop();
    FPosition = pos;
    FTarget = pos;
    emit OnChange(FPosition, FMax);
    Changed();
}

void CProgress::setAccentColor(CAccentColor value) {
    FAccent = value;
    // The accent is copied into the stored Foreground and stays there if the accent is later set
    // back to None.
    if (value != CAccentColor::None) FColors.Foreground = GetLegacyAccentColor(value);
    Changed();
}

void CProgress::setTrueTransparency(bool value) {
    FTrueTransparency = value;
    if (value) update();
}

// From 0 to 3 with Step 1, the ticks give 1, 2 and 3; a fourth tick finds 3 >= 3, stops the timer
// and emits 3 again. With Step 2 they give 2 and 4, and the third tick sets 3.
void CProgress::PositionTick() {
    const bool reached = FUpwards ? FPosition >= FTarget : FPosition <= FTarget;
    if (reached) {
        FPosition = FTarget;
        FPositionTimer->stop();
    } else {
        FPosition += FUpwards ? FAnimation.Step : -FAnimation.Step;
    }
    emit OnChange(FPosition, FMax);
    NotifyAccessibleValue(this, FPosition);
    Changed();
}

// Layers apply in order: stored settings, then the accent, then the preset. Every preset but the
// beacon therefore replaces the accent foreground. Only the returned copy changes.
CProgress::Look CProgress::CurrentLook() const {
    Look look{FColors, FOptions, FAnimate, FPosition};
    if (FAccent != CAccentColor::None) look.Colors.Foreground = GetLegacyAccentColor(FAccent);
    if (FPreset == CProgressPreset::cprNone) return look;
    // The beacon draws a fixed Position of 100 whatever FPosition is, and keeps the stored Enable
    // and foreground.
    if (FPreset == CProgressPreset::cprBeacon) {
        look.Colors.Background = 0xFFFFFF;
        look.Options.BorderRadius = 0;
        look.Animate.AnimationSelector = CProgressAnimTypes::atyFade;
        look.Animate.FadeSizing = 200;
        look.Animate.AnimateIncSpeed = 2;
        look.Position = 100;
        return look;
    }
    look.Animate.FadeSizing = 100;
    look.Animate.CustomRezolution = false;
    look.Animate.CustomRezX = look.Animate.CustomRezY = 0;
    look.Animate.Enable = true;
    look.Animate.AnimationSelector = CProgressAnimTypes::atyFade;
    look.Animate.AnimateIncSpeed = 2;
    look.Options.BorderRadius = 16;
    look.Colors.Background = 0xFFFFFF;
    switch (FPreset) {
    case CProgressPreset::cprError:
        look.Colors.Foreground = 0x0000FF;
        break;
    case CProgressPreset::cprBlue:
        look.Colors.Foreground = 12472848;
        break;
    case CProgressPreset::cprMarble:
        look.Colors.Foreground = 0x00D500;
        look.Animate.AnimationSelector = CProgressAnimTypes::atySolid;
        look.Animate.AnimateIncSpeed = 5;
        break;
    case CProgressPreset::cprModern:
        look.Colors.Foreground = 12472848;
        look.Colors.Background = 0x3F3F3F;
        break;
    case CProgressPreset::cprWindows:
        look.Colors.Foreground = 0x00D500;
        look.Options.BorderRadius = 1;
        break;
    default: // cprStandard
        look.Colors.Foreground = 0x00D500;
        break;
    }
    return look;
}

TColor CProgress::BorderColorNow(const Look& look) const {
    if (!look.Colors.FormSyncedColor) return look.Options.BorderColor;
    // The desktop has no visual styles: the border always takes the parent's colour.
    if (auto* themed = dynamic_cast<FXControl*>(parentWidget())) return themed->Background();
    // Any parent that is not an FXControl gives its palette colour for its background role; with
    // no parent, the bar's own window colour is used.
    const QColor colour = parentWidget() ? parentWidget()->palette().color(parentWidget()->backgroundRole())
                                         : palette().color(QPalette::Window);
    return RGB(colour.red(), colour.green(), colour.blue());
}

QString CProgress::TruncateCaption(const QString& caption) const {
    const QString suffix = FText.IncludePercent ? QStringLiteral(" %1%").arg(FPosition) : QString();
    const int limit = FText.TextWidthLimit == -2 ? width() : FText.TextWidthLimit;
    const QFontMetrics metrics(OverlayFont(FText));
    QString result = caption;
    // Each of the caption.size() + 1 passes chops one character while caption plus percentage
    // exceed the limit less 10 pixels, so a limit of 100 leaves 90. At worst the caption empties,
    // and "..." is added only if something was cut.
    for (qsizetype i = 0; i <= caption.size(); ++i)
        if (metrics.horizontalAdvance(result + suffix) > limit - 10) result.chop(1);
    return result.size() < caption.size() ? result + QStringLiteral("...") : result;
}

QString CProgress::OverlayCaption() const {
    // Limits of 0, -1 or below -2 leave the caption whole.
    QString caption = FText.TextWidthLimit > 0 || FText.TextWidthLimit == -2
                          ? TruncateCaption(FText.CaptionText)
                          : FText.CaptionText;
    // The figure is the drawn position minus Min: Min 10 and Position 40 give "Loading 30%".
    if (FText.IncludePercent) caption += QStringLiteral(" %1%").arg(CurrentLook().Position - FMin);
    return caption;
}

QImage CProgress::RenderFrame() const {
    const Look look = CurrentLook();
    const QSize control(std::max(0, width()), std::max(0, height()));
    // With CustomRezolution the bar is drawn at CustomRezX by CustomRezY and scaled afterwards, so
    // the highlight and caption use work-image pixels.
    const QSize size =
        look.Animate.CustomRezolution ? QSize(look.Animate.CustomRezX, look.Animate.CustomRezY) : control;
    if (size.isEmpty() || control.isEmpty()) return QImage();
    QImage work(size, QImage::Format_ARGB32_Premultiplied);
    work.fill(ToQColor(look.Colors.Background));
    // A zero range counts as 1. For width 200, Min 0, Max 100 and Position 25, the fill is 200 *
    // 25 / 100 = 50 pixels wide.
    const int range = FMax - FMin != 0 ? FMax - FMin : 1;
    const int filled = size.width() * (look.Position - FMin) / range;
    {
        QPainter painter(&work);
        const QColor foreground = ToQColor(look.Colors.Foreground);
        painter.fillRect(QRect(0, 0, filled, size.height()), foreground);
        const CProgressAnimate& animate = look.Animate;
        const int p = animate.Position;
        const int f = animate.FadeSizing;
        // The fade draws one-pixel columns from p-f to p+f, clipped to the filled part. Each
        // column is passed to ChangeLightness with f - |x - p|: with f 100 that is 100 at p, 70 at
        // p+30 and 0 at the edges.
        if (animate.Enable && animate.AnimationSelector == CProgressAnimTypes::atyFade) {
            for (int x = p - f; x <= p + f; ++x) {
                if (x < 0 || x >= filled) continue;
                painter.fillRect(QRect(x, 0, 1, size.height()),
                                 ToQColor(ChangeLightness(look.Colors.Foreground, f - std::abs(x - p))));
            }
        } else if (animate.Enable && animate.AnimationSelector == CProgressAnimTypes::atySolid) {
            // Solid replaces the fill: the image is cleared again and only a 2f-wide band starting
            // at p-f is drawn, so the position itself does not show.
            work.fill(ToQColor(look.Colors.Background));
            painter.fillRect(QRect(p - f, 0, 2 * f, size.height()), foreground);
        }
        if (FText.Enabled) {
            const QString caption = OverlayCaption();
            const QFont font = OverlayFont(FText);
            const QFontMetrics metrics(font);
            painter.setFont(font);
            painter.setPen(ToQColor(FText.FontColor));
            const int x = size.width() / 2 - metrics.horizontalAdvance(caption) / 2;
            const int y = size.height() / 2 - metrics.height() / 2;
            painter.drawText(QPoint(x, y + metrics.ascent()), caption);
        }
    }
    QImage frame =
        work.size() == control ? work : work.scaled(control, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&frame);
    // Drawn after scaling, so BorderRadius counts control pixels even at a custom resolution.
    FillRoundCorners(painter, QRectF(QPointF(0, 0), QSizeF(control)), look.Options.BorderRadius,
                     ToQColor(BorderColorNow(look)));
    return frame;
}

void CProgress::paintEvent(QPaintEvent*) {
    const QImage frame = RenderFrame();
    if (frame.isNull()) return;
    QPainter painter(this);
    if (FTrueTransparency)
        DrawImageRounded(painter, QRectF(rect()), CurrentLook().Options.BorderRadius, frame);
    else
        painter.drawImage(QPoint(0, 0), frame);
}

void CProgress::HighlightTick() {
    // A hidden parent stops the highlight unless EnableAnimateInIDE is set. The bar itself must be
    // visible either way.
    const bool shown =
        isVisible() && (parentWidget() == nullptr || parentWidget()->isVisible() || FAnimateInIDE);
    if (!shown || QGuiApplication::applicationState() != Qt::ApplicationActive) return;
    const Look look = CurrentLook();
    const CProgressAnimate& animate = look.Animate;
    const QSize size =
        animate.CustomRezolution ? QSize(animate.CustomRezX, animate.CustomRezY) : this->size();
    // The step comes from the look, so a preset's speed applies, while the position itself lives
    // in FAnimate.
    FAnimate.Position += animate.AnimateIncSpeed;
    const int p = FAnimate.Position;
    if (animate.AnimationSelector == CProgressAnimTypes::atySolid) {
        if (p - animate.FadeSizing > size.width()) FAnimate.Position = -animate.FadeSizing;
    } else if (FMax != 0 &&
               p - animate.FadeSizing > int(double(size.width()) / FMax * (look.Position - FMin))) {
        FAnimate.Position = -animate.FadeSizing;
    }
    update();
}

void CProgress::UpdateHighlightTimer() {
    // The highlight only moves where it can be seen: over a visible, non-empty
    // bar of the active application. Anything else would wake the program every
    // millisecond for nothing.
    const Look look = CurrentLook();
    const int range = FMax - FMin != 0 ? FMax - FMin : 1;
    // Fade counts only with at least one filled pixel: width 200, range 100 and Position 0 give 0,
    // which stops the timer.
    const bool something = look.Animate.AnimationSelector == CProgressAnimTypes::atySolid ||
                           (look.Animate.AnimationSelector == CProgressAnimTypes::atyFade &&
                            look.Position - FMin != 0 && width() * (look.Position - FMin) / range > 0);
    // Enable comes from the look, so every preset but the beacon turns the highlight on.
    const bool run = look.Animate.Enable && something && isVisible() &&
                     QGuiApplication::applicationState() == Qt::ApplicationActive;
    // start() restarts a running QTimer's countdown, so without the isActive check, frequent
    // Changed calls would keep postponing the tick.
    if (run && !FHighlightTimer->isActive())
        FHighlightTimer->start();
    else if (!run)
        FHighlightTimer->stop();
}

void CProgress::ApplyFitToText() {
    if (!FText.Enabled || !FText.FitToText) return;
    // The width is the caption measured in the widget's font plus 25 pixels. The resize re-runs
    // UpdateHighlightTimer through resizeEvent.
    const int fitted = QFontMetrics(font()).horizontalAdvance(OverlayCaption()) + 25;
    if (fitted != width()) resize(fitted, height());
}

void CProgress::Changed() {
    ApplyFitToText();
    UpdateHighlightTimer();
    update();
}

void CProgress::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Showing may make the highlight visible again, while hiding stops it outright.
    UpdateHighlightTimer();
}

void CProgress::hideEvent(QHideEvent* event) {
    FHighlightTimer->stop();
    QWidget::hideEvent(event);
}

void CProgress::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UpdateHighlightTimer();
}

void PaceHighlightPerFrame(CProgress& bar) {
    // Starts from the current settings so only the two speeds change. setAnimateProgress applies
    // the interval and runs Changed.
    CProgressAnimate animate = bar.AnimateProgress();
    // About 500 pixels a second: a sweep the eye can follow across a wide bar.
    animate.TimerAnimateSpeed = 16;
    animate.AnimateIncSpeed = 8;
    bar.setAnimateProgress(animate);
}
