// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/MetadataFit.h"

#include "converter/images/ColourProfile.h"
#include "converter/images/ImageCodecs.h"

// A profile that is not RGB is dropped for every target. A target whose codec does not hold
// metadata, or that has no codec, silently loses an sRGB profile. It keeps any other RGB profile
// and returns ConvertToSrgb.
TProfileFit FitMetadataToTarget(TImageMetadata& metadata, FormatTag target, const LossReport& reportLoss) {
    const TImageCodec* codec = ImageCodecFor(target);
    const bool holds = codec && codec->HoldsMetadata();
    const QString name = FormatName(target);
    TProfileFit fit = TProfileFit::Keep;
    if (!metadata.Icc.isEmpty()) {
        if (!IsRgbProfile(metadata.Icc)) {
            reportLoss(QStringLiteral("colour profile dropped: it is not an RGB profile"));
            metadata.Icc.clear();
        } else if (!holds && IsSrgbProfile(metadata.Icc)) {
            // Pixels in sRGB look the same without their profile: nothing to convert or lose.
            metadata.Icc.clear();
        } else if (!holds) {
            fit = TProfileFit::ConvertToSrgb;
            reportLoss(QStringLiteral("colour profile converted to sRGB: %1 holds no profile").arg(name));
        }
    }
    // A target that holds metadata keeps EXIF, XMP and any RGB profile untouched.
    if (holds) return fit;
    // One message names whichever of the two is present.
    if (!metadata.Exif.isEmpty() && !metadata.Xmp.isEmpty())
        reportLoss(QStringLiteral("EXIF and XMP dropped: %1 holds neither").arg(name));
    else if (!metadata.Exif.isEmpty())
        reportLoss(QStringLiteral("EXIF dropped: %1 holds no EXIF").arg(name));
    else if (!metadata.Xmp.isEmpty())
        reportLoss(QStringLiteral("XMP dropped: %1 holds no XMP").arg(name));
    // Both are cleared even when they were empty, so nothing reaches an encoder that cannot write
    // them.
    metadata.Exif.clear();
    metadata.Xmp.clear();
    return fit;
}
