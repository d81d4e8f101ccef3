// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GIF files through giflib: the first frame of a file, placed on its logical screen;
// written with a palette that libimagequant builds and dithers to, or, for an animation
// that stays GIF, copied frame by frame as stored.
#include "converter/images/Raster.h"

#include <QSize>

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <functional>

// Throws ConversionError for damaged, truncated or oversized files.
TRaster DecodeGif(QByteArrayView file);
// Whether a file is whole, without decoding it: its blocks walked by their lengths to the
// trailer. Returns the logical screen's size; throws ConversionError with what is wrong.
QSize CheckGifWhole(QByteArrayView file);
// How many frames the file holds, counted up to its end or to where it is cut or damaged.
int GifFrameCount(QByteArrayView file);
// The file again with every frame, its timing, disposal and transparency, the loop count and
// comments as stored: what converting an animation from GIF to GIF keeps. Throws
// ConversionError as DecodeGif does.
QByteArray CopyGifFrames(QByteArrayView file);
// Pixels less than half opaque become the transparent colour; the others are flattened
// over white, since a GIF pixel is either fully opaque or fully transparent.
// `mapColours`, when given, turns the palette's red, green, blue triples into the colours
// written: pixels meant in a colour profile are reduced as they are and only the few
// palette colours are converted, which costs nothing next to converting every pixel.
using TColourMap = std::function<void(std::uint8_t* rgb, int count)>;
QByteArray EncodeGif(const TRaster& raster, const TColourMap& mapColours = {});
