// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GIF: pixels only, read as the first frame; the palette is written in sRGB. An animation
// converted from GIF to GIF keeps every frame as stored.
#include "converter/images/PictureFileCodec.h"

class TGifImageCodec final : public TPictureFileCodec {
  public:
    FormatTag Format() const override { return FormatTag::GIF; }
    TTransparency Transparency() const override { return TTransparency::OnOrOff; }
    bool KeepsAnimationOf(const ConversionJob& job) const override;
    void Encode(const TDecodedPicture& decoded, const ConversionJob& job) const override;

  protected:
    std::unique_ptr<TGraphic> NewPicture() const override;
    TAnimation AnimationOf(QByteArrayView file) const override;
};
