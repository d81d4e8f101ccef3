// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How much memory converting a picture takes, told from its header alone so
// that the estimate costs next to nothing: the decoded picture, the converted
// one and the encoder's own buffers, each as large as the raster.
#include "converter/engine/ConversionJob.h"

#include <QByteArrayView>

// The pixels the header declares, and whether samples are 16 bits; 0 pixels
// when the header cannot be read.
struct TDeclaredSize {
    qint64 Pixels = 0;
    bool SixteenBits = false;
};
TDeclaredSize DeclaredSize(QByteArrayView head, FormatTag format);

// The working memory of converting the job's source, in bytes. A header that
// cannot be read gives a bound from the file's size instead.
qint64 EstimateImageMemory(const ConversionJob& job);
