// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes starting corpora for the fuzz targets: small pictures through our own writers,
// hand-made variants our writers never produce (run-length BMPs, bit fields, core
// headers, multi-image icons with BMP and PNG images), Base64 text, an install report
// and a settings file.
// Usage: image_fuzz_seeds OUTDIR   (creates one folder per target: OUTDIR/bmp, ico, ...)
#include "converter/engine/Base64.h"
#include "converter/images/AvifImageCodec.h"
#include "converter/images/Bitmap.h"
#include "converter/images/BmpCodec.h"
#include "converter/images/ByteIo.h"
#include "converter/images/GifCodec.h"
#include "converter/images/ImgBase.h"
#include "converter/images/JpegCodec.h"
#include "converter/images/JxlImageCodec.h"
#include "converter/images/PngCodec.h"
#include "converter/images/PngImage.h"
#include "converter/images/PngToIcon.h"
#include "converter/images/TiffCodec.h"
#include "converter/images/WebpCodec.h"
#include "tests/converter/images/CameraExifBlock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// Four bytes per pixel; channels 0 and 1 follow an index that repeats every `colours` steps along
// x + 3y, so for colours 3 at (1,1) the index is 4 % 3 = 1, giving 37 and 244.
TRaster Picture(int width, int height, bool alpha, int colours) {
    TRaster raster(width, height, alpha);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = raster.Row(y) + x * 4;
            const int i = (x + y * 3) % colours;
            p[0] = std::uint8_t(i * 37);
            p[1] = std::uint8_t(255 - i * 11);
            p[2] = std::uint8_t(x * 255 / width);
            // Opaque pictures get 255; with alpha, the fourth byte rises from 0 in the top row
            // towards 255 at the bottom.
            p[3] = alpha ? std::uint8_t(y * 255 / height) : 255;
        }
    return raster;
}

// A file that cannot be opened is skipped silently, and that seed is simply absent.
void Write(const QString& path, const QByteArray& data) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(data);
}

// A picture written at `path` by a codec, with metadata for the decoders' box handling.
void Encode(const TImageCodec& codec, const QString& path, const TRaster& raster, bool lossless, bool exif) {
    // The codec writes the file to job.OutputPath itself; nothing comes back to write.
    TDecodedPicture decoded;
    decoded.Picture = std::make_unique<TPngImage>();
    decoded.Picture->SetRaster(raster);
    if (exif) {
        // A TIFF header and an empty first directory.
        decoded.Metadata.Exif = QByteArray("II*\0\x08\0\0\0\0\0\0\0\0\0", 14);
        decoded.Metadata.Xmp = QByteArray("<x:xmpmeta xmlns:x='adobe:ns:meta/'/>");
    }
    ConversionJob job;
    job.SourceFormat = FormatTag::PNG;
    job.TargetFormat = codec.Format();
    job.OutputPath = path;
    job.Settings.JxlLossless = lossless;
    job.Settings.AvifSpeed = 10;
    codec.Encode(decoded, job);
}

// A BMP built by hand: 14-byte file header, an info header of headerSize bytes, then table and
// pixels; for the 1-bit seed that makes 14 + 40 + 8 + 12 = 74 bytes, with pixels at offset 62.
QByteArray Bmp(int width, int height, int bits, std::uint32_t compression, const QByteArray& table,
               const QByteArray& pixels, std::uint32_t headerSize = 40) {
    QByteArray out("BM");
    AppendU32(out, std::uint32_t(14 + headerSize + table.size() + pixels.size()));
    AppendU32(out, 0);
    AppendU32(out, std::uint32_t(14 + headerSize + table.size()));
    AppendU32(out, headerSize);
    // A 12-byte core header has 16-bit width and height and no compression or colour-count fields,
    // so `compression` is not written for it.
    if (headerSize == 12) {
        AppendU16(out, std::uint32_t(width));
        AppendU16(out, std::uint32_t(height));
        AppendU16(out, 1);
        AppendU16(out, std::uint32_t(bits));
    } else {
        AppendU32(out, std::uint32_t(width));
        AppendU32(out, std::uint32_t(height));
        AppendU16(out, 1);
        AppendU16(out, std::uint32_t(bits));
        AppendU32(out, compression);
        AppendU32(out, std::uint32_t(pixels.size()));
        AppendU32(out, 0);
        AppendU32(out, 0);
        // The colour count is written only for 8 bits or fewer; for the 16-bit seed `table` holds
        // bit masks, not colours.
        AppendU32(out, std::uint32_t(bits <= 8 ? table.size() / 4 : 0));
        AppendU32(out, 0);
        // For a 124-byte header this pads 84 zero bytes after the 40-byte fields.
        out.append(QByteArray(int(headerSize) - 40, '\0'));
    }
    return out + table + pixels;
}

