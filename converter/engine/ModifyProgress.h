// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state of one item of the job list, and the text of its status badge.
#include <QString>
#include <cstdint>

enum class TModifyProgress : std::uint8_t {
    Waiting = 0,
    Converting = 1,
    Finalised = 2,
    FormatErr = 3,
    Error = 4,
    Cancelled = 5,
    // Its output's name existed and the run was told to skip such files; not a failure.
    Skipped = 6,
    // Its output was written and then taken back by "Undo last run".
    Undone = 7,
};

// Badge text padded with one space on each side; "Converting 42%" while a percentage runs,
// "Needs memory" for a waiting file whose turn has come but whose memory has not.
QString BadgeText(TModifyProgress state, int percent = 0, bool waitsForMemory = false);
