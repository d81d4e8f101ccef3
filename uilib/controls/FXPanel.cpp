// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/controls/FXPanel.h"

#include "uilib/controls/FXDrawing.h"
#include "uilib/forms/FXFormReading.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXCompleteColorSets.h"
#include "uilib/theme/FXThemeManager.h"

#include <QPainter>
#include <QPointer>

// Covers direct children only; deeper levels are reached when a child container passes
// UpdateChildren on. A child destroyed by an earlier sibling's update leaves a null entry, which
// the cast turns into a skipped entry.
void UpdateThemedChildren(QWidget* parent, bool UpdateChildren) {
    // An update may add or remove controls: walk a guarded snapshot.
    QList<QPointer<QObject>> children;
    for (QObject* child : parent->children())
        children.append(child);
    for (const QPointer<QObject>& child : children)
        if (auto* control = dynamic_cast<FXControl*>(child.data()); control && child->isWidgetType())
            control->UpdateTheme(UpdateChildren);
}

FXPanel::FXPanel(QWidget* parent) : QWidget(parent) {
    FCustomColors = new FXCompleteColorSets(this);
    FDrawColors = new FXCompleteColorSet(this);
    // Without a theme manager the panel keeps its default font, and UpdateColors returns early,
    // leaving the default colour set.
    if (ThemeManager != nullptr) {
        QFont panelFont = font();
        panelFont.setFamily(ThemeManager->FormFont());
        setFont(panelFont);
        FDrawColors->LoadFrom(*ThemeManager->SystemColorSet(), ThemeManager->DarkTheme());
    }
    UpdateColors();
}

FXPanel::~FXPanel() = default;

void FXPanel::setBackgroundColor(FXBackgroundColor value) {
    if (FBackground == value) return;
    FBackground = value;
    // The repaint happens even while a layout is read; only the palette refresh waits until
    // reading is over.
    update();
    if (!FXFormReading::Active()) UpdateColors();
}

void FXPanel::setAccentLine(bool value) {
    // Both accent setters store without comparing, so setting the same value outside layout
    // reading still repaints.
    FAccentLine = value;
    if (!FXFormReading::Active()) update();
}

void FXPanel::setAccentLineWidth(int value) {
    FLineWidth = value;
    if (!FXFormReading::Active()) update();
}

void FXPanel::UpdateTheme(bool UpdateChildren) {
    UpdateColors();
    update();
    if (UpdateChildren) UpdateThemedChildren(this, UpdateChildren);
}

TColor FXPanel::Background() {
    // Content picks the interior colour; the Background value picks the surface colour.
    return FBackground == FXBackgroundColor::Content ? FDrawColors->BackGroundInterior()
                                                     : FDrawColors->BackGround();
}

void FXPanel::UpdateColors() {
    if (ThemeManager == nullptr) return;
    // Enabled custom colours replace the theme's entirely; otherwise the theme's system colour set
    // is copied.
    if (FCustomColors->Enabled())
        FDrawColors->LoadFrom(*FCustomColors, ThemeManager->DarkTheme());
    else
        FDrawColors->Assign(ThemeManager->SystemColor());
    // WindowText and Window follow the draw colours, so widgets that paint from the palette match
    // the panel.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, ToQColor(FDrawColors->ForeGround()));
    colours.setColor(QPalette::Window, ToQColor(Background()));
    setPalette(colours);
}

void FXPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(Background()));
    // The bar runs from x 10 to FLineWidth + 10 and from y 10 to height − 10. For example, width 8
    // on a 100-high panel gives (10,10)–(18,90) with corner size 8.
    if (FAccentLine)
        DrawRoundRect(painter, QRectF(QPointF(10, 10), QPointF(FLineWidth + 10, height() - 10)), 8,
                      ToQColor(FDrawColors->Accent()));
}
