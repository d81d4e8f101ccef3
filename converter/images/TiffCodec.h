// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TIFF files through libtiff: the first page of any file libtiff reads in (8 and 16 bits,
// grey, RGB, palette, CMYK, YCbCr, tiles and strips, associated or unassociated alpha);
// 8-bit RGB or RGBA out, deflate or LZW with the horizontal predictor, or uncompressed.
#include "converter/engine/ConversionSettings.h"
#include "converter/images/ImageCodec.h"
#include "converter/images/Raster.h"
#include "converter/images/RowStream.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>

struct TTiffPicture {
    TRaster Raster; // as stored: the orientation is not applied
    int Orientation = 1;
    int Pages = 1;
    bool SixteenBits = false;
};

bool LooksLikeTiff(QByteArrayView data);
// Throws ConversionError for damaged, truncated or oversized files.
TTiffPicture DecodeTiff(QByteArrayView file);

// The first page of a TIFF file read a strip at a time where it lies, for pictures too
// large to hold whole; reads what DecodeTiff reads, as stored (not turned).
class TTiffRowReader : public TRowReader {
  public:
    // Reads the first directory. Throws ConversionError as DecodeTiff does for a file it
    // refuses, `pixelLimit` bounding the area.
    TTiffRowReader(const QString& path, qint64 pixelLimit);
    ~TTiffRowReader() override;

    // Whether the rows can be read a band at a time: grey or RGB samples of 8 or 16 bits in
    // strips, upright. Tiles, inks, palettes and the rest go through libtiff's conversion of
    // the whole picture; turned pictures are turned whole.
    bool Streams() const;
    bool SixteenBits() const;
    int Pages() const;
    TRowShape Shape() const override;
    void ReadRows(std::uint8_t* rows, int count) override;

  private:
    struct TState;
    std::unique_ptr<TState> F;
};

struct TTiffSize {
    qint64 Pixels = 0; // 0 when the first directory cannot be read
    bool SixteenBits = false;
};
// What the first directory declares, read from the file without its pixels.
TTiffSize DeclaredTiffSize(const QString& path);
TTiffSize DeclaredTiffSize(QByteArrayView head);

// The colour profile and the XMP packet go into the file's first directory.
QByteArray EncodeTiff(const TRaster& raster, TiffCompression compression, const QByteArray& icc,
                      const QByteArray& xmp);

// A TIFF file written a strip at a time as its rows come, straight to the output file, as
// EncodeTiff writes a whole picture: the same fields, strips and compression, alpha as an
// extra sample. The colour profile and the XMP packet go into the main directory; the
// EXIF block's camera tags through TTiffExifTags, and those it cannot write are named.
// Nothing is written before the first band.
class TTiffRowWriter : public TRowWriter {
  public:
    TTiffRowWriter(const QString& path, const TRowShape& shape, TiffCompression compression,
                   const TImageMetadata& metadata, const LossReport& reportLoss);
    ~TTiffRowWriter() override;

    void WriteRows(const std::uint8_t* rows, int count) override;
    void Finish() override;

  private:
    void Start();
    void WriteStrip();

    struct TState;
    std::unique_ptr<TState> F;
};
