// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// IMG-BASE text files of any content: the text reading, Base64, the Windows-1252 mapping and
// the BMP reader behind them either give a bitmap or throw ConversionError. The mapping
// must also give every byte back, and read in two pieces it must give what it gives whole.
#include "converter/engine/ConversionJob.h"
#include "converter/images/ImgBase.h"
#include "fuzz/images/FuzzLimits.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    if (Utf8ToWindows1252(Windows1252ToUtf8(bytes)) != bytes) std::abort();
    try {
        (void)Base64ToBitmap(ImgBaseFileText(bytes));
    } catch (const ConversionError&) {
    }
    QByteArray whole, pieces;
    bool wholeFailed = false, piecesFailed = false;
    try {
        whole = Utf8ToWindows1252(bytes);
    } catch (const ConversionError&) {
        wholeFailed = true;
    }
    try {
        const qsizetype cut = size > 0 ? qsizetype(data[0] % size) : 0;
        TUtf8ToWindows1252 converter;
        converter.Update(bytes.first(cut), pieces);
        converter.Update(bytes.sliced(cut), pieces);
        converter.Finish(pieces);
    } catch (const ConversionError&) {
        piecesFailed = true;
    }
    if (wholeFailed != piecesFailed || (!wholeFailed && whole != pieces)) std::abort();
    return 0;
}
