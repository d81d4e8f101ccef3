// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/ImageMetadata.h"

#include "converter/engine/ConversionJob.h"
#include "converter/images/JpegCodec.h"

#include <cstring>
#include <mutex>
#include <zlib.h>

// Exiv2 0.27 spells its owning pointers std::auto_ptr, which C++17 deprecates; the
// warning is about its headers, not our use of them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>

namespace {

// The XMP toolkit must be set up once before threads parse packets, and Exiv2's
// warnings about odd files would otherwise go to the terminal of a background run.
void PrepareExiv2() {
    static std::once_flag once;
    std::call_once(once, [] {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::XmpParser::initialize();
    });
}

bool LooksLikePngFile(QByteArrayView file) {
    return file.size() > 33 && std::memcmp(file.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
}

// Turned upright, a picture of orientation 5 to 8 swaps its sides.
bool SwapsSides(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

QByteArray ExifOf(Exiv2::ExifData& exif, Exiv2::ByteOrder order, TImageMetadata& metadata,
                  const std::function<void(const QString&)>& reportLoss) {
    if (exif.empty()) return {};
    const auto found = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
    if (found != exif.end()) {
        const long value = found->toLong();
        metadata.Orientation = value >= 1 && value <= 8 ? int(value) : 1;
        found->setValue("1");
    }
    // The thumbnail is stored as the camera saw it; under orientation 1 it would show
    // turned, beside a picture that is upright.
    if (metadata.Orientation != 1 && !std::string(Exiv2::ExifThumbC(exif).mimeType()).empty()) {
        Exiv2::ExifThumb(exif).erase();
        reportLoss(QStringLiteral("EXIF thumbnail dropped: it shows the picture unturned"));
    }
    if (SwapsSides(metadata.Orientation)) {
        const auto x = exif.findKey(Exiv2::ExifKey("Exif.Photo.PixelXDimension"));
        const auto y = exif.findKey(Exiv2::ExifKey("Exif.Photo.PixelYDimension"));
        if (x != exif.end() && y != exif.end()) {
            const std::string width = x->toString();
            x->setValue(y->toString());
            y->setValue(width);
        }
    }
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, order == Exiv2::invalidByteOrder ? Exiv2::littleEndian : order, exif);
    return QByteArray(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size()));
}

QByteArray XmpOf(std::string packet) {
    if (packet.empty()) return {};
    Exiv2::XmpData xmp;
    if (Exiv2::XmpParser::decode(xmp, packet) != 0) return QByteArray::fromStdString(packet);
    const auto found = xmp.findKey(Exiv2::XmpKey("Xmp.tiff.Orientation"));
    if (found != xmp.end()) {
        // The packet is rewritten only when it says how to turn the picture.
        found->setValue("1");
        std::string rewritten;
        if (Exiv2::XmpParser::encode(rewritten, xmp, Exiv2::XmpParser::useCompactFormat) == 0)
            packet = rewritten;
    }
    return QByteArray::fromStdString(packet);
}

void AppendU16BE(QByteArray& out, unsigned value) {
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
}

void AppendU32BE(QByteArray& out, std::uint32_t value) {
    for (int shift : {24, 16, 8, 0})
        out.append(char((value >> shift) & 0xFF));
}

// A JPEG segment holds at most 65533 bytes after its length field.
constexpr qsizetype MaxSegmentPayload = 65533;

void AppendSegment(QByteArray& out, std::uint8_t marker, QByteArrayView signature, QByteArrayView body) {
    out.append(char(0xFF));
    out.append(char(marker));
    AppendU16BE(out, unsigned(2 + signature.size() + body.size()));
    out.append(signature);
    out.append(body);
}

void AppendChunk(QByteArray& out, const char* type, QByteArrayView body) {
    AppendU32BE(out, std::uint32_t(body.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(body);
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(out.constData() + start), uInt(body.size() + 4));
    AppendU32BE(out, std::uint32_t(crc));
}

// What a TIFF file's first directory says about the camera and the picture, as an EXIF
// block's first directory says it; the rest of the directory describes how the pixels are
// stored, which the target writes its own way.
bool IsExifImageTag(std::uint16_t tag) {
    switch (tag) {
    case 0x010E: // ImageDescription
    case 0x010F: // Make
    case 0x0110: // Model
    case 0x0112: // Orientation
    case 0x011A: // XResolution
    case 0x011B: // YResolution
    case 0x0128: // ResolutionUnit
    case 0x0131: // Software
    case 0x0132: // DateTime
    case 0x013B: // Artist
    case 0x013E: // WhitePoint
    case 0x013F: // PrimaryChromaticities
    case 0x0211: // YCbCrCoefficients
    case 0x0213: // YCbCrPositioning
    case 0x0214: // ReferenceBlackWhite
    case 0x8298: // Copyright
    case 0x8769: // ExifTag
    case 0x8825: // GPSTag
        return true;
    default:
        return false;
    }
}

// Other directories of a TIFF file are its further pages and their reductions, no thumbnail.
bool IsOtherPage(const std::string& group) {
    return group == "Thumbnail" || group.rfind("Image", 0) == 0 || group.rfind("SubImage", 0) == 0 ||
           group.rfind("SubThumb", 0) == 0;
}

// What a TIFF file or an EXIF block says of the camera and the picture, as it goes from
// one TIFF structure into another: not how the pixels are stored, not the further pages.
bool IsCameraTag(const Exiv2::Exifdatum& datum) {
    const std::string group = datum.groupName();
    return group == "Image" ? IsExifImageTag(datum.tag()) : !IsOtherPage(group);
}

// Exiv2 reads the bytes where they are; nothing is copied. Null for bytes of no format it knows.
Exiv2::Image::AutoPtr OpenInMemory(QByteArrayView file) {
    Exiv2::BasicIo::AutoPtr io(
        new Exiv2::MemIo(reinterpret_cast<const Exiv2::byte*>(file.data()), long(file.size())));
    return Exiv2::ImageFactory::open(std::move(io));
}

// A TIFF file's first directory holds its storage tags among the camera's: only the
// camera's are EXIF, and only when they say more than how the picture is turned.
TImageMetadata ReadThroughExiv2(QByteArrayView file, const std::function<void(const QString&)>& reportLoss,
                                bool tiffDirectory) {
    TImageMetadata metadata;
    PrepareExiv2();
    try {
        Exiv2::Image::AutoPtr image = OpenInMemory(file);
        if (!image.get()) return metadata;
        image->readMetadata();
        Exiv2::ExifData camera;
        bool cameraData = !tiffDirectory;
        if (tiffDirectory) {
            for (const Exiv2::Exifdatum& datum : image->exifData()) {
                if (!IsCameraTag(datum)) continue;
                camera.add(datum);
                const std::string group = datum.groupName();
                const std::uint16_t tag = datum.tag();
                if (group != "Image" || (tag != 0x0112 && tag != 0x011A && tag != 0x011B && tag != 0x0128))
                    cameraData = true;
            }
        }
        metadata.Exif =
            ExifOf(tiffDirectory ? camera : image->exifData(), image->byteOrder(), metadata, reportLoss);
        if (!cameraData) metadata.Exif.clear();
        metadata.Xmp = XmpOf(image->xmpPacket());
        const Exiv2::DataBuf* icc = image->iccProfile();
        if (icc && icc->size_ > 0)
            metadata.Icc = QByteArray(reinterpret_cast<const char*>(icc->pData_), icc->size_);
    } catch (const std::exception& error) {
        reportLoss(QStringLiteral("EXIF, XMP and colour profile dropped: they cannot be read (%1)")
                       .arg(QString::fromUtf8(error.what())));
        return TImageMetadata();
    }
    return metadata;
}

} // namespace

TImageMetadata ReadImageMetadata(QByteArrayView file, const std::function<void(const QString&)>& reportLoss) {
    if (!LooksLikeJpeg(file) && !LooksLikePngFile(file)) return TImageMetadata();
    return ReadThroughExiv2(file, reportLoss, false);
}

TMetadataInsert JpegMetadataInsert(const QByteArray& jpeg, const TImageMetadata& metadata,
                                   const std::function<void(const QString&)>& reportLoss) {
    if (metadata.IsEmpty() || !LooksLikeJpeg(jpeg)) return {};
    QByteArray segments;
    static constexpr char ExifSignature[] = "Exif\0\0";
    if (!metadata.Exif.isEmpty()) {
        if (metadata.Exif.size() + 6 <= MaxSegmentPayload)
            AppendSegment(segments, 0xE1, QByteArrayView(ExifSignature, 6), metadata.Exif);
        else
            reportLoss(QStringLiteral("EXIF dropped: larger than a JPEG file can hold"));
    }
    static constexpr char XmpSignature[] = "http://ns.adobe.com/xap/1.0/";
    if (!metadata.Xmp.isEmpty()) {
        const QByteArrayView signature(XmpSignature, sizeof XmpSignature); // with its terminating zero
        if (metadata.Xmp.size() + signature.size() <= MaxSegmentPayload)
            AppendSegment(segments, 0xE1, signature, metadata.Xmp);
        else
            reportLoss(QStringLiteral("XMP dropped: larger than a JPEG file can hold"));
    }
    if (!metadata.Icc.isEmpty()) {
        // Profiles larger than one segment are split, each part numbered.
        static constexpr char IccSignature[] = "ICC_PROFILE";
        constexpr qsizetype part = MaxSegmentPayload - 14;
        const qsizetype count = (metadata.Icc.size() + part - 1) / part;
        if (count > 255) {
            reportLoss(QStringLiteral("colour profile dropped: larger than a JPEG file can hold"));
        } else {
            for (qsizetype i = 0; i < count; ++i) {
                QByteArray signature(IccSignature, sizeof IccSignature);
                signature.append(char(i + 1));
                signature.append(char(count));
                AppendSegment(segments, 0xE2, signature,
                              QByteArrayView(metadata.Icc)
                                  .sliced(i * part)
                                  .first(std::min(part, metadata.Icc.size() - i * part)));
            }
        }
    }
    // After the JFIF segment our encoder writes, as cameras and editors place them.
    qsizetype at = 2;
    if (jpeg.size() > 6 && std::uint8_t(jpeg[2]) == 0xFF && std::uint8_t(jpeg[3]) == 0xE0)
        at = 4 + ((qsizetype(std::uint8_t(jpeg[4])) << 8) | std::uint8_t(jpeg[5]));
    if (at > jpeg.size()) at = 2;
    return {at, segments};
}

TMetadataInsert PngMetadataInsert(const QByteArray& png, const TImageMetadata& metadata) {
    if (metadata.IsEmpty() || !LooksLikePngFile(png)) return {};
    QByteArray chunks;
    if (!metadata.Icc.isEmpty()) {
        QByteArray body("ICC Profile\0\0", 13); // name, its terminator, compression method 0
        uLongf size = compressBound(uLong(metadata.Icc.size()));
        QByteArray packed(qsizetype(size), Qt::Uninitialized);
        if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                      reinterpret_cast<const Bytef*>(metadata.Icc.constData()), uLong(metadata.Icc.size()),
                      Z_DEFAULT_COMPRESSION) != Z_OK)
            throw ConversionError("PNG: the colour profile cannot be compressed");
        packed.truncate(qsizetype(size));
        AppendChunk(chunks, "iCCP", body + packed);
    }
    if (!metadata.Exif.isEmpty()) AppendChunk(chunks, "eXIf", metadata.Exif);
    if (!metadata.Xmp.isEmpty()) {
        // Keyword, its terminator, no compression (flag and method), no language, no translation.
        QByteArray body("XML:com.adobe.xmp\0\0\0\0\0", 22);
        AppendChunk(chunks, "iTXt", body + metadata.Xmp);
    }
    // Right after IHDR: the profile must come before PLTE and IDAT, EXIF before IDAT.
    return {8 + 8 + 13 + 4, chunks};
}

