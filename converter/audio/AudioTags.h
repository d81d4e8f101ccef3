// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tags and cover art carried from an audio source to its converted output: ID3v2 with
// APIC pictures (MP3, and AIFF's "ID3 " chunk), Vorbis comments with PICTURE blocks
// (FLAC) or METADATA_BLOCK_PICTURE (Ogg Vorbis, Opus), iTunes atoms with "covr"
// pictures (M4A, ALAC), the INFO list (WAVE). Sources are read the same ways, and as
// ASF attributes (WMA) and APEv2 items (Monkey's Audio, WavPack). The encoder writes
// the audio; TagLib then writes what it cannot.
#include "converter/engine/FormatCatalogue.h"

#include <QString>
#include <functional>

// Writes the source's tags and pictures into the finished output; what the target
// cannot hold is named through `reportLoss`, one line for tags and one for pictures.
void CarryAudioTags(const QString& source, const QString& output, FormatTag target,
                    const std::function<void(const QString&)>& reportLoss);
