// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProgramVersion.h"

#include <cstdio>
#include <cstring>

QString ProgramVersion() {
    // BRENVALE_VERSION must expand to a string literal, as QStringLiteral and the printf format
    // both need.
    return QStringLiteral(BRENVALE_VERSION);
}

bool AnswerVersionRequest(int argc, char* const argv[], const char* programName) {
    // argv[0] is skipped; only an exact "--version" counts, so "--version=x" or "-v" does not, and
    // other arguments are ignored.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") != 0) continue;
        std::printf("%s %s\n", programName, BRENVALE_VERSION);
        return true;
    }
    return false;
}
