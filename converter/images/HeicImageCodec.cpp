// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/HeicImageCodec.h"

// CanRead and CanWrite return false, so a caller that checks them, as the image converter does,
// never reaches these throws.
TDecodedPicture THeicImageCodec::Decode(const QString&, const LossReport&) const {
    throw ConversionError("HEIC is decoded by heif-convert, not by an image codec");
}

void THeicImageCodec::Encode(const TDecodedPicture&, const ConversionJob&) const {
    throw ConversionError("HEIC is encoded by heif-enc, not by an image codec");
}
