// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The strip above the file list that says, at start, that the last run was cut short
// (a kill, a crash, a power cut) and offers to resume it or to dismiss it. It is no
// dialog: nothing waits for it, and a run started meanwhile simply hides it. Both
// choices are buttons in the window's tab order; screen readers hear the strip as an
// alert when it appears.
#include <QFrame>
#include <QString>

class QLabel;
class TLabelButton;

// What the strip says of the run it offers.
struct TCutShortRun {
    QString Started; // ISO date of the run's start
    int Left = 0;    // files it did not get to
    int Queued = 0;  // files it set out to convert
};

// "The last run, started …, was cut short: 3 of 8 files were not converted."
QString CutShortText(const TCutShortRun& run);

class TResumeOffer : public QFrame {
    Q_OBJECT

  public:
    explicit TResumeOffer(QWidget* parent = nullptr);

    void Offer(const TCutShortRun& run);
    TLabelButton* ResumeButton() const { return FResume; }
    TLabelButton* DismissButton() const { return FDismiss; }
    QString Text() const;

  signals:
    void ResumeRequested();
    void DismissRequested();

  private:
    QLabel* FText;
    TLabelButton* FResume;
    TLabelButton* FDismiss;
};
