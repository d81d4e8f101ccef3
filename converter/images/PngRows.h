// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PNG files read and written a band of rows at a time, for pictures too large to hold
// whole: libpng reads them, our own writer filters each band's rows and compresses them
// with run-length deflate in parallel parts, as EncodePng does for a whole picture.
#include "converter/images/ImageMetadata.h"
#include "converter/images/RowStream.h"

#include <QByteArray>
#include <QString>
#include <memory>

// The file's chunks other than its image data, in their order: all the metadata readers
// need, without the pixels. `DataBytes` counts the image data left out; `Whole` says
// whether the chunks reached IEND. Empty when the file does not begin as a PNG file or a
// chunk other than image data is too large to hold.
struct TPngSkeleton {
    QByteArray Chunks;
    qint64 DataBytes = 0;
    bool Whole = false;
};
TPngSkeleton ReadPngSkeleton(const QString& path);

class TPngRowReader : public TRowReader {
  public:
    // Reads the header. Throws ConversionError as DecodePng does for a file it refuses.
    // `pixelLimit` bounds the picture's area.
    TPngRowReader(const QString& path, qint64 pixelLimit);
    ~TPngRowReader() override;

    // Whether the rows come out one after the other as the file is read: an interlaced file
    // gives its last pass only after the others.
    bool Sequential() const;
    TRowShape Shape() const override;
    void ReadRows(std::uint8_t* rows, int count) override;
    void Finish() override;

  private:
    struct TState;
    std::unique_ptr<TState> F;
};

class TPngRowWriter : public TRowWriter {
  public:
    // 8-bit RGB, or RGBA when the shape has alpha; the metadata follows the header chunk,
    // as PngMetadataInsert puts it. Nothing is written before the first band.
    TPngRowWriter(const QString& path, const TRowShape& shape, const TImageMetadata& metadata);
    ~TPngRowWriter() override;

    void WriteRows(const std::uint8_t* rows, int count) override;
    void Finish() override;

  private:
    struct TState;
    std::unique_ptr<TState> F;
};
