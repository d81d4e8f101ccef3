// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// IMG-BASE: a BMP file as text (ImgBase.h), so pixels only.
#include "converter/images/ImageCodec.h"

class TImgBaseImageCodec final : public TImageCodec {
  public:
    FormatTag Format() const override { return FormatTag::IMGBASE; }
    TDecodedPicture Decode(const QString& path, const LossReport& reportLoss) const override;
    void Encode(const TDecodedPicture& decoded, const ConversionJob& job) const override;
};
