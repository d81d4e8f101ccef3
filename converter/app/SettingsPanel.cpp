// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/SettingsPanel.h"

#include "converter/app/MessageDisplay.h"
#include "converter/app/SettingsBinding.h"
#include "converter/engine/ConversionDriver.h"
#include "uilib/controls/FXButton.h"
#include "uilib/controls/FXCheckBox.h"
#include "uilib/controls/FXScrollBox.h"
#include "uilib/controls/FXSlider.h"
#include "uilib/controls/FXTextBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTabWidget>
#include <stdexcept>

namespace {

FXButton* ClearCacheButton(const QWidget& window) {
    return window.findChild<FXButton*>(QStringLiteral("ClearCacheBt"));
}

} // namespace

TSettingsPanel::TSettingsPanel(QWidget& window, TConversionDriver& driver)
    : QObject(&window), FWindow(window), FDriver(driver), FControls(FindSettingsControls(window)) {
    WatchRunOptions(FControls, this, [this] { ReadOptions(); });
    // One conversion per core unless the stored settings say otherwise.
    FControls.SimultaneousConversions->setPosition(DefaultSimultaneousConversions());
    FControls.MemoryBudget->setPosition(DefaultMemoryBudgetMiB());
    // The designed tip, and what lossless costs: a viewer that reads 4:4:4.
    FControls.Lossless->setToolTip(
        FControls.Lossless->toolTip() +
        QCoreApplication::translate(
            "TSettingsPanel",
            "\nKeeps every sample: the picture is stored as RGB without chroma subsampling (4:4:4), "
            "which most desktop viewers read and some older viewers and phones do not."));
    ShowSliderValues();
    connect(ClearCacheButton(window), &FXButton::OnClick, this, &TSettingsPanel::ClearCache);
    auto* pages = window.findChild<QTabWidget*>(QStringLiteral("SettingsPages"));
    // A window too low for a page scrolls it rather than squeezing its controls.
    for (int page = 0; page < pages->count(); ++page)
        ScrollPageContent(pages->widget(page));
    connect(pages, &QTabWidget::currentChanged, this, &TSettingsPanel::RefreshClearCache);
}

void TSettingsPanel::ShowSliderValues() {
    // A slider's value shows only while it is dragged; its caption ("LabelX" for
    // "Set_X") carries it the rest of the time.
    for (FXSlider* slider : FWindow.findChildren<FXSlider*>()) {
        if (!slider->objectName().startsWith(QStringLiteral("Set_"))) continue;
        auto* caption = FWindow.findChild<FXTextBox*>(QStringLiteral("Label") + slider->objectName().mid(4));
        if (!caption) continue;
        const QString designed = caption->Text();
        const auto show = [slider, caption, designed] {
            caption->setText(QStringLiteral("%1: %2").arg(designed).arg(slider->Position()));
        };
        connect(slider, &FXSlider::OnChangeValue, caption, show);
        show();
    }
}

void TSettingsPanel::ReadOptions() {
    ReadRunOptions(FControls, FDriver.Settings);
}

void TSettingsPanel::ClearCache() {
    ClearCacheButton(FWindow)->setEnabled(false);
    try {
        FDriver.TempFolder(true);
        FDriver.ClearTempFolder();
    } catch (const std::exception& error) {
        ShowErrorMessage(&FWindow, QString::fromStdString(error.what()));
    }
}

void TSettingsPanel::RefreshClearCache() {
    const auto* pages = FWindow.findChild<QTabWidget*>(QStringLiteral("SettingsPages"));
    if (pages->currentWidget() == FWindow.findChild<QWidget*>(QStringLiteral("PageExplorer")))
        ClearCacheButton(FWindow)->setEnabled(QFileInfo(FDriver.TempFolder(false)).isDir());
}
