// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/ResumeOffer.h"

#include "converter/app/LabelButton.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLocale>

// Example: Left 3, Queued 8 gives "3 of 8 files were not converted"; Left 1 picks the singular
// sentence. The date part appears only when Started parses as an ISO date.
QString CutShortText(const TCutShortRun& run) {
    const QDateTime started = QDateTime::fromString(run.Started, Qt::ISODate);
    // Both commas live in this fragment, so an unparsable date leaves "The last run was cut short"
    // without stray punctuation.
    const QString when = started.isValid() ? QCoreApplication::translate("TResumeOffer", ", started %1,")
                                                 .arg(QLocale().toString(started, QLocale::ShortFormat))
                                           : QString();
    const QString files =
        run.Left == 1
            ? QCoreApplication::translate("TResumeOffer", "1 of %1 files was not converted").arg(run.Queued)
            : QCoreApplication::translate("TResumeOffer", "%1 of %2 files were not converted")
                  .arg(run.Left)
                  .arg(run.Queued);
    // Both values are substituted in one call, so a "%" inside the formatted date is not taken as
    // a placeholder for the file count.
    return QCoreApplication::translate(
               "TResumeOffer",
               "⚠ The last run%1 was cut short (ended by a kill, a crash or a power cut): %2.")
        .arg(when, files);
}

// Nothing here hides the strip after a click; the buttons only forward their clicks as the two
// signals.
TResumeOffer::TResumeOffer(QWidget* parent)
    : QFrame(parent), FText(new QLabel(this)), FResume(new TLabelButton(this)),
      FDismiss(new TLabelButton(this)) {
    setObjectName(QStringLiteral("ResumeOffer"));
    setFrameShape(QFrame::StyledPanel);
    setAccessibleName(QCoreApplication::translate("TResumeOffer", "Last run cut short"));
    FText->setObjectName(QStringLiteral("ResumeOfferText"));
    FText->setWordWrap(true);
    // Plain text, so characters in the date or in a translation are never read as markup.
    FText->setTextFormat(Qt::PlainText);
    FResume->setObjectName(QStringLiteral("ResumeLastRun"));
    FResume->setText(QCoreApplication::translate("TResumeOffer", "⟳ Resume"));
    FResume->setAccessibleName(QCoreApplication::translate("TResumeOffer", "Resume the last run"));
    FResume->setToolTip(QCoreApplication::translate(
        "TResumeOffer", "Converts the files the run did not get to, into its folder, with its "
                        "formats and its placement"));
    FResume->setColor(QColor(255, 128, 0));
    FDismiss->setObjectName(QStringLiteral("DismissLastRun"));
    FDismiss->setText(QCoreApplication::translate("TResumeOffer", "Dismiss"));
    FDismiss->setAccessibleName(QCoreApplication::translate("TResumeOffer", "Dismiss"));
    FDismiss->setToolTip(QCoreApplication::translate(
        "TResumeOffer", "Leaves the run as it ended; what it wrote can still be undone"));
    FDismiss->setColor(QColor(92, 92, 92));
    // The buttons keep their size while the label, with stretch 1, takes the remaining width and
    // wraps.
    for (TLabelButton* button : {FResume, FDismiss}) {
        button->setMargin(6);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // As tall as its text, whatever room the list below leaves.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(8);
    layout->addWidget(FText, 1);
    layout->addWidget(FResume);
    layout->addWidget(FDismiss);
    connect(FResume, &TLabelButton::clicked, this, &TResumeOffer::ResumeRequested);
    connect(FDismiss, &TLabelButton::clicked, this, &TResumeOffer::DismissRequested);
    hide();
}

QString TResumeOffer::Text() const {
    return FText->text();
}

// Calling it again replaces the text. The accessible description carries the same text, so the
// alert reads out the whole message, and the strip is shown before the alert is sent.
void TResumeOffer::Offer(const TCutShortRun& run) {
    const QString text = CutShortText(run);
    FText->setText(text);
    setAccessibleDescription(text);
    show();
    // Read out as it appears, without taking the focus from where the user is.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
