// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// Files of any shape through the readers large pictures stream from (PNG, JPEG, BMP,
// TIFF), read as ConvertStreamed reads them: the header, then bands of rows until the
// last or a ConversionError, then what follows the rows. A reader either refuses the
// file with ConversionError or hands out a picture within its pixel limit, and never
// reads outside what it was given.
#include "converter/engine/ConversionJob.h"
#include "converter/images/BmpRows.h"
#include "converter/images/JpegRows.h"
#include "converter/images/PngRows.h"
#include "converter/images/TiffCodec.h"
#include "fuzz/images/FuzzLimits.h"
#include "fuzz/text/MemoryFile.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Whether the reader hands out rows band by band; BMP and TIFF files it leaves to the
// whole-picture way must not be read so.
using TOpenReader = std::function<std::unique_ptr<TRowReader>(const QString& path, bool& streams)>;

const TOpenReader Readers[] = {
    [](const QString& path, bool& streams) {
        auto reader = std::make_unique<TPngRowReader>(path, MaxPicturePixels());
        streams = true;
        return reader;
    },
    [](const QString& path, bool& streams) {
        auto reader = std::make_unique<TJpegRowReader>(path, MaxPicturePixels());
        streams = true;
        return reader;
    },
    [](const QString& path, bool& streams) {
        auto reader = std::make_unique<TBmpRowReader>(path, MaxPicturePixels());
        streams = reader->Streams();
        return reader;
    },
    [](const QString& path, bool& streams) {
        auto reader = std::make_unique<TTiffRowReader>(path, MaxPicturePixels());
        streams = reader->Streams();
        return reader;
    },
};

void ReadAll(TRowReader& reader, int bandRows) {
    const TRowShape shape = reader.Shape();
    if (shape.Width <= 0 || shape.Height <= 0 || qint64(shape.Width) * shape.Height > MaxPicturePixels())
        std::abort();
    std::vector<std::uint8_t> band(std::size_t(bandRows) * std::size_t(shape.Width) * 4);
    for (int y = 0; y < shape.Height; y += bandRows) {
        const int count = std::min(bandRows, shape.Height - y);
        reader.ReadRows(band.data(), count);
        if (!shape.HasAlpha)
            for (qsizetype i = 0; i < qsizetype(count) * shape.Width; ++i)
                if (band[std::size_t(i) * 4 + 3] != 255) std::abort();
    }
    reader.Finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TMemoryFile file(data, size);
    if (!file.Valid()) return 0;
    // Bands of one to eight rows, so that a band's end falls anywhere in a strip or a
    // JPEG row group.
    const int bandRows = 1 + int(size % 8);
    for (const TOpenReader& open : Readers) {
        try {
            bool streams = false;
            const std::unique_ptr<TRowReader> reader = open(file.Path(), streams);
            if (streams) ReadAll(*reader, bandRows);
        } catch (const ConversionError&) {
        }
    }
    return 0;
}
