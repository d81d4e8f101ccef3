// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowActivation.h"

#include <QtGlobal>

namespace {

constexpr const char* TokenVariable = "XDG_ACTIVATION_TOKEN";
// Compositors hand out short printable strings; anything else came from elsewhere.
constexpr qsizetype LongestToken = 512;

} // namespace

QString LaunchActivationToken() {
    return qEnvironmentVariable(TokenVariable);
}

bool AcceptActivationToken(const QString& token) {
    if (token.isEmpty() || token.size() > LongestToken) return false;
    for (const QChar c : token)
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7F) return false;
    qputenv(TokenVariable, token.toLatin1());
    return true;
}
