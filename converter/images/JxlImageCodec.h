// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JPEG XL through libjxl: the first frame of a file in; 8-bit pixels out at the user's
// quality or losslessly, and a JPEG source recompressed losslessly so that it can be rebuilt
// bit for bit. EXIF, XMP and the colour profile both ways.
#include "converter/images/ImageCodec.h"

#include <QByteArrayView>

class TJxlImageCodec final : public TImageCodec {
  public:
    FormatTag Format() const override { return FormatTag::JXL; }
    bool HoldsMetadata() const override { return true; }
    TDecodedPicture Decode(const QString& path, const LossReport& reportLoss) const override;
    void Encode(const TDecodedPicture& decoded, const ConversionJob& job) const override;
};

// Throws ConversionError for damaged, truncated or oversized files.
TDecodedPicture DecodeJxl(QByteArrayView file, const LossReport& reportLoss);
// The encoder's distance of a quality of 1..100, on the scale cjxl uses; 0 (lossless) for 100.
float JxlDistance(int quality);
// The pixels and sample depth the header at the start of a file declares; 0 pixels when
// the bytes hold no readable header.
struct TJxlDeclared {
    qint64 Pixels = 0;
    bool SixteenBits = false;
};
TJxlDeclared DeclaredJxlSize(QByteArrayView head);
