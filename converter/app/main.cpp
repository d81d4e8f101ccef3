// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// formshift: the command line. Background runs of images and Base64 convert here
// without loading a window system; everything else is formshift-full's.
#include "converter/app/ConsoleRun.h"
#include "converter/app/FullProgram.h"
#include "converter/images/ImageConverter.h"
#include "converter/images/LargeBlocks.h"
#include "converter/images/MemoryEstimate.h"
#include "platform/ProgramVersion.h"
#include "platform/Translations.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void InstallImageConverters(TConverterSet& converters) {
    converters.Image = ConvertImage;
    converters.ImageMemory = EstimateImageMemory;
    // The codecs keep a few large picture buffers between the files of a run.
    converters.FreeLibraries = [] { ReleaseCachedBlocks(); };
}

} // namespace

int main(int argc, char* argv[]) {
    if (AnswerVersionRequest(argc, argv, "formshift")) return 0;
    const TCommandLine line = ParseCommandLine(argc, argv);
    switch (DecideStart(line)) {
    case TStartPath::Usage: {
        // A translator needs an application object.
        QCoreApplication app(argc, argv);
        InstallTranslations(QStringLiteral("formshift"));
        std::fputs(UsageText().toUtf8().constData(), stdout);
        return ExitSuccess;
    }
    case TStartPath::Window:
        return ExecFullProgram(argv);
    case TStartPath::BackgroundRun:
        break;
    case TStartPath::UndoLast: {
        QCoreApplication app(argc, argv);
        InstallTranslations(QStringLiteral("formshift"));
        return UndoLastInConsole();
    }
    }

    TBackgroundPlan plan;
    QString dataFolder;
    if (const std::optional<int> status = PrepareBackgroundRun(line, plan, dataFolder)) return *status;
    // The folder dialog needs the window system, audio the audio layer.
    if (plan.NeedsFolder() || plan.NeedsAudio()) return ExecFullProgram(argv);
    QCoreApplication app(argc, argv);
    InstallTranslations(QStringLiteral("formshift"));
    return RunInConsole(plan, dataFolder, InstallImageConverters);
}
