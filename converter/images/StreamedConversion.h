// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Large pictures from PNG, JPEG, BMP and TIFF into PNG, JPEG, BMP and TIFF converted a band of rows at a
// time, from the decoder through the colour handling to the encoder, never holding the whole picture: their
// memory stays a few megabytes at any size. A source streams when it is upright (orientation 1), is not
// resized and its rows come in order (neither an interlaced PNG nor a progressive JPEG, which go the
// whole-picture way within the memory budget); PNG sources with a transparent colour or an animation go that
// way too, and so do the BMP and TIFF files their row readers leave to it, and pictures with alpha into BMP.
// A TIFF target gets its EXIF through libtiff's own directories instead of Exiv2's rewrite of the finished
// file, and names the tags those cannot hold (maker notes, interoperability). Everything else the
// whole-picture conversion does for these pairs holds here as well: metadata carried and losses named, the
// picture limits and the data-to-size checks, 16-bit samples reduced to 8 bits, alpha flattened onto white
// for JPEG, colours converted to sRGB for BMP, which holds no profile.
// A turned JPEG (orientation 2 to 8) into JPEG at its own size does not stream: its blocks of
// coefficients are moved whole, not decoded (JpegLosslessTurn.h), where the turn allows it.
#include "converter/engine/ConversionJob.h"

#include <optional>

// Converts the job's picture row band by row band, or turns a turned JPEG losslessly, or
// returns nothing, having written nothing, when it is one for the whole-picture way.
// Finalised when the output is complete, Cancelled when job.CheckCancelled answered true
// between bands (or as the turned blocks were handed over). Throws
// ConversionError as the whole-picture way does. `sourceBits`, when given, are the bits
// per sample of the file the source was decoded from by an outside tool.
std::optional<TModifyProgress> ConvertStreamed(const ConversionJob& job, int sourceBits = 0);

// The working memory of converting the job's picture row band by row band, or of turning
// it losslessly; nothing for a job that goes the whole-picture way.
std::optional<qint64> StreamedMemory(const ConversionJob& job);

// Smaller pictures go the whole-picture way, where PNG gets its smallest layout (palette,
// grey) and a retry with LZ77: their raster is small anyway. Lowered by tests.
qint64 StreamingThreshold();
void SetStreamingThreshold(qint64 pixels);
// Rows per band; 0, the default, gives bands of some megabytes. Set by tests, so that
// small pictures pass in several bands.
void SetStreamingBandRows(int rows);
// The largest picture streamed: sixteen times the whole-picture limit, since streaming
// memory does not grow with the area; a file's data must still be able to fill it.
qint64 MaxStreamedPixels();
