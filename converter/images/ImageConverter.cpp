#include "converter/images/ImageConverter.h"

#include "converter/heic/HeicConversion.h"
#include "converter/heic/HeifBoxes.h"
#include "converter/images/Bitmap.h"
#include "converter/images/ColourProfile.h"
#include "converter/images/GifImage.h"
#include "converter/images/Icon.h"
#include "converter/images/IconWriter.h"
#include "converter/images/ImageMetadata.h"
#include "converter/images/ImgBase.h"
#include "converter/images/JpegCodec.h"
#include "converter/images/JpegImage.h"
#include "converter/images/Orientation.h"
#include "converter/images/PictureFile.h"
#include "converter/images/PngCodec.h"
#include "converter/images/PngImage.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

using LossReport = std::function<void(const QString&)>;

struct TSource {
    std::unique_ptr<TGraphic> Picture;
    TImageMetadata Metadata;
    // Decoded from 16 bits per sample; pictures are held at eight.
    bool SixteenBits = false;
};

// The picture as it is meant to be seen, with what the file carries besides it.
TSource DecodeSource(const QString& path, FormatTag source, const LossReport& reportLoss) {
    TSource decoded;
    switch (source) {
    case FormatTag::ICO: {
        TIcon icon;
        icon.LoadFromBytes(ReadPictureFile(path));
        decoded.Picture = std::make_unique<TPngImage>();
        decoded.Picture->Assign(icon);
        return decoded;
    }
    case FormatTag::IMGBASE: {
        const auto bitmap = LoadImgBaseFile(path);
        decoded.Picture = std::make_unique<TBitmap>();
        decoded.Picture->Assign(*bitmap);
        return decoded;
    }
    default: {
        const QByteArray file = ReadPictureFile(path);
        decoded.Picture = PictureClassFor(path);
        decoded.Picture->LoadFromBytes(file);
        const std::optional<TPngStorage> storage = PngStorageOf(file);
        decoded.SixteenBits =
            storage && storage->BitDepth == 16 && dynamic_cast<const TPngImage*>(decoded.Picture.get());
        const bool carriesMetadata = dynamic_cast<const TPngImage*>(decoded.Picture.get()) ||
                                     dynamic_cast<const TJpegImage*>(decoded.Picture.get());
        if (carriesMetadata) decoded.Metadata = ReadImageMetadata(file, reportLoss);
        if (decoded.Metadata.Orientation != 1)
            decoded.Picture->SetRaster(
                UprightRaster(decoded.Picture->Raster(), decoded.Metadata.Orientation));
        return decoded;
    }
    }
}

bool HoldsMetadata(FormatTag target) {
    return target == FormatTag::PNG || target == FormatTag::JPEG || target == FormatTag::HEIC;
}

// Leaves in the metadata what the target can hold; the rest is named. Pixels meant in
// a profile the target cannot hold are converted to sRGB, which viewers assume then.
void FitToTarget(TSource& source, FormatTag target, const LossReport& reportLoss) {
    TImageMetadata& metadata = source.Metadata;
    const QString name = FormatName(target);
    // The other targets hold eight bits per sample whoever writes them.
    if (source.SixteenBits && (target == FormatTag::PNG || target == FormatTag::HEIC))
        reportLoss(QStringLiteral("16-bit samples reduced to 8 bits"));
    if (!metadata.Icc.isEmpty()) {
        if (!IsRgbProfile(metadata.Icc)) {
            reportLoss(QStringLiteral("colour profile dropped: it is not an RGB profile"));
            metadata.Icc.clear();
        } else if (!HoldsMetadata(target) && IsSrgbProfile(metadata.Icc)) {
            // Pixels in sRGB look the same without their profile: nothing to convert or lose.
            metadata.Icc.clear();
        } else if (!HoldsMetadata(target)) {
            // GIF converts its palette only; the profile goes with the picture to it.
            if (target != FormatTag::GIF) {
                TRaster raster = source.Picture->Raster();
                ConvertToSrgb(raster, metadata.Icc);
                source.Picture->SetRaster(std::move(raster));
            }
            reportLoss(QStringLiteral("colour profile converted to sRGB: %1 holds no profile").arg(name));
        }
    }
    if (HoldsMetadata(target)) return;
    if (target != FormatTag::GIF) metadata.Icc.clear();
    if (!metadata.Exif.isEmpty() && !metadata.Xmp.isEmpty())
        reportLoss(QStringLiteral("EXIF and XMP dropped: %1 holds neither").arg(name));
    else if (!metadata.Exif.isEmpty())
        reportLoss(QStringLiteral("EXIF dropped: %1 holds no EXIF").arg(name));
    else if (!metadata.Xmp.isEmpty())
        reportLoss(QStringLiteral("XMP dropped: %1 holds no XMP").arg(name));
    metadata.Exif.clear();
    metadata.Xmp.clear();
}

