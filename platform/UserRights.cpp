// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UserRights.h"

#include <unistd.h>

bool IsAdministrator() {
    return ::geteuid() == 0;
}
