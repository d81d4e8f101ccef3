#include "converter/heic/HeifBoxes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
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
    qint64 Body = 0; // offset of the contents
    qint64 End = 0;  // offset just past the box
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