TImageMetadata MetadataFromBlocks(QByteArrayView exif, QByteArrayView xmp, QByteArrayView icc,
                                  const std::function<void(const QString&)>& reportLoss) {
    TImageMetadata metadata;
    metadata.Icc = icc.toByteArray();
    if (exif.isEmpty() && xmp.isEmpty()) return metadata;
    PrepareExiv2();
    // Containers put an offset (AVIF) or the JPEG segment's "Exif\0\0" in front of the
    // TIFF structure: it starts at its byte-order mark.
    qsizetype tiff = -1;
    for (qsizetype at = 0; at + 4 <= exif.size() && at <= 16 && tiff < 0; ++at) {
        const QByteArrayView mark = exif.sliced(at, 4);
        if (mark == QByteArrayView("II*\0", 4) || mark == QByteArrayView("MM\0*", 4)) tiff = at;
    }
    if (!exif.isEmpty() && tiff < 0) {
        reportLoss(QStringLiteral("EXIF dropped: it cannot be read (no TIFF header)"));
        exif = {};
    } else if (tiff > 0) {
        exif = exif.sliced(tiff);
    }
    if (!exif.isEmpty()) {
        try {
            Exiv2::ExifData data;
            const Exiv2::ByteOrder order = Exiv2::ExifParser::decode(
                data, reinterpret_cast<const Exiv2::byte*>(exif.data()), std::uint32_t(exif.size()));
            metadata.Exif = ExifOf(data, order, metadata, reportLoss);
        } catch (const std::exception& error) {
            reportLoss(
                QStringLiteral("EXIF dropped: it cannot be read (%1)").arg(QString::fromUtf8(error.what())));
            metadata.Exif.clear();
            metadata.Orientation = 1;
        }
    }
    try {
        metadata.Xmp = XmpOf(std::string(xmp.data(), std::size_t(xmp.size())));
    } catch (const std::exception& error) {
        reportLoss(
            QStringLiteral("XMP dropped: it cannot be read (%1)").arg(QString::fromUtf8(error.what())));
    }
    return metadata;
}

