// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/heic/HeifBoxes.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

// Big-endian, as box fields are: 0x01020304 becomes the bytes 01 02 03 04.
QByteArray U32(std::uint32_t v) {
    QByteArray out;
    for (int shift : {24, 16, 8, 0})
        out.append(char((v >> shift) & 0xFF));
    return out;
}

// Big-endian 16-bit value; bits above the low 16 are dropped.
QByteArray U16(unsigned v) {
    return QByteArray(1, char(v >> 8)) + char(v & 0xFF);
}

// The 32-bit size counts the 8-byte header (size plus four-character type) and the body, so an
// empty body gives size 8.
QByteArray Box(const char* type, const QByteArray& body) {
    return U32(8 + body.size()) + type + body;
}

// The version goes in the top byte and the flags in the low 24 bits, ahead of the body.
QByteArray FullBox(const char* type, int version, int flags, const QByteArray& body) {
    return Box(type, U32((std::uint32_t(version) << 24) | std::uint32_t(flags)) + body);
}

// One parameter set: the test name, the kind of the second property, the item both properties are
// tied to, whether ipma uses 16-bit indices, and the expected result.
struct TBoxCase {
    const char* Name;
    const char* Property;    // the second property of the container
    unsigned AssociatedItem; // which item the two properties belong to; the primary one is 1
    bool WideIndex;
    bool Expected;
};

// ftyp, then meta with the primary item, a container of a size property and one more,
// and the associations of both with one item.
QByteArray HeifHead(const TBoxCase& c) {
    // The ispe body is a zero version/flags word, then width 32 and height 16. Inside ipco the two
    // properties get the 1-based indices 1 and 2.
    const QByteArray container =
        Box("ipco", Box("ispe", U32(0) + U32(32) + U32(16)) + Box(c.Property, QByteArray(1, '\x01')));
    // Item ID (16-bit, since ipma is version 0) followed by a count of two associations.
    QByteArray entry = U16(c.AssociatedItem) + char(2);
    // In wide form each association is 16 bits: the top bit marks it essential and the rest is the
    // index, so 0x0001 is property 1 and 0x8002 is essential property 2. The narrow form packs the
    // same into 8 bits: 0x01 and 0x82.
    entry += c.WideIndex ? U16(1) + U16(0x8002) : QByteArray("\x01\x82", 2);
    // Flag bit 0 set selects the 16-bit association form; the leading U32(1) is the entry count.
    const QByteArray associations = FullBox("ipma", 0, c.WideIndex ? 1 : 0, U32(1) + entry);
    const QByteArray meta =
        FullBox("meta", 0, 0,
                FullBox("hdlr", 0, 0, U32(0) + "pict" + QByteArray(13, '\0')) +
                    FullBox("pitm", 0, 0, U16(1)) + Box("iprp", container + associations));
    // 24 bytes in all: major brand, a zero minor version, then two compatible brands.
    return Box("ftyp", QByteArray("heic") + U32(0) + "mif1heic") + meta;
}

class HeifBoxesTest : public testing::TestWithParam<TBoxCase> {};

TEST_P(HeifBoxesTest, OnlyTurnsAndMirrorsOfThePrimaryPictureCount) {
    // Only an irot or imir tied to the primary item counts, with either index width. The same
    // property tied to item 2, or a different property kind, gives false.
    EXPECT_EQ(HeifHasTransformations(QByteArrayView(HeifHead(GetParam()))), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Boxes, HeifBoxesTest,
                         testing::Values(TBoxCase{"Rotation", "irot", 1, false, true},
                                         TBoxCase{"Mirror", "imir", 1, false, true},
                                         TBoxCase{"RotationWideIndex", "irot", 1, true, true},
                                         TBoxCase{"RotationOfAnotherItem", "irot", 2, false, false},
                                         TBoxCase{"NoTransformation", "pixi", 1, false, false}),
                         [](const testing::TestParamInfo<TBoxCase>& info) {
                             // gtest needs each generated name to be unique and made only of
                             // letters, digits and underscores.
                             return std::string(info.param.Name);
                         });

TEST(HeifBoxes, PrimaryPixelsAreThoseOfThePrimaryPicturesSize) {
    // Only ispe's 32 × 16 = 512 pixels count. The extra property does not change it.
    EXPECT_EQ(HeifPrimaryPixels(QByteArrayView(HeifHead({"", "pixi", 1, false, false}))), 32 * 16);
    EXPECT_EQ(HeifPrimaryPixels(QByteArrayView(HeifHead({"", "pixi", 1, true, false}))), 32 * 16);
    // Associating the size with item 2 leaves the primary item (1) without a size, hence 0.
    EXPECT_EQ(HeifPrimaryPixels(QByteArrayView(HeifHead({"", "pixi", 2, false, false}))), 0);
    const QByteArray whole = HeifHead({"", "pixi", 1, false, false});
    // Every proper prefix, including the empty one, must be treated as having no size rather than
    // read past its end.
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_EQ(HeifPrimaryPixels(QByteArrayView(whole.first(length))), 0) << length;
    EXPECT_EQ(HeifPrimaryPixels(QStringLiteral("/nonexistent/file.heic")), 0);
}

TEST(HeifBoxes, ASizeBeyondWhatAnyDecoderTakesIsNone) {
    QByteArray head = HeifHead({"", "pixi", 1, false, false});
    // indexOf finds the type field. Skipping it (4 bytes) and the version/flags word (4 more)
    // reaches the width, with the height right after.
    const qsizetype width = head.indexOf("ispe") + 8;
    // The product of these two values exceeds the qint64 range, and the expected answer is 0
    // rather than a wrapped number.
    head.replace(width, 8, U32(0xFF0000DF) + U32(0xFFFFFFEF));
    EXPECT_EQ(HeifPrimaryPixels(QByteArrayView(head)), 0);
    // 0x7FFFFFFF × 2 = 4294967294 still exceeds 32 bits, so the product must be formed in 64 bits.
    head.replace(width, 8, U32(0x7FFFFFFF) + U32(2));
    EXPECT_EQ(HeifPrimaryPixels(QByteArrayView(head)), qint64(0x7FFFFFFF) * 2);
}

TEST(HeifBoxes, CutOrDamagedFilesHaveNone) {
    const QByteArray whole = HeifHead({"", "irot", 1, false, true});
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(HeifHasTransformations(QByteArrayView(whole.first(length)))) << length;
    QByteArray damaged = whole;
    // The first three size bytes are already zero for this 24-byte box, so this sets the size to
    // 2.
    damaged[3] = '\x02'; // ftyp claims less than its header
    EXPECT_FALSE(HeifHasTransformations(QByteArrayView(damaged)));
    EXPECT_FALSE(HeifHasTransformations(QStringLiteral("/nonexistent/file.heic")));
}

} // namespace
