// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/ImageConverter.h"

#include "converter/engine/ResizeRule.h"
#include "converter/heic/HeicConversion.h"
#include "converter/heic/HeifBoxes.h"
#include "converter/images/ColourProfile.h"
#include "converter/images/ImageCodecs.h"
#include "converter/images/ImageMetadata.h"
#include "converter/images/JpegCodec.h"
#include "converter/images/JpegImage.h"
#include "converter/images/JpegImageCodec.h"
#include "converter/images/MetadataFit.h"
#include "converter/images/Orientation.h"
#include "converter/images/PictureFile.h"
#include "converter/images/PngCodec.h"
#include "converter/images/Resample.h"
#include "converter/images/StreamedConversion.h"

#include <QDir>
#include <QFileInfo>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace {

// A size that cannot be read counts as asked for, so that it fails the file with its reason.
bool AsksForResize(const ConversionJob& job) {
    const std::optional<TResizeRule> rule = ParseResizeRule(job.Settings.Resize);
    return job.TargetFormat != FormatTag::ICO && (!rule || rule->Mode != ResizeMode::None);
}

// The picture at the size the run asks for; ICO keeps the sizes its own writer makes.
TRaster ResizedForTarget(const TRaster& raster, const ConversionJob& job) {
    if (job.TargetFormat == FormatTag::ICO) return raster;
    QString why;
    const std::optional<TResizeRule> rule = ParseResizeRule(job.Settings.Resize, &why);
    if (!rule) throw ConversionError(QStringLiteral("cannot resize: %1").arg(why).toStdString());
    const QSize size = ResizedSize(*rule, QSize(raster.Width(), raster.Height()),
                                   job.Settings.NeverEnlarge ? Enlarge::Never : Enlarge::Allowed);
    return ResampledRaster(raster, size.width(), size.height());
}

// A JPEG to be made smaller is reduced by a whole factor while it is decoded, when that
// still leaves it at least the size asked for; the resampler does the rest.
std::optional<TDecodedPicture> DecodeReducedJpeg(const ConversionJob& job) {
    if (job.SourceFormat != FormatTag::JPEG || !AsksForResize(job)) return std::nullopt;
    const std::optional<TResizeRule> rule = ParseResizeRule(job.Settings.Resize);
    if (!rule) return std::nullopt;
    const QByteArray file = ReadPictureFile(job.SourcePath);
    if (!LooksLikeJpeg(file)) return std::nullopt;
    TDecodedPicture decoded;
    decoded.Metadata = ReadImageMetadata(file, job.ReportLoss);
    const int orientation = decoded.Metadata.Orientation;
    // Orientations 5 to 8 store the picture on its side.
    const bool sideways = orientation >= 5 && orientation <= 8;
    QSize whole;
    const auto needed = [&](QSize stored) {
        whole = stored;
        const QSize seen = sideways ? stored.transposed() : stored;
        const QSize size =
            ResizedSize(*rule, seen, job.Settings.NeverEnlarge ? Enlarge::Never : Enlarge::Allowed);
        return sideways ? size.transposed() : size;
    };
    const TRaster raster = DecodeJpegReduced(file, needed);
    decoded.Resized = QSize(raster.Width(), raster.Height()) != whole;
    decoded.Picture = std::make_unique<TJpegImage>();
    decoded.Picture->SetRaster(UprightRaster(raster, orientation));
    return decoded;
}

TDecodedPicture DecodeSource(const QString& path, FormatTag source, const LossReport& reportLoss) {
    const TImageCodec* codec = ImageCodecFor(source);
    if (!codec || !codec->CanRead()) throw ConversionError("no image decoder for the source format");
    return codec->Decode(path, reportLoss);
}

bool HoldsMetadata(FormatTag target) {
    const TImageCodec* codec = ImageCodecFor(target);
    return codec && codec->HoldsMetadata();
}

TTransparency TransparencyOf(FormatTag target) {
    const TImageCodec* codec = ImageCodecFor(target);
    return codec ? codec->Transparency() : TTransparency::Full;
}

