// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base of the PNG, BMP, JPEG and GIF codecs, whose picture classes read whole files.
// Such a file is decoded as its extension names it (PictureFileFormat), whichever of the
// four it was picked as: a GIF picked as PNG still converts.
#include "converter/images/ImageCodec.h"

#include <QByteArrayView>

class TPictureFileCodec : public TImageCodec {
  public:
    TDecodedPicture Decode(const QString& path, const LossReport& reportLoss) const final;

  protected:
    // An empty picture of the format's class.
    virtual std::unique_ptr<TGraphic> NewPicture() const = 0;
    // Whether the file stores 16 bits per sample, which the picture holds at eight.
    virtual bool StoresSixteenBits(QByteArrayView) const { return false; }
    // What the file carries besides its pixels; a format the target cannot hold it in
    // still hands it on, to be converted or named there.
    virtual TImageMetadata ReadMetadata(QByteArrayView file, const LossReport& reportLoss) const;
    virtual TAnimation AnimationOf(QByteArrayView) const { return {}; }
};
