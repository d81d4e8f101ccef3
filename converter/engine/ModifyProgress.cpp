// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/ModifyProgress.h"

#include <QCoreApplication>

QString BadgeText(TModifyProgress state, int percent, bool waitsForMemory) {
    QString text;
    // There is no default branch: a value outside the named states leaves the text empty, and the
    // badge is just the two spaces.
    switch (state) {
    case TModifyProgress::Waiting:
        // The memory flag matters only for waiting items; every other state ignores it.
        text = waitsForMemory ? QCoreApplication::translate("TModifyProgress", "Needs memory")
                              : QCoreApplication::translate("TModifyProgress", "Waiting");
        break;
    case TModifyProgress::Converting:
        // A percentage of 0 shows plain "Converting" rather than "Converting 0%"; any other value,
        // negative included, goes into the text as it is.
        text = percent != 0 ? QCoreApplication::translate("TModifyProgress", "Converting %1%").arg(percent)
                            : QCoreApplication::translate("TModifyProgress", "Converting");
        break;
    case TModifyProgress::Finalised:
        text = QCoreApplication::translate("TModifyProgress", "Success");
        break;
    case TModifyProgress::FormatErr:
        text = QCoreApplication::translate("TModifyProgress", "Format error");
        break;
    case TModifyProgress::Error:
        text = QCoreApplication::translate("TModifyProgress", "Error!");
        break;
    case TModifyProgress::Cancelled:
        text = QCoreApplication::translate("TModifyProgress", "Cancelled");
        break;
    case TModifyProgress::Skipped:
        text = QCoreApplication::translate("TModifyProgress", "Skipped: exists");
        break;
    case TModifyProgress::Undone:
        text = QCoreApplication::translate("TModifyProgress", "Undone");
        break;
    }
    // The same padding is used for every state, so badge widths differ only by their text.
    return QLatin1Char(' ') + text + QLatin1Char(' ');
}
