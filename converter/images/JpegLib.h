// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What our JPEG readers and writers share around libjpeg: its errors taken as a message
// kept and a jump back into the caller's frame, which turns it into a ConversionError, and
// the reading of inks as light.
#include "converter/engine/ConversionJob.h"
#include "converter/images/Raster.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>

// jpeglib.h needs FILE and size_t declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace JpegLib {

// A hostile progressive file can hold thousands of tiny scans, each costing a full pass.
inline constexpr int MaxScans = 500;

struct TJpegErrors {
    jpeg_error_mgr Manager{};
    std::jmp_buf Jump;
    std::string Message;
    bool CutShort = false;
};

inline void OnError(j_common_ptr info) {
    auto* errors = reinterpret_cast<TJpegErrors*>(info->err);
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    errors->Message = text;
    std::longjmp(errors->Jump, 1);
}

// Warnings about corrupt entropy data leave a usable picture, as every viewer shows it; a
// file that ends before its last scan does not.
inline void OnMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<TJpegErrors*>(info->err)->CutShort = true;
}

inline void OnProgress(j_common_ptr info) {
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxScans) {
        reinterpret_cast<TJpegErrors*>(info->err)->Message = "too many scans";
        std::longjmp(reinterpret_cast<TJpegErrors*>(info->err)->Jump, 1);
    }
}

// `pixelLimit` bounds the area: the whole-picture limit unless the rows are streamed.
inline void CheckDeclaredSize(const jpeg_decompress_struct& info, qint64 fileSize,
                              qint64 pixelLimit = MaxPicturePixels()) {
    if (info.image_width == 0 || info.image_height == 0) throw ConversionError("the picture has no pixels");
    if (qint64(info.image_width) > pixelLimit / info.image_height)
        throw ConversionError("the picture is too large");
    // Every 8 × 8 block costs at least a bit or two, so no JPEG holds more than about 512
    // pixels per byte; a header claiming more would only make us allocate for nothing.
    if (qint64(info.image_width) * info.image_height / 1024 > fileSize)
        throw ConversionError("JPEG: the file is far too short for the picture's size");
}

// libjpeg reports through the state's own handlers; the caller sets the jump
// target, which must stay in its own frame.
template <class State> void RouteErrors(State& state) {
    state.Info.err = jpeg_std_error(&state.Errors.Manager);
    state.Errors.Manager.error_exit = OnError;
    state.Errors.Manager.emit_message = OnMessage;
}

// Asks libjpeg for RGBA, or for the inks of a CMYK file (which InksToRgba turns into
// light); true for inks. Other colour spaces are refused.
inline bool ChooseOutputColours(jpeg_decompress_struct& info) {
    switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
        info.out_color_space = JCS_EXT_RGBA;
        return false;
    case JCS_CMYK:
    case JCS_YCCK:
        info.out_color_space = JCS_CMYK;
        return true;
    default:
        throw ConversionError("JPEG: unsupported colour space");
    }
}

// One row of CMYK samples as opaque RGBA. Adobe's files store the inks inverted (255 = no
// ink), and nearly all CMYK JPEGs come from Adobe's software; the others are read the same way.
inline void InksToRgba(const std::uint8_t* s, std::uint8_t* o, int width, bool adobe) {
    for (int x = 0; x < width; ++x, s += 4, o += 4) {
        const int c = adobe ? s[0] : 255 - s[0], m = adobe ? s[1] : 255 - s[1];
        const int yl = adobe ? s[2] : 255 - s[2], k = adobe ? s[3] : 255 - s[3];
        o[0] = std::uint8_t((c * k + 127) / 255);
        o[1] = std::uint8_t((m * k + 127) / 255);
        o[2] = std::uint8_t((yl * k + 127) / 255);
        o[3] = 255;
    }
}

} // namespace JpegLib
