// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An EXIF block's camera tags written by libtiff itself into a TIFF file that is written as
// its rows come, where Exiv2 cannot rewrite the finished file in memory. The first
// directory's tags (Make, Model, DateTime, ...) go into the main directory; the EXIF and GPS
// directories become libtiff's own custom directories, written before the main one so that
// its pointers to them are known when it is written after its strips, and nothing has to
// be read back. Every tag gets the type libtiff has for it.
#include "converter/images/ImageCodec.h"
#include "converter/images/ImageMetadata.h"

#include <QStringList>
#include <tiffio.h>
#include <vector>

class TTiffExifTags {
  public:
    // Reads the block; one that cannot be read adds nothing, its loss named.
    TTiffExifTags(QByteArrayView exif, const LossReport& reportLoss);

    // Writes the EXIF and GPS directories where the file ends, then begins the main
    // directory anew. False when libtiff could not write them.
    bool WriteSubDirectories(TIFF* tiff);
    // Sets the first directory's tags, and the pointers to the directories written, on the
    // main directory.
    void SetMainTags(TIFF* tiff);
    // The tags neither step could write, named as one loss; nothing when all were written.
    void NameLosses(const LossReport& reportLoss) const;

  private:
    bool WriteDirectory(TIFF* tiff, TExifDirectory directory, std::uint64_t& offset);
    bool Set(TIFF* tiff, const TExifEntry& entry);

    std::vector<TExifEntry> FEntries;
    std::uint64_t FExifOffset = 0;
    std::uint64_t FGpsOffset = 0;
    QStringList FUnwritten;
};
