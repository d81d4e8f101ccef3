// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Independent readers of what a file carries besides its pixels, and a colour profile
// that is not sRGB, shared by the metadata tests.
#include "converter/engine/ConversionJob.h"
#include "tests/converter/images/ExifToolReader.h"
#include "tests/converter/images/ProfileTestFiles.h"

#include <QString>
#include <QStringList>

namespace imagetest {

// A conversion job writing "out<tag>.<ext>" into the folder, its losses collected.
inline ConversionJob Job(const QString& source, FormatTag from, FormatTag to, const QString& folder,
                         QStringList* losses = nullptr) {
    ConversionJob job;
    job.SourcePath = source;
    job.SourceFormat = from;
    job.TargetFormat = to;
    job.OutputPath = folder + QStringLiteral("/out") + QString::number(int(to)) + FormatExtension(to);
    job.TempFolder = folder + QStringLiteral("/Temp/");
    if (losses) job.ReportLoss = [losses](const QString& what) { losses->append(what); };
    return job;
}

} // namespace imagetest
