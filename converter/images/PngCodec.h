// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PNG files: libpng reads every kind (interlaced, 16-bit, palette with transparency, grey),
// with a libdeflate fast path for the plain RGB and RGBA files photographs are saved as.
// Our own writer filters rows adaptively and compresses them with run-length deflate in
// parallel parts that join into one zlib stream.
#include "converter/images/Raster.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

bool LooksLikePng(QByteArrayView data);

// What a PNG file's chunks before its image data say of how its samples are stored.
struct TPngStorage {
    int ColorType = 6; // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGB + alpha
    int BitDepth = 8;
    bool TransparencyChunk = false; // tRNS: palette alpha or a transparent colour
    // An animated PNG's frames (acTL), 0 for a still one; whether the picture that readers
    // without animation show is the first of them.
    int AnimationFrames = 0;
    bool StillIsFirstFrame = false;
};
// Empty when the file has no header chunk where PNG puts it.
std::optional<TPngStorage> PngStorageOf(QByteArrayView file);

// False when the image data could never inflate to the rows the header declares: such a
// file is refused before anything is allocated for its pixels, and no other tool gets it.
bool PngDataCanFillRows(QByteArrayView file);

// The same judged from the header's fields and the bytes of image data the file holds.
bool PngDataCanFill(qint64 width, qint64 height, int depth, int colorType, qint64 dataBytes);

// Throws ConversionError for damaged, truncated or oversized files.
TRaster DecodePng(QByteArrayView file);
// Whether a file is whole, without decoding it: every chunk where its length says and with
// the checksum the encoder gave it, image data that could fill the rows, the end chunk.
// Returns the picture's size; throws ConversionError with what is wrong.
QSize CheckPngWhole(QByteArrayView file);
// The number of pixels the header declares, for files that go to a decoder other than
// ours. Throws ConversionError, as DecodePng would, when it declares a picture beyond the
// pixel limit or one the image data is far too short to fill.
qint64 DeclaredPngPixels(QByteArrayView file);

enum class TPngTransparency { None, Bit, Partial };

// A PNG image as stored, for icons that keep its own colour type and depth.
struct TPngSamples {
    int Width = 0;
    int Height = 0;
    int ColorType = 6; // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGB + alpha
    int BitDepth = 8;  // as in the header: 1, 2, 4, 8 or 16
    // Bits per colour sample in Colour: 16 arrives as 8, 2 as 4 (one value per nibble).
    int SampleBits = 8;
    std::vector<std::array<std::uint8_t, 3>> Palette; // red, green, blue
    std::vector<std::uint8_t> PaletteAlpha;           // the palette's transparency entries
    TPngTransparency Transparency = TPngTransparency::None;
    bool HasTransparentColour = false;
    std::array<std::uint8_t, 3> TransparentColour = {0, 0, 0}; // red, green, blue
    // Rows top-down: blue, green, red triples for colour types 2 and 6, packed samples
    // (most significant bits first) for the others.
    qsizetype ColourStride = 0;
    std::vector<std::uint8_t> Colour;
    // One byte per pixel for colour types 4 and 6.
    std::vector<std::uint8_t> Alpha;
};

TPngSamples DecodePngSamples(QByteArrayView file);
// What a PNG encoder would store for the pixels: RGB, or RGB + alpha when they have alpha.
TPngSamples PngSamplesFromRaster(const TRaster& raster);

// Palette images take as few bits per pixel as their colours allow, unless a reader that
// misreads palettes is to get the file: then every sample has eight bits, grey or RGB,
// with an alpha channel where the picture has one.
enum class TPngBits { Smallest, EightPerSample };
QByteArray EncodePng(const TRaster& raster, TPngBits bits = TPngBits::Smallest);

// Writes the filter type and the filtered bytes of one row of `n` bytes (`prev` the row
// above, all zero for the first; `bpp` the bytes of a pixel) to `out`: the type whose bytes
// cost least. `scratch` holds `n` bytes.
void FilterPngRow(const std::uint8_t* cur, const std::uint8_t* prev, qsizetype n, int bpp, std::uint8_t* out,
                  std::uint8_t* scratch);
// Appends a chunk: its length, type, data and checksum.
void AppendPngChunk(QByteArray& out, const char* type, const std::uint8_t* data, qsizetype size);
