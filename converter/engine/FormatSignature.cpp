#include "converter/engine/FormatSignature.h"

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
