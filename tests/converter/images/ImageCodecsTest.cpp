// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/ImageCodecs.h"

#include <gtest/gtest.h>

namespace {

// HEIC goes through libheif's tools; every other image format through its codec.
TEST(ImageCodecs, EveryImageFormatHasItsCodec) {
    // Only entries of the image family are checked, and ASSERT_NE stops the test at the first
    // format that has no codec.
    for (const TFormatEntry& entry : KnownFormats()) {
        if (entry.Family != FormatFamily::Image) continue;
        const TImageCodec* codec = ImageCodecFor(entry.Tag);
        ASSERT_NE(codec, nullptr) << entry.Caption;
        EXPECT_EQ(codec->Format(), entry.Tag) << entry.Caption;
        // HEIC still needs a codec entry, but one that reports neither reading nor writing. Every
        // other image format must report both.
        const bool throughTools = entry.Tag == FormatTag::HEIC;
        EXPECT_EQ(codec->CanRead(), !throughTools) << entry.Caption;
        EXPECT_EQ(codec->CanWrite(), !throughTools) << entry.Caption;
    }
}

TEST(ImageCodecs, EachListedCodecIsFoundByItsFormat) {
    // If two listed codecs claimed one format, the lookup could return only one of them, and the
    // other would fail this equality.
    for (const TImageCodec* codec : ImageCodecs())
        EXPECT_EQ(ImageCodecFor(codec->Format()), codec) << FormatName(codec->Format()).toStdString();
}

} // namespace
