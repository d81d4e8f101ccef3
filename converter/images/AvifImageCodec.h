// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// AVIF through libavif: the first picture of a file (of a sequence, its first frame) in,
// 8-bit 4:2:0 out at the user's quality and encoder speed; EXIF, XMP and the colour
// profile both ways.
#include "converter/images/ImageCodec.h"

#include <QByteArrayView>

class TAvifImageCodec final : public TImageCodec {
  public:
    FormatTag Format() const override { return FormatTag::AVIF; }
    bool HoldsMetadata() const override { return true; }
    TDecodedPicture Decode(const QString& path, const LossReport& reportLoss) const override;
    void Encode(const TDecodedPicture& decoded, const ConversionJob& job) const override;
};

// Throws ConversionError for damaged, truncated or oversized files.
TDecodedPicture DecodeAvif(QByteArrayView file, const LossReport& reportLoss);
// The AV1 quantizer (0 best .. 63 worst) of a quality of 1..100, on the scale avifenc uses.
int AvifQuantizer(int quality);
