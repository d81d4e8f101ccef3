// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Check each output" for pictures: the file written is decoded again, by the target's
// own codec, before it gets its name; a file cut short or damaged on the way fails to
// decode or comes out another size than the converter encoded.
#include "converter/engine/ConversionJob.h"

// Why the picture at job.OutputPath does not decode to `expected.Picture`; empty when it
// does. A JPEG's segments and picture data are walked to its end marker and a PNG's image
// data inflated without its rows being unfiltered: cheap beside a decode, and both fail
// on a file cut short at any byte. The other formats are decoded whole. Without a size told (an icon's
// images, a HEIC the outside tool wrote) only its decoding is checked; a format without a decoder of ours is
// not checked.
QString CheckImageOutput(const ConversionJob& job, const TOutputExpectation& expected);
