// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/WebpImageCodec.h"

#include "converter/images/Bitmap.h"
#include "converter/images/Orientation.h"
#include "converter/images/PictureFile.h"
#include "converter/images/WebpCodec.h"

TDecodedPicture TWebpImageCodec::Decode(const QString& path, const LossReport& reportLoss) const {
    TWebpPicture webp = DecodeWebp(ReadPictureFile(path), reportLoss);
    if (webp.Frames > 1)
        reportLoss(QStringLiteral("only the first of %1 frames was converted").arg(webp.Frames));
    TDecodedPicture decoded;
    decoded.Metadata = std::move(webp.Metadata);
    decoded.Picture = std::make_unique<TBitmap>();
    decoded.Picture->SetRaster(UprightRaster(webp.Raster, decoded.Metadata.Orientation));
    return decoded;
}

void TWebpImageCodec::Encode(const TDecodedPicture& decoded, const ConversionJob& job) const {
    const TWebpOptions options{job.Settings.WebpQuality, job.Settings.WebpLossless};
    WritePictureFile(job.OutputPath, EncodeWebp(decoded.Picture->Raster(), options, decoded.Metadata));
}
