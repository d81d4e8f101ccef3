// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/WebpCodec.h"

#include "converter/engine/ConversionJob.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

namespace {

// EncodeWebp checks both sides against this limit before libwebp sees the picture, so the error
// can give the limit in pixels.
constexpr int MaxWebpSide = WEBP_MAX_DIMENSION;

// These deleters let std::unique_ptr free each libwebp object on every way out, thrown
// ConversionErrors included.
struct TDemuxDelete {
    void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};
struct TAnimDecoderDelete {
    void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};
struct TMuxDelete {
    void operator()(WebPMux* mux) const { WebPMuxDelete(mux); }
};

// Returns the first chunk with the given four-character code, or an empty view when there is none.
// The view points into the buffer the demuxer was given, so it is valid only as long as that
// buffer is.
QByteArrayView ChunkOf(WebPDemuxer* demux, const char* fourcc) {
    WebPChunkIterator chunk;
    if (!WebPDemuxGetChunk(demux, fourcc, 1, &chunk)) return {};
    const QByteArrayView bytes(chunk.chunk.bytes, qsizetype(chunk.chunk.size));
    // The bytes stay in the file; the iterator holds nothing of its own.
    WebPDemuxReleaseChunkIterator(&chunk);
    return bytes;
}

// Turns libwebp decode status codes into messages; any code not listed here, VP8_STATUS_OK
// included, gets the generic text.
const char* StatusText(VP8StatusCode status) {
    switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY:
        return "out of memory";
    case VP8_STATUS_INVALID_PARAM:
        return "invalid parameter";
    case VP8_STATUS_BITSTREAM_ERROR:
        return "the picture data is damaged";
    case VP8_STATUS_UNSUPPORTED_FEATURE:
        return "the file uses a feature libwebp does not read";
    case VP8_STATUS_NOT_ENOUGH_DATA:
        return "the file is cut short";
    default:
        return "the picture cannot be decoded";
    }
}

// Decodes straight into the raster's own buffer through its stride and byte count, so no copy
// follows. `alpha` only decides whether the raster carries an alpha channel.
TRaster DecodeStill(QByteArrayView file, int width, int height, bool alpha) {
    TRaster raster(width, height, alpha);
    if (!WebPDecodeRGBAInto(reinterpret_cast<const uint8_t*>(file.data()), size_t(file.size()), raster.Bits(),
                            size_t(raster.ByteCount()), int(raster.Stride()))) {
        // Decoding again with the full decoder tells why.
        WebPDecoderConfig config;
        WebPInitDecoderConfig(&config);
        config.output.colorspace = MODE_RGBA;
        config.output.is_external_memory = 1;
        config.output.u.RGBA.rgba = raster.Bits();
        config.output.u.RGBA.stride = int(raster.Stride());
        config.output.u.RGBA.size = size_t(raster.ByteCount());
        // If this second decode unexpectedly succeeds, the failure of the first call is still
        // reported, as damaged data.
        const VP8StatusCode status =
            WebPDecode(reinterpret_cast<const uint8_t*>(file.data()), size_t(file.size()), &config);
        throw ConversionError(std::string("WebP: ") +
                              StatusText(status == VP8_STATUS_OK ? VP8_STATUS_BITSTREAM_ERROR : status));
    }
    return raster;
}

// Decodes only the first frame, composed onto the full canvas by WebPAnimDecoder. With use_threads
// 0, decoding stays on the calling thread.
TRaster DecodeFirstFrame(QByteArrayView file, int width, int height) {
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    const WebPData data{reinterpret_cast<const uint8_t*>(file.data()), size_t(file.size())};
    std::unique_ptr<WebPAnimDecoder, TAnimDecoderDelete> decoder(WebPAnimDecoderNew(&data, &options));
    uint8_t* pixels = nullptr;
    int timestamp = 0;
    if (!decoder || !WebPAnimDecoderGetNext(decoder.get(), &pixels, &timestamp))
        throw ConversionError("WebP: the first frame of the animation is damaged");
    TRaster raster(width, height, true);
    // The frame buffer belongs to the decoder and is freed with it when the unique_ptr goes, so
    // its pixels are copied out first.
    std::memcpy(raster.Bits(), pixels, size_t(raster.ByteCount()));
    return raster;
}

} // namespace

// Only the RIFF header is checked: "RIFF" in bytes 0 to 3 and "WEBP" in bytes 8 to 11. Bytes 4 to
// 7, the RIFF size, are not looked at.
bool LooksLikeWebp(QByteArrayView data) {
    return data.size() >= 12 && data.first(4) == QByteArrayView("RIFF") &&
           data.sliced(8, 4) == QByteArrayView("WEBP");
}

