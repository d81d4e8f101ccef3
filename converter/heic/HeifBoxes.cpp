// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/heic/HeifBoxes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::uint64_t ReadBE(const char* p, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | std::uint8_t(p[i]);
    return value;
}

struct TBox {
    char Type[4] = {};
    qint64 Start = 0; // offset of the header
    qint64 Body = 0;  // offset of the contents
    qint64 End = 0;   // offset just past the box
};

// The box at `at` within [at, end); false when its header does not fit.
bool BoxAt(const QByteArray& data, qint64 at, qint64 end, TBox& box) {
    if (end - at < 8) return false;
    std::uint64_t size = ReadBE(data.constData() + at, 4);
    std::memcpy(box.Type, data.constData() + at + 4, 4);
    qint64 header = 8;
    if (size == 1) {
        if (end - at < 16) return false;
        size = ReadBE(data.constData() + at + 8, 8);
        header = 16;
    } else if (size == 0) {
        size = std::uint64_t(end - at);
    }
    if (size < std::uint64_t(header) || size > std::uint64_t(end - at)) return false;
    box.Start = at;
    box.Body = at + header;
    box.End = at + qint64(size);
    return true;
}

bool FindChild(const QByteArray& data, qint64 from, qint64 end, const char* type, TBox& found) {
    TBox box;
    for (qint64 at = from; BoxAt(data, at, end, box); at = box.End) {
        if (std::memcmp(box.Type, type, 4) == 0) {
            found = box;
            return true;
        }
    }
    return false;
}

// The 'meta' box is small and comes early; a file whose first megabytes hold none
// has no properties we could see.
constexpr qint64 HeadBytes = 8 << 20;

// The property boxes of the file's primary picture, in the order its associations name
// them; empty when the head cannot be parsed.
std::vector<TBox> PrimaryProperties(const QByteArray& head) {
    TBox meta, primary, properties, container, associations;
    // 'meta' is a full box: four bytes of version and flags precede its children.
    if (!FindChild(head, 0, head.size(), "meta", meta)) return {};
    if (!FindChild(head, meta.Body + 4, meta.End, "pitm", primary)) return {};
    if (!FindChild(head, meta.Body + 4, meta.End, "iprp", properties)) return {};
    if (!FindChild(head, properties.Body, properties.End, "ipco", container)) return {};
    if (!FindChild(head, properties.Body, properties.End, "ipma", associations)) return {};

    const char* d = head.constData();
    if (primary.End - primary.Body < 6) return {};
    const bool wideId = d[primary.Body] != 0;
    if (wideId && primary.End - primary.Body < 8) return {};
    const std::uint64_t primaryId = ReadBE(d + primary.Body + 4, wideId ? 4 : 2);

    // The properties, numbered from 1 as the associations count them.
    std::vector<TBox> boxes;
    TBox property;
    for (qint64 at = container.Body; BoxAt(head, at, container.End, property); at = property.End)
        boxes.push_back(property);

    std::vector<TBox> found;
    qint64 at = associations.Body;
    if (associations.End - at < 8) return {};
    const int version = d[at];
    const bool wideIndex = (std::uint8_t(d[at + 3]) & 1) != 0;
    const std::uint64_t entries = ReadBE(d + at + 4, 4);
    at += 8;
    const int idBytes = version < 1 ? 2 : 4;
    for (std::uint64_t entry = 0; entry < entries; ++entry) {
        if (associations.End - at < idBytes + 1) return {};
        const std::uint64_t item = ReadBE(d + at, idBytes);
        const int count = std::uint8_t(d[at + idBytes]);
        at += idBytes + 1;
        const int indexBytes = wideIndex ? 2 : 1;
        if (associations.End - at < qint64(count) * indexBytes) return {};
        for (int i = 0; i < count; ++i, at += indexBytes) {
            if (item != primaryId) continue;
            // The top bit marks the property essential; the rest is its number.
            const std::uint64_t index = ReadBE(d + at, indexBytes) & (wideIndex ? 0x7FFF : 0x7F);
            if (index == 0 || index > boxes.size()) continue;
            found.push_back(boxes[std::size_t(index - 1)]);
        }
    }
    return found;
}

