// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/ModifyProgress.h"

QString BadgeText(TModifyProgress state, int percent, bool waitsForMemory) {
    QString text;
    switch (state) {
    case TModifyProgress::Waiting:
        text = waitsForMemory ? QStringLiteral("Needs memory") : QStringLiteral("Waiting");
        break;
    case TModifyProgress::Converting:
        text = percent != 0 ? QStringLiteral("Converting %1%").arg(percent) : QStringLiteral("Converting");
        break;
    case TModifyProgress::Finalised:
        text = QStringLiteral("Success");
        break;
    case TModifyProgress::FormatErr:
        text = QStringLiteral("Format error");
        break;
    case TModifyProgress::Error:
        text = QStringLiteral("Error!");
        break;
    case TModifyProgress::Cancelled:
        text = QStringLiteral("Cancelled");
        break;
    case TModifyProgress::Skipped:
        text = QStringLiteral("Skipped: exists");
        break;
    case TModifyProgress::Undone:
        text = QStringLiteral("Undone");
        break;
    }
    return QLatin1Char(' ') + text + QLatin1Char(' ');
}
