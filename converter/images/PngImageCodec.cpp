// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/PngImageCodec.h"

#include "converter/images/PngCodec.h"
#include "converter/images/PngImage.h"

std::unique_ptr<TGraphic> TPngImageCodec::NewPicture() const {
    return std::make_unique<TPngImage>();
}

bool TPngImageCodec::StoresSixteenBits(QByteArrayView file) const {
    const std::optional<TPngStorage> storage = PngStorageOf(file);
    // A file with no header chunk where PNG puts it counts as not storing sixteen bits.
    return storage && storage->BitDepth == 16;
}

void TPngImageCodec::Encode(const TDecodedPicture& decoded, const ConversionJob& job) const {
    TPngImage png;
    AssignThroughBitmap(png, *decoded.Picture, job.SourceFormat == FormatTag::JPEG);
    // The encoded bytes go to WriteWithInsert with a function that works out, from those bytes,
    // the metadata insert PngMetadataInsert makes for the decoded picture's metadata.
    WriteWithInsert(job.OutputPath, png.SaveToMemory(),
                    [&](const QByteArray& file) { return PngMetadataInsert(file, decoded.Metadata); });
}

TAnimation TPngImageCodec::AnimationOf(QByteArrayView file) const {
    const std::optional<TPngStorage> storage = PngStorageOf(file);
    // No header, or an acTL frame count of 0, gives a default TAnimation, so the file is handled
    // as a still picture.
    if (!storage || storage->AnimationFrames == 0) return {};
    return {storage->AnimationFrames, storage->StillIsFirstFrame};
}
