// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// WebP files through libwebp: still pictures, lossy or lossless, with or without alpha,
// and the first frame of animations in; one still picture out, its metadata in the
// container's EXIF, XMP and ICCP chunks.
#include "converter/images/ImageMetadata.h"
#include "converter/images/Raster.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>

struct TWebpPicture {
    TRaster Raster; // as stored: the EXIF orientation is not applied
    TImageMetadata Metadata;
    int Frames = 1;
};

struct TWebpOptions {
    int Quality = 90; // 1..100; for lossless files the effort spent on a smaller file
    bool Lossless = false;
};

bool LooksLikeWebp(QByteArrayView data);
// Throws ConversionError for damaged, truncated or oversized files. Metadata blocks that
// cannot be read are left out and named through `reportLoss`.
TWebpPicture DecodeWebp(QByteArrayView file, const std::function<void(const QString&)>& reportLoss);
// The canvas size the header declares; 0 when it cannot be read.
qint64 DeclaredWebpPixels(QByteArrayView head);
// Throws ConversionError for pictures larger than WebP holds (16383 pixels a side).
QByteArray EncodeWebp(const TRaster& raster, const TWebpOptions& options, const TImageMetadata& metadata);
