// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// EXIF blocks of any content written into a TIFF file as its rows come: every tag Exiv2
// reads out of the block is handed to libtiff with the type libtiff has for it, or named as
// lost, and the file written is one our reader reads back at its size.
#include "converter/engine/ConversionJob.h"
#include "converter/images/TiffCodec.h"
#include "fuzz/images/FuzzLimits.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QTemporaryDir folder;
    if (!folder.isValid()) return 0;
    const QString path = folder.filePath(QStringLiteral("out.tif"));
    constexpr int Width = 5, Height = 3;
    TImageMetadata metadata;
    metadata.Exif = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<std::uint8_t> rows(std::size_t(Width) * Height * 4, 200);
    try {
        TTiffRowWriter writer(path, {Width, Height, false}, TiffCompression::None, metadata,
                              [](const QString& loss) {
                                  if (loss.isEmpty()) std::abort();
                              });
        writer.WriteRows(rows.data(), Height);
        writer.Finish();
    } catch (const ConversionError&) {
        QFile::remove(path);
        return 0;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    const TTiffPicture picture = DecodeTiff(file.readAll());
    if (picture.Raster.Width() != Width || picture.Raster.Height() != Height) std::abort();
    return 0;
}
