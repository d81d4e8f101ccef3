// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// ICO files of any shape: DecodeIco either returns a picture or throws ConversionError.
#include "converter/engine/ConversionJob.h"
#include "converter/images/IcoReader.h"
#include "fuzz/images/FuzzLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)DecodeIco(QByteArrayView(data, qsizetype(size)));
    } catch (const ConversionError&) {
    }
    return 0;
}
