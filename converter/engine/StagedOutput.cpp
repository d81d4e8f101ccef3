// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/StagedOutput.h"

#include "converter/engine/ConversionJob.h"
#include "converter/engine/OutputFile.h"
#include "converter/engine/OutputPath.h"
#include "platform/FileReplacement.h"
#include "platform/ProcessSignal.h"
#include "platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ExistsAsAnything(const QString& path) {
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// Moves without ever replacing: false with EEXIST when `to` exists.
bool MoveNoReplace(const QString& from, const QString& to) {
    const QByteArray src = QFile::encodeName(from), dst = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without RENAME_NOREPLACE: a hard link fails on an existing name too.
    if (::link(src.constData(), dst.constData()) != 0) return false;
    ::unlink(src.constData());
    return true;
}

// ".formshift-<process id>-<tag>.part<extension>": short whatever the final name's
// length, so every name the file system allows has a staging name too, and it
// names the process that owns it.
const QString StagingPrefix = QStringLiteral(".formshift-");

const QRegularExpression& StagingName() {
    static const QRegularExpression pattern(
        QStringLiteral("^\\.formshift-([0-9]{1,10})-[0-9a-z]{1,8}\\.part(\\.[^/]*)?$"));
    return pattern;
}

bool IsOwnRegularFile(const QString& path) {
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_uid == ::geteuid();
}

QString SystemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

StagedOutput::StagedOutput(const QString& finalPath, Kind wanted, const QString& recordFolder)
    : FRecordFolder(recordFolder), FFinalPath(finalPath) {
    if (wanted == Kind::Unnamed) {
        const QString folder = finalPath.left(finalPath.lastIndexOf(QLatin1Char('/')) + 1);
        FDescriptor = OpenUnnamedFile(QFile::encodeName(folder));
        if (FDescriptor >= 0) {
            FStagingPath = QStringLiteral("/proc/self/fd/%1").arg(FDescriptor);
            return;
        }
        // File systems without unnamed files (some network and FUSE ones) get a
        // recorded private name instead.
        if (!NoUnnamedFiles(errno)) throw ConversionError(WriteFailure(finalPath, errno).toStdString());
    }
    PickName();
    Record(recordFolder);
}

void StagedOutput::PickName() {
    const qsizetype slash = FFinalPath.lastIndexOf(QLatin1Char('/'));
    const QString folder = FFinalPath.left(slash + 1);
    const QString name = FFinalPath.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    const QString owner = QString::number(::getpid());
    do {
        const QString tag = QString::number(QRandomGenerator::global()->generate(), 36);
        FStagingPath =
            folder + StagingPrefix + owner + QLatin1Char('-') + tag + QStringLiteral(".part") + ext;
    } while (ExistsAsAnything(FStagingPath));
}

// One record per staging file, named after the process, holding the staging file's
// absolute path: written before the file exists, removed once it is gone or in place.
void StagedOutput::Record(const QString& recordFolder) {
    if (recordFolder.isEmpty() || !QDir().mkpath(recordFolder)) return;
    const QString owner = QString::number(::getpid());
    const QByteArray path = QFile::encodeName(QFileInfo(FStagingPath).absoluteFilePath());
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString record = QDir(recordFolder)
                                   .filePath(owner + QLatin1Char('-') +
                                             QString::number(QRandomGenerator::global()->generate(), 36));
        const int fd = ::open(QFile::encodeName(record).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return;
        }
        const bool written = ::write(fd, path.constData(), size_t(path.size())) == path.size();
        ::close(fd);
        if (written) {
            FRecordPath = record;
        } else {
            ::unlink(QFile::encodeName(record).constData());
        }
        return;
    }
}

int StagedOutput::RemoveStaleFiles(const QString& recordFolder) {
    if (recordFolder.isEmpty()) return 0;
    const QDir dir(recordFolder);
    int removed = 0;
    static const QRegularExpression recordName(QStringLiteral("^([0-9]{1,10})-[0-9a-z]{1,8}$"));
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = recordName.match(name);
        if (!match.hasMatch()) continue;
        const quint32 owner = match.captured(1).toUInt();
        // A process that still runs may be writing it, even one that merely
        // reuses a dead owner's id; those wait for a later run.
        if (owner == quint32(::getpid()) || ProcessExists(owner)) continue;
        const QString recordPath = dir.filePath(name);
        QFile record(recordPath);
        const QString staged =
            record.open(QIODevice::ReadOnly) ? QFile::decodeName(record.read(4096)) : QString();
        record.close();
        // A record cut short by the kill names no file of ours: only its own staging
        // name, owned by the same process, is taken.
        const QRegularExpressionMatch file = StagingName().match(QFileInfo(staged).fileName());
        if (QFileInfo(staged).isAbsolute() && file.hasMatch() && file.captured(1).toUInt() == owner &&
            IsOwnRegularFile(staged) && ::unlink(QFile::encodeName(staged).constData()) == 0)
            ++removed;
        ::unlink(QFile::encodeName(recordPath).constData());
    }
    return removed;
}

