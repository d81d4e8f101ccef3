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
            // Even at an eighth of its size a decode reads every coefficient, which cost a
            // photograph's conversion a sixth more; the walk to the end marker finds a file
            // cut short at any byte for next to nothing.
            const QSize got = CheckJpegWhole(ReadPictureFile(job.OutputPath));
            if (expected.Picture.isValid() && got != expected.Picture)
                return QStringLiteral("it declares %1, not the %2 written")
                    .arg(SizeText(got), SizeText(expected.Picture));
            return QString();
        }
        case FormatTag::PNG:
        case FormatTag::GIF: {
            // Decoding, even only inflating, a photograph's PNG cost its conversion a
            // quarter more, a GIF's a tenth; the chunk checksums, each written over the
            // bytes the encoder produced, find a file cut short or changed on its way to
            // the disk.
            const QByteArray file = ReadPictureFile(job.OutputPath);
            const QSize got = job.TargetFormat == FormatTag::PNG ? CheckPngWhole(file) : CheckGifWhole(file);
            if (expected.Picture.isValid() && got != expected.Picture)
                return QStringLiteral("it decodes to %1, not the %2 written")
                    .arg(SizeText(got), SizeText(expected.Picture));
            return QString();
        }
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
