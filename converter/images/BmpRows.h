// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// BMP files read and written a band of rows at a time, for pictures too large to hold
// whole. Uncompressed files without an alpha channel are read so: those of 1 to 8 bits
// per pixel with their palette, 16 and 24 bits, and 32 bits whose masks hold no alpha;
// files are written as WriteBmp writes an opaque picture, 24 bits bottom-up.
#include "converter/images/RowStream.h"

#include <QString>
#include <memory>

class TBmpRowReader : public TRowReader {
  public:
    // Reads the headers. Throws ConversionError as DecodeBmp does for a file it refuses,
    // `pixelLimit` bounding the area.
    TBmpRowReader(const QString& path, qint64 pixelLimit);
    ~TBmpRowReader() override;

    // Whether the rows can be read a band at a time: compressed rows, an alpha channel
    // (whose use shows only in the last row) and an embedded colour profile (often after
    // the rows) take the whole-picture way.
    bool Streams() const;
    TRowShape Shape() const override;
    void ReadRows(std::uint8_t* rows, int count) override;

  private:
    struct TState;
    std::unique_ptr<TState> F;
};

class TBmpRowWriter : public TRowWriter {
  public:
    // Opaque pictures only: alpha is ignored. Throws ConversionError for a picture too large
    // for the format.
    TBmpRowWriter(const QString& path, const TRowShape& shape);
    ~TBmpRowWriter() override;

    void WriteRows(const std::uint8_t* rows, int count) override;
    void Finish() override;

  private:
    struct TState;
    std::unique_ptr<TState> F;
};
