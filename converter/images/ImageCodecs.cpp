// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/ImageCodecs.h"

#include "converter/images/AvifImageCodec.h"
#include "converter/images/BmpImageCodec.h"
#include "converter/images/GifImageCodec.h"
#include "converter/images/HeicImageCodec.h"
#include "converter/images/IcoImageCodec.h"
#include "converter/images/ImgBaseImageCodec.h"
#include "converter/images/JpegImageCodec.h"
#include "converter/images/JxlImageCodec.h"
#include "converter/images/PictureFile.h"
#include "converter/images/PngImageCodec.h"
#include "converter/images/TiffImageCodec.h"
#include "converter/images/WebpImageCodec.h"

namespace {

// The codecs are file-scope constants built once; the lists below hold pointers to them.
const TPngImageCodec Png;
const TBmpImageCodec Bmp;
const TJpegImageCodec Jpeg;
const TGifImageCodec Gif;
const TIcoImageCodec Ico;
const TImgBaseImageCodec ImgBase;
const THeicImageCodec Heic;
const TWebpImageCodec Webp;
const TTiffImageCodec Tiff;

const TAvifImageCodec Avif;
const TJxlImageCodec Jxl;

// ImageCodecFor returns the first match in this order, so a format listed twice would only ever
// reach its first codec.
const TImageCodec* const Codecs[] = {&Png,  &Bmp,  &Jpeg, &Gif,  &Ico, &ImgBase,
                                     &Heic, &Webp, &Tiff, &Avif, &Jxl};
// Only these four are picture-file codecs; PictureFileCodecFor searches this list alone.
const TPictureFileCodec* const PictureFileCodecs[] = {&Png, &Bmp, &Jpeg, &Gif};

} // namespace

std::span<const TImageCodec* const> ImageCodecs() {
    // The span views the static array, so it stays valid for the program's whole life.
    return Codecs;
}

const TImageCodec* ImageCodecFor(FormatTag format) {
    for (const TImageCodec* codec : Codecs)
        if (codec->Format() == format) return codec;
    // A tag without a codec gives nullptr, which the image converter reports as having no decoder
    // or encoder.
    return nullptr;
}

const TPictureFileCodec& PictureFileCodecFor(const QString& path) {
    const FormatTag format = PictureFileFormat(path);
    for (const TPictureFileCodec* codec : PictureFileCodecs)
        if (codec->Format() == format) return *codec;
    // Any format outside the four falls back to the BMP codec, so a reference is always returned.
    return Bmp;
}