// WebPGetInfo needs only the header, so a short head of the file is enough. The product is taken
// in 64 bits, so two large sides cannot overflow int.
qint64 DeclaredWebpPixels(QByteArrayView head) {
    int width = 0, height = 0;
    if (!WebPGetInfo(reinterpret_cast<const uint8_t*>(head.data()), size_t(head.size()), &width, &height))
        return 0;
    return qint64(width) * height;
}

TWebpPicture DecodeWebp(QByteArrayView file, const std::function<void(const QString&)>& reportLoss) {
    if (!LooksLikeWebp(file)) throw ConversionError("WebP: not a WebP file");
    const WebPData data{reinterpret_cast<const uint8_t*>(file.data()), size_t(file.size())};
    // WebPDemuxPartial accepts incomplete data, which lets a cut file be told apart from a damaged
    // one. No demuxer or PARSE_ERROR means damaged; any other state short of DONE means truncated.
    WebPDemuxState state = WEBP_DEMUX_PARSE_ERROR;
    std::unique_ptr<WebPDemuxer, TDemuxDelete> demux(WebPDemuxPartial(&data, &state));
    if (!demux || state == WEBP_DEMUX_PARSE_ERROR) throw ConversionError("WebP: the container is damaged");
    if (state != WEBP_DEMUX_DONE) throw ConversionError("WebP: the file is cut short");
    const int width = int(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH));
    const int height = int(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT));
    const uint32_t flags = WebPDemuxGetI(demux.get(), WEBP_FF_FORMAT_FLAGS);
    CheckPictureSize(width, height);
    // A hostile header would have a few bytes allocate a gigabyte; no real picture, not
    // even a lossless one of one colour, packs this many pixels into a byte.
    if (qint64(width) * height / 16384 > file.size())
        throw ConversionError("WebP: the file is far too short for the picture's size");

    TWebpPicture picture;
    // The count is at least 1 whatever the container reports, so a caller sees more than 1 only
    // for several frames.
    picture.Frames = std::max(1, int(WebPDemuxGetI(demux.get(), WEBP_FF_FRAME_COUNT)));
    // The animation flag, not the frame count, picks the decoder. An animated file always gets an
    // alpha raster, which the opacity check below may drop again.
    if (flags & ANIMATION_FLAG) {
        picture.Raster = DecodeFirstFrame(file, width, height);
    } else {
        WebPBitstreamFeatures features;
        const VP8StatusCode status =
            WebPGetFeatures(reinterpret_cast<const uint8_t*>(file.data()), size_t(file.size()), &features);
        if (status != VP8_STATUS_OK) throw ConversionError(std::string("WebP: ") + StatusText(status));
        picture.Raster = DecodeStill(file, width, height, features.has_alpha);
    }
    // Each metadata chunk is looked up only when its header flag is set; otherwise an empty view
    // is passed for it.
    picture.Metadata =
        MetadataFromBlocks(flags & EXIF_FLAG ? ChunkOf(demux.get(), "EXIF") : QByteArrayView(),
                           flags & XMP_FLAG ? ChunkOf(demux.get(), "XMP ") : QByteArrayView(),
                           flags & ICCP_FLAG ? ChunkOf(demux.get(), "ICCP") : QByteArrayView(), reportLoss);
    // An alpha channel with no transparent pixel is dropped, so the picture is treated as opaque
    // from here on.
    if (picture.Raster.HasAlpha() && !picture.Raster.AnyTransparency()) picture.Raster.SetHasAlpha(false);
    return picture;
}

