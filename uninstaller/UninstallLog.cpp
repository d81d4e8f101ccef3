// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstaller/UninstallLog.h"

#include "uninstaller/sysconsole.h"

// Info and debug messages in this category are dropped by default; warnings and above always pass.
Q_LOGGING_CATEGORY(removeLog, "uninstaller.remove", QtWarningMsg)

void Log(const QString& line) {
    if (sysconsole::ConsoleCalled()) sysconsole::QuickOutput(line);
}
