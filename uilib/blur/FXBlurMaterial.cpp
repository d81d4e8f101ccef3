// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/blur/FXBlurMaterial.h"

#include "uilib/blur/BlurFunctions.h"
#include "uilib/controls/FXDrawing.h"
#include "uilib/forms/FXFormEvents.h"
#include "uilib/forms/FXFormReading.h"
#include "uilib/theme/FXColorSet.h"
#include "uilib/theme/FXColorSets.h"
#include "uilib/theme/FXThemeManager.h"

#include <QPainter>

namespace {

constexpr TColor DesignOutline = 0xFFFF00; // cyan

// With no theme manager both helpers answer false: the material paints captures rather than the
// design outline, and uses the light-theme tint.
bool Designing() {
    return ThemeManager != nullptr && ThemeManager->Designing();
}

bool Dark() {
    return ThemeManager != nullptr && ThemeManager->DarkTheme();
}

} // namespace

FXBlurMaterial::FXBlurMaterial(QWidget* parent) : FXBufferGraphicControl(parent) {
    FCustomColors = new FXColorSets(this, false);
    // FDrawColors holds the colours PaintBuffer actually uses; UpdateColors fills it either from
    // FCustomColors or from the theme.
    FDrawColors = new FXColorSet(this);
    {
        // The palette's own defaults, set without recolouring the material for each.
        FXFormReading defaults;
        FCustomColors->setDarkBackGround(0x000000);
        FCustomColors->setLightBackGround(0xFFFFFF);
        FCustomColors->setAccent(ThemeManager ? ThemeManager->AccentColor() : 0xD77800);
    }
    // The timer is only set up here: setRefreshMode starts it, and the default Automatic mode
    // leaves it stopped.
    FTick.setInterval(1);
    connect(&FTick, &QTimer::timeout, this, [this] {
        if (!Designing()) SyncroniseImage();
    });
    resize(150, 200);
    UpdateColors();
}

FXBlurMaterial::~FXBlurMaterial() {
    FTick.stop();
}

void FXBlurMaterial::setRefreshMode(FXGlassRefreshMode value) {
    // The mode is stored even in a design environment, so it is kept as a property, but the timer
    // is not started or stopped there.
    FRefreshMode = value;
    if (Designing()) return;
    if (value == FXGlassRefreshMode::Timer)
        FTick.start();
    else
        FTick.stop();
}

void FXBlurMaterial::setVersion(FXBlurVersion value) {
    // Each setter returns early on an unchanged value because Invalidate repaints the whole buffer
    // at once and then redraws the controls above it.
    if (FVersion == value) return;
    FVersion = value;
    Invalidate();
}

void FXBlurMaterial::setDarkTintOpacity(int value) {
    if (FDarkTintOpacity == value) return;
    FDarkTintOpacity = value;
    Invalidate();
}

void FXBlurMaterial::setWhiteTintOpacity(int value) {
    if (FWhiteTintOpacity == value) return;
    FWhiteTintOpacity = value;
    Invalidate();
}

void FXBlurMaterial::setEnableTinting(bool value) {
    if (FEnableTinting == value) return;
    FEnableTinting = value;
    Invalidate();
}

void FXBlurMaterial::setCustomColors(const FXColorSets& value) {
    {
        // The reading guard spans only the copy, so the colours the palette receives do not each
        // recolour the material; UpdateTheme then recolours once.
        FXFormReading copying;
        FCustomColors->Assign(&value);
    }
    UpdateTheme(false);
}

void FXBlurMaterial::RebuildImage() {
    // The cache is shared by the whole process, so this renews the capture for every material that
    // shows the same version.
    DesktopCaptureCache::Instance().Rebuild(FVersion);
}

void FXBlurMaterial::SyncroniseImage() {
    // The buffer is painted at once here, so the capture is renewed before it, not after.
    if (DesktopCaptureCache::Instance().IsOutdated(FVersion)) RebuildImage();
    ReDraw();
    // Invalidate skips the controls above while a form is being read; with InvalidateAbove set
    // they are redrawn here regardless.
    if (FInvalidateAbove) InvalidateControlsAbove();
}

void FXBlurMaterial::UpdateColors() {
    // Enabled custom colours supply their dark or light set; otherwise the tint is black in the
    // dark theme and white in the light one.
    if (FCustomColors->Enabled()) {
        FDrawColors->LoadFrom(*FCustomColors, Dark());
        return;
    }
    FDrawColors->setAccent(ThemeManager ? ThemeManager->AccentColor() : 0xD77800);
    FDrawColors->setBackGround(Dark() ? 0x000000 : 0xFFFFFF);
}

// The flag is ignored, as the material holds no children to update.
void FXBlurMaterial::UpdateTheme(bool) {
    UpdateColors();
    // The desktop may show another picture in the other theme.
    if (!FXFormReading::Active()) RebuildImage();
    Invalidate();
}

TColor FXBlurMaterial::Background() {
    return FDrawColors->BackGround();
}

void FXBlurMaterial::PaintBuffer(QPainter& painter) {
    const QRect area = rect();
    if (Designing()) {
        painter.save();
        painter.setPen(QPen(ToQColor(DesignOutline), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // Shrinking by one pixel keeps the 1 px pen inside the control: a 150x200 material is
        // outlined from (0,0) to (149,199).
        painter.drawRect(area.adjusted(0, 0, -1, -1));
        painter.restore();
        return;
    }
    const DesktopCaptureCache& cache = DesktopCaptureCache::Instance();
    const QImage section =
        cache.Capturing() ? QImage() : cache.Section(FVersion, QRect(mapToGlobal(QPoint(0, 0)), size()));
    if (section.isNull()) {
        painter.fillRect(area, ToQColor(FDrawColors->BackGround()));
    } else {
        DrawBitmap(painter, QRectF(area), section, FXBitmapEdges::Plain, FXBitmapQuality::Bilinear, 255);
        if (FEnableTinting) {
            // Only the low byte counts: the default dark opacity 75 gives alpha 75, while a value
            // of 300 gives 44.
            const int alpha = (Dark() ? FDarkTintOpacity : FWhiteTintOpacity) & 0xFF;
            // The tint reaches one pixel past every edge; the buffer's bounds clip the excess.
            painter.fillRect(area.adjusted(-1, -1, 1, 1), ToQColor(FDrawColors->BackGround(), alpha));
        }
    }
    // Content drawn on the material (a menu's rows) shows over the plain colour too.
    FXBufferGraphicControl::PaintBuffer(painter);
}

bool FXBlurMaterial::event(QEvent* event) {
    // The moved event is consumed here and never reaches the base class; only Automatic mode
    // resynchronises on it.
    if (event->type() == FXFormMovedEvent::Type()) {
        if (FRefreshMode == FXGlassRefreshMode::Automatic) SyncroniseImage();
        return true;
    }
    if (event->type() == QEvent::Show) {
        // The base class handles the show first; SyncroniseImage then re-captures if IsOutdated
        // says so, and repaints.
        const bool handled = FXBufferGraphicControl::event(event);
        SyncroniseImage();
        return handled;
    }
    return FXBufferGraphicControl::event(event);
}
