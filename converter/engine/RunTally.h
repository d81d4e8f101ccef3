// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the files of a run ended, counted from their states once it is over.
#include "converter/engine/JobList.h"

#include <QString>
#include <cstdint>
#include <vector>

struct TRunTally {
    int Converted = 0;
    int Failed = 0;  // "Error!" and "Format error"
    int Stopped = 0; // cancelled by Stop
    int Skipped = 0; // never begun: their names said another format
    int Existed = 0; // not converted, as their outputs' names existed ("Skipped: exists")
};

// `stopped`: the run ended by Stop, so the files still waiting were stopped, not skipped.
TRunTally TallyRun(const TJobList& jobs, const std::vector<std::int32_t>& items, bool stopped);

// "12 converted, 1 failed"; counts of zero are left out, and a run that did
// nothing at all says so.
QString RunSummaryText(const TRunTally& tally);
