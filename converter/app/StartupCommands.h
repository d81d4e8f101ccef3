// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of a starting copy, obeyed through the window's public
// operations: formats, files, the export folder, a run in sight, or, in a
// second copy, the hand-over of its files to the first one.
#include <QStringList>

class TFormshift;

enum class StartOutcome {
    Run,        // the window goes on
    HandedOver, // a second copy passed its files to the first one and ends now
    UsageError  // the command line cannot be acted on; its reason was shown
};

StartOutcome ObeyCommandLine(TFormshift& window, const QStringList& parameters, bool secondInstance);
