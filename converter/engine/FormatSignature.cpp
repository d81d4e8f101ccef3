// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/FormatSignature.h"

#include <QFile>
#include <QFileInfo>

bool MatchesFormatSignature(QByteArrayView head, FormatTag tag) {
    const TFormatEntry& entry = FormatEntry(tag);
    if (entry.Tag == FormatTag::Unknown || entry.Tag == FormatTag::AUTO) return false;
    // Text formats carry no mark, so any bytes may be one.
    return !entry.Signature || entry.Signature(head);
}

FormatTag DetectFormatSignature(QByteArrayView head) {
    for (const TFormatEntry& entry : KnownFormats()) {
        if (entry.Signature && entry.Signature(head)) return entry.Tag;
    }
    return FormatTag::Unknown;
}

FormatTag FormatOfFile(const QString& path) {
    const QFileInfo info(path);
    const FormatTag named = FormatFromExtension(info.suffix());
    // A pipe or a device is never read here: that would take what the converter is to read.
    if (named != FormatTag::Unknown || !info.isFile()) return named;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return FormatTag::Unknown;
    return DetectFormatSignature(file.read(FormatSignatureLength));
}
