// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/TiffImageCodec.h"

#include "converter/images/Bitmap.h"
#include "converter/images/Orientation.h"
#include "converter/images/PictureFile.h"
#include "converter/images/TiffCodec.h"

TDecodedPicture TTiffImageCodec::Decode(const QString& path, const LossReport& reportLoss) const {
    const QByteArray file = ReadPictureFile(path);
    // DecodeTiff and ReadTiffMetadata both work on these same bytes, so the file is read from disk
    // only once.
    const TTiffPicture tiff = DecodeTiff(file);
    if (tiff.Pages > 1)
        reportLoss(QStringLiteral("only the first of %1 pages was converted").arg(tiff.Pages));
    TDecodedPicture decoded;
    decoded.Metadata = ReadTiffMetadata(file, reportLoss);
    // The directory's own orientation counts, also where its EXIF could not be read.
    decoded.Metadata.Orientation = tiff.Orientation;
    // SampleBits records the source depth, 16 where the file had 16 bits per sample; the raster
    // itself holds the picture as read at eight bits, as the header describes.
    decoded.SampleBits = tiff.SixteenBits ? 16 : 8;
    decoded.Picture = std::make_unique<TBitmap>();
    // UprightRaster uses the same orientation that was just stored in the metadata, so the
    // returned pixels and the metadata agree on which turn was applied.
    decoded.Picture->SetRaster(UprightRaster(tiff.Raster, tiff.Orientation));
    return decoded;
}

void TTiffImageCodec::Encode(const TDecodedPicture& decoded, const ConversionJob& job) const {
    const auto compression = static_cast<TiffCompression>(job.Settings.TiffCompression);
    const TImageMetadata& metadata = decoded.Metadata;
    // ICC and XMP are written during encoding. EXIF is added afterwards by TiffWithExif, and any
    // tags it cannot write are named through the job's loss report.
    const QByteArray tiff = EncodeTiff(decoded.Picture->Raster(), compression, metadata.Icc, metadata.Xmp);
    WritePictureFile(job.OutputPath, TiffWithExif(tiff, metadata.Exif, job.ReportLoss));
}
