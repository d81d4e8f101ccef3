// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/OutputCheck.h"

#include "converter/images/BmpCodec.h"
#include "converter/images/GifCodec.h"
#include "converter/images/ImageCodecs.h"
#include "converter/images/JpegCodec.h"
#include "converter/images/PictureFile.h"
#include "converter/images/PngCodec.h"

#include <optional>

namespace {

QString SizeText(QSize size) {
    return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
}

// libjpeg-turbo rounds a reduced side up.
bool ReducedFrom(QSize reduced, QSize whole) {
    for (const int scale : {1, 2, 4, 8})
        if (reduced == QSize((whole.width() + scale - 1) / scale, (whole.height() + scale - 1) / scale))
            return true;
    return false;
}

} // namespace

QString CheckImageOutput(const ConversionJob& job, const TOutputExpectation& expected) {
    // heif-enc's files are checked by the HEIC side as it reads the tool's output.
    if (job.TargetFormat == FormatTag::HEIC) return QString();
    const TImageCodec* codec = ImageCodecFor(job.TargetFormat);
    if (!codec || !codec->CanRead()) return QString();
    try {
        // PNG, JPEG, GIF and BMP files are read by the extension of their path, which an
        // output without a name yet does not have: they are decoded from their bytes.
        std::optional<TRaster> stored;
        switch (job.TargetFormat) {
        case FormatTag::JPEG: {
            // A reduced decode costs a fraction of a whole one and still fails on a file
            // cut short: every block of the picture is read for its average.
            const TRaster raster =
                DecodeJpegReduced(ReadPictureFile(job.OutputPath), [](QSize) { return QSize(1, 1); });
            const QSize got(raster.Width(), raster.Height());
            if (expected.Picture.isValid() && !ReducedFrom(got, expected.Picture))
                return QStringLiteral("it decodes to another size than the %1 written")
                    .arg(SizeText(expected.Picture));
            return QString();
        }
        case FormatTag::PNG:
            stored = DecodePng(ReadPictureFile(job.OutputPath));
            break;
        case FormatTag::GIF:
            stored = DecodeGif(ReadPictureFile(job.OutputPath));
            break;
        case FormatTag::BMP:
            stored = DecodeBmp(ReadPictureFile(job.OutputPath));
            break;
        default:
            break;
        }
        if (!stored) {
            const TDecodedPicture decoded = codec->Decode(job.OutputPath, [](const QString&) {});
            stored = decoded.Picture->Raster();
        }
        const QSize got(stored->Width(), stored->Height());
        if (expected.Picture.isValid() && got != expected.Picture)
            return QStringLiteral("it decodes to %1, not the %2 written")
                .arg(SizeText(got), SizeText(expected.Picture));
    } catch (const std::exception& error) {
        return QStringLiteral("it does not decode: %1").arg(QString::fromUtf8(error.what()));
    }
    return QString();
}
