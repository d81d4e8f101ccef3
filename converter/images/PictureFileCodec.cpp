#include "converter/images/PictureFileCodec.h"

#include "converter/images/ImageCodecs.h"
#include "converter/images/Orientation.h"
#include "converter/images/PictureFile.h"

TDecodedPicture TPictureFileCodec::Decode(const QString& path, const LossReport& reportLoss) const {
    const QByteArray file = ReadPictureFile(path);
    const TPictureFileCodec& named = PictureFileCodecFor(path);
    TDecodedPicture decoded;
    decoded.Picture = named.NewPicture();
    decoded.Picture->LoadFromBytes(file);
    decoded.SixteenBits = named.StoresSixteenBits(file);
    if (named.HoldsMetadata()) decoded.Metadata = ReadImageMetadata(file, reportLoss);
    if (decoded.Metadata.Orientation != 1)
        decoded.Picture->SetRaster(UprightRaster(decoded.Picture->Raster(), decoded.Metadata.Orientation));
    return decoded;
}
