#include "converter/images/GifImageCodec.h"

#include "converter/images/GifImage.h"

std::unique_ptr<TGraphic> TGifImageCodec::NewPicture() const {
    return std::make_unique<TGifImage>();
}

void TGifImageCodec::Encode(const TDecodedPicture& decoded, const ConversionJob& job) const {
    TGifImage gif;
    gif.Assign(*decoded.Picture);
    // The profile is still there for GIF: its palette is converted, not the picture.
    gif.setSourceProfile(decoded.Metadata.Icc);
    gif.SaveToFile(job.OutputPath);
}
