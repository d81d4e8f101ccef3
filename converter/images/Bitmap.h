// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture in BMP form: 24 bits per pixel, or 32 with alpha when it has transparency.
#include "converter/images/Graphic.h"

class TBitmap : public TGraphic {
  public:
    void LoadFromMemory(QByteArrayView data) override;
    QByteArray SaveToMemory() const override;
    // Writes the file as it is encoded, without a copy of it in memory.
    void SaveToFile(const QString& path) const override;
};
