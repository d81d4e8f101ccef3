// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// Converts files one after the other the way a run of the converter does, without
// the window: audio_convert_bench TARGET OUTDIR FILE...
#include "converter/audio/AudioConverter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    FormatTag target = args.size() > 3 ? FormatFromExtension(args[1]) : FormatTag::Unknown;
    // Apple Lossless has a word of its own, no extension.
    for (const TFormatEntry& entry : KnownFormats())
        if (args.size() > 3 && entry.CommandWord &&
            args[1].compare(QLatin1String(entry.CommandWord), Qt::CaseInsensitive) == 0)
            target = entry.Tag;
    if (!IsAudioFormat(target) || !IsTargetFormat(target)) {
        std::fprintf(stderr,
                     "usage: audio_convert_bench mp3|flac|ogg|opus|wav|m4a|alac|aiff OUTDIR FILE...\n");
        return 2;
    }
    const QDir outputs(args[2]);
    QElapsedTimer timer;
    timer.start();
    AudioLayer::InitiateLibraries();
    int failed = 0;
    for (qsizetype i = 3; i < args.size(); ++i) {
        ConversionJob job;
        job.SourcePath = args[i];
        job.SourceFormat = FormatFromExtension(QFileInfo(args[i]).suffix());
        job.TargetFormat = target;
        job.OutputPath = outputs.filePath(QFileInfo(args[i]).completeBaseName() + FormatExtension(target));
        try {
            if (ConvertAudio(job) != TModifyProgress::Finalised) ++failed;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(args[i]), error.what());
            ++failed;
        }
    }
    AudioLayer::FreeLibraries();
    std::printf("%lld ms, %d failed\n", static_cast<long long>(timer.elapsed()), failed);
    return failed ? 1 : 0;
}
