// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Starts an immediate power-off of the computer (systemctl poweroff), detached
// from this program. Returns false when it could not be started.
bool PowerOffNow();
