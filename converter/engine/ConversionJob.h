// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a converter is handed for one file. A converter reads SourcePath, writes
// OutputPath (a file without a name in the final folder, or a private name beside
// the final file, put into place by the driver only when the converter reports
// Finalised) and never touches the source.
#include "converter/engine/ConversionSettings.h"
#include "converter/engine/FormatCatalogue.h"
#include "converter/engine/ModifyProgress.h"

#include <QSize>
#include <QString>
#include <functional>
#include <stdexcept>

struct ConversionJob {
    QString SourcePath;
    FormatTag SourceFormat = FormatTag::Unknown; // AUTO already resolved
    FormatTag TargetFormat = FormatTag::Unknown;
    // Where to write. A private name carries the final file's extension; an unnamed
    // file is reached through /proc/self/fd and has none.
    QString OutputPath;
    // The output is the driver's unnamed file, there already and empty.
    bool OutputCreated = false;
    QString TempFolder; // the converter's scratch folder; cleared after each image conversion
    ConversionSettings Settings;
    // Shows the item's percentage (0..100) in the list and the overall progress.
    std::function<void(int)> SetItemPercent = [](int) {};
    // Lets the window handle pending events and answers whether the run was stopped.
    std::function<bool()> CheckCancelled = [] { return false; };
    // Names something the source carries that the output cannot hold (a colour
    // profile into GIF); the file still converts, but the user is told.
    std::function<void(const QString&)> ReportLoss = [](const QString&) {};
    // Says why the file is about to end as "Format error", when the converter knows
    // (an outside tool's own words).
    std::function<void(const QString&)> ExplainFormatError = [](const QString&) {};
    // Tells the size of the picture the converter encoded, which the check of the output
    // then expects to decode.
    std::function<void(QSize)> ReportPictureSize = [](QSize) {};
};

// What a converter said of its output, for the check before it is put into place.
struct TOutputExpectation {
    QSize Picture; // empty when not told
};

// Why the output at job.OutputPath does not hold what it should; empty when it does.
using OutputCheck = std::function<QString(const ConversionJob&, const TOutputExpectation&)>;

// A failure of one file: the driver marks the file "Error!" and goes on.
class ConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Converts one file and returns Finalised, FormatErr or Cancelled, or throws.
using Converter = std::function<TModifyProgress(const ConversionJob&)>;
