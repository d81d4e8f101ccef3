#pragma once
// GIF: pixels only, read as the first frame; the palette is written in sRGB.
#include "converter/images/PictureFileCodec.h"

class TGifImageCodec final : public TPictureFileCodec {
  public:
    FormatTag Format() const override { return FormatTag::GIF; }
    TTransparency Transparency() const override { return TTransparency::OnOrOff; }
    void Encode(const TDecodedPicture& decoded, const ConversionJob& job) const override;

  protected:
    std::unique_ptr<TGraphic> NewPicture() const override;
};
