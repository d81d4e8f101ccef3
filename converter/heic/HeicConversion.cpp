// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/heic/HeicConversion.h"

#include "converter/heic/HeifBoxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// Clamps before formatting, so a quality of 120 gives "--quality 100" and -5 gives "--quality 0".
QString QualityOption(int quality) {
    return QStringLiteral("--quality ") + QString::number(std::clamp(quality, 0, 100));
}

// An empty folder name is refused here rather than handed to mkpath. mkpath also succeeds when the
// folder already exists. The folder is returned so callers can pass the call straight to the
// decoder.
QString CreatedTempFolder(const ConversionJob& job) {
    if (job.TempFolder.isEmpty()) throw ConversionError("no temporary folder for the HEIC tools");
    if (!QDir().mkpath(job.TempFolder))
        throw ConversionError(QStringLiteral("cannot create %1").arg(job.TempFolder).toStdString());
    return job.TempFolder;
}

// The temporary folder holds nothing but a conversion's intermediate files; it
// goes after every conversion, whether or not it completed.
class TempFolderCleaner {
  public:
    explicit TempFolderCleaner(QString folder) : FFolder(std::move(folder)) {}
    // Runs on every exit from ConvertHeicJob, including a thrown ConversionError. The symlink test
    // comes last because isDir follows links: a link to a folder would otherwise have its target's
    // contents removed.
    ~TempFolderCleaner() {
        // An empty or relative name would mean the working folder: never remove that, nor a root.
        if (FFolder.isEmpty()) return;
        const QFileInfo info(FFolder);
        if (!info.isAbsolute() || info.isRoot() || !info.isDir() || info.isSymLink()) return;
        QDir(FFolder).removeRecursively();
    }
    TempFolderCleaner(const TempFolderCleaner&) = delete;
    TempFolderCleaner& operator=(const TempFolderCleaner&) = delete;

  private:
    QString FFolder;
};

// A fresh temporary PNG: one left behind by an earlier conversion must never pass
// for this conversion's picture.
QString FreshTemporaryPng(const ConversionJob& job) {
    // Called only for its side effect, so the folder exists before the path inside it is used.
    CreatedTempFolder(job);
    const QString path = TemporaryPngPath(job);
    // A leftover that cannot be removed stops the conversion instead of being read as this
    // conversion's picture.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw ConversionError(QStringLiteral("cannot replace %1").arg(path).toStdString());
    return path;
}

// A tool killed by a stop wrote nothing; the file is cancelled, not failed.
TModifyProgress ToolOutcome(const ConversionJob& job, bool written, const QString& why) {
    // Order matters here. A written file is Finalised even if a stop came late, and the cancel
    // check comes before ExplainFormatError so a killed tool's message is not reported as a format
    // error.
    if (written) return TModifyProgress::Finalised;
    if (job.CheckCancelled()) return TModifyProgress::Cancelled;
    job.ExplainFormatError(why);
    return TModifyProgress::FormatErr;
}

TModifyProgress EncodeHeic(const ConversionJob& job, const QString& input, const THeicImageSide& images,
                           const THeifTools& tools) {
    if (job.CheckCancelled()) return TModifyProgress::Cancelled;
    const QStringList options = OptionArguments(EncoderOptionText(job.Settings));
    QString why;
    const bool written =
        tools.Encode(input, job.OutputPath, options, job.CheckCancelled, &why, images.PicturePixels(input));
    return ToolOutcome(job, written, why);
}

// What the decoding left out of the picture.
void NameDecodingLosses(const ConversionJob& job, const THeifDecodeNotes& notes) {
    // For example, 3 pictures gives "not the file's 2 other pictures", and 2 gives "1 other
    // picture".
    if (notes.Pictures > 1)
        job.ReportLoss(
            QStringLiteral("only the primary picture was converted, not the file's %1 other %2")
                .arg(notes.Pictures - 1)
                .arg(notes.Pictures == 2 ? QStringLiteral("picture") : QStringLiteral("pictures")));
    if (notes.ProfileLeftOut)
        job.ReportLoss(
            QStringLiteral("colour profile left out: heif-convert cannot decode the picture with it, "
                           "so its colours are taken as sRGB"));
}

