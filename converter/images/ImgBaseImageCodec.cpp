// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/ImgBaseImageCodec.h"

#include "converter/images/ImgBase.h"

// The picture LoadImgBaseFile returns is copied into a new TBitmap for the result; a file holding
// no BMP reaches the caller as ConversionError.
TDecodedPicture TImgBaseImageCodec::Decode(const QString& path, const LossReport&) const {
    const auto bitmap = LoadImgBaseFile(path);
    TDecodedPicture decoded;
    decoded.Picture = std::make_unique<TBitmap>();
    decoded.Picture->Assign(*bitmap);
    return decoded;
}

// The decoded picture is copied into a TBitmap first because SaveBitmapAsBase64 takes only that
// type.
void TImgBaseImageCodec::Encode(const TDecodedPicture& decoded, const ConversionJob& job) const {
    TBitmap bitmap;
    bitmap.Assign(*decoded.Picture);
    SaveBitmapAsBase64(bitmap, job.OutputPath);
}