TImageMetadata ReadTiffMetadata(QByteArrayView file, const std::function<void(const QString&)>& reportLoss) {
    return ReadThroughExiv2(file, reportLoss, true);
}

QByteArray TiffWithExif(const QByteArray& tiff, QByteArrayView exif,
                        const std::function<void(const QString&)>& reportLoss) {
    if (exif.isEmpty()) return tiff;
    PrepareExiv2();
    try {
        Exiv2::ExifData data;
        Exiv2::ExifParser::decode(data, reinterpret_cast<const Exiv2::byte*>(exif.data()),
                                  std::uint32_t(exif.size()));
        Exiv2::Image::AutoPtr image = OpenInMemory(tiff);
        if (!image.get()) throw std::runtime_error("the written file is no TIFF file");
        image->readMetadata();
        Exiv2::ExifData& target = image->exifData();
        for (const Exiv2::Exifdatum& datum : data) {
            // The written file's storage tags stay as the encoder wrote them.
            if (!IsCameraTag(datum)) continue;
            target[datum.key()] = datum.value();
        }
        image->writeMetadata();
        Exiv2::BasicIo& written = image->io();
        written.seek(0, Exiv2::BasicIo::beg);
        const Exiv2::DataBuf all = written.read(long(written.size()));
        return QByteArray(reinterpret_cast<const char*>(all.pData_), qsizetype(all.size_));
    } catch (const std::exception& error) {
        reportLoss(QStringLiteral("EXIF dropped: it cannot be written into TIFF (%1)")
                       .arg(QString::fromUtf8(error.what())));
        return tiff;
    }
}

