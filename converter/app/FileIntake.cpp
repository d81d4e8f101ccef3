#include "converter/app/FileIntake.h"

#include "converter/app/CommandLine.h"

#include <QFileInfo>
#include <array>

TFileIntake::TFileIntake(TJobList& jobs, const TFormshiftDialogs& dialogs,
                         std::function<void(const QString&)> reportError)
    : FJobs(jobs), FDialogs(dialogs), FReportError(std::move(reportError)) {}

void TFileIntake::AddFiles(const QStringList& paths) {
    QStringList files, unnamable;
    for (const QString& path : paths) {
        if (IsUnnamablePath(path)) unnamable << path;
        const QFileInfo file(path);
        if (!path.isEmpty() && file.isFile()) files << file.absoluteFilePath();
    }
    FJobs.Append(files);
    if (unnamable.isEmpty()) return;
    FReportError(QStringLiteral("These files cannot be converted, as their names are not UTF-8 text; "
                                "rename them to convert them:\n") +
                 unnamable.join(QLatin1Char('\n')));
}

void TFileIntake::OpenFiles(QWidget* parent) {
    AddFiles(FDialogs.ChooseFiles(parent));
}

FormatTag GuessSourceFormat(const QStringList& files) {
    const auto tagOf = [](const QString& path) { return FormatFromExtension(QFileInfo(path).suffix()); };
    if (files.size() > 100) return tagOf(files.first());
    std::array<int, LastFormatTag + 1> counts{};
    for (const QString& path : files)
        ++counts[static_cast<std::size_t>(tagOf(path))];
    std::size_t best = 0;
    for (std::size_t tag = 1; tag < counts.size(); ++tag) {
        if (counts[tag] > counts[best]) best = tag;
    }
    return static_cast<FormatTag>(best);
}
