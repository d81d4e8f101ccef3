// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Trash.h"

#include "platform/XdgFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Paths go to the POSIX calls in the local file-name encoding.
QByteArray Encoded(const QString& path) {
    return QFile::encodeName(path);
}

QString SystemText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A folder of our own, made private when we create it; a link in its place is
// refused, as another user could point it anywhere.
bool OwnFolder(const QString& path) {
    const QByteArray name = Encoded(path);
    // EEXIST is accepted so that an existing folder passes. The 0700 mode applies only when mkdir
    // creates the folder. lstat then requires a real folder owned by the effective user.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info;
    return ::lstat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

bool WithFilesAndInfo(const QString& trash) {
    return OwnFolder(trash) && OwnFolder(trash + QStringLiteral("/files")) &&
           OwnFolder(trash + QStringLiteral("/info"));
}

// The mount point holding `folder`: the last folder upwards on the same device.
QString TopFolderOf(const QString& folder, dev_t device) {
    // canonicalFilePath resolves links, so the walk runs over real folders. It is empty when the
    // folder is missing.
    QString top = QFileInfo(folder).canonicalFilePath();
    if (top.isEmpty()) return QString();
    // Example: for /media/usb/photos on the stick's device, /media/usb is on the same device and
    // becomes top, /media is not and stops the walk, and the result is /media/usb.
    while (top != QLatin1String("/")) {
        const QString parent = QFileInfo(top).path();
        struct stat info;
        if (::stat(Encoded(parent).constData(), &info) != 0 || info.st_dev != device) break;
        top = parent;
    }
    return top;
}

QString Joined(const QString& folder, const QString& name) {
    // This keeps a top of "/" from giving "//.Trash".
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The trash of another file system: "$topdir/.Trash/$uid" when the administrator made
// ".Trash" (a real folder with the sticky bit), else "$topdir/.Trash-$uid".
QString TopTrash(const QString& top) {
    const QString uid = QString::number(::geteuid());
    const QString shared = Joined(top, QStringLiteral(".Trash"));
    struct stat info;
    // lstat keeps a link named ".Trash" from counting. If the folder lacks the sticky bit, or the
    // per-user folder inside it cannot be made, the per-user ".Trash-uid" is used instead.
    if (::lstat(Encoded(shared).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
        (info.st_mode & S_ISVTX)) {
        const QString own = shared + QLatin1Char('/') + uid;
        if (WithFilesAndInfo(own)) return own;
    }
    const QString own = Joined(top, QStringLiteral(".Trash-") + uid);
    return WithFilesAndInfo(own) ? own : QString();
}

// "photo.jpeg", then "photo.2.jpeg", "photo.3.jpeg", …: the type stays visible in the Trash.
QString TrashName(const QString& name, int n) {
    if (n == 1) return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name with no dot, or only a leading one, gets the number at the end: ".bashrc" with n=2
    // becomes ".bashrc.2".
    if (dot <= 0) return name + QLatin1Char('.') + QString::number(n);
    return name.left(dot) + QLatin1Char('.') + QString::number(n) + name.mid(dot);
}

bool Exists(const QString& path) {
    struct stat info;
    return ::lstat(Encoded(path).constData(), &info) == 0;
}

// Moves without replacing anything that is there by now.
int MoveNoReplace(const QByteArray& from, const QByteArray& to) {
    // RENAME_NOREPLACE makes the check and the move one step. EINVAL or ENOSYS means the kernel or
    // file system lacks the flag, so the code checks with access and then renames.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::access(to.constData(), F_OK) == 0) return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// These errors mean no hard link can be made here, so KeepName falls back to moving the file.
bool NoHardLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS;
}

} // namespace

QString TrashFolderFor(const QString& path, QString* error) {
    const auto fail = [error](const QString& why) {
        if (error) *error = why;
        return QString();
    };
    struct stat file;
    // lstat, so a link is trashed as itself and not its target; a missing path fails here with the
    // system's text.
    if (::lstat(Encoded(path).constData(), &file) != 0) return fail(SystemText(errno));
    const QString dataHome = XdgDataHome();
    const QString home = dataHome + QStringLiteral("/Trash");
    struct stat homeInfo;
    // The home Trash is used only when it is on the file's own device; a rename never crosses
    // devices.
    if (QDir().mkpath(dataHome) && WithFilesAndInfo(home) &&
        ::stat(Encoded(home).constData(), &homeInfo) == 0 && homeInfo.st_dev == file.st_dev)
        return home;
    // Another file system: its own trash, so the file is renamed there, never copied.
    const QString top = TopFolderOf(QFileInfo(path).absolutePath(), file.st_dev);
    if (top.isEmpty()) return fail(QStringLiteral("its folder cannot be read"));
    const QString trash = TopTrash(top);
    if (trash.isEmpty())
        return fail(QStringLiteral("the disk mounted at %1 has no Trash this user may write to").arg(top));
    return trash;
}

TTrashOutcome PutInTrash(const QString& path, TrashWay way) {
    TTrashOutcome outcome;
    QString why;
    const QString trash = TrashFolderFor(path, &why);
    if (trash.isEmpty()) {
        outcome.Error = QStringLiteral("%1 cannot go to the Trash: %2").arg(path, why);
        return outcome;
    }
    const QString original = QFileInfo(path).absoluteFilePath();
    const QByteArray source = Encoded(original);
    const QString name = QFileInfo(original).fileName();
    // The original path is percent-encoded with '/' kept, e.g. "/home/u/a b.txt" becomes
    // "Path=/home/u/a%20b.txt". The date is local time with no zone.
    const QByteArray info =
        "[Trash Info]\nPath=" + QUrl::toPercentEncoding(QString::fromLocal8Bit(source), "/") +
        "\nDeletionDate=" +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1() + '\n';
    // At most 9999 names are tried: "name", then "name.2" up to "name.9999".
    for (int n = 1; n < 10000; ++n) {
        const QString entry = TrashName(name, n);
        const QString infoPath = trash + QStringLiteral("/info/") + entry + QStringLiteral(".trashinfo");
        const QString filesPath = trash + QStringLiteral("/files/") + entry;
        // The info file comes first and claims the name: a file in "files" without
        // one would be an orphan no file manager can put back.
        const int fd = ::open(Encoded(infoPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            outcome.Error = QStringLiteral("%1 cannot go to the Trash: %2").arg(path, SystemText(errno));
            return outcome;
        }
        const bool written =
            ::write(fd, info.constData(), size_t(info.size())) == info.size() && ::fsync(fd) == 0;
        // errno is saved before close can overwrite it.
        const int writeError = errno;
        ::close(fd);
        const auto giveUp = [&](int error) {
            ::unlink(Encoded(infoPath).constData());
            outcome.Error = QStringLiteral("%1 cannot go to the Trash: %2").arg(path, SystemText(error));
            return outcome;
        };
        if (!written) return giveUp(writeError);
        // This entry in files has no info file of ours, so the name is left to whatever is there.
        if (Exists(filesPath)) {
            // Left there by something else; this name is not ours to take.
            ::unlink(Encoded(infoPath).constData());
            continue;
        }
        const QByteArray target = Encoded(filesPath);
        if (way == TrashWay::KeepName) {
            // The hard link leaves the original path in place and gives the Trash a second name
            // for the same file.
            if (::link(source.constData(), target.constData()) == 0) {
                outcome.Done = outcome.NameKept = true;
                outcome.TrashedPath = filesPath;
                return outcome;
            }
            // Something took the files name after the Exists check, so the claim is dropped and
            // the next name is tried.
            if (errno == EEXIST) {
                ::unlink(Encoded(infoPath).constData());
                continue;
            }
            // Any other link error gives up; the errors NoHardLinks lists fall through to the move
            // below.
            if (!NoHardLinks(errno)) return giveUp(errno);
        }
        const int moved = MoveNoReplace(source, target);
        if (moved == EEXIST) {
            ::unlink(Encoded(infoPath).constData());
            continue;
        }
        // giveUp removes the info entry, so a failed move leaves the file as it was and no entry
        // behind.
        if (moved != 0) return giveUp(moved);
        outcome.Done = true;
        outcome.TrashedPath = filesPath;
        return outcome;
    }
    outcome.Error = QStringLiteral("%1 cannot go to the Trash: no free name in %2").arg(path, trash);
    return outcome;
}

QString RestoreFromTrash(const QString& trashedPath, const QString& originalPath, RestoreWay way) {
    const QFileInfo trashed(trashedPath);
    const QString files = trashed.absolutePath();
    // Only a name directly in a folder called "files" is taken as a Trash entry, because the info
    // path below is built from that layout.
    if (QFileInfo(files).fileName() != QLatin1String("files"))
        return QStringLiteral("%1 is not in a Trash").arg(trashedPath);
    struct stat info;
    if (::lstat(Encoded(trashedPath).constData(), &info) != 0)
        return QStringLiteral("it is no longer in the Trash (%1)").arg(trashedPath);
    const QByteArray from = Encoded(trashedPath);
    const QByteArray to = Encoded(originalPath);
    // ReplaceExisting uses a plain rename, which swaps out whatever is at the original path in one
    // step.
    const int moved = way == RestoreWay::ReplaceExisting
                          ? (::rename(from.constData(), to.constData()) == 0 ? 0 : errno)
                          : MoveNoReplace(from, to);
    if (moved == EEXIST) return QStringLiteral("another file has its name by now");
    if (moved != 0) return QStringLiteral("it cannot leave the Trash: %1").arg(SystemText(moved));
    // The info entry sits next to files: TRASH/info/NAME.trashinfo. It is removed only after the
    // file is back.
    const QString infoPath = QFileInfo(files).absolutePath() + QStringLiteral("/info/") + trashed.fileName() +
                             QStringLiteral(".trashinfo");
    ::unlink(Encoded(infoPath).constData());
    // An empty string means the file was restored.
    return QString();
}
