#include "converter/images/JpegImageCodec.h"

#include "converter/images/JpegImage.h"

std::unique_ptr<TGraphic> TJpegImageCodec::NewPicture() const {
    return std::make_unique<TJpegImage>();
}

void TJpegImageCodec::Encode(const TDecodedPicture& decoded, const ConversionJob& job) const {
    TJpegImage jpeg;
    jpeg.setQuality(job.Settings.JpegQuality);
    AssignThroughBitmap(jpeg, *decoded.Picture,
                        job.SourceFormat == FormatTag::PNG || job.SourceFormat == FormatTag::ICO);
    WriteWithInsert(job.OutputPath, jpeg.SaveToMemory(), [&](const QByteArray& file) {
        return JpegMetadataInsert(file, decoded.Metadata, job.ReportLoss);
    });
}