namespace {

// This is libwebp's writer callback. It appends each piece of output to the QByteArray in
// custom_ptr, and returning 1 tells libwebp to go on.
int WriteToArray(const uint8_t* data, size_t size, const WebPPicture* picture) {
    static_cast<QByteArray*>(picture->custom_ptr)
        ->append(reinterpret_cast<const char*>(data), qsizetype(size));
    return 1;
}

struct TPictureFree {
    void operator()(WebPPicture* picture) const { WebPPictureFree(picture); }
};

const char* EncodeErrorText(WebPEncodingError error) {
    switch (error) {
    case VP8_ENC_ERROR_OUT_OF_MEMORY:
    case VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY:
        return "out of memory";
    case VP8_ENC_ERROR_BAD_DIMENSION:
        return "the picture is too large for a WebP file";
    case VP8_ENC_ERROR_PARTITION0_OVERFLOW:
    case VP8_ENC_ERROR_PARTITION_OVERFLOW:
        return "the picture is too detailed for one WebP partition";
    case VP8_ENC_ERROR_FILE_TOO_BIG:
        return "the picture is too large for a WebP file";
    default:
        return "the picture cannot be encoded";
    }
}

// Wraps the encoded still in a mux to add the ICCP, EXIF and XMP chunks, skipping each empty
// block. With no metadata at all, the bare still is returned as it is.
QByteArray WithMetadata(const QByteArray& still, const TImageMetadata& metadata) {
    if (metadata.IsEmpty()) return still;
    std::unique_ptr<WebPMux, TMuxDelete> mux(WebPMuxNew());
    if (!mux) throw ConversionError("WebP: out of memory");
    const WebPData image{reinterpret_cast<const uint8_t*>(still.constData()), size_t(still.size())};
    // With copy_data 0 the mux refers to still's bytes rather than copying them; still outlives
    // the mux, which is freed when this function returns.
    if (WebPMuxSetImage(mux.get(), &image, 0) != WEBP_MUX_OK)
        throw ConversionError("WebP: the written picture cannot be wrapped");
    for (const auto& [fourcc, bytes] : {std::pair{"ICCP", &metadata.Icc}, std::pair{"EXIF", &metadata.Exif},
                                        std::pair{"XMP ", &metadata.Xmp}}) {
        if (bytes->isEmpty()) continue;
        const WebPData chunk{reinterpret_cast<const uint8_t*>(bytes->constData()), size_t(bytes->size())};
        if (WebPMuxSetChunk(mux.get(), fourcc, &chunk, 0) != WEBP_MUX_OK)
            throw ConversionError("WebP: the metadata cannot be added");
    }
    WebPData assembled;
    WebPDataInit(&assembled);
    if (WebPMuxAssemble(mux.get(), &assembled) != WEBP_MUX_OK)
        throw ConversionError("WebP: the file cannot be assembled");
    // The assembled bytes are owned by libwebp and released by WebPDataClear, so they are copied
    // into the QByteArray first.
    QByteArray out(reinterpret_cast<const char*>(assembled.bytes), qsizetype(assembled.size));
    WebPDataClear(&assembled);
    return out;
}

} // namespace

QByteArray EncodeWebp(const TRaster& raster, const TWebpOptions& options, const TImageMetadata& metadata) {
    // A side of exactly MaxWebpSide passes this check; only larger sides are refused.
    if (raster.Width() > MaxWebpSide || raster.Height() > MaxWebpSide)
        throw ConversionError("WebP: the picture is too large for a WebP file (16383 pixels a side at most)");
    WebPConfig config;
    if (!WebPConfigInit(&config)) throw ConversionError("WebP: the library does not match its headers");
    // Out-of-range quality is clamped: 0 becomes 1 and 150 becomes 100. For lossless files, the
    // header describes this value as effort.
    config.quality = float(std::clamp(options.Quality, 1, 100));
    config.lossless = options.Lossless ? 1 : 0;
    // Lossless means every pixel, also the colour under transparent ones.
    config.exact = options.Lossless ? 1 : 0;
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) throw ConversionError("WebP: the library does not match its headers");
    // WebPPictureFree releases the buffers the import allocates, not the struct on the stack, on
    // every exit after this point.
    std::unique_ptr<WebPPicture, TPictureFree> owned(&picture);
    // Lossless encoding takes ARGB input. For lossy encoding, the import converts the pixels to
    // YUV.
    picture.use_argb = options.Lossless ? 1 : 0;
    picture.width = raster.Width();
    picture.height = raster.Height();
    const bool alpha = raster.HasAlpha();
    // The RGBX import ignores the fourth byte, so a raster without alpha is encoded opaque
    // whatever that byte holds.
    const int imported = alpha ? WebPPictureImportRGBA(&picture, raster.Bits(), int(raster.Stride()))
                               : WebPPictureImportRGBX(&picture, raster.Bits(), int(raster.Stride()));
    if (!imported) throw ConversionError("WebP: out of memory");
    QByteArray still;
    picture.writer = WriteToArray;
    // WebPEncode hands its output piece by piece to WriteToArray, which collects the bare
    // bitstream in still before the metadata is added.
    picture.custom_ptr = &still;
    if (!WebPEncode(&config, &picture))
        throw ConversionError(std::string("WebP: ") + EncodeErrorText(picture.error_code));
    return WithMetadata(still, metadata);
}
