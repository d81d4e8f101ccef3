// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture passed from a decoder to an encoder a band of rows at a time, so that a
// conversion holds a few rows instead of the whole raster. Rows are laid out as TRaster
// lays them out: red, green, blue and alpha bytes, not premultiplied, top-down.
#include <QtGlobal>
#include <cstdint>

struct TRowShape {
    int Width = 0;
    int Height = 0;
    // Whether the alpha bytes may carry transparency; when false they are all 255.
    bool HasAlpha = false;
};

class TRowReader {
  public:
    virtual ~TRowReader() = default;
    virtual TRowShape Shape() const = 0;
    // The next `count` rows into `rows` (count × Width × 4 bytes). Throws ConversionError
    // for a damaged or cut-short file.
    virtual void ReadRows(std::uint8_t* rows, int count) = 0;
    // Checks what follows the last row; throws ConversionError for a file that ends wrongly.
    virtual void Finish() {}
};

class TRowWriter {
  public:
    virtual ~TRowWriter() = default;
    // The next `count` rows, as TRowReader delivers them. Throws ConversionError.
    virtual void WriteRows(const std::uint8_t* rows, int count) = 0;
    // Completes the file after its last row. Throws ConversionError.
    virtual void Finish() = 0;
};