TModifyProgress ConvertFromHeic(const ConversionJob& job, const THeicImageSide& images,
                                const THeifTools& tools) {
    // Read before decoding so the tool's time limit can grow with the picture; 0 when the file
    // gives no size.
    const qint64 pixels = HeifPrimaryPixels(job.SourcePath);
    if (job.TargetFormat == FormatTag::PNG || job.TargetFormat == FormatTag::JPEG) {
        const QStringList options = OptionArguments(DecoderOptionText(job.Settings));
        QString why;
        THeifDecodeNotes notes;
        const bool written = tools.Decode(job.SourcePath, job.OutputPath, options, CreatedTempFolder(job),
                                          job.CheckCancelled, &why, pixels, &notes);
        const TModifyProgress outcome = ToolOutcome(job, written, why);
        // Losses are named and the file is turned upright only once the decoder has written it.
        if (outcome != TModifyProgress::Finalised) return outcome;
        NameDecodingLosses(job, notes);
        // A PNG holds what the tool decodes; a JPEG holds eight bits.
        const int bits = HeifPrimaryBits(job.SourcePath);
        if (job.TargetFormat == FormatTag::JPEG && bits > 8)
            job.ReportLoss(QStringLiteral("%1-bit samples reduced to 8 bits").arg(bits));
        images.UprightDecoded(job.OutputPath);
        return outcome;
    }
    const QString png = FreshTemporaryPng(job);
    QString why;
    THeifDecodeNotes notes;
    // No quality options here, since the intermediate is PNG. Unlike the direct path, a failed
    // decode throws rather than returning FormatErr, unless the stop caused it.
    if (!tools.Decode(job.SourcePath, png, {}, job.TempFolder, job.CheckCancelled, &why, pixels, &notes)) {
        if (job.CheckCancelled()) return TModifyProgress::Cancelled;
        throw ConversionError(why.toStdString());
    }
    NameDecodingLosses(job, notes);
    images.UprightDecoded(png);
    // From here on the picture is a PNG source.
    if (job.TargetFormat == FormatTag::HEIC) return EncodeHeic(job, png, images, tools);
    if (job.CheckCancelled()) return TModifyProgress::Cancelled;
    images.SaveTargetFromPng(png);
    return TModifyProgress::Finalised;
}

TModifyProgress ConvertToHeic(const ConversionJob& job, const THeicImageSide& images,
                              const THeifTools& tools) {
    // The short-circuit means SourceFitsEncoder, which may throw, is asked only about PNG and JPEG
    // sources.
    if ((job.SourceFormat == FormatTag::PNG || job.SourceFormat == FormatTag::JPEG) &&
        images.SourceFitsEncoder())
        return EncodeHeic(job, job.SourcePath, images, tools);
    const QString png = FreshTemporaryPng(job);
    images.WriteSourceAsPng(png);
    return EncodeHeic(job, png, images, tools);
}

} // namespace

QString DecoderOptionText(const ConversionSettings& settings) {
    return settings.Lossless ? QStringLiteral("--quality 100") : QualityOption(settings.Quality);
}

// The numeric twin of DecoderOptionText: both give 100 when lossless and otherwise the clamped
// slider value.
int DecoderQuality(const ConversionSettings& settings) {
    return settings.Lossless ? 100 : std::clamp(settings.Quality, 0, 100);
}

QString EncoderOptionText(const ConversionSettings& settings) {
    // "--lossless" alone still halves the colour resolution in YCbCr: lossless means
    // every sample kept, so the colours go as RGB without subsampling.
    return settings.Lossless ? QStringLiteral("--lossless -p chroma=444 --matrix_coefficients=0")
                             : QualityOption(settings.Quality);
}

QStringList OptionArguments(const QString& optionText) {
    // Skipping empty parts keeps doubled spaces from becoming empty arguments. The lossless
    // encoder text splits into four arguments.
    return optionText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString TemporaryPngPath(const ConversionJob& job) {
    const QString name = QFileInfo(job.SourcePath).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The dot > 0 test keeps a leading-dot name whole, so ".heic" gives ".heic.png". "photo.heic"
    // gives "photo.png", and "a.b.heic" gives "a.b.png".
    const QString stem = dot > 0 ? name.left(dot) : name;
    return QDir(job.TempFolder).filePath(stem + QStringLiteral(".png"));
}

bool IsHeicConversion(const ConversionJob& job) {
    return job.SourceFormat == FormatTag::HEIC || job.TargetFormat == FormatTag::HEIC;
}

TModifyProgress ConvertHeicJob(const ConversionJob& job, const THeicImageSide& images,
                               const THeifTools& tools) {
    // Constructed before any branch, so the folder is cleared after whichever branch returns or
    // throws. An empty TempFolder makes it do nothing.
    const TempFolderCleaner cleaner(job.TempFolder);
    if (job.SourceFormat == FormatTag::HEIC) return ConvertFromHeic(job, images, tools);
    if (job.TargetFormat == FormatTag::HEIC) return ConvertToHeic(job, images, tools);
    // Reached when neither side is HEIC; the cleaner still runs.
    return TModifyProgress::FormatErr;
}