std::vector<TExifEntry> ExifEntries(QByteArrayView exif,
                                    const std::function<void(const QString&)>& reportLoss) {
    std::vector<TExifEntry> entries;
    if (exif.isEmpty()) return entries;
    PrepareExiv2();
    try {
        Exiv2::ExifData data;
        Exiv2::ExifParser::decode(data, reinterpret_cast<const Exiv2::byte*>(exif.data()),
                                  std::uint32_t(exif.size()));
        for (const Exiv2::Exifdatum& datum : data) {
            if (!IsCameraTag(datum)) continue;
            const std::string group = datum.groupName();
            TExifEntry entry;
            entry.Tag = datum.tag();
            entry.Type = std::uint16_t(datum.typeId());
            entry.Count = std::uint32_t(datum.count());
            entry.Values.resize(qsizetype(datum.size()));
            datum.copy(reinterpret_cast<Exiv2::byte*>(entry.Values.data()), Exiv2::littleEndian);
            entry.Name = QString::fromStdString(datum.tagName());
            if (group == "Image")
                entry.Directory = TExifDirectory::Main;
            else if (group == "Photo")
                entry.Directory = TExifDirectory::Exif;
            else if (group == "GPSInfo")
                entry.Directory = TExifDirectory::Gps;
            // Exiv2 takes a maker note apart into tags of the maker's groups; it goes whole or not at all.
            if (group == "MakerNote" || Exiv2::ExifTags::isMakerGroup(group) ||
                (group == "Photo" && entry.Tag == 0x927C)) {
                entry.Directory = TExifDirectory::Other;
                entry.Name = QStringLiteral("MakerNote");
            }
            entries.push_back(std::move(entry));
        }
    } catch (const std::exception& error) {
        reportLoss(
            QStringLiteral("EXIF dropped: it cannot be read (%1)").arg(QString::fromUtf8(error.what())));
        return {};
    }
    return entries;
}

#pragma GCC diagnostic pop
