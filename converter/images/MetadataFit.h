// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What of a source's metadata a target keeps, decided once for the whole-picture and the
// streaming conversions alike.
#include "converter/engine/FormatCatalogue.h"
#include "converter/images/ImageCodec.h"

// Whether the pixels are to be converted from the profile to sRGB before they are written.
enum class TProfileFit { Keep, ConvertToSrgb };

// Leaves in the metadata what the target can hold and names the rest. A profile the target
// cannot hold asks for the pixels in sRGB, which viewers assume then; the metadata keeps it
// for the conversion, and the caller clears it after (GIF converts its palette with it).
TProfileFit FitMetadataToTarget(TImageMetadata& metadata, FormatTag target, const LossReport& reportLoss);
