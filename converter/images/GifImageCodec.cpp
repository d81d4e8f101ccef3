#include "converter/images/GifImageCodec.h"

#include "converter/images/GifCodec.h"
#include "converter/images/GifImage.h"
#include "converter/images/PictureFile.h"

#include <algorithm>

std::unique_ptr<TGraphic> TGifImageCodec::NewPicture() const {
    return std::make_unique<TGifImage>();
}

// A GIF file is decoded as GIF whichever format it was picked as.
bool TGifImageCodec::KeepsAnimationOf(const ConversionJob& job) const {
    return PictureFileFormat(job.SourcePath) == FormatTag::GIF;
}

TAnimation TGifImageCodec::AnimationOf(QByteArrayView file) const {
    return {std::max(GifFrameCount(file), 1), true};
}

void TGifImageCodec::Encode(const TDecodedPicture& decoded, const ConversionJob& job) const {
    // Frames that stay GIF keep their own palettes: reducing them again could only lose.
    if (decoded.Animation.Frames > 1 && KeepsAnimationOf(job)) {
        WritePictureFile(job.OutputPath, CopyGifFrames(ReadPictureFile(job.SourcePath)));
        return;
    }
    TGifImage gif;
    gif.Assign(*decoded.Picture);
    // The profile is still there for GIF: its palette is converted, not the picture.
    gif.setSourceProfile(decoded.Metadata.Icc);
    gif.SaveToFile(job.OutputPath);
}
