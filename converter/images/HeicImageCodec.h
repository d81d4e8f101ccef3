// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// HEIC: its pixels go through libheif's tools (converter/heic/), never through a codec of
// ours, so this one neither reads nor writes. It is listed for what HEIC files hold, which
// decides what the other side of the pair keeps.
#include "converter/images/ImageCodec.h"

class THeicImageCodec final : public TImageCodec {
  public:
    FormatTag Format() const override { return FormatTag::HEIC; }
    bool CanRead() const override { return false; }
    bool CanWrite() const override { return false; }
    bool HoldsMetadata() const override { return true; }
    TDecodedPicture Decode(const QString& path, const LossReport& reportLoss) const override;
    void Encode(const TDecodedPicture& decoded, const ConversionJob& job) const override;
};
