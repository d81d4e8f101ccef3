// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture in JPEG form: opaque, written at quality 90 unless told otherwise. A
// picture with transparency assigned to it is flattened over white.
#include "converter/images/Graphic.h"
#include "converter/images/JpegCodec.h"

class TJpegImage : public TGraphic {
  public:
    void LoadFromMemory(QByteArrayView data) override;
    QByteArray SaveToMemory() const override;
    void Assign(const TGraphic& source) override;

    int Quality() const { return FQuality; }
    // 1..100; values outside are brought to the nearest end.
    void setQuality(int value);
    JpegChroma Chroma() const { return FChroma; }
    void setChroma(JpegChroma value);

  private:
    int FQuality = JpegQuality;
    JpegChroma FChroma = JpegChroma::Automatic;
};
