// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/OutputPath.h"

#include <QFileInfo>

namespace {

// The last extension of a file name with its dot; empty when the name has none.
QString LastExtension(const QString& fileName) {
    // Only the last dot counts: "archive.tar.gz" gives ".gz", and a name starting with a dot, such
    // as ".profile", is all extension.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot);
}

QString FileNameOf(const QString& path) {
    // With no slash, lastIndexOf gives -1 and the whole path is the name.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool FileExists(const QString& path) {
    const QFileInfo info(path);
    // isSymLink catches a link to nothing, which exists() (following links) calls missing, so such
    // a link is never replaced either.
    return info.exists() || info.isSymLink();
}

} // namespace

QString FormOutputPath(const QString& sourcePath, FormatTag source, FormatTag target,
                       const QString& itemTarget, const QString& exportPath) {
    // An explicit target is used exactly as given: no extension is added and no folder is applied.
    if (!itemTarget.isEmpty()) return itemTarget;
    const QString fileName = FileNameOf(sourcePath);
    const QString sourceExt = LastExtension(fileName);
    const QString base = fileName.left(fileName.size() - sourceExt.size());
    QString ext = FormatExtension(target);
    // Encoding keeps the source's extension: "photo.png" becomes "photo" + ".png" + the Base64
    // extension.
    if (target == FormatTag::BASE64) ext = sourceExt + ext;
    // Decoding "photo.png" + the Base64 extension to PNG gives base "photo.png"; its last
    // extension already is the target's, so the result is "photo.png" rather than "photo.png.png".
    if (source == FormatTag::BASE64 && LastExtension(base) == ext) ext.clear();
    QString folder = exportPath;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder + base + ext;
}

QString CounterCandidate(const QString& path, qint64 n) {
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot that lies in a folder name is ignored: "/a.b/file" gives "/a.b/file (1)", while
    // "/x/photo.png" gives "/x/photo (1).png".
    if (dot < nameStart) dot = path.size();
    return path.left(dot) + QStringLiteral(" (%1)").arg(n) + path.mid(dot);
}

QString FreeOutputPath(const QString& path) {
    if (!FileExists(path)) return path;
    // Tries " (1)", " (2)" and on until one is free; there is no upper bound.
    for (qint64 n = 1;; ++n) {
        const QString candidate = CounterCandidate(path, n);
        if (!FileExists(candidate)) return candidate;
    }
}

QString TOutputReservations::Reserve(const QString& path) {
    const std::lock_guard lock(FMutex);
    QString candidate = path;
    // Counter names are always made from the original path, so the next after "a (1).png" is "a
    // (2).png", never "a (1) (1).png"; a name counts as taken when it is reserved or on disk.
    for (qint64 n = 1; FNames.contains(candidate.toCaseFolded()) || FileExists(candidate); ++n)
        candidate = CounterCandidate(path, n);
    // Stored case-folded, so "Photo.PNG" and "photo.png" are one reservation.
    FNames.insert(candidate.toCaseFolded());
    return candidate;
}

bool TOutputReservations::IsReserved(const QString& path) const {
    const std::lock_guard lock(FMutex);
    // Looks only at the reservations, not at the disk.
    return FNames.contains(path.toCaseFolded());
}

void TOutputReservations::Clear() {
    const std::lock_guard lock(FMutex);
    FNames.clear();
}
