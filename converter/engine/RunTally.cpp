// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/RunTally.h"

#include <QCoreApplication>
#include <QStringList>

// Each index in `items` is looked up in `jobs.ItemStatus` and adds one to a single count, so an
// index listed twice is counted twice.
TRunTally TallyRun(const TJobList& jobs, const std::vector<std::int32_t>& items, bool stopped) {
    TRunTally tally;
    for (const std::int32_t item : items) {
        // Indices outside the job list are ignored, which keeps the status lookup in bounds.
        if (item < 0 || item >= jobs.Count()) continue;
        switch (jobs.ItemStatus[static_cast<std::size_t>(item)]) {
        case TModifyProgress::Finalised:
            ++tally.Converted;
            break;
        case TModifyProgress::Error:
        case TModifyProgress::FormatErr:
            ++tally.Failed;
            break;
        case TModifyProgress::Cancelled:
        // A file still converting when the tally is taken was cut off, so it counts as stopped.
        case TModifyProgress::Converting:
            ++tally.Stopped;
            break;
        case TModifyProgress::Skipped:
            ++tally.Existed;
            break;
        case TModifyProgress::Undone:
            // A run's tally is taken at its end, before anything of it can be undone.
            break;
        case TModifyProgress::Waiting:
            // For example, with three files still waiting, a run ended by Stop adds 3 to Stopped,
            // while a run that ended by itself adds 3 to Skipped.
            ++(stopped ? tally.Stopped : tally.Skipped);
            break;
        }
    }
    return tally;
}

QString RunSummaryText(const TRunTally& tally) {
    QStringList parts;
    if (tally.Converted > 0)
        parts << QCoreApplication::translate("TRunTally", "%1 converted").arg(tally.Converted);
    if (tally.Failed > 0) parts << QCoreApplication::translate("TRunTally", "%1 failed").arg(tally.Failed);
    if (tally.Stopped > 0) parts << QCoreApplication::translate("TRunTally", "%1 stopped").arg(tally.Stopped);
    if (tally.Skipped > 0) parts << QCoreApplication::translate("TRunTally", "%1 skipped").arg(tally.Skipped);
    // One file and several files get separate sentences, not a number in one shared string.
    if (tally.Existed == 1)
        parts << QCoreApplication::translate("TRunTally", "1 skipped, as its output exists");
    if (tally.Existed > 1)
        parts << QCoreApplication::translate("TRunTally", "%1 skipped, as their outputs exist")
                     .arg(tally.Existed);
    // Converted 12 and Failed 1 give "12 converted, 1 failed".
    return parts.isEmpty() ? QCoreApplication::translate("TRunTally", "Nothing converted")
                           : parts.join(QStringLiteral(", "));
}
