// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PNG: holds metadata, and 16 bits per sample that are read at eight; an animated PNG is
// read as the picture shown without animation.
#include "converter/images/PictureFileCodec.h"

class TPngImageCodec final : public TPictureFileCodec {
  public:
    FormatTag Format() const override { return FormatTag::PNG; }
    bool HoldsMetadata() const override { return true; }
    void Encode(const TDecodedPicture& decoded, const ConversionJob& job) const override;

  protected:
    std::unique_ptr<TGraphic> NewPicture() const override;
    bool StoresSixteenBits(QByteArrayView file) const override;
    TAnimation AnimationOf(QByteArrayView file) const override;
};
