// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a photograph carries besides its pixels: EXIF (camera, date, place), XMP and
// the colour profile its pixels are meant in. Read from JPEG, PNG, WebP and TIFF files
// (HEIC files arrive as the PNG or JPEG the decoding tool made of them) and written into
// the files of those formats we encode, with the orientation already applied to the pixels.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

struct TImageMetadata {
    // The EXIF block as a TIFF structure ("II*\0" or "MM\0*"), re-encoded with its
    // orientation set to 1 and its pixel dimensions those of the upright picture.
    QByteArray Exif;
    QByteArray Xmp; // the XMP packet, its tiff:Orientation set to 1 likewise
    QByteArray Icc; // the ICC profile as stored
    // The EXIF orientation of the source (1..8); 1 when it has none or a wrong one.
    int Orientation = 1;

    bool IsEmpty() const { return Exif.isEmpty() && Xmp.isEmpty() && Icc.isEmpty(); }
};

// Reads the metadata of a JPEG or PNG file held in memory; an empty record for other
// files. A block that cannot be parsed is left out and named through `reportLoss`,
// as the pixels can still be converted.
TImageMetadata ReadImageMetadata(QByteArrayView file, const std::function<void(const QString&)>& reportLoss);

// Where the metadata goes into an encoded file, and the bytes that go there: EXIF and
// XMP in APP1 and the profile in APP2 segments (JPEG); eXIf, iTXt and iCCP chunks
// (PNG). Blocks too large for their container are left out and named through
// `reportLoss`.
struct TMetadataInsert {
    qsizetype At = 0;
    QByteArray Bytes;
};
TMetadataInsert JpegMetadataInsert(const QByteArray& jpeg, const TImageMetadata& metadata,
                                   const std::function<void(const QString&)>& reportLoss);
TMetadataInsert PngMetadataInsert(const QByteArray& png, const TImageMetadata& metadata);

// The metadata of a format that keeps its blocks apart (WebP chunks, AVIF and JPEG XL
// boxes), fitted as ReadImageMetadata fits it; the EXIF block with or without the offset
// or "Exif\0\0" containers put before it.
TImageMetadata MetadataFromBlocks(QByteArrayView exif, QByteArrayView xmp, QByteArrayView icc,
                                  const std::function<void(const QString&)>& reportLoss);
// The metadata of a TIFF file held in memory: the camera tags of its first directory
// and of its EXIF directory (not those that say how the pixels are stored), its XMP
// packet and its colour profile.
TImageMetadata ReadTiffMetadata(QByteArrayView file, const std::function<void(const QString&)>& reportLoss);
// The TIFF file with the EXIF block's camera tags added to its first directory. When
// they cannot be written the file is returned as it was and the loss named.
QByteArray TiffWithExif(const QByteArray& tiff, QByteArrayView exif,
                        const std::function<void(const QString&)>& reportLoss);

// Where an EXIF tag lives in a TIFF file: the main directory, the EXIF or the GPS directory,
// or elsewhere (interoperability, maker notes), which a writer of its own directories may
// not lay out.
enum class TExifDirectory { Main, Exif, Gps, Other };
// One camera tag of an EXIF block as stored, for writers that lay out the directories
// themselves: its TIFF type (1 byte ... 12 double; others as Exiv2 numbers them), the count
// of its values and the values as little-endian bytes.
struct TExifEntry {
    TExifDirectory Directory = TExifDirectory::Other;
    std::uint16_t Tag = 0;
    std::uint16_t Type = 0;
    std::uint32_t Count = 0;
    QByteArray Values;
    // Exiv2's name of the tag, which exiftool shares; every maker-note tag is "MakerNote".
    QString Name;
};
// The tags of the EXIF block that TiffWithExif would carry into a TIFF file, in their
// order. When the block cannot be read, none, and the loss named.
std::vector<TExifEntry> ExifEntries(QByteArrayView exif,
                                    const std::function<void(const QString&)>& reportLoss);