StagedOutput::~StagedOutput() {
    if (FDescriptor >= 0) {
        ::close(FDescriptor);
    } else if (!FCommitted && !FStagingPath.isEmpty()) {
        ::unlink(QFile::encodeName(FStagingPath).constData());
    }
    if (!FRecordPath.isEmpty()) ::unlink(QFile::encodeName(FRecordPath).constData());
}

void StagedOutput::KeepDateOf(const QString& source,
                              const std::function<void(const QString&)>& reportLoss) const {
    struct stat info;
    if (::stat(QFile::encodeName(source).constData(), &info) != 0) {
        reportLoss(QStringLiteral("file date not kept: %1").arg(SystemText(errno)));
        return;
    }
    // The access time is the reader's business; only the modification time is carried.
    const struct timespec times[2] = {{0, UTIME_OMIT}, info.st_mtim};
    const int result = FDescriptor >= 0 ? ::futimens(FDescriptor, times)
                                        : ::utimensat(AT_FDCWD, QFile::encodeName(FStagingPath).constData(),
                                                      times, AT_SYMLINK_NOFOLLOW);
    if (result != 0) reportLoss(QStringLiteral("file date not kept: %1").arg(SystemText(errno)));
}

bool StagedOutput::PlaceNoReplace(const QString& target) {
    return FDescriptor >= 0 ? LinkUnnamedFile(FDescriptor, QFile::encodeName(target))
                            : MoveNoReplace(FStagingPath, target);
}

bool StagedOutput::CommitIfFree() {
    if (FDescriptor < 0 && !ExistsAsAnything(FStagingPath))
        throw ConversionError(QStringLiteral("no output was written for %1").arg(FFinalPath).toStdString());
    if (!PlaceNoReplace(FFinalPath)) {
        if (errno == EEXIST) return false;
        throw ConversionError(QStringLiteral("%1: %2").arg(FFinalPath, SystemText(errno)).toStdString());
    }
    FCommitted = true;
    return true;
}

QString StagedOutput::CommitReplacing(const std::function<bool(const QString&)>& isProtected) {
    if (FDescriptor < 0 && !ExistsAsAnything(FStagingPath))
        throw ConversionError(QStringLiteral("no output was written for %1").arg(FFinalPath).toStdString());
    const auto fail = [this](const QString& why) {
        throw ConversionError(QStringLiteral("%1: %2").arg(FFinalPath, why).toStdString());
    };
    // Nothing there (any more): a plain commit, which still never replaces.
    if (PlaceNoReplace(FFinalPath)) {
        FCommitted = true;
        return QString();
    }
    if (errno != EEXIST) fail(SystemText(errno));
    const QByteArray final = QFile::encodeName(FFinalPath);
    struct stat info;
    if (::lstat(final.constData(), &info) != 0) fail(SystemText(errno));
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
        fail(QStringLiteral("not a file, so it is not replaced"));
    if (isProtected && isProtected(FFinalPath))
        fail(QStringLiteral("a file this run converts, which is never written over"));

    // The new file gets a private name beside the old one, recorded, so that a kill
    // from here on leaves nothing the next run does not sweep up.
    if (FDescriptor >= 0) {
        PickName();
        Record(FRecordFolder);
        if (!LinkUnnamedFile(FDescriptor, QFile::encodeName(FStagingPath))) fail(SystemText(errno));
        ::close(FDescriptor);
        FDescriptor = -1;
    }
    const TTrashOutcome trashed = PutInTrash(FFinalPath, TrashWay::KeepName);
    if (!trashed.Done)
        fail(QStringLiteral("the old file was kept, as it cannot go to the Trash: ") + trashed.Error);
    const QByteArray staging = QFile::encodeName(FStagingPath);
    if (trashed.NameKept) {
        // The old file lives on in the Trash; the rename replaces its name in one step.
        if (::rename(staging.constData(), final.constData()) != 0) fail(SystemText(errno));
    } else if (!MoveNoReplace(FStagingPath, FFinalPath)) {
        fail(errno == EEXIST
                 ? QStringLiteral("a new file appeared there meanwhile; the old one is in the Trash")
                 : SystemText(errno));
    }
    FCommitted = true;
    if (!FRecordPath.isEmpty()) {
        ::unlink(QFile::encodeName(FRecordPath).constData());
        FRecordPath.clear();
    }
    return trashed.TrashedPath;
}

QString StagedOutput::Commit(const std::function<bool(const QString&)>& taken) {
    if (FDescriptor < 0 && !ExistsAsAnything(FStagingPath))
        throw ConversionError(QStringLiteral("no output was written for %1").arg(FFinalPath).toStdString());
    QString target = FFinalPath;
    qint64 n = 0;
    while (!PlaceNoReplace(target)) {
        if (errno != EEXIST)
            throw ConversionError(QStringLiteral("%1: %2").arg(target, SystemText(errno)).toStdString());
        do
            target = CounterCandidate(FFinalPath, ++n);
        while (taken && taken(target));
    }
    FCommitted = true;
    return target;
}
