// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/SettingsPanel.h"

#include "converter/app/MessageDisplay.h"
#include "converter/app/SettingsBinding.h"
#include "converter/engine/ConversionDriver.h"
#include "converter/engine/ResizeRule.h"
#include "uilib/controls/FXButton.h"
#include "uilib/controls/FXCheckBox.h"
#include "uilib/controls/FXScrollBox.h"
#include "uilib/controls/FXSlider.h"
#include "uilib/controls/FXTextBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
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
    FResizeMark = FControls.Resize->addAction(window.style()->standardIcon(QStyle::SP_MessageBoxWarning),
                                              QLineEdit::TrailingPosition);
    FResizeMark->setToolTip(QStringLiteral("Not a size"));
    FResizeMark->setVisible(false);
    connect(FControls.Resize, &QLineEdit::textChanged, this, &TSettingsPanel::ShowResizeProblem);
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

QString TSettingsPanel::ResizeProblem() const {
    QString why;
    if (ParseResizeRule(FControls.Resize->text(), &why)) return QString();
    return why;
}

void TSettingsPanel::ShowResizeProblem() {
    QLineEdit* field = FControls.Resize;
    const QString problem = ResizeProblem();
    // A frame in the warning colour, and an icon for those who do not tell colours apart.
    FResizeMark->setVisible(!problem.isEmpty());
    // A background tinted towards red, mixed from the theme's own so it reads in light and
    // dark; a style sheet would cost the field the form's font.
    QPalette tinted;
    if (!problem.isEmpty()) {
        const QColor base = field->parentWidget()->palette().color(QPalette::Base);
        const QColor warning(196, 43, 28);
        constexpr double share = 0.22;
        tinted.setColor(QPalette::Base,
                        QColor::fromRgbF(float(base.redF() * (1 - share) + warning.redF() * share),
                                         float(base.greenF() * (1 - share) + warning.greenF() * share),
                                         float(base.blueF() * (1 - share) + warning.blueF() * share)));
    }
    // An empty palette inherits every colour again.
    field->setPalette(tinted);
    auto* note = FWindow.findChild<QLabel*>(QStringLiteral("ResizeProblem"));
    note->setText(problem.isEmpty() ? QString() : QStringLiteral("⚠ Not a size: ") + problem);
    note->setVisible(!problem.isEmpty());
    DescribeResize();
}

void TSettingsPanel::ShowTarget(FormatTag target) {
    FIconTarget = target == FormatTag::ICO;
    FWindow.findChild<QLabel*>(QStringLiteral("ResizeIcoNote"))->setVisible(FIconTarget);
    DescribeResize();
}

void TSettingsPanel::DescribeResize() {
    // What a screen reader says of the field: what is wrong with it first, then why it does not apply.
    const QString icon = QStringLiteral("ICO keeps its own sizes: the resize is not applied to icons.");
    QStringList parts;
    if (const QString problem = ResizeProblem(); !problem.isEmpty())
        parts << QStringLiteral("Not a size: ") + problem;
    if (FIconTarget) parts << icon;
    FControls.Resize->setAccessibleDescription(parts.join(QLatin1Char(' ')));
    FControls.NeverEnlarge->setAccessibleDescription(FIconTarget ? icon : QString());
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