bool IsType(const TBox& box, const char* type) {
    return std::memcmp(box.Type, type, 4) == 0;
}

// The picture kinds libheif decodes; other items are metadata (Exif, mime) or unknown.
bool IsPictureType(QByteArrayView type) {
    for (const char* known : {"hvc1", "av01", "grid", "iden", "iovl", "jpeg", "avc1", "vvc1", "unci", "j2k1"})
        if (type == QByteArrayView(known, 4)) return true;
    return false;
}

// Every item's number, whether it is a picture and whether it is hidden (infe versions 2
// and 3, as HEIF files have), from the 'iinf' box; empty when it cannot be parsed.
struct TItem {
    std::uint64_t Id = 0;
    bool Picture = false;
    bool Hidden = false;
};

std::vector<TItem> Items(const QByteArray& head, const TBox& meta) {
    TBox list;
    if (!FindChild(head, meta.Body + 4, meta.End, "iinf", list)) return {};
    const char* d = head.constData();
    if (list.End - list.Body < 6) return {};
    const qint64 first = list.Body + 4 + (d[list.Body] == 0 ? 2 : 4);
    std::vector<TItem> items;
    TBox entry;
    for (qint64 at = first; BoxAt(head, at, list.End, entry); at = entry.End) {
        if (!IsType(entry, "infe") || entry.End - entry.Body < 4) continue;
        const int version = std::uint8_t(d[entry.Body]);
        if (version < 2) continue;
        const qint64 idBytes = version == 2 ? 2 : 4;
        if (entry.End - entry.Body < 4 + idBytes + 2 + 4) continue;
        TItem item;
        item.Hidden = (std::uint8_t(d[entry.Body + 3]) & 1) != 0;
        item.Id = ReadBE(d + entry.Body + 4, int(idBytes));
        item.Picture = IsPictureType(QByteArrayView(d + entry.Body + 4 + idBytes + 2, 4));
        items.push_back(item);
    }
    return items;
}

QByteArray FileHead(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(HeadBytes) : QByteArray();
}

} // namespace

bool HeifHasTransformations(const QString& path) {
    return HeifHasTransformations(QByteArrayView(FileHead(path)));
}

bool HeifHasTransformations(QByteArrayView bytes) {
    const QByteArray head = bytes.toByteArray();
    for (const TBox& property : PrimaryProperties(head))
        if (std::memcmp(property.Type, "irot", 4) == 0 || std::memcmp(property.Type, "imir", 4) == 0)
            return true;
    return false;
}

qint64 HeifPrimaryPixels(const QString& path) {
    return HeifPrimaryPixels(QByteArrayView(FileHead(path)));
}

qint64 HeifPrimaryPixels(QByteArrayView bytes) {
    const QByteArray head = bytes.toByteArray();
    for (const TBox& property : PrimaryProperties(head)) {
        // A full box: version and flags, then the width and the height.
        if (std::memcmp(property.Type, "ispe", 4) != 0 || property.End - property.Body < 12) continue;
        const char* d = head.constData() + property.Body + 4;
        const qint64 width = qint64(ReadBE(d, 4)), height = qint64(ReadBE(d + 4, 4));
        // Two such sides overflow the product, and no decoder takes a picture that wide.
        if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return 0;
        return width * height;
    }
    return 0;
}

int HeifPrimaryBits(const QString& path) {
    return HeifPrimaryBits(QByteArrayView(FileHead(path)));
}

