// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/GifImage.h"

#include "converter/images/ColourProfile.h"
#include "converter/images/GifCodec.h"

// Only the pixels are decoded; GIF carries no colour profile, so FSourceProfile is left as it was.
void TGifImage::LoadFromMemory(QByteArrayView data) {
    FRaster = DecodeGif(data);
}

QByteArray TGifImage::SaveToMemory() const {
    // With no profile the raster's colours already count as sRGB, so the palette is encoded
    // unconverted.
    if (FSourceProfile.isEmpty()) return EncodeGif(FRaster);
    const QByteArray& icc = FSourceProfile;
    // EncodeGif hands this callback colours to convert in place from the source profile to sRGB;
    // icc refers to the member, which outlives the call.
    return EncodeGif(FRaster, [&icc](std::uint8_t* rgb, int count) { ConvertToSrgb(rgb, count, icc); });
}

void TGifImage::setSourceProfile(const QByteArray& icc) {
    FSourceProfile = icc;
}
