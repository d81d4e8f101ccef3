// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// BMP files, read and written by our own code. Reading takes the usual variants:
// core, info and V2–V5 headers, 1/2/4/8/16/24/32 bits per pixel, RLE4 and RLE8, bit
// fields (alpha among them), bottom-up and top-down rows, and a V5 header's embedded profile. Writing gives
// 24 bits per pixel, or 32 bits with an alpha mask (V4 header) for pictures with transparency.
#include "converter/images/Raster.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The layout of uncompressed device-independent pixel rows, as BMP files and icon
// images store them.
struct TDibFormat {
    int Width = 0;
    int Height = 0;
    bool BottomUp = true;
    int BitCount = 0;
    // Red, green, blue, alpha masks for 16 and 32 bits; all zero means the default layout.
    std::array<std::uint32_t, 4> Masks = {0, 0, 0, 0};
    // 0x00RRGGBB entries for 8 bits or fewer; indices beyond its end read as black.
    std::vector<std::uint32_t> Palette;
};

// Bytes of one row, padded to a multiple of four.
qint64 DibStride(qint64 width, int bitCount);
// Decodes Height rows from `pixels` into `out` (already sized). Without masks, 32-bit pixels
// keep their fourth byte as alpha; returns whether any such byte was not 0, so callers can
// tell a real alpha channel from an unused byte. Throws ConversionError when `pixels` is short.
bool DecodeDibPixels(const TDibFormat& format, QByteArrayView pixels, TRaster& out);

enum : std::uint32_t { BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitFields = 3, BiAlphaBitFields = 6 };

// What a BMP file's headers and colour table say: the rows' layout, their compression and
// where they begin.
struct TBmpHeader {
    TDibFormat Format;
    std::uint32_t Compression = BiRgb;
    qint64 PixelsAt = 0;
};
// Reads the headers from the file's first bytes (all of them up to its pixels); the rows
// themselves are not looked at. Throws ConversionError for anything that is not a BMP
// file we can read, or one whose pixels would begin beyond its `fileSize`; `pixelLimit`
// bounds the area.
TBmpHeader ReadBmpHeader(QByteArrayView head, qint64 fileSize, qint64 pixelLimit = MaxPicturePixels());
// Whether a V5 header names a colour profile embedded in the file.
bool BmpNamesEmbeddedProfile(QByteArrayView head);

// Throws ConversionError for anything that is not a BMP file we can read.
TRaster DecodeBmp(QByteArrayView file);
// The colour profile a V5 header carries in the file, as stored; empty when it has none,
// names one in another file or points outside the file.
QByteArray BmpEmbeddedProfile(QByteArrayView file);

// Where a writer hands its file over piece by piece, in order; a piece is only valid during
// the call. A sink that cannot take it throws.
using TByteSink = std::function<void(QByteArrayView)>;

// The file in pieces of at most a megabyte, so that writing a picture of any size holds
// no more than its raster. Throws ConversionError, before handing anything over, for
// pictures too large for the format.
void WriteBmp(const TRaster& raster, const TByteSink& sink);
// The headers WriteBmp writes before the rows, which follow bottom-up, each padded to a
// multiple of four bytes: blue, green, red (and alpha when `alpha`). Throws
// ConversionError for pictures too large for the format.
QByteArray BmpFileHeader(int width, int height, bool alpha);
QByteArray EncodeBmp(const TRaster& raster);