int HeifPrimaryBits(QByteArrayView bytes) {
    const QByteArray head = bytes.toByteArray();
    for (const TBox& property : PrimaryProperties(head)) {
        // A full box: version and flags, the number of channels, then each one's bits.
        if (!IsType(property, "pixi") || property.End - property.Body < 5) continue;
        const char* d = head.constData() + property.Body;
        const int channels = std::uint8_t(d[4]);
        int bits = 0;
        for (int i = 0; i < channels && property.Body + 5 + i < property.End; ++i)
            bits = std::max(bits, int(std::uint8_t(d[5 + i])));
        return bits > 0 ? bits : 8;
    }
    return 8;
}

THeifPictures HeifTopLevelPictures(const QString& path) {
    return HeifTopLevelPictures(QByteArrayView(FileHead(path)));
}

THeifPictures HeifTopLevelPictures(QByteArrayView bytes) {
    const QByteArray head = bytes.toByteArray();
    TBox meta, primary;
    if (!FindChild(head, 0, head.size(), "meta", meta)) return {};
    if (!FindChild(head, meta.Body + 4, meta.End, "pitm", primary)) return {};
    const char* d = head.constData();
    if (primary.End - primary.Body < 6) return {};
    const bool wideId = d[primary.Body] != 0;
    if (wideId && primary.End - primary.Body < 8) return {};
    const std::uint64_t primaryId = ReadBE(d + primary.Body + 4, wideId ? 4 : 2);

    std::vector<TItem> items = Items(head, meta);
    // Thumbnails and auxiliary pictures point at what they belong to; derived pictures
    // point at what they are made of. Neither the first nor the second kind is listed.
    std::vector<std::uint64_t> unlisted;
    TBox references;
    if (FindChild(head, meta.Body + 4, meta.End, "iref", references) &&
        references.End - references.Body >= 4) {
        const int idBytes = d[references.Body] == 0 ? 2 : 4;
        TBox reference;
        for (qint64 at = references.Body + 4; BoxAt(head, at, references.End, reference);
             at = reference.End) {
            if (reference.End - reference.Body < idBytes + 2) continue;
            const std::uint64_t from = ReadBE(d + reference.Body, idBytes);
            const std::uint64_t count = ReadBE(d + reference.Body + idBytes, 2);
            const qint64 to = reference.Body + idBytes + 2;
            if (IsType(reference, "thmb") || IsType(reference, "auxl")) unlisted.push_back(from);
            if (!IsType(reference, "dimg")) continue;
            for (std::uint64_t i = 0; i < count && to + qint64(i + 1) * idBytes <= reference.End; ++i)
                unlisted.push_back(ReadBE(d + to + qint64(i) * idBytes, idBytes));
        }
    }
    std::sort(items.begin(), items.end(), [](const TItem& a, const TItem& b) { return a.Id < b.Id; });
    THeifPictures pictures;
    for (const TItem& item : items) {
        if (!item.Picture || item.Hidden ||
            std::find(unlisted.begin(), unlisted.end(), item.Id) != unlisted.end())
            continue;
        if (item.Id == primaryId) pictures.PrimaryIndex = pictures.Count;
        ++pictures.Count;
    }
    if (pictures.PrimaryIndex < 0) return {};
    return pictures;
}

QByteArray HeifWithoutProfiles(QByteArrayView file) {
    QByteArray patched = file.toByteArray();
    TBox meta, properties, container;
    if (!FindChild(patched, 0, patched.size(), "meta", meta)) return {};
    if (!FindChild(patched, meta.Body + 4, meta.End, "iprp", properties)) return {};
    if (!FindChild(patched, properties.Body, properties.End, "ipco", container)) return {};
    bool changed = false;
    TBox property;
    for (qint64 at = container.Body; BoxAt(patched, at, container.End, property); at = property.End) {
        if (!IsType(property, "colr") || property.End - property.Body < 4) continue;
        const QByteArrayView kind(patched.constData() + property.Body, 4);
        if (kind != QByteArrayView("prof") && kind != QByteArrayView("rICC")) continue;
        // Its place in the list stays, so the associations keep naming the others.
        std::memcpy(patched.data() + property.Start + 4, "free", 4);
        changed = true;
    }
    return changed ? patched : QByteArray();
}
