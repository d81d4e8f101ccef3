// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/BmpImageCodec.h"

#include "converter/images/Bitmap.h"
#include "converter/images/BmpCodec.h"

// Pictures of this codec are held as TBitmap objects.
std::unique_ptr<TGraphic> TBmpImageCodec::NewPicture() const {
    return std::make_unique<TBitmap>();
}

// Copies the decoded picture into a TBitmap, which writes the output file.
void TBmpImageCodec::Encode(const TDecodedPicture& decoded, const ConversionJob& job) const {
    TBitmap bitmap;
    bitmap.Assign(*decoded.Picture);
    bitmap.SaveToFile(job.OutputPath);
}

// Gathers only the embedded colour profile, empty when absent; the loss report is unused.
TImageMetadata TBmpImageCodec::ReadMetadata(QByteArrayView file, const LossReport&) const {
    TImageMetadata metadata;
    metadata.Icc = BmpEmbeddedProfile(file);
    return metadata;
}
