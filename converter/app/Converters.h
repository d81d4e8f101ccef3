// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plugs the image and audio converters into the driver.
#include "converter/engine/ConversionDriver.h"

void InstallConverters(TConverterSet& converters);
