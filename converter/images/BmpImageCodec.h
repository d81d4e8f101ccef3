// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// BMP: pixels and, read only, a V5 header's colour profile; also the class of a picture file whose extension
// names no other.
#include "converter/images/PictureFileCodec.h"

class TBmpImageCodec final : public TPictureFileCodec {
  public:
    FormatTag Format() const override { return FormatTag::BMP; }
    void Encode(const TDecodedPicture& decoded, const ConversionJob& job) const override;

  protected:
    std::unique_ptr<TGraphic> NewPicture() const override;
    // A V5 header's embedded profile.
    TImageMetadata ReadMetadata(QByteArrayView file, const LossReport& reportLoss) const override;
};
