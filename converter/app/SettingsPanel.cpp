#include "converter/app/SettingsPanel.h"

#include "converter/app/MessageDisplay.h"
#include "converter/app/SettingsBinding.h"
#include "converter/engine/ConversionDriver.h"
#include "uilib/controls/FXButton.h"
#include "uilib/controls/FXSlider.h"

#include <QFileInfo>
#include <QLayout>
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
    // The conversion page scrolls when its rows are taller than the window; its controls
    // declare no least height, so the layout would otherwise squeeze them into each other.
    if (auto* content = window.findChild<QWidget*>(QStringLiteral("PageConversionContent")))
        content->setMinimumHeight(content->layout()->sizeHint().height());
    connect(ClearCacheButton(window), &FXButton::OnClick, this, &TSettingsPanel::ClearCache);
    connect(window.findChild<QTabWidget*>(QStringLiteral("SettingsPages")), &QTabWidget::currentChanged, this,
            &TSettingsPanel::RefreshClearCache);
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
