// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JPEG: holds metadata; written at the job's quality.
#include "converter/images/PictureFileCodec.h"

// The chroma the settings choose; a number this version does not know is automatic.
JpegChroma ChromaOf(const ConversionSettings& settings);

class TJpegImageCodec final : public TPictureFileCodec {
  public:
    FormatTag Format() const override { return FormatTag::JPEG; }
    bool HoldsMetadata() const override { return true; }
    TTransparency Transparency() const override { return TTransparency::None; }
    void Encode(const TDecodedPicture& decoded, const ConversionJob& job) const override;

  protected:
    std::unique_ptr<TGraphic> NewPicture() const override;
};
