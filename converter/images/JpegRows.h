// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JPEG files read and written a band of rows at a time through libjpeg-turbo, for pictures
// too large to hold whole. They read and write what JpegCodec.h does, with the file
// itself never held either.
#include "converter/engine/ConversionSettings.h"
#include "converter/images/ImageCodec.h"
#include "converter/images/RowStream.h"

#include <QString>
#include <memory>

class TJpegRowReader : public TRowReader {
  public:
    // Reads the header. Throws ConversionError as DecodeJpeg does for a file it refuses.
    // `pixelLimit` bounds the picture's area.
    TJpegRowReader(const QString& path, qint64 pixelLimit);
    ~TJpegRowReader() override;

    // Whether the rows come out one after the other as the file is read. A progressive file
    // (or any of several scans) gives its first row only after its last scan, holding every
    // coefficient of the picture until then.
    bool Sequential() const;
    TRowShape Shape() const override;
    void ReadRows(std::uint8_t* rows, int count) override;
    void Finish() override;

  private:
    struct TState;
    std::unique_ptr<TState> F;
};

class TJpegRowWriter : public TRowWriter {
  public:
    // Nothing is written before the first band; the metadata goes where JpegMetadataInsert
    // puts it. Alpha is ignored: callers flatten first. Throws ConversionError for a picture
    // too large for the format.
    TJpegRowWriter(const QString& path, const TRowShape& shape, int quality, JpegChroma chroma,
                   const TImageMetadata& metadata, const LossReport& reportLoss);
    ~TJpegRowWriter() override;

    void WriteRows(const std::uint8_t* rows, int count) override;
    void Finish() override;

  private:
    struct TState;
    std::unique_ptr<TState> F;
};
