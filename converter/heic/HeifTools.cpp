// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/heic/HeifTools.h"

#include "converter/heic/HeifBoxes.h"
#include "converter/heic/ToolOutputCheck.h"
#include "platform/ChildProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

namespace {

QString ArgumentPath(const QString& path) {
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

bool IsWrittenFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}

void SetReason(QString* why, const QString& reason) {
    if (why) *why = reason;
}

// A file read whole to be decoded again without its profiles; past this it is not tried.
constexpr qint64 MaxProfileRetryBytes = qint64(1) << 30;

// The image converter's pixel limit: 256 megapixels.
constexpr qint64 MostTimedPixels = qint64(1) << 28;

QString SecondsText(std::chrono::milliseconds time) {
    const qint64 ms = time.count();
    return QString::number(double(ms) / 1000.0, 'f', ms % 1000 == 0 ? 0 : 1);
}

// Why a tool's run gave nothing usable, in its own words where it said any.
QString ToolFailure(const QString& program, const ChildProcessResult& result,
                    std::optional<std::chrono::milliseconds> outlived) {
    const QString name = QFileInfo(program).fileName();
    if (!result.Started) return name + QStringLiteral(" cannot be started");
    if (outlived) return QStringLiteral("%1 did not finish in %2 s").arg(name, SecondsText(*outlived));
    if (result.Stopped) return name + QStringLiteral(" was stopped");
    if (result.ExitCode == 0) return name + QStringLiteral(" wrote no complete file");
    // The first line says what went wrong; a failed assertion may follow it.
    for (const QByteArray& line : result.Output.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty()) return name + QStringLiteral(" failed: ") + text.left(200);
    }
    return result.ExitCode >= 128
               ? name + QStringLiteral(" crashed")
               : QStringLiteral("%1 failed with exit status %2").arg(name).arg(result.ExitCode);
}

// The tools report some failures (an output folder that cannot be written, a full
// disk) with success, and a tool that fails half way may leave a partial file; only
// a clean exit together with a file whose structure is whole counts. A rejected
// file is removed so that nothing cut short can pass for a result later.
// `written` names the complete output after a clean exit, or nothing.
bool RunTool(const QString& program, const QStringList& arguments, const QString& output,
             const std::function<bool()>& cancelled, std::chrono::milliseconds limit, QString* why,
             const std::function<bool()>& written = {}) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool outlived = false;
    ChildProcessOptions options;
    options.Program = program;
    options.Arguments = arguments;
    options.Output = ChildProcessOptions::Stream::Discard;
    // The tools say little, and only when something went wrong.
    options.Errors = ChildProcessOptions::Stream::Capture;
    options.ChildLifetime = ChildProcessOptions::Lifetime::EndsWithThisProcess;
    options.StopWhen = [&] {
        if (cancelled && cancelled()) return true;
        outlived = std::chrono::steady_clock::now() >= deadline;
        return outlived;
    };
    const ChildProcessResult result = RunChildProcess(options);
    if (result.Started && !result.Stopped && result.ExitCode == 0 &&
        (written ? written() : IsCompleteToolOutput(output)))
        return true;
    QFile::remove(output);
    SetReason(why, ToolFailure(program, result, outlived ? std::optional(limit) : std::nullopt));
    return false;
}

} // namespace

std::chrono::milliseconds THeifTimeLimit::For(qint64 pixels) const {
    const qint64 counted = std::clamp<qint64>(pixels, 0, MostTimedPixels);
    return Base + std::chrono::milliseconds(PerMegapixel.count() * counted / 1000000);
}

THeifTools::THeifTools(QString decoder, QString encoder)
    : FDecoder(std::move(decoder)), FEncoder(std::move(encoder)) {}

THeifTools THeifTools::Locate() {
    const QStringList folders = SearchFolders();
    return THeifTools(FindTool(QLatin1String(DecoderName), folders),
                      FindTool(QLatin1String(EncoderName), folders));
}

