// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ICO: pixels only; read as the image nearest the standard icon size, written by the
// icon writer as the job's settings ask.
#include "converter/images/ImageCodec.h"

class TIcoImageCodec final : public TImageCodec {
  public:
    FormatTag Format() const override { return FormatTag::ICO; }
    TDecodedPicture Decode(const QString& path, const LossReport& reportLoss) const override;
    void Encode(const TDecodedPicture& decoded, const ConversionJob& job) const override;
};
