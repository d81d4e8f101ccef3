// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Under Wayland a window comes to the front only with a token from the
// compositor (xdg-activation). A launcher gives one to the program it starts in
// XDG_ACTIVATION_TOKEN; a second copy that hands its files to the first passes
// its token on, and the first copy's next activation uses it (Qt's Wayland
// platform reads the variable when a window asks to be activated).
#include <QString>

// The token this process was started with, or empty.
QString LaunchActivationToken();

// Keeps `token` for the next activation of a window of this process; refuses
// (returns false) what cannot be a token: empty, over 512 bytes, or other than
// printable ASCII.
bool AcceptActivationToken(const QString& token);