void NameTransparencyLoss(const TRaster& raster, FormatTag target, const LossReport& reportLoss) {
    const TTransparency holds = TransparencyOf(target);
    if (holds == TTransparency::Full || !raster.HasAlpha()) return;
    const QString name = FormatName(target);
    if (holds == TTransparency::None) {
        if (raster.AnyTransparency())
            reportLoss(QStringLiteral("transparency flattened onto white: %1 holds none").arg(name));
        return;
    }
    for (int y = 0; y < raster.Height(); ++y) {
        const std::uint8_t* p = raster.Row(y);
        for (int x = 0; x < raster.Width(); ++x, p += 4)
            if (p[3] != 0 && p[3] != 255) {
                reportLoss(QStringLiteral("partial transparency made all or nothing: %1 pixels are either "
                                          "transparent or opaque")
                               .arg(name));
                return;
            }
    }
}

void NameDroppedFrames(const TAnimation& animation, bool targetKeepsThem, const LossReport& reportLoss) {
    if (targetKeepsThem) return;
    if (!animation.StillIsFirstFrame)
        reportLoss(QStringLiteral("only the still picture was converted, not its animation of %1 %2")
                       .arg(animation.Frames)
                       .arg(animation.Frames == 1 ? QStringLiteral("frame") : QStringLiteral("frames")));
    else if (animation.Frames > 1)
        reportLoss(QStringLiteral("only the first of %1 frames was converted").arg(animation.Frames));
}

bool KeepsAnimation(const ConversionJob& job) {
    const TImageCodec* codec = ImageCodecFor(job.TargetFormat);
    return codec && codec->KeepsAnimationOf(job);
}

// Leaves in the metadata what the target can hold; the rest is named. Pixels meant in
// a profile the target cannot hold are converted to sRGB, which viewers assume then.
void FitToTarget(TDecodedPicture& source, FormatTag target, const LossReport& reportLoss) {
    if (source.SampleBits > 8)
        reportLoss(QStringLiteral("%1-bit samples reduced to 8 bits").arg(source.SampleBits));
    NameTransparencyLoss(source.Picture->Raster(), target, reportLoss);
    TImageMetadata& metadata = source.Metadata;
    // GIF converts its palette only; the profile goes with the picture to it.
    if (FitMetadataToTarget(metadata, target, reportLoss) == TProfileFit::ConvertToSrgb &&
        target != FormatTag::GIF) {
        TRaster raster = source.Picture->Raster();
        ConvertToSrgb(raster, metadata.Icc);
        source.Picture->SetRaster(std::move(raster));
    }
    if (!HoldsMetadata(target) && target != FormatTag::GIF) metadata.Icc.clear();
}

void ResizeForTarget(TDecodedPicture& decoded, const ConversionJob& job) {
    if (job.TargetFormat == FormatTag::ICO) {
        // Named as any other loss, so a user who asked for a size learns why the icon lacks it.
        const std::optional<TResizeRule> rule = ParseResizeRule(job.Settings.Resize);
        if (!rule || rule->Mode != ResizeMode::None) job.ReportLoss(IcoIgnoresResize());
        return;
    }
    if (!AsksForResize(job)) return;
    TRaster resized = ResizedForTarget(decoded.Picture->Raster(), job);
    if (std::as_const(resized).Bits() == decoded.Picture->Raster().Bits()) return;
    decoded.Picture->SetRaster(std::move(resized));
    decoded.Resized = true;
}

void EncodeTarget(const TDecodedPicture& decoded, const ConversionJob& job) {
    const TImageCodec* codec = ImageCodecFor(job.TargetFormat);
    if (!codec || !codec->CanWrite()) throw ConversionError("no image encoder for the target format");
    codec->Encode(decoded, job);
}

// False when a stop came between decoding and encoding: a large photograph takes a
// while for each, and a stop is honoured in between.
// `sourceBits`, when given, are the bits per sample of the file the source was decoded from
// by an outside tool, which widened them to sixteen.
bool ConvertPicture(const ConversionJob& job, int sourceBits = 0) {
    if (const std::optional<TModifyProgress> streamed = ConvertStreamed(job, sourceBits))
        return *streamed != TModifyProgress::Cancelled;
    std::optional<TDecodedPicture> reduced = DecodeReducedJpeg(job);
    TDecodedPicture decoded =
        reduced ? std::move(*reduced) : DecodeSource(job.SourcePath, job.SourceFormat, job.ReportLoss);
    if (sourceBits > 0 && decoded.SampleBits > 8) decoded.SampleBits = sourceBits;
    if (job.CheckCancelled()) return false;
    NameDroppedFrames(decoded.Animation, KeepsAnimation(job), job.ReportLoss);
    FitToTarget(decoded, job.TargetFormat, job.ReportLoss);
    ResizeForTarget(decoded, job);
    // An icon's images are sized by the icon writer.
    if (job.TargetFormat != FormatTag::ICO)
        job.ReportPictureSize(QSize(decoded.Picture->Raster().Width(), decoded.Picture->Raster().Height()));
    EncodeTarget(decoded, job);
    return true;
}

