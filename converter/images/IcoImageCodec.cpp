#include "converter/images/IcoImageCodec.h"

#include "converter/images/Icon.h"
#include "converter/images/IconWriter.h"
#include "converter/images/PictureFile.h"
#include "converter/images/PngImage.h"

TDecodedPicture TIcoImageCodec::Decode(const QString& path, const LossReport&) const {
    TIcon icon;
    icon.LoadFromBytes(ReadPictureFile(path));
    TDecodedPicture decoded;
    decoded.Picture = std::make_unique<TPngImage>();
    decoded.Picture->Assign(icon);
    return decoded;
}

void TIcoImageCodec::Encode(const TDecodedPicture& decoded, const ConversionJob& job) const {
    WriteIconTarget(*decoded.Picture, job.SourceFormat == FormatTag::PNG, job.OutputPath, job.Settings);
}
