#pragma once
// Plugs the image and audio converters into the driver.
#include "converter/engine/ConversionDriver.h"

void InstallConverters(TConverterSet& converters);
