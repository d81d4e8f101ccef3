// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/forms/FXFillForm.h"

#include "uilib/controls/FXDrawing.h"
#include "uilib/controls/FXPanel.h"
#include "uilib/forms/FXCustomTooltip.h"
#include "uilib/forms/FXForm.h"
#include "uilib/forms/FXFormEvents.h"
#include "uilib/forms/FXTitleBar.h"
#include "uilib/theme/FXColorSet.h"
#include "uilib/theme/FXColorSets.h"
#include "uilib/theme/FXCompleteColorSet.h"
#include "uilib/theme/FXCompleteColorSets.h"
#include "uilib/theme/FXThemeManager.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

// Makes a page that only hides when closed.
FXFillForm::FXFillForm(QWidget* parentForm) : FXFillForm(parentForm, FXFormCloseAction::Hide) {}

FXFillForm* FXFillForm::CreateNew(QWidget* parentForm) {
    // The Free action makes closeEvent schedule the page for deletion.
    return new FXFillForm(parentForm, FXFormCloseAction::Free);
}

FXFillForm::FXFillForm(QWidget* parentForm, FXFormCloseAction closeAction)
    : QWidget(parentForm), FParentForm(parentForm), FCloseAction(closeAction) {
    Setup();
}

FXFillForm::~FXFillForm() = default;

void FXFillForm::Setup() {
    FCustomColors = new FXColorSets(this, false);
    FDrawColors = std::make_unique<FXColorSet>();
    FMargin = 20;
    setAutoFillBackground(true);
    // The page takes its size from the parent before the layout is added.
    FitToParent();
    // A fresh widget has no children yet, so the content panel and its margin layout are normally
    // created here.
    if (findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) {
        FContainer = new FXPanel(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(FContainer);
        ApplyMargins();
    }
    // The theme is applied once at construction, including to the panel.
    UpdateTheme(true);
}

void FXFillForm::setParentForm(QWidget* value) {
    // Setting the same parent again changes nothing. A new parent reparents the page and refits
    // it.
    if (FParentForm == value) return;
    FParentForm = value;
    setParent(value);
    FitToParent();
}

void FXFillForm::setFillMode(FXFormFill value) {
    if (FFillMode == value) return;
    FFillMode = value;
    FitToParent();
    ApplyMargins();
}

// A form that is not an FXForm counts as having no title bar. With a 32-pixel bar on an 800×600
// parent, TitleBar mode gives (0, 32, 800, 568). Complete mode covers the whole form and raises
// the page above the bar.
void FXFillForm::FitToParent() {
    if (FParentForm == nullptr) return;
    auto* form = qobject_cast<FXForm*>(FParentForm.data());
    FTitlebarHeight = form ? form->GetTitlebarHeight() : 0;
    QRect bounds = FParentForm->rect();
    if (FFillMode == FXFormFill::TitleBar) bounds.setTop(FTitlebarHeight);
    setGeometry(bounds);
    if (FFillMode == FXFormFill::Complete) raise();
}

void FXFillForm::ApplyMargins() {
    if (layout() == nullptr) return;
    // In Complete mode the top margin includes the title bar: 20 + 32 = 52. The panel therefore
    // still starts below the bar.
    const int top = FMargin + (FFillMode == FXFormFill::Complete ? FTitlebarHeight : 0);
    setUpdatesEnabled(false);
    layout()->setContentsMargins(FMargin, top, FMargin, FMargin);
    setUpdatesEnabled(true);
}

void FXFillForm::UpdateTheme(bool UpdateChildren) {
    // Without a theme manager nothing is recoloured.
    if (ThemeManager == nullptr) return;
    const bool dark = ThemeManager->DarkTheme();
    LoadFormColors(*FCustomColors, *FDrawColors);
    if (FContainer) FContainer->CustomColors()->Assign(FCustomColors);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(FDrawColors->BackGround()));
    colours.setColor(QPalette::WindowText, ToQColor(FDrawColors->ForeGround()));
    setPalette(colours);
    // The theme choice also switches the tooltip kind for the whole application.
    SetApplicationTooltip(dark ? FXTooltipKind::Dark : FXTooltipKind::Light);
    emit OnThemeChange(FXThemeType::AppTheme, dark, ThemeManager->AccentColor());
    if (!UpdateChildren) return;
    setUpdatesEnabled(false);
    // findChildren searches recursively, so every themed descendant is updated, not only direct
    // children.
    for (QWidget* child : findChildren<QWidget*>())
        if (auto* control = dynamic_cast<FXControl*>(child)) control->UpdateTheme(UpdateChildren);
    setUpdatesEnabled(true);
}

TColor FXFillForm::Background() {
    return FDrawColors->BackGround();
}

bool FXFillForm::event(QEvent* event) {
    // The page follows the form it covers, as a control anchored on all sides.
    if (event->type() == FXFormResizedEvent::Type()) {
        FitToParent();
        ApplyMargins();
        return true;
    }
    return QWidget::event(event);
}

// Hide keeps the page. Every other close action, Default and Minimise included, deletes it once
// control returns to the event loop.
void FXFillForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (FCloseAction != FXFormCloseAction::Hide) deleteLater();
}

void FXFillForm::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && FParentForm) {
        // A left press starts a window-system move of the top-level window that holds the parent.
        // Other buttons go to the base class.
        StartSystemMove(FParentForm->window());
        return;
    }
    QWidget::mousePressEvent(event);
}