QStringList THeifTools::SearchFolders() {
    if (qEnvironmentVariableIsSet(FolderVariable)) return {qEnvironmentVariable(FolderVariable)};
    QStringList folders;
    if (QCoreApplication::instance()) folders.append(QCoreApplication::applicationDirPath());
    for (const QString& folder : qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders.append(folder);
    return folders;
}

QString THeifTools::FindTool(const QString& name, const QStringList& folders) {
    for (const QString& folder : folders) {
        // An empty folder would mean the working folder, which is not searched.
        if (folder.isEmpty()) continue;
        const QFileInfo candidate(QDir(folder).absoluteFilePath(name));
        if (candidate.isFile() && candidate.isExecutable()) return candidate.absoluteFilePath();
    }
    return {};
}

QStringList THeifTools::DecoderArguments(const QStringList& options, const QString& source,
                                         const QString& output) {
    return QStringList(options) << ArgumentPath(source) << ArgumentPath(output);
}

QStringList THeifTools::EncoderArguments(const QStringList& options, const QString& input,
                                         const QString& output) {
    return QStringList(options) << ArgumentPath(input) << QStringLiteral("-o") << ArgumentPath(output);
}

bool THeifTools::Decode(const QString& source, const QString& output, const QStringList& options,
                        const QString& scratchFolder, const std::function<bool()>& cancelled, QString* why,
                        qint64 pixels, THeifDecodeNotes* notes) const {
    if (!HasDecoder()) return SetReason(why, QStringLiteral("%1 is not installed").arg(DecoderName)), false;
    const auto noScratch = [&] {
        SetReason(why, QStringLiteral("the temporary folder %1 cannot be made").arg(scratchFolder));
        return false;
    };
    if (scratchFolder.isEmpty() || !QDir().mkpath(scratchFolder)) return noScratch();
    QTemporaryDir scratch(QDir(scratchFolder).absoluteFilePath(QStringLiteral("heif-convert-XXXXXX")));
    if (!scratch.isValid()) return noScratch();
    const QString suffix = QFileInfo(output).suffix();
    QString decoded = scratch.filePath(QStringLiteral("decoded.") + suffix);
    // The tool writes each picture of a file holding several to a numbered file of its own,
    // in the order the file lists them; the primary one is the picture the file shows.
    const THeifPictures pictures = HeifTopLevelPictures(source);
    int written = 0;
    const auto primaryWritten = [&] {
        written = int(QDir(scratch.path()).entryList(QDir::Files).size());
        if (IsCompleteToolOutput(decoded)) return true;
        if (written < 2 || written != pictures.Count) return false;
        const QString numbered =
            scratch.filePath(QStringLiteral("decoded-%1.%2").arg(pictures.PrimaryIndex + 1).arg(suffix));
        if (!IsCompleteToolOutput(numbered)) return false;
        decoded = numbered;
        return true;
    };
    const auto run = [&](const QString& input) {
        return RunTool(FDecoder, DecoderArguments(options, input, decoded), decoded, cancelled,
                       FTimeLimit.For(pixels), why, primaryWritten);
    };
    bool done = run(source);
    if (!done && !(cancelled && cancelled()) && written < 2) {
        // The tool gives up on some profiles it cannot copy into the output (libpng refuses
        // the classic HP sRGB profile and grey ones on colour pictures); without them the
        // picture decodes, taken as sRGB, and the caller says so.
        QFile file(source);
        const QByteArray unprofiled = file.open(QIODevice::ReadOnly) && file.size() <= MaxProfileRetryBytes
                                          ? HeifWithoutProfiles(file.readAll())
                                          : QByteArray();
        // Beside the tool's folder, where only its own outputs are counted.
        QTemporaryDir copyFolder(
            QDir(scratchFolder).absoluteFilePath(QStringLiteral("heif-unprofiled-XXXXXX")));
        const QString copy = copyFolder.filePath(QStringLiteral("unprofiled.heic"));
        QFile out(copy);
        if (!unprofiled.isEmpty() && copyFolder.isValid() && out.open(QIODevice::WriteOnly) &&
            out.write(unprofiled) == unprofiled.size() && out.flush()) {
            out.close();
            done = run(copy);
            if (done && notes) notes->ProfileLeftOut = true;
        }
    }
    if (!done) {
        if (written > 1)
            SetReason(why,
                      QStringLiteral("it holds %1 pictures, and which of them is its main one cannot be told")
                          .arg(written));
        return false;
    }
    if (notes) notes->Pictures = std::max(written, 1);
    // Never replaces a file at `output`; across file systems this copies.
    if (QFile::rename(decoded, output) && IsWrittenFile(output)) return true;
    SetReason(why, QStringLiteral("the decoded picture cannot be moved to %1").arg(output));
    return false;
}

bool THeifTools::Encode(const QString& input, const QString& output, const QStringList& options,
                        const std::function<bool()>& cancelled, QString* why, qint64 pixels) const {
    if (!HasEncoder()) return SetReason(why, QStringLiteral("%1 is not installed").arg(EncoderName)), false;
    // The encoder replaces whatever is at its output; nothing there is ours to replace.
    if (QFileInfo::exists(output)) return SetReason(why, QStringLiteral("the output exists already")), false;
    return RunTool(FEncoder, EncoderArguments(options, input, output), output, cancelled,
                   FTimeLimit.For(pixels), why);
}
