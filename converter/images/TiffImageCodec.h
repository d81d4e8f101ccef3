// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TIFF: holds metadata, and 16 bits per sample that are read at eight; written with the
// job's compression. A file of several pages converts its first one, and the other
// pages are named as lost.
#include "converter/images/ImageCodec.h"

class TTiffImageCodec final : public TImageCodec {
  public:
    FormatTag Format() const override { return FormatTag::TIFF; }
    bool HoldsMetadata() const override { return true; }
    TDecodedPicture Decode(const QString& path, const LossReport& reportLoss) const override;
    void Encode(const TDecodedPicture& decoded, const ConversionJob& job) const override;
};