// The bits per sample of a HEIC that its decoding tool wrote as a 16-bit PNG: what the file
// says, or sixteen when it says nothing.
int WideSampleBits(const QString& heic) {
    const int bits = HeifPrimaryBits(heic);
    return bits > 8 ? bits : 16;
}

// The decoding tool keeps the EXIF orientation but does not apply it, while it does
// apply the file's own turning and mirroring; the file it wrote is made upright with
// orientation 1 either way, so no viewer turns it again.
void UprightDecodedFile(const QString& path, const ConversionJob& job) {
    const QByteArray file = ReadPictureFile(path);
    TImageMetadata metadata = ReadImageMetadata(file, job.ReportLoss);
    // For PNG and JPEG targets the file the tool wrote is the output, resized here.
    const bool resize = path == job.OutputPath && AsksForResize(job);
    if (metadata.Orientation == 1 && !resize) return;
    const std::unique_ptr<TGraphic> picture = PictureClassFor(path);
    picture->LoadFromBytes(file);
    TRaster upright = metadata.Orientation == 1 || HeifHasTransformations(job.SourcePath)
                          ? picture->Raster()
                          : UprightRaster(picture->Raster(), metadata.Orientation);
    if (resize) upright = ResizedForTarget(upright, job);
    if (metadata.Orientation == 1 && std::as_const(upright).Bits() == picture->Raster().Bits()) return;
    const std::optional<TPngStorage> storage = PngStorageOf(file);
    if (storage && storage->BitDepth == 16)
        job.ReportLoss(
            QStringLiteral("%1-bit samples reduced to 8 bits").arg(WideSampleBits(job.SourcePath)));
    if (PictureFileFormat(path) == FormatTag::JPEG) {
        WriteWithInsert(
            path, EncodeJpeg(upright, DecoderQuality(job.Settings), ChromaOf(job.Settings)),
            [&](const QByteArray& jpeg) { return JpegMetadataInsert(jpeg, metadata, job.ReportLoss); });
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
        ConvertPicture(fromPng, WideSampleBits(job.SourcePath));
    };
    side.WriteSourceAsPng = [&job](const QString& png) {
        TDecodedPicture decoded = DecodeSource(job.SourcePath, job.SourceFormat, job.ReportLoss);
        NameDroppedFrames(decoded.Animation, false, job.ReportLoss);
        FitToTarget(decoded, FormatTag::HEIC, job.ReportLoss);
        // sRGB is what a HEIC without a profile means, and heif-convert, as the readers built
        // on libpng, gives up on some sRGB profiles cameras embed (HP's classic one): the
        // pixels go without it.
        if (IsSrgbProfile(decoded.Metadata.Icc)) decoded.Metadata.Icc.clear();
        ResizeForTarget(decoded, job);
        // heif-enc misreads palettes.
        WriteWithInsert(png, EncodePng(decoded.Picture->Raster(), TPngBits::EightPerSample),
                        [&](const QByteArray& file) { return PngMetadataInsert(file, decoded.Metadata); });
    };
    // A picture to be resized goes to the encoder written out again at its new size.
    side.SourceFitsEncoder = [&job] {
        return !AsksForResize(job) && SourceFitsHeifEncoder(ReadPictureFile(job.SourcePath));
    };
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
// would have it allocate that size. An animated PNG goes to ours too, which names the frames
// left behind. Anything else goes to our own decoder, which says what
// is wrong with it.
bool HeifEncoderReads(QByteArrayView file) {
    if (LooksLikePng(file)) {
        const std::optional<TPngStorage> storage = PngStorageOf(file);
        return file.endsWith(QByteArrayView("\0\0\0\0IEND\xAE\x42\x60\x82", 12)) && storage &&
               PngDataCanFillRows(file) && storage->ColorType != 3 && storage->BitDepth >= 8 &&
               !storage->TransparencyChunk && storage->AnimationFrames == 0;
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
    const TImageMetadata metadata = ReadImageMetadata(file, [](const QString&) {});
    // An sRGB profile is left out on the way (see WriteSourceAsPng).
    return metadata.Orientation == 1 && (metadata.Icc.isEmpty() || !IsSrgbProfile(metadata.Icc));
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
