// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image converter: PNG, BMP, JPEG, GIF, ICO, IMG-BASE, WebP, TIFF, AVIF and JPEG XL into
// each other. The
// source format's codec (ImageCodecs.h) decodes the source into a picture, the metadata
// is fitted to what the target holds, and the target format's codec writes it at the
// job's output path.
#include "converter/engine/ConversionJob.h"

#include <QByteArrayView>
#include <QString>

// HEIC sources and targets go through libheif's tools (see HeicConversion.h), with the
// other format of the pair handled here around the tool run.
//
// Finalised when the output is written; FormatErr for pairs outside the image family and
// when a HEIC tool writes no file for a PNG or JPEG target or from a HEIC encoding;
// Cancelled when job.CheckCancelled answers true before or between decoding and encoding.
// Throws ConversionError for
// unreadable or damaged sources and for failing writes. Nothing but job.OutputPath and the
// temporary folder is written; the temporary folder is removed after every conversion that
// is neither stopped nor failed.
TModifyProgress ConvertImage(const ConversionJob& job);

// Whether heif-enc reads the PNG or JPEG file right as it is; a file it would misread
// goes to it written out again by our own decoder and writer.
bool HeifEncoderReads(QByteArrayView file);
// Whether the PNG or JPEG file may go to heif-enc as it is: one it reads right, upright.
// Throws ConversionError for a header our own decoders would refuse.
bool SourceFitsHeifEncoder(QByteArrayView file);
// The pixels the PNG or JPEG file's header declares; throws ConversionError as
// SourceFitsHeifEncoder does.
qint64 HeifSourcePixels(QByteArrayView file);

namespace ImageConversion {
// Removes the converter's temporary folder with everything in it, when it exists.
void ClearTempFolder(const QString& tempFolder);
} // namespace ImageConversion
