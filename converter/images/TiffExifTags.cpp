// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/TiffExifTags.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr std::uint16_t OrientationTag = 0x0112;
constexpr std::uint16_t ExifPointerTag = 0x8769;
constexpr std::uint16_t GpsPointerTag = 0x8825;
constexpr std::uint16_t InteroperabilityPointerTag = 0xA005;

// The pointers to other directories point into the block they came from; the writer sets
// its own. The orientation is the main directory's, always 1.
bool WrittenByTheWriter(const TExifEntry& entry) {
    return entry.Tag == OrientationTag || entry.Tag == ExifPointerTag || entry.Tag == GpsPointerTag ||
           entry.Tag == InteroperabilityPointerTag;
}

int BytesOfType(std::uint16_t type) {
    switch (type) {
    case TIFF_BYTE:
    case TIFF_ASCII:
    case TIFF_SBYTE:
    case TIFF_UNDEFINED:
        return 1;
    case TIFF_SHORT:
    case TIFF_SSHORT:
        return 2;
    case TIFF_LONG:
    case TIFF_SLONG:
    case TIFF_FLOAT:
        return 4;
    case TIFF_RATIONAL:
    case TIFF_SRATIONAL:
    case TIFF_DOUBLE:
        return 8;
    default:
        return 0;
    }
}

template <class T> T Read(const char* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The entry's i-th value as a number; the values are little-endian, as is this machine.
double Number(const TExifEntry& entry, std::uint32_t i) {
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "EXIF values are read as stored");
    const char* at = entry.Values.constData() + qsizetype(i) * BytesOfType(entry.Type);
    switch (entry.Type) {
    case TIFF_SBYTE:
        return Read<std::int8_t>(at);
    case TIFF_SHORT:
        return Read<std::uint16_t>(at);
    case TIFF_SSHORT:
        return Read<std::int16_t>(at);
    case TIFF_LONG:
        return Read<std::uint32_t>(at);
    case TIFF_SLONG:
        return Read<std::int32_t>(at);
    case TIFF_FLOAT:
        return Read<float>(at);
    case TIFF_DOUBLE:
        return Read<double>(at);
    case TIFF_RATIONAL: {
        const std::uint32_t denominator = Read<std::uint32_t>(at + 4);
        return denominator ? double(Read<std::uint32_t>(at)) / denominator : 0.0;
    }
    case TIFF_SRATIONAL: {
        const std::int32_t denominator = Read<std::int32_t>(at + 4);
        return denominator ? double(Read<std::int32_t>(at)) / denominator : 0.0;
    }
    default:
        return Read<std::uint8_t>(at);
    }
}

bool Real(TIFFDataType type) {
    return type == TIFF_RATIONAL || type == TIFF_SRATIONAL || type == TIFF_FLOAT || type == TIFF_DOUBLE;
}

bool Signed(TIFFDataType type) {
    return type == TIFF_SBYTE || type == TIFF_SSHORT || type == TIFF_SLONG || type == TIFF_SLONG8;
}

// Whether every value can be stored in the field as it is: an integer within the field's
// range, a fraction that is not negative where the field's fractions have no sign (libtiff
// would complain of it on the terminal). A value that cannot is a tag that cannot be written.
bool AllFit(const TExifEntry& entry, TIFFDataType type, int size) {
    const bool real = Real(type);
    const double bits = 8.0 * size;
    const double largest =
        size == 4 ? double(std::numeric_limits<float>::max()) : std::numeric_limits<double>::max();
    // 64-bit integers only as far as every conversion on the way is defined.
    const double least = real            ? (type == TIFF_RATIONAL ? 0.0 : -largest)
                         : !Signed(type) ? 0.0
                         : size == 8     ? -9.0e18
                                         : -std::exp2(bits - 1);
    const double most = real           ? largest
                        : size == 8    ? 9.0e18
                        : Signed(type) ? std::exp2(bits - 1) - 1
                                       : std::exp2(bits) - 1;
    for (std::uint32_t i = 0; i < entry.Count; ++i) {
        const double value = Number(entry, i);
        if (!std::isfinite(value) || value < least || value > most) return false;
    }
    return true;
}

// The values packed as libtiff keeps them for the field: `size` bytes each, floating point
// for its fractions and reals, integers otherwise.
std::vector<std::uint8_t> Packed(const TExifEntry& entry, bool real, int size) {
    std::vector<std::uint8_t> packed(std::size_t(entry.Count) * std::size_t(size));
    for (std::uint32_t i = 0; i < entry.Count; ++i) {
        const double value = Number(entry, i);
        std::uint8_t* to = packed.data() + std::size_t(i) * std::size_t(size);
        if (real && size == 4) {
            const float single = float(value);
            std::memcpy(to, &single, 4);
        } else if (real) {
            std::memcpy(to, &value, 8);
        } else {
            // Two's complement: the low bytes of the 64-bit value are those of any narrower one.
            const auto whole = std::int64_t(value);
            std::memcpy(to, &whole, std::size_t(size));
        }
    }
    return packed;
}

