// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JPEG files the usual writers do not make, written by libjpeg for the tests, and what
// they read as.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace imagetest {

// A CMYK (or YCCK) JPEG in Adobe's inverted convention, four quadrants of pure inks.
inline QByteArray CmykFile(J_COLOR_SPACE stored) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 16;
    info.image_height = 16;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, stored);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(16 * 4);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int quadrant = (y / 8) * 2 + x / 8; // cyan, magenta, yellow, black
            for (int c = 0; c < 4; ++c)
                row[std::size_t(x * 4 + c)] = c == quadrant ? 0 : 255; // inverted ink
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

// The picture of CmykFile as read: cyan, magenta, yellow and black quarters, each colour
// within `tolerance`.
inline void ExpectInkQuarters(const QImage& image, int tolerance) {
    ASSERT_EQ(image.size(), QSize(16, 16));
    const QColor expected[4] = {QColor(0, 255, 255), QColor(255, 0, 255), QColor(255, 255, 0),
                                QColor(0, 0, 0)};
    for (int q = 0; q < 4; ++q) {
        const QColor got = image.pixelColor(4 + (q % 2) * 8, 4 + (q / 2) * 8);
        EXPECT_NEAR(got.red(), expected[q].red(), tolerance) << q;
        EXPECT_NEAR(got.green(), expected[q].green(), tolerance) << q;
        EXPECT_NEAR(got.blue(), expected[q].blue(), tolerance) << q;
    }
}

} // namespace imagetest
