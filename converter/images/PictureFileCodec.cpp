// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/PictureFileCodec.h"

#include "converter/images/ImageCodecs.h"
#include "converter/images/Orientation.h"
#include "converter/images/PictureFile.h"

// The file is read once and shared by every step. The codec used is the one the path's extension
// names, which may differ from this one. Metadata is read before the orientation is applied: any
// value other than 1 replaces the raster with an upright copy.
TDecodedPicture TPictureFileCodec::Decode(const QString& path, const LossReport& reportLoss) const {
    const QByteArray file = ReadPictureFile(path);
    const TPictureFileCodec& named = PictureFileCodecFor(path);
    TDecodedPicture decoded;
    decoded.Picture = named.NewPicture();
    decoded.Picture->LoadFromBytes(file);
    decoded.SampleBits = named.StoresSixteenBits(file) ? 16 : 8;
    decoded.Metadata = named.ReadMetadata(file, reportLoss);
    decoded.Animation = named.AnimationOf(file);
    if (decoded.Metadata.Orientation != 1)
        decoded.Picture->SetRaster(UprightRaster(decoded.Picture->Raster(), decoded.Metadata.Orientation));
    return decoded;
}

// Formats that report no metadata return an empty TImageMetadata without parsing the file.
TImageMetadata TPictureFileCodec::ReadMetadata(QByteArrayView file, const LossReport& reportLoss) const {
    return HoldsMetadata() ? ReadImageMetadata(file, reportLoss) : TImageMetadata();
}
