// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/JpegImageCodec.h"

#include "converter/images/JpegImage.h"

// Only the stored values of Full and Quarter are kept; any other number, including one unknown to
// this code, gives Automatic.
JpegChroma ChromaOf(const ConversionSettings& settings) {
    const int stored = settings.JpegChroma;
    return stored == int(JpegChroma::Full) || stored == int(JpegChroma::Quarter) ? JpegChroma(stored)
                                                                                 : JpegChroma::Automatic;
}

std::unique_ptr<TGraphic> TJpegImageCodec::NewPicture() const {
    return std::make_unique<TJpegImage>();
}

void TJpegImageCodec::Encode(const TDecodedPicture& decoded, const ConversionJob& job) const {
    TJpegImage jpeg;
    jpeg.setQuality(job.Settings.JpegQuality);
    jpeg.setChroma(ChromaOf(job.Settings));
    // The final flag is true only when the job's source is PNG or ICO.
    AssignThroughBitmap(jpeg, *decoded.Picture,
                        job.SourceFormat == FormatTag::PNG || job.SourceFormat == FormatTag::ICO);
    // The encoded file is passed, with the decoded metadata and the job's loss report, to
    // JpegMetadataInsert through this callback.
    WriteWithInsert(job.OutputPath, jpeg.SaveToMemory(), [&](const QByteArray& file) {
        return JpegMetadataInsert(file, decoded.Metadata, job.ReportLoss);
    });
}
