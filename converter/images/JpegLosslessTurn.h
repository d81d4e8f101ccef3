// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A large JPEG that its EXIF orientation (2 to 8) says to turn or mirror, written as JPEG at its
// own size, is turned by moving its blocks of DCT coefficients (libjpeg-turbo's lossless transform,
// TurboJPEG's tjTransform) instead of being decoded, turned and encoded again: no generation of
// JPEG loss, and faster (half the processor time for 4:2:0). The source's quality and chroma are
// kept, so the job's quality and chroma settings do not apply; the row says so. Only a transform
// that moves every block whole is made (TJXOPT_PERFECT): a picture whose right or bottom edge is
// not a whole MCU where the turn needs it, a progressive, arithmetic-coded, lossless or 12-bit
// file, inks (CMYK, YCCK, which the whole-picture way turns into light) and samplings TurboJPEG
// does not know go the whole-picture way. The metadata is written as the whole-picture way writes
// it: the source's markers are not copied (TJXOPT_COPYNONE); its EXIF with orientation 1, its XMP
// and its colour profile go in through JpegMetadataInsert, and the same losses are named.
//
// The transform holds every coefficient of the source and, but for a mirror left to right, of the
// turned picture, besides the file read and the file made: about 6 bytes a pixel for 4:2:0, 8 for
// 4:2:2 and 12 for 4:4:4, which TLosslessTurn::Memory gives the budget. The whole-picture way
// holds 8 bytes a pixel (decoded and turned); a turn that would hold as much or more (4:2:2 and
// 4:4:4, but for a mirror left to right, which needs no second set) goes that way instead.
#include "converter/engine/ConversionJob.h"
#include "converter/images/ImageMetadata.h"

#include <QByteArrayView>
#include <QStringList>
#include <optional>

struct TLosslessTurn {
    int Operation = 0;            // TJXOP_*
    int Width = 0, Height = 0;    // as stored
    TImageMetadata Metadata;      // read from the file's head, orientation set to 1
    QStringList Losses;           // what reading the metadata found to name, once the turn is made
    qint64 CoefficientBlocks = 0; // of the source, all components, whole MCUs
    qint64 Memory = 0;            // the working set, for the memory budget
};

// The turn of the JPEG file whose segments before its first scan are `head` (an end marker
// after them) and whose size is `fileBytes`; nothing when the file is upright, smaller than
// `leastPixels`, or one for the whole-picture way (see above).
std::optional<TLosslessTurn> PlanLosslessTurn(QByteArrayView head, qint64 fileBytes, qint64 leastPixels);

// Turns job.SourcePath into job.OutputPath as planned. Nothing, having written and named
// nothing, when TurboJPEG refuses the file for the whole-picture way (a transform that is not
// perfect after all, data damaged within the scan, which that way shows as viewers do).
// Cancelled, having written nothing, when job.CheckCancelled answers true; the transform asks
// it, and moves the row's percent, as it hands over each row of blocks, which it does once it
// has read and turned them all, before it writes the file (about four fifths of its time).
// Throws ConversionError for a file cut short ("the file is cut short") or with damaged
// headers, and for a failing write.
std::optional<TModifyProgress> TurnLosslessly(const TLosslessTurn& turn, const ConversionJob& job);
