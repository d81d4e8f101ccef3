// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/IcoImageCodec.h"

#include "converter/images/Icon.h"
#include "converter/images/IconWriter.h"
#include "converter/images/PictureFile.h"
#include "converter/images/PngImage.h"

TDecodedPicture TIcoImageCodec::Decode(const QString& path, const LossReport&) const {
    TIcon icon;
    // Our own reader decodes the icon and keeps the image nearest the standard icon size.
    icon.LoadFromBytes(ReadPictureFile(path));
    TDecodedPicture decoded;
    // The pixels are handed on in a PNG image, whose format holds full alpha, rather than in the
    // icon itself.
    decoded.Picture = std::make_unique<TPngImage>();
    decoded.Picture->Assign(icon);
    return decoded;
}

void TIcoImageCodec::Encode(const TDecodedPicture& decoded, const ConversionJob& job) const {
    // fromPng picks both the loss message and whether the icon writer keeps the PNG's own size and
    // alpha.
    const bool fromPng = job.SourceFormat == FormatTag::PNG;
    // Only a PNG's own icon images keep an alpha channel; the others mark one colour.
    const TRaster& raster = decoded.Picture->Raster();
    // The loss is named only when the key-colour path will be taken and some pixel is not fully
    // opaque; an alpha channel that is opaque throughout loses nothing.
    if (!(fromPng && job.Settings.UltraIcoRes) && raster.HasAlpha() && raster.AnyTransparency())
        job.ReportLoss(job.Settings.FixWhitePng
                           ? QStringLiteral("transparency flattened onto white: the icon marks pink pixels "
                                            "transparent, not degrees of alpha")
                           : QStringLiteral("transparency flattened onto white: the icon marks pixels of its "
                                            "bottom-left colour transparent, not degrees of alpha"));
    WriteIconTarget(*decoded.Picture, fromPng, job.OutputPath, job.Settings);
}
