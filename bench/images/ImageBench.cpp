// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// Converts files the way a background run of the converter does, one after the other in
// one process, so the benchmark can measure the image converter before the program exists.
// Usage: image_bench FROM TO OUTDIR FILE...   (FROM and TO as format names: png, jpeg, gif,
// img-base, ...). With IMAGE_BENCH_WHOLE=1 every picture goes the whole-picture way, as one
// below the streaming threshold does.
#include "converter/images/ImageConverter.h"
#include "converter/images/MemoryEstimate.h"
#include "converter/images/StreamedConversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <limits>

namespace {

// An extension, or the command-line word of a format that has none of its own (IMG-BASE).
FormatTag FormatNamed(const QString& text) {
    const FormatTag byExtension = FormatFromExtension(text);
    if (byExtension != FormatTag::Unknown) return byExtension;
    for (const TFormatEntry& entry : KnownFormats())
        if (entry.CommandWord && text.compare(QLatin1String(entry.CommandWord), Qt::CaseInsensitive) == 0)
            return entry.Tag;
    return FormatTag::Unknown;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: image_bench FROM TO OUTDIR FILE...\n");
        return 2;
    }
    const FormatTag from = FormatNamed(args[1]), to = FormatNamed(args[2]);
    const QString folder = QDir(args[3]).absolutePath();
    QDir().mkpath(folder);
    if (qEnvironmentVariable("IMAGE_BENCH_WHOLE") == QLatin1String("1"))
        SetStreamingThreshold(std::numeric_limits<qint64>::max());
    int failures = 0;
    for (qsizetype i = 4; i < args.size(); ++i) {
        ConversionJob job;
        job.SourcePath = args[i];
        job.SourceFormat = from;
        job.TargetFormat = to;
        job.OutputPath =
            folder + QLatin1Char('/') + QFileInfo(args[i]).completeBaseName() + FormatExtension(to);
        job.TempFolder = folder + QStringLiteral("/Temp/");
        // What the run's memory budget would be asked for, told beside the time taken.
        const qint64 estimate = EstimateImageMemory(job);
        QElapsedTimer timer;
        timer.start();
        try {
            const TModifyProgress result = ConvertImage(job);
            if (result != TModifyProgress::Finalised) {
                std::fprintf(stderr, "%s: not converted (%d)\n", qPrintable(args[i]), int(result));
                ++failures;
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(args[i]), error.what());
            ++failures;
        }
        if (qEnvironmentVariableIsSet("IMAGE_BENCH_VERBOSE"))
            std::fprintf(stderr, "%s %lld ms, %lld MiB estimated\n",
                         qPrintable(QFileInfo(args[i]).fileName()), timer.elapsed(), estimate >> 20);
    }
    return failures ? 1 : 0;
}