// Writes an encoded file with its metadata inserted, around the insert rather than
// through a copy of what may be a hundred megabytes.
void WriteWithInsert(const QString& path, const QByteArray& file,
                     const std::function<TMetadataInsert(const QByteArray&)>& insertFor) {
    const TMetadataInsert insert = insertFor(file);
    const QByteArrayView all(file);
    WritePictureFile(path, {all.first(insert.At), insert.Bytes, all.sliced(insert.At)});
}

// Assigns through a bitmap first, as some pairings do.
template <class TTarget>
void AssignThroughBitmap(TTarget& target, const TGraphic& picture, bool throughBitmap) {
    if (!throughBitmap) {
        target.Assign(picture);
        return;
    }
    TBitmap bitmap;
    bitmap.Assign(picture);
    target.Assign(bitmap);
}

void EncodeTarget(const TSource& decoded, const ConversionJob& job) {
    const TGraphic& picture = *decoded.Picture;
    const FormatTag source = job.SourceFormat;
    switch (job.TargetFormat) {
    case FormatTag::PNG: {
        TPngImage png;
        AssignThroughBitmap(png, picture, source == FormatTag::JPEG);
        WriteWithInsert(job.OutputPath, png.SaveToMemory(),
                        [&](const QByteArray& file) { return PngMetadataInsert(file, decoded.Metadata); });
        break;
    }
    case FormatTag::BMP: {
        TBitmap bitmap;
        bitmap.Assign(picture);
        bitmap.SaveToFile(job.OutputPath);
        break;
    }
    case FormatTag::JPEG: {
        TJpegImage jpeg;
        jpeg.setQuality(job.Settings.JpegQuality);
        AssignThroughBitmap(jpeg, picture, source == FormatTag::PNG || source == FormatTag::ICO);
        WriteWithInsert(job.OutputPath, jpeg.SaveToMemory(), [&](const QByteArray& file) {
            return JpegMetadataInsert(file, decoded.Metadata, job.ReportLoss);
        });
        break;
    }
    case FormatTag::GIF: {
        TGifImage gif;
        gif.Assign(picture);
        gif.setSourceProfile(decoded.Metadata.Icc);
        gif.SaveToFile(job.OutputPath);
        break;
    }
    case FormatTag::ICO:
        WriteIconTarget(picture, source == FormatTag::PNG, job.OutputPath, job.Settings);
        break;
    case FormatTag::IMGBASE: {
        TBitmap bitmap;
        bitmap.Assign(picture);
        SaveBitmapAsBase64(bitmap, job.OutputPath);
        break;
    }
    default:
        throw ConversionError("no image encoder for the target format");
    }
}

// False when a stop came between decoding and encoding: a large photograph takes a
// while for each, and a stop is honoured in between.
bool ConvertPicture(const ConversionJob& job) {
    TSource decoded = DecodeSource(job.SourcePath, job.SourceFormat, job.ReportLoss);
    if (job.CheckCancelled()) return false;
    FitToTarget(decoded, job.TargetFormat, job.ReportLoss);
    EncodeTarget(decoded, job);
    return true;
}

// The decoding tool keeps the EXIF orientation but does not apply it, while it does
// apply the file's own turning and mirroring; the file it wrote is made upright with
// orientation 1 either way, so no viewer turns it again.
void UprightDecodedFile(const QString& path, const ConversionJob& job) {
    const QByteArray file = ReadPictureFile(path);
    TImageMetadata metadata = ReadImageMetadata(file, job.ReportLoss);
    if (metadata.Orientation == 1) return;
    const std::unique_ptr<TGraphic> picture = PictureClassFor(path);
    picture->LoadFromBytes(file);
    const TRaster upright = HeifHasTransformations(job.SourcePath)
                                ? picture->Raster()
                                : UprightRaster(picture->Raster(), metadata.Orientation);
    if (PictureFileFormat(path) == FormatTag::JPEG) {
        WriteWithInsert(path, EncodeJpeg(upright, DecoderQuality(job.Settings)), [&](const QByteArray& jpeg) {
            return JpegMetadataInsert(jpeg, metadata, job.ReportLoss);
        });
    } else {
        WriteWithInsert(path, EncodePng(upright, TPngBits::EightPerSample),
                        [&](const QByteArray& png) { return PngMetadataInsert(png, metadata); });
    }
}

