#pragma once
// Independent readers of what a file carries besides its pixels, and a colour profile
// that is not sRGB, shared by the metadata tests.
#include "converter/engine/ConversionJob.h"
#include "tests/support/RunTool.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <lcms2.h>

namespace imagetest {

inline bool HaveTool(const char* name) {
    return !QStandardPaths::findExecutable(QLatin1String(name)).isEmpty();
}

// exiftool's reading of a file's tags, by their plain names.
inline QJsonObject ExifTool(const QString& path, const QStringList& tags) {
    QStringList arguments{QStringLiteral("-j"), QStringLiteral("-n")};
    for (const QString& tag : tags)
        arguments << QLatin1Char('-') + tag;
    arguments << path;
    const auto output = RunTool(QStringLiteral("exiftool"), arguments);
    if (!output) return {};
    return QJsonDocument::fromJson(*output).array().at(0).toObject();
}

// The profile as stored in files; the profile is closed.
inline QByteArray ProfileBytes(cmsHPROFILE profile) {
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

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

// Adobe RGB (1998): wider greens than sRGB, so its pixels look different read as sRGB.
inline QByteArray AdobeRgbProfile() {
    cmsCIExyY white;
    cmsWhitePointFromTemp(&white, 6504);
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 563.0 / 256.0);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
    cmsFreeToneCurve(gamma);
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(description, "en", "US", "Test Adobe RGB");
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);
    return ProfileBytes(profile);
}

} // namespace imagetest
