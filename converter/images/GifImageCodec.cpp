// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/GifImageCodec.h"

#include "converter/images/GifCodec.h"
#include "converter/images/GifImage.h"
#include "converter/images/PictureFile.h"

#include <algorithm>

std::unique_ptr<TGraphic> TGifImageCodec::NewPicture() const {
    return std::make_unique<TGifImage>();
}

// A GIF file is decoded as GIF whichever format it was picked as.
bool TGifImageCodec::KeepsAnimationOf(const ConversionJob& job) const {
    return PictureFileFormat(job.SourcePath) == FormatTag::GIF;
}

TAnimation TGifImageCodec::AnimationOf(QByteArrayView file) const {
    return {std::max(GifFrameCount(file), 1), true};
}

void TGifImageCodec::Encode(const TDecodedPicture& decoded, const ConversionJob& job) const {
    // Frames that stay GIF keep their own palettes: reducing them again could only lose.
    if (decoded.Animation.Frames > 1 && KeepsAnimationOf(job)) {
        QByteArray copy;
        try {
            copy = CopyGifFrames(ReadPictureFile(job.SourcePath));
        } catch (const ConversionError&) {
            // A frame giflib cannot take as stored (codes wider than eight bits, no colour
            // table at all): the picture read goes out alone, as into any other format.
            job.ReportLoss(
                QStringLiteral("only the first of %1 frames was converted").arg(decoded.Animation.Frames));
        }
        if (!copy.isEmpty()) {
            WritePictureFile(job.OutputPath, copy);
            return;
        }
    }
    TGifImage gif;
    gif.Assign(*decoded.Picture);
    // The profile is still there for GIF: its palette is converted, not the picture.
    gif.setSourceProfile(decoded.Metadata.Icc);
    gif.SaveToFile(job.OutputPath);
}
