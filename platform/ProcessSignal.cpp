// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProcessSignal.h"

#include <cerrno>
#include <climits>
#include <csignal>

bool RequestTermination(quint32 pid) {
    // pid_t is signed, so an id above INT_MAX would become negative and name a group; ESRCH makes
    // both refusals look like a missing process.
    if (pid == 0 || pid > quint32(INT_MAX)) {
        errno = ESRCH;
        return false;
    }
    return ::kill(pid_t(pid), SIGTERM) == 0;
}

bool ProcessExists(quint32 pid) {
    if (pid == 0 || pid > quint32(INT_MAX)) return false;
    // Signal 0 only checks; EPERM means the process exists but belongs to another user.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}
