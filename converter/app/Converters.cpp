// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/app/Converters.h"

#include "converter/audio/AudioConverter.h"
#include "converter/audio/AudioOutputCheck.h"
#include "converter/images/ImageConverter.h"
#include "converter/images/LargeBlocks.h"
#include "converter/images/MemoryEstimate.h"
#include "converter/images/OutputCheck.h"

void InstallConverters(TConverterSet& converters) {
    converters.Image = ConvertImage;
    converters.Audio = ConvertAudio;
    converters.CheckImage = CheckImageOutput;
    converters.CheckAudio = CheckAudioOutput;
    converters.ImageMemory = EstimateImageMemory;
    // Audio streams through in frames; decoder and encoder state stay small.
    converters.AudioMemory = [](const ConversionJob&) { return qint64(64) * 1024 * 1024; };
    converters.InitiateLibraries = AudioLayer::InitiateLibraries;
    converters.FreeLibraries = [] {
        AudioLayer::FreeLibraries();
        // The image codecs keep a few large picture buffers between files of a run;
        // an idle program gives them back.
        ReleaseCachedBlocks();
    };
}
