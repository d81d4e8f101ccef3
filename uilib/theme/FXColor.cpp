// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/theme/FXColor.h"

QColor FXColor::ToQColor() const {
    return QColor(Red(), Green(), Blue(), Alpha());
}