// The image side of a conversion with HEIC on one side.
THeicImageSide HeicImageSide(const ConversionJob& job) {
    THeicImageSide side;
    side.SaveTargetFromPng = [&job](const QString& png) {
        // A HEIC decoded to PNG counts as a PNG source from here on.
        ConversionJob fromPng = job;
        fromPng.SourcePath = png;
        fromPng.SourceFormat = FormatTag::PNG;
        ConvertPicture(fromPng);
    };
    side.WriteSourceAsPng = [&job](const QString& png) {
        TSource decoded = DecodeSource(job.SourcePath, job.SourceFormat, job.ReportLoss);
        FitToTarget(decoded, FormatTag::HEIC, job.ReportLoss);
        // heif-enc misreads palettes.
        WriteWithInsert(png, EncodePng(decoded.Picture->Raster(), TPngBits::EightPerSample),
                        [&](const QByteArray& file) { return PngMetadataInsert(file, decoded.Metadata); });
    };
    side.SourceFitsEncoder = [&job] { return SourceFitsHeifEncoder(ReadPictureFile(job.SourcePath)); };
    side.PicturePixels = [](const QString& path) { return HeifSourcePixels(ReadPictureFile(path)); };
    side.UprightDecoded = [&job](const QString& decoded) { UprightDecodedFile(decoded, job); };
    return side;
}

} // namespace

// heif-enc reads grey or RGB samples of eight bits or more, with or without an alpha
// channel; it gives palettes wrong colours, stops on grey of fewer bits, drops the
// transparency a tRNS chunk gives, and reads no inks (CMYK). A file cut short passes for
// whole with it (a JPEG's missing rows come out grey): only a file that ends as its format
// ends goes to it, and no PNG whose data is far too short for the size it declares, which
// would have it allocate that size. Anything else goes to our own decoder, which says what
// is wrong with it.
bool HeifEncoderReads(QByteArrayView file) {
    if (LooksLikePng(file)) {
        const std::optional<TPngStorage> storage = PngStorageOf(file);
        return file.endsWith(QByteArrayView("\0\0\0\0IEND\xAE\x42\x60\x82", 12)) && storage &&
               PngDataCanFillRows(file) && storage->ColorType != 3 && storage->BitDepth >= 8 &&
               !storage->TransparencyChunk;
    }
    return LooksLikeJpeg(file) && file.endsWith("\xFF\xD9") && !JpegStoresInks(file);
}

bool SourceFitsHeifEncoder(QByteArrayView file) {
    // Written out again, such a source is a PNG the encoder reads.
    if (!HeifEncoderReads(file)) return false;
    // The encoder believes the header's size: a few hundred bytes declaring 60000 ×
    // 60000 took it to 13 GB. It gets nothing our own decoders would refuse.
    (void)HeifSourcePixels(file);
    // What cannot be read here is named when the source is written out.
    return ReadImageMetadata(file, [](const QString&) {}).Orientation == 1;
}

qint64 HeifSourcePixels(QByteArrayView file) {
    return LooksLikePng(file) ? DeclaredPngPixels(file) : DeclaredJpegPixels(file);
}

TModifyProgress ConvertImage(const ConversionJob& job) {
    if (!IsImageFormat(job.SourceFormat) || !IsImageFormat(job.TargetFormat))
        return TModifyProgress::FormatErr;
    if (IsHeicConversion(job)) return ConvertHeicJob(job, HeicImageSide(job));
    if (job.CheckCancelled()) return TModifyProgress::Cancelled;
    if (!ConvertPicture(job)) return TModifyProgress::Cancelled;
    ImageConversion::ClearTempFolder(job.TempFolder);
    return TModifyProgress::Finalised;
}

void ImageConversion::ClearTempFolder(const QString& tempFolder) {
    // An empty name would mean the working folder: never remove that, nor a root.
    if (tempFolder.isEmpty()) return;
    const QFileInfo info(tempFolder);
    if (!info.isAbsolute() || info.isRoot() || !info.isDir() || info.isSymLink()) return;
    QDir(tempFolder).removeRecursively();
}
