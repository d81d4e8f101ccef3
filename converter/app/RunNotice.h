// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the desktop is told of a run: why the machine must stay awake while it
// goes, and the notice when it ends where nobody sees it.
#include "converter/engine/RunTally.h"
#include "platform/DesktopSession.h"

#include <QStringList>

// The desktop's name for the program and its menu entry, which also names its icon.
extern const char* const DesktopAppName;
extern const char* const DesktopEntryName;

// "Converting 1,240 files".
QString KeepAwakeReason(int files);

// "12 files converted, 1 failed", the folder the files went to with "Open
// folder" when any was converted, and the first of `failures` ("name: reason")
// for a run whose list nobody sees.
TDesktopNotice RunEndNotice(const TRunTally& tally, const QString& folder, const QStringList& failures = {});
