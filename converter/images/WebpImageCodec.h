// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// WebP: holds metadata; written lossy at the job's quality or lossless. An animation
// converts its first frame, and the other frames are named as lost.
#include "converter/images/ImageCodec.h"

class TWebpImageCodec final : public TImageCodec {
  public:
    FormatTag Format() const override { return FormatTag::WEBP; }
    bool HoldsMetadata() const override { return true; }
    TDecodedPicture Decode(const QString& path, const LossReport& reportLoss) const override;
    void Encode(const TDecodedPicture& decoded, const ConversionJob& job) const override;
};
