// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// What a PNG or JPEG source passes through before the outside HEIC encoder may get it as
// it is: the checks never read past the input and fail only with ConversionError, and a
// size they let through lies within the pixel limit our own decoders keep. The header
// reader the memory estimate uses must likewise stay inside the input for every format
// it is asked about, whatever the bytes are.
#include "converter/engine/ConversionJob.h"
#include "converter/images/ImageConverter.h"
#include "converter/images/MemoryEstimate.h"
#include "fuzz/images/FuzzLimits.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView file(data, qsizetype(size));
    for (FormatTag format :
         {FormatTag::PNG, FormatTag::JPEG, FormatTag::GIF, FormatTag::BMP, FormatTag::ICO, FormatTag::HEIC})
        (void)DeclaredSize(file, format);
    (void)HeifEncoderReads(file);
    try {
        (void)SourceFitsHeifEncoder(file);
    } catch (const ConversionError&) {
    }
    // The encoder is told this size and believes it.
    try {
        const qint64 pixels = HeifSourcePixels(file);
        if (pixels <= 0 || pixels > MaxPicturePixels()) std::abort();
    } catch (const ConversionError&) {
    }
    return 0;
}
