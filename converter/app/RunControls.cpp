// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/RunControls.h"

#include "converter/app/LabelButton.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>

namespace {

// QT_TRANSLATE_NOOP only marks these strings; they are translated each time they are set, so they
// follow the current language.
const char* const IdleCaption = QT_TRANSLATE_NOOP("TRunControls", "🢂 Convert All");
const char* const RunningCaption = QT_TRANSLATE_NOOP("TRunControls", "🕑 Converting");
const QColor IdleColor(255, 128, 0);
const QColor RunningColor(0, 128, 0);

} // namespace

// Both widgets are created hidden in the parent of `Before` and inserted into Bar in the order
// Before, Summary, Undo. `Before` must already be in Bar for indexOf to place them.
TRunControls::TRunControls(const TRunControlWidgets& widgets, QObject* parent)
    : QObject(parent), FWidgets(widgets), FSummary(new QLabel(widgets.Before->parentWidget())),
      FUndo(new TLabelButton(widgets.Before->parentWidget())) {
    FSummary->setObjectName(QStringLiteral("RunSummary"));
    FSummary->hide();
    FWidgets.Bar->insertWidget(FWidgets.Bar->indexOf(FWidgets.Before) + 1, FSummary);
    FUndo->setObjectName(QStringLiteral("UndoLastRun"));
    FUndo->setText(QCoreApplication::translate("TRunControls", "↶ Undo last run"));
    FUndo->setAccessibleName(QCoreApplication::translate("TRunControls", "Undo last run"));
    FUndo->setToolTip(QCoreApplication::translate(
        "TRunControls", "Removes the outputs of the last run that are unchanged since and puts "
                        "back from the Trash the files it replaced and the originals it moved"));
    FUndo->setColor(QColor(92, 92, 92));
    FUndo->hide();
    FWidgets.Bar->insertWidget(FWidgets.Bar->indexOf(FSummary) + 1, FUndo);
}

void TRunControls::OfferUndo(bool offered) {
    FUndo->setVisible(offered);
}

// Focus is remembered only inside TopBar, because disabling that bar moves it away. The previous
// run's summary and Undo offer are hidden until Finished or OfferUndo shows them.
void TRunControls::Started() {
    // The top bar is disabled during the run and takes the focus away from its buttons.
    QWidget* focus = QApplication::focusWidget();
    FFocusBeforeRun = focus && FWidgets.TopBar->isAncestorOf(focus) ? focus : nullptr;
    FSummary->hide();
    FUndo->hide();
    FWidgets.Convert->setText(QCoreApplication::translate("TRunControls", RunningCaption));
    FWidgets.Convert->setAccessibleName(QCoreApplication::translate("TRunControls", "Converting"));
    FWidgets.Convert->setColor(RunningColor);
    FWidgets.Stop->show();
    FWidgets.TopBar->setEnabled(false);
    FWidgets.Options->hide();
    FWidgets.Progress->show();
}

// Undoes what Started changed, except Undo, which stays hidden until OfferUndo.
void TRunControls::Finished(const QString& summary) {
    FWidgets.Convert->setText(QCoreApplication::translate("TRunControls", IdleCaption));
    FWidgets.Convert->setAccessibleName(QCoreApplication::translate("TRunControls", "Convert all"));
    FWidgets.Convert->setColor(IdleColor);
    // Read before Stop is hidden, since hiding it moves the focus away.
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

// Hides only the summary; the Undo button keeps its state.
void TRunControls::ForgetSummary() {
    FSummary->hide();
}
