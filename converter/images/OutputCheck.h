// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Check each output" for pictures: the file written is decoded again, by the target's
// own codec, before it gets its name; a file cut short or damaged on the way fails to
// decode or comes out another size than the converter encoded.
#include "converter/engine/ConversionJob.h"

// Why the picture at job.OutputPath does not decode to `expected.Picture`; empty when it
// does. JPEG, PNG and GIF files, which a photograph's conversion writes fastest, are
// walked to their end marker, chunk or trailer instead (a PNG's chunk checksums with it):
// a decode would cost a tenth to a sixth of the conversion, the walk next to nothing, and
// it fails on a file cut short at any byte. The other formats are decoded whole. Without a size told (an
// icon's images, a HEIC the outside tool wrote) only its decoding is checked; a format without a decoder of
// ours is not checked.
QString CheckImageOutput(const ConversionJob& job, const TOutputExpectation& expected);