// Four bytes per entry, so Table(16) is 64 bytes; entry i is i * 0x10305, which gives each entry a
// different value.
QByteArray Table(int entries) {
    QByteArray out;
    for (int i = 0; i < entries; ++i)
        AppendU32(out, std::uint32_t(i * 0x10305));
    return out;
}

// Most significant byte first, as ISO boxes store sizes: BigU32(0x20) is 00 00 00 20.
QByteArray BigU32(std::uint32_t v) {
    QByteArray out;
    for (int shift : {24, 16, 8, 0})
        out.append(char((v >> shift) & 0xFF));
    return out;
}

// The size counts the 8-byte size-and-type head plus the body, so a pitm box with a 6-byte body
// has size 14.
QByteArray Box(const char* type, const QByteArray& body) {
    return BigU32(std::uint32_t(8 + body.size())) + type + body;
}

// The head of a HEIF file: ftyp, then meta with the primary item and its size property.
QByteArray HeifHead() {
    // ispe: version and flags 0, then width 32 and height 16.
    const QByteArray container = Box("ipco", Box("ispe", BigU32(0) + BigU32(32) + BigU32(16)));
    // ipma: version and flags 0, one entry, item 1 with one association, 0x81 being property index
    // 1 with the essential bit set.
    const QByteArray associations = Box("ipma", BigU32(0) + BigU32(1) + QByteArray("\0\1\1\x81", 4));
    const QByteArray meta = Box(
        "meta", BigU32(0) + Box("hdlr", BigU32(0) + BigU32(0) + "pict" + QByteArray(13, '\0')) +
                    Box("pitm", BigU32(0) + QByteArray("\0\1", 2)) + Box("iprp", container + associations));
    // ftyp: major brand heic, minor version 0, compatible brands mif1 and heic; no image data
    // follows, only the head.
    return Box("ftyp", QByteArray("heic") + BigU32(0) + "mif1heic") + meta;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Without OUTDIR, exits with 2 and writes nothing.
    if (argc < 2) return 2;
    const QDir root(QString::fromLocal8Bit(argv[1]));
    // Every folder is made first, including those filled only by hand-made seeds; mkpath failures
    // are not checked.
    for (const char* sub :
         {"bmp", "ico", "imgbase", "png", "gif", "jpeg", "webp", "tiff", "row_readers", "tiff_exif", "avif",
          "jxl", "heic_source", "deflate", "base64", "install_report", "ini_document"})
        root.mkpath(QString::fromLatin1(sub));
    auto path = [&](const char* sub, const QString& name) {
        return root.filePath(QString::fromLatin1(sub) + '/' + name);
    };

    // `few` has only three index values in its first two channels.
    const TRaster opaque = Picture(13, 7, false, 50), alpha = Picture(9, 6, true, 50),
                  few = Picture(11, 5, false, 3);
    Write(path("bmp", "24.bmp"), EncodeBmp(opaque));
    Write(path("bmp", "32alpha.bmp"), EncodeBmp(alpha));
    // Nine 1-bit pixels take 2 bytes, padded to 4 per row; three rows make 12 bytes.
    Write(path("bmp", "1bit.bmp"), Bmp(9, 3, 1, 0, Table(2), QByteArray(12, '\x5A')));
    // Five 4-bit pixels take 3 bytes, padded to 4; two rows make 8.
    Write(path("bmp", "4bit.bmp"), Bmp(5, 2, 4, 0, Table(16), QByteArray(8, '\x37')));
    // A negative height makes the rows top-down; three 8-bit pixels plus one pad byte per row, two
    // rows, make 8 bytes.
    Write(path("bmp", "8bit-topdown.bmp"), Bmp(3, -2, 8, 0, Table(4), QByteArray("\0\1\2\0\3\2\1\0", 8)));
    // Compression 1 is RLE8 and 2 below is RLE4; both streams end with the end-of-bitmap escape 0
    // 1.
    Write(path("bmp", "rle8.bmp"),
          Bmp(6, 3, 8, 1, Table(4), QByteArray("\3\1\0\4\1\2\3\1\0\0\0\2\2\1\2\3\0\1", 18)));
    Write(path("bmp", "rle4.bmp"),
          Bmp(6, 2, 4, 2, Table(16), QByteArray("\4\x12\0\3\x31\x20\0\0\6\x45\0\1", 12)));
    {
        QByteArray masks;
        for (std::uint32_t m : {0xF800u, 0x07E0u, 0x001Fu})
            AppendU32(masks, m);
        // Compression 3 is bit fields, with 5-6-5 masks in place of a table; two 16-bit pixels
        // fill a 4-byte row, two rows make 8.
        Write(path("bmp", "565.bmp"), Bmp(2, 2, 16, 3, masks, QByteArray("\0\xF8\xE0\x07\x1F\0\xFF\xFF", 8)));
    }
    // In a core header, table entries are 3 bytes, so 9 bytes are three entries, and no count
    // field states it.
    Write(path("bmp", "core.bmp"),
          Bmp(2, 2, 8, 0, QByteArray(9, '\x40'), QByteArray("\0\1\0\0\2\0\0\0", 8), 12));
    // A 124-byte header with 32-bit pixels and no table: two pixels of 4 bytes.
    Write(path("bmp", "v5-32.bmp"), Bmp(2, 1, 32, 0, {}, QByteArray("\1\2\3\4\5\6\7\x08", 8), 124));

    QByteArray sampleIco;
    {
        TPngSamples samples = PngSamplesFromRaster(alpha);
        // A one-image icon has a 6-byte header and one 16-byte entry, so mid(22) below is that
        // image's data.
        const QByteArray small = IcoFileBytes(CreateIconFromPng(samples));
        Write(path("ico", "32bit.ico"), small);
        // Two images: a BMP one and a PNG one, each behind its own directory entry.
        const QByteArray dib = small.mid(22);
        const QByteArray png = EncodePng(Picture(32, 32, true, 9));
        QByteArray two;
        // Reserved 0, type 1 for icon, two images.
        AppendU16(two, 0);
        AppendU16(two, 1);
        AppendU16(two, 2);
        for (int i = 0; i < 2; ++i) {
            const QByteArray& data = i ? png : dib;
            // Each entry's width and height: 9 by 6 for the BMP image taken from `alpha`, and 32
            // by 32 for the PNG.
            AppendU8(two, i ? 32 : 9);
            AppendU8(two, i ? 32 : 6);
            AppendU16(two, 0);
            AppendU16(two, 1);
            AppendU16(two, 32);
            AppendU32(two, std::uint32_t(data.size()));
            // The 6-byte header and two 16-byte entries take 38 bytes, so the BMP image starts at
            // 38 and the PNG follows it.
            AppendU32(two, std::uint32_t(38 + (i ? dib.size() : 0)));
        }
        two += dib + png;
        Write(path("ico", "two-images.ico"), two);
        // Kept for the heic_source and deflate seeds below.
        sampleIco = two;
    }

    TBitmap bitmap;
    // The same BMP bytes are loaded into a TBitmap so that BitmapToBase64 can give the text seed.
    bitmap.LoadFromMemory(EncodeBmp(opaque));
    Write(path("imgbase", "opaque.txt"), BitmapToBase64(bitmap));
    bitmap.LoadFromMemory(EncodeBmp(alpha));
    Write(path("imgbase", "alpha.txt"), BitmapToBase64(bitmap));

    Write(path("png", "rgb.png"), EncodePng(opaque));
    Write(path("png", "rgba.png"), EncodePng(alpha));
    Write(path("png", "palette.png"), EncodePng(few));

    Write(path("gif", "opaque.gif"), EncodeGif(opaque));
    Write(path("gif", "alpha.gif"), EncodeGif(alpha));
    Write(path("jpeg", "opaque.jpg"), EncodeJpeg(opaque));
    {
        // Lossy and lossless, with and without alpha, and one carrying every metadata chunk.
        TImageMetadata metadata;
        metadata.Exif = QByteArray("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x06\0\0\0\0\0\0\0", 26);
        metadata.Xmp = QByteArray("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>");
        metadata.Icc = QByteArray(132, '\0');
        Write(path("webp", "lossy.webp"), EncodeWebp(opaque, {80, false}, {}));
        Write(path("webp", "lossy-alpha.webp"), EncodeWebp(alpha, {80, false}, {}));
        Write(path("webp", "lossless-alpha.webp"), EncodeWebp(alpha, {50, true}, {}));
        Write(path("webp", "metadata.webp"), EncodeWebp(few, {50, true}, metadata));
        Write(path("tiff", "deflate.tif"), EncodeTiff(opaque, TiffCompression::Deflate, {}, {}));
        Write(path("tiff", "lzw-alpha.tif"), EncodeTiff(alpha, TiffCompression::Lzw, {}, {}));
        Write(path("tiff", "none.tif"), EncodeTiff(few, TiffCompression::None, metadata.Icc, metadata.Xmp));
    }
    // One file of each format the streamed conversion reads, among them layouts it leaves
    // to the whole-picture way.
    Write(path("row_readers", "rgb.png"), EncodePng(opaque, TPngBits::EightPerSample));
    Write(path("row_readers", "rgba.png"), EncodePng(alpha, TPngBits::EightPerSample));
    Write(path("row_readers", "palette.png"), EncodePng(few));
    Write(path("row_readers", "opaque.jpg"), EncodeJpeg(opaque));
    Write(path("row_readers", "24.bmp"), EncodeBmp(opaque));
    Write(path("row_readers", "4bit.bmp"), Bmp(5, 2, 4, 0, Table(16), QByteArray(8, '\x37')));
    Write(path("row_readers", "deflate.tif"), EncodeTiff(opaque, TiffCompression::Deflate, {}, {}));
    Write(path("row_readers", "lzw-alpha.tif"), EncodeTiff(alpha, TiffCompression::Lzw, {}, {}));
    Write(path("row_readers", "none.tif"), EncodeTiff(few, TiffCompression::None, {}, {}));
    Write(path("tiff_exif", "camera.exif"), imagetest::CameraExifBlock());
    Write(path("tiff_exif", "empty-directory.exif"), QByteArray("II*\0\x08\0\0\0\0\0\0\0\0\0", 14));
    // Encode has these codecs write their files at the given paths.
    const TAvifImageCodec avif;
    const TJxlImageCodec jxl;
    Encode(avif, path("avif", "opaque.avif"), opaque, false, false);
    Encode(avif, path("avif", "alpha-exif.avif"), alpha, false, true);
    Encode(jxl, path("jxl", "opaque.jxl"), opaque, false, false);
    Encode(jxl, path("jxl", "alpha-exif.jxl"), alpha, false, true);
    Encode(jxl, path("jxl", "lossless.jxl"), few, true, false);
    // Sources the HEIC encoder may get as they are, ones it may not, and a header of every
    // other format the memory estimate reads.
    Write(path("heic_source", "rgb.png"), EncodePng(opaque, TPngBits::EightPerSample));
    Write(path("heic_source", "rgba.png"), EncodePng(alpha, TPngBits::EightPerSample));
    Write(path("heic_source", "palette.png"), EncodePng(few));
    Write(path("heic_source", "opaque.jpg"), EncodeJpeg(opaque));
    Write(path("heic_source", "24.bmp"), EncodeBmp(opaque));
    Write(path("heic_source", "alpha.gif"), EncodeGif(alpha));
    Write(path("heic_source", "two-images.ico"), sampleIco);
    // Only the HEIF head, which gives a 32 by 16 size through ispe with no image data.
    Write(path("heic_source", "head.heic"), HeifHead());
    Write(path("base64", "lines.b64"), Base64Encode(EncodePng(few)));
    // CRLF, padding, spaces, characters outside the alphabet and a UTF-8 byte-order mark mid-text.
    Write(path("base64", "odd.b64"), QByteArray("QUJD\r\nRA==  ?!\n\xEF\xBB\xBFQQ"));
    Write(path("install_report", "InstallReport.ini"),
          QByteArray("[Report]\r\nReport Version=1.0.0\r\n[Application]\r\nName=Demo\r\n"
                     "Install Path=/opt/Demo\r\nData Path=\"/home/me/.local/share/BrenvaleSoftware/Demo\"\r\n"
                     "[Configuration]\r\nShortcut-Menu=0x1\r\n[Installation]\r\nUser Install=1\r\n"
                     "Registry Record=Software\\BrenvaleSoftware\\Demo\r\nRegistry HIVE=HKCU\r\n"));
    Write(path("ini_document", "setings.ini"),
          QByteArray("\xEF\xBB\xBF; kept\r\n[Application]\r\nSave path=1\r\nLast Path=/home/me/out \r\n"
                     "[File:JPEG/HEIC]\r\nImage Quality=90\r\nforeign\r\n"));

    // The deflate target reads the first byte as 1 + byte % 4 parts, so \2 splits the rest into
    // three.
    Write(path("deflate", "text"),
          QByteArray("\2aaaaaaaaaaaaaaabcbcbcbcbcbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"));
    // \1 gives 1 + 1 % 4 = 2 parts over the icon bytes.
    Write(path("deflate", "icon"), QByteArray("\1") + sampleIco);
    return 0;
}
