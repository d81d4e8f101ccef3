// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image codecs, one per image format: the image converter decodes and encodes through
// them by tag. A new format's codec is registered by adding it to the list in
// ImageCodecs.cpp.
#include "converter/images/ImageCodec.h"

#include <span>

class TPictureFileCodec;

// Every codec, each format once.
std::span<const TImageCodec* const> ImageCodecs();
// The codec of a format; nullptr when it has none.
const TImageCodec* ImageCodecFor(FormatTag format);
// The codec of PictureFileFormat(path), which decodes PNG, BMP, JPEG and GIF files.
const TPictureFileCodec& PictureFileCodecFor(const QString& path);
