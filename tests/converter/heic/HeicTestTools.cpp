// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/converter/heic/HeicTestTools.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

// Every script starts with the same preamble. printf '%s\0' "$@" writes each argument followed by
// a NUL into <path>.args. The empty for-loop leaves $out set to the last argument, which is empty
// when there are none. Then `body` runs. If the file cannot be opened for writing, an empty path
// is returned and nothing is written.
QString WriteFakeTool(const QString& folder, const QString& name, const QString& body) {
    const QString path = QDir(folder).filePath(name);
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly)) return {};
    script.write(QStringLiteral("#!/bin/sh\n"
                                "printf '%s\\0' \"$@\" > \"$0.args\"\n"
                                "for out; do :; done\n")
                     .toUtf8());
    script.write(body.toUtf8());
    script.write("\n");
    script.close();
    // Without the execute bits QProcess could not start the script.
    script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return path;
}

QStringList RecordedArguments(const QString& toolPath) {
    QFile record(toolPath + QStringLiteral(".args"));
    // The placeholder makes any comparison against the expected arguments fail visibly, instead of
    // matching an empty list when the tool was never started.
    if (!record.open(QIODevice::ReadOnly)) return {QStringLiteral("<not run>")};
    QStringList arguments = QString::fromUtf8(record.readAll()).split(QChar(u'\0'));
    // Splitting "a\0b\0" gives "a", "b" and a trailing "". Dropping the last element leaves {"a",
    // "b"}. An empty record (no arguments) becomes an empty list.
    arguments.removeLast(); // every argument ends with a NUL
    return arguments;
}

QString SampleFor(const QString& extension) {
    // The path is fixed at compile time from the source-directory macro, so samples are found
    // whatever the working directory.
    const QString samples = QStringLiteral(BRENVALE_SOURCE_DIR "/resources/samples/");
    if (extension == QLatin1String(".heic") || extension == QLatin1String(".heif"))
        return samples + QStringLiteral("meadow-heic.heic");
    if (extension == QLatin1String(".png")) return samples + QStringLiteral("sunset.png");
    // Any other extension, ".jpeg" and ".jpg" included, falls back to the JPEG sample.
    return samples + QStringLiteral("meadow.jpg");
}

namespace {

// A shell `case` on the output's extension that picks the same samples SampleFor gives. The chosen
// path is left in $sample for the command that follows.
QString SampleChoice() {
    return QStringLiteral("case \"$out\" in\n"
                          "  *.heic|*.heif) sample='%1' ;;\n"
                          "  *.png) sample='%2' ;;\n"
                          "  *) sample='%3' ;;\n"
                          "esac\n")
        .arg(SampleFor(".heic"), SampleFor(".png"), SampleFor(".jpeg"));
}

} // namespace

QString WholeSampleBody() {
    // The script's exit status is that of cat, so a failed copy shows up as a non-zero exit.
    return SampleChoice() + QStringLiteral("cat \"$sample\" > \"$out\"");
}

QString HalfSampleBody() {
    // head copies the first half of the bytes, rounded down (a 1001-byte sample gives 500). The
    // explicit exit 0 reports success for the truncated file.
    return SampleChoice() +
           QStringLiteral("head -c $(( $(wc -c < \"$sample\") / 2 )) \"$sample\" > \"$out\"\nexit 0");
}

// Searches PATH and returns an empty string when the tool is absent. Run then treats that as
// failure.
QString InstalledTool(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

namespace {

// Success needs three things: the process finishes within 60 s, exits with code 0, and leaves
// `output` behind. An empty program (tool not installed) fails at once without starting anything.
bool Run(const QString& program, const QStringList& arguments, const QString& output) {
    if (program.isEmpty()) return false;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitCode() == 0 && QFile::exists(output);
}

} // namespace

// Extra PNGs follow the first one before -o, so several pictures end up in one HEIC file.
bool MakeHeic(const QString& png, const QString& heic, const QStringList& morePngs) {
    return Run(InstalledTool("heif-enc"),
               QStringList{QStringLiteral("--lossless"), png} << morePngs << QStringLiteral("-o") << heic,
               heic);
}

bool ReadHeicAsPng(const QString& heic, const QString& png) {
    // heif-convert takes the input then the output, with no option flags.
    return Run(InstalledTool("heif-convert"), {heic, png}, png);
}
