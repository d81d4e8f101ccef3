#include "converter/app/RunControls.h"

#include "converter/app/LabelButton.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>

namespace {

const QString IdleCaption = QStringLiteral("🢂 Convert All");
const QString RunningCaption = QStringLiteral("🕑 Converting");
const QColor IdleColor(255, 128, 0);
const QColor RunningColor(0, 128, 0);

} // namespace

TRunControls::TRunControls(const TRunControlWidgets& widgets, QObject* parent)
    : QObject(parent), FWidgets(widgets), FSummary(new QLabel(widgets.Before->parentWidget())) {
    FSummary->setObjectName(QStringLiteral("RunSummary"));
    FSummary->hide();
    FWidgets.Bar->insertWidget(FWidgets.Bar->indexOf(FWidgets.Before) + 1, FSummary);
}

void TRunControls::Started() {
    // The top bar is disabled during the run and takes the focus away from its buttons.
    QWidget* focus = QApplication::focusWidget();
    FFocusBeforeRun = focus && FWidgets.TopBar->isAncestorOf(focus) ? focus : nullptr;
    FSummary->hide();
    FWidgets.Convert->setText(RunningCaption);
    FWidgets.Convert->setAccessibleName(QStringLiteral("Converting"));
    FWidgets.Convert->setColor(RunningColor);
    FWidgets.Stop->show();
    FWidgets.TopBar->setEnabled(false);
    FWidgets.Options->hide();
    FWidgets.Progress->show();
}

void TRunControls::Finished(const QString& summary) {
    FWidgets.Convert->setText(IdleCaption);
    FWidgets.Convert->setAccessibleName(QStringLiteral("Convert all"));
    FWidgets.Convert->setColor(IdleColor);
    const bool stopHadFocus = FWidgets.Stop->hasFocus();
    FWidgets.Stop->hide();
    FWidgets.TopBar->setEnabled(true);
    // The keyboard goes on where the run began, not wherever the focus fell.
    if (stopHadFocus || FFocusBeforeRun)
        (FFocusBeforeRun ? FFocusBeforeRun.data() : FWidgets.Convert)->setFocus(Qt::OtherFocusReason);
    FFocusBeforeRun = nullptr;
    FSummary->setText(summary);
    FSummary->show();
    FWidgets.Progress->hide();
}

void TRunControls::ForgetSummary() {
    FSummary->hide();
}
