// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JPEG files through libjpeg-turbo: baseline, progressive, greyscale, RGB, CMYK and YCCK
// in; baseline YCbCr 4:4:4 or 4:2:0 out.
#include "converter/engine/ConversionSettings.h"
#include "converter/images/Raster.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

// The quality a JPEG is written at unless the user chose another.
constexpr int JpegQuality = 90;

// Whether the data begins as a JPEG file does (its start-of-image marker).
bool LooksLikeJpeg(QByteArrayView data);
// What a file's frame header declares: the coding (its start-of-frame marker), the sample
// precision, the size and each component's sampling.
struct TJpegFrame {
    quint8 Marker = 0;
    int Precision = 0;
    int Width = 0, Height = 0;
    struct TComponent {
        int H = 1, V = 1;
    };
    // Empty when the header is cut short before all of them.
    std::vector<TComponent> Components;
};
// The frame header among the segments the data begins with, without decoding; nothing when
// the markers cannot be walked to it before the first scan.
std::optional<TJpegFrame> ReadJpegFrame(QByteArrayView head);
// Throws ConversionError for damaged, truncated or oversized files.
TRaster DecodeJpeg(QByteArrayView file);
// Whether a file is whole, without decoding it: every segment where its length says, the
// picture's data walked marker by marker to the end marker. Returns the frame's size;
// throws ConversionError with what is wrong.
QSize CheckJpegWhole(QByteArrayView file);
// The same, reduced by 2, 4 or 8 while decoding, as libjpeg-turbo can, by the largest of
// these that still leaves the picture at least as large as `needed` says for its stored
// size; whole when none does.
TRaster DecodeJpegReduced(QByteArrayView file, const std::function<QSize(QSize stored)>& needed);
// The number of pixels the header declares, for files that go to a decoder other than
// ours. Throws ConversionError, as DecodeJpeg would, when the header cannot be read or
// declares a picture beyond the pixel limit or far larger than the file could hold.
qint64 DeclaredJpegPixels(QByteArrayView file);
// Whether the file stores inks (CMYK or YCCK) rather than light; false for any file
// whose header cannot be read.
bool JpegStoresInks(QByteArrayView file);
// Whether automatic chroma keeps the colour of every pixel at this quality.
bool FullChromaAt(int quality, JpegChroma chroma);
// Alpha is ignored: callers flatten first.
QByteArray EncodeJpeg(const TRaster& raster, int quality = JpegQuality,
                      JpegChroma chroma = JpegChroma::Automatic);
