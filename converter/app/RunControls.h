// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What shows whether a run is going: "Convert All" turning into "Converting",
// Stop, the top bar locked, the progress line and, once the run is over, what it
// did beside the export folder, with "Undo last run". The keyboard goes on where the
// run began.
#include <QObject>
#include <QPointer>
#include <QString>

class QBoxLayout;
class QLabel;
class QWidget;
class TLabelButton;

struct TRunControlWidgets {
    TLabelButton* Convert = nullptr;
    TLabelButton* Stop = nullptr;
    QWidget* TopBar = nullptr;   // locked while a run goes
    QWidget* Options = nullptr;  // the convert button's option panel, closed by a run
    QWidget* Progress = nullptr; // shown while a run goes
    // The summary goes into `bar` right after `before`.
    QBoxLayout* Bar = nullptr;
    QWidget* Before = nullptr;
};

class TRunControls : public QObject {
  public:
    TRunControls(const TRunControlWidgets& widgets, QObject* parent);

    void Started();
    // `summary`: what the run did, shown until the next action.
    void Finished(const QString& summary);
    void ForgetSummary();
    // Shows or hides "Undo last run", which a run hides while it goes.
    void OfferUndo(bool offered);
    QLabel* Summary() const { return FSummary; }
    TLabelButton* UndoButton() const { return FUndo; }

  private:
    TRunControlWidgets FWidgets;
    QLabel* FSummary;
    TLabelButton* FUndo;
    // The top bar's control that had the focus when the run began.
    QPointer<QWidget> FFocusBeforeRun;
};
