// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Check each output" for audio: the file written is opened and decoded again before it
// gets its name, and must last as long as its source, within what encoders add or take
// at the ends (priming, a last partial frame).
#include "converter/engine/ConversionJob.h"

// Why the audio at job.OutputPath does not open or does not last as long as
// job.SourcePath; empty when it does.
QString CheckAudioOutput(const ConversionJob& job, const TOutputExpectation& expected);

// The length of the first audio stream of `path` in seconds, counted from the samples
// it decodes to, not from what its header claims; -1 with `error` set when it cannot be
// opened or decoded.
double DecodedAudioSeconds(const QString& path, QString* error = nullptr);
