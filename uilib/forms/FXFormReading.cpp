// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/forms/FXFormReading.h"

// Nesting depth of live FXFormReading scopes; Active() is true while at least one scope exists.
int FXFormReading::FDepth = 0;

FXFormReading::FXFormReading() {
    ++FDepth;
}

FXFormReading::~FXFormReading() {
    --FDepth;
}

bool FXFormReading::Active() {
    return FDepth > 0;
}
