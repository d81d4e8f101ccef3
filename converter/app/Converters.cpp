#include "converter/app/Converters.h"

#include "converter/audio/AudioConverter.h"
#include "converter/images/ImageConverter.h"
#include "converter/images/LargeBlocks.h"

void InstallConverters(TConverterSet& converters) {
    converters.Image = ConvertImage;
    converters.Audio = ConvertAudio;
    converters.InitiateLibraries = InitiateLibraries;
    converters.FreeLibraries = [] {
        FreeLibraries();
        // The image codecs keep a few large picture buffers between files of a run;
        // an idle program gives them back.
        ReleaseCachedBlocks();
    };
}