// libtiff takes each tag in the type of its own field: a single value by value, promoted as
// arguments are; arrays through a pointer, their count before it where the field wants one.
bool SetEntry(TIFF* tiff, const TExifEntry& entry) {
    const TIFFField* field = TIFFFindField(tiff, entry.Tag, TIFF_ANY);
    if (!field || TIFFFieldIsAnonymous(field) || entry.Count == 0 || BytesOfType(entry.Type) == 0 ||
        entry.Values.size() < qsizetype(entry.Count) * BytesOfType(entry.Type))
        return false;
    const TIFFDataType type = TIFFFieldDataType(field);
    if ((type == TIFF_ASCII) != (entry.Type == TIFF_ASCII)) return false;
    if (type == TIFF_ASCII) {
        const std::string text(entry.Values.constData(),
                               qstrnlen(entry.Values.constData(), entry.Values.size()));
        if (TIFFFieldPassCount(field))
            return TIFFSetField(tiff, entry.Tag, std::uint32_t(text.size() + 1), text.c_str()) == 1;
        return TIFFSetField(tiff, entry.Tag, text.c_str()) == 1;
    }
    const bool real = Real(type);
    const int size = TIFFFieldSetGetSize(field);
    if (size != 1 && size != 2 && size != 4 && size != 8) return false;
    if (!AllFit(entry, type, size)) return false;
    const int writeCount = TIFFFieldWriteCount(field);
    if (!TIFFFieldPassCount(field)) {
        if (entry.Count != std::uint32_t(writeCount > 0 ? writeCount : 1)) return false;
        if (entry.Count > 1) return TIFFSetField(tiff, entry.Tag, Packed(entry, real, size).data()) == 1;
        const double value = Number(entry, 0);
        if (real) return TIFFSetField(tiff, entry.Tag, value) == 1;
        if (size == 8) return TIFFSetField(tiff, entry.Tag, std::uint64_t(std::int64_t(value))) == 1;
        if (size == 4) return TIFFSetField(tiff, entry.Tag, std::uint32_t(std::int64_t(value))) == 1;
        return TIFFSetField(tiff, entry.Tag, int(value)) == 1;
    }
    const std::vector<std::uint8_t> packed = Packed(entry, real, size);
    if (TIFFFieldSetGetCountSize(field) == 4)
        return TIFFSetField(tiff, entry.Tag, entry.Count, packed.data()) == 1;
    if (entry.Count > 0xFFFF) return false;
    return TIFFSetField(tiff, entry.Tag, int(entry.Count), packed.data()) == 1;
}

} // namespace

TTiffExifTags::TTiffExifTags(QByteArrayView exif, const LossReport& reportLoss)
    : FEntries(ExifEntries(exif, reportLoss)) {}

bool TTiffExifTags::Set(TIFF* tiff, const TExifEntry& entry) {
    if (SetEntry(tiff, entry)) return true;
    if (!FUnwritten.contains(entry.Name)) FUnwritten.append(entry.Name);
    return false;
}

bool TTiffExifTags::WriteDirectory(TIFF* tiff, TExifDirectory directory, std::uint64_t& offset) {
    const auto begin = directory == TExifDirectory::Exif ? TIFFCreateEXIFDirectory : TIFFCreateGPSDirectory;
    bool begun = false, set = false;
    for (const TExifEntry& entry : FEntries) {
        if (entry.Directory != directory || WrittenByTheWriter(entry)) continue;
        if (!begun && begin(tiff) != 0) return false;
        begun = true;
        set = Set(tiff, entry) || set;
    }
    const bool written = !set || TIFFWriteCustomDirectory(tiff, &offset) == 1;
    // libtiff 4.5 begins the next directory without freeing this one's values.
    if (begun) TIFFFreeDirectory(tiff);
    return written;
}

bool TTiffExifTags::WriteSubDirectories(TIFF* tiff) {
    for (const TExifEntry& entry : FEntries)
        if (entry.Directory == TExifDirectory::Other && !FUnwritten.contains(entry.Name))
            FUnwritten.append(entry.Name);
    if (!WriteDirectory(tiff, TExifDirectory::Exif, FExifOffset) ||
        !WriteDirectory(tiff, TExifDirectory::Gps, FGpsOffset))
        return false;
    // Whichever directory was begun last, the main one starts empty.
    TIFFCreateDirectory(tiff);
    return true;
}

void TTiffExifTags::SetMainTags(TIFF* tiff) {
    for (const TExifEntry& entry : FEntries)
        if (entry.Directory == TExifDirectory::Main && !WrittenByTheWriter(entry)) Set(tiff, entry);
    if (FExifOffset) TIFFSetField(tiff, TIFFTAG_EXIFIFD, FExifOffset);
    if (FGpsOffset) TIFFSetField(tiff, TIFFTAG_GPSIFD, FGpsOffset);
}

void TTiffExifTags::NameLosses(const LossReport& reportLoss) const {
    if (FUnwritten.isEmpty()) return;
    reportLoss(QStringLiteral("EXIF: %1 %2 could not be written into TIFF (%3)")
                   .arg(FUnwritten.size())
                   .arg(FUnwritten.size() == 1 ? QStringLiteral("tag") : QStringLiteral("tags"))
                   .arg(FUnwritten.join(QStringLiteral(", "))));
}
