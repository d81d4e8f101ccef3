// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileReplacement.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Reason(const QString& path, int error) {
    return QStringLiteral("Cannot write %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

bool Fail(const QString& path, int error, QString* message) {
    if (message) *message = Reason(path, error);
    return false;
}

// The permissions a new file gets: those of the file it replaces, else the
// usual 0666 less the umask.
mode_t ModeFor(const QByteArray& path) {
    struct stat info;
    if (::stat(path.constData(), &info) == 0) return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void SyncFolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // Makes the rename itself survive a power cut; not every file system can.
    ::fsync(fd);
    ::close(fd);
}

std::function<void()>& WrittenHook() {
    static std::function<void()> hook;
    return hook;
}

// Where the file system has no unnamed files: a private name beside the file from
// the start, removed again on every failure but not after a kill.
bool ReplaceThroughName(const QString& path, const QByteArray& finalPath, const QByteArray& bytes,
                        QString* error) {
    const qsizetype slash = finalPath.lastIndexOf('/');
    QByteArray staging = finalPath.left(slash + 1) + '.' + finalPath.mid(slash + 1) + ".XXXXXX";
    const int fd = ::mkostemp(staging.data(), O_CLOEXEC);
    if (fd < 0) return Fail(path, errno, error);

    int failure = 0;
    if (::fchmod(fd, ModeFor(finalPath)) != 0) failure = errno;
    if (failure == 0) failure = WriteAllAndSync(fd, bytes);
    if (failure == 0 && WrittenHook()) WrittenHook()();
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && ::rename(staging.constData(), finalPath.constData()) != 0) failure = errno;
    if (failure != 0) {
        ::unlink(staging.constData());
        return Fail(path, failure, error);
    }
    SyncFolderOf(finalPath);
    return true;
}

// Names the complete unnamed file beside `finalPath` and renames it over that: a link
// never replaces, the rename does so in one step.
int NameAndMoveIntoPlace(int fd, const QByteArray& finalPath) {
    const qsizetype slash = finalPath.lastIndexOf('/');
    const QByteArray prefix = finalPath.left(slash + 1) + '.' + finalPath.mid(slash + 1) + '.';
    for (;;) {
        const QByteArray staging =
            prefix + QByteArray::number(QRandomGenerator::global()->generate(), 36).rightJustified(6, '0');
        if (!LinkUnnamedFile(fd, staging)) {
            if (errno == EEXIST) continue;
            return errno;
        }
        if (::rename(staging.constData(), finalPath.constData()) == 0) return 0;
        const int failure = errno;
        ::unlink(staging.constData());
        return failure;
    }
}

} // namespace

int OpenUnnamedFile(const QByteArray& folder, unsigned mode) {
    const int fd =
        ::open(folder.isEmpty() ? "." : folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode_t(mode));
    if (fd < 0) return -1;
    // It is named through /proc/self/fd when the kernel does not let us link the
    // descriptor itself, and the converters open it again there.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (::access(self.constData(), W_OK) == 0) return fd;
    ::close(fd);
    errno = EOPNOTSUPP;
    return -1;
}

bool NoUnnamedFiles(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

bool LinkUnnamedFile(int fd, const QByteArray& to) {
    if (::linkat(fd, "", AT_FDCWD, to.constData(), AT_EMPTY_PATH) == 0) return true;
    if (errno == EEXIST) return false;
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) == 0;
}

void SetReplacementWrittenHook(std::function<void()> hook) {
    WrittenHook() = std::move(hook);
}

int WriteAllAndSync(int fd, const QByteArray& bytes) {
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return ENOSPC;
        next += written;
        left -= written;
    }
    // Delayed allocation reports a full disk only here, not at write().
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) return errno;
    return 0;
}

bool ReplaceFileContents(const QString& path, const QByteArray& bytes, QString* error) {
    const QByteArray target = QFile::encodeName(path);
    if (target.isEmpty()) return Fail(path, ENOENT, error);
    // A link is replaced where it points, as the editors of such files expect.
    char* resolved = ::realpath(target.constData(), nullptr);
    const QByteArray finalPath = resolved ? QByteArray(resolved) : target;
    std::free(resolved);

    const qsizetype slash = finalPath.lastIndexOf('/');
    const int fd = OpenUnnamedFile(finalPath.left(slash + 1));
    if (fd < 0) {
        if (NoUnnamedFiles(errno)) return ReplaceThroughName(path, finalPath, bytes, error);
        return Fail(path, errno, error);
    }
    int failure = 0;
    if (::fchmod(fd, ModeFor(finalPath)) != 0) failure = errno;
    if (failure == 0) failure = WriteAllAndSync(fd, bytes);
    if (failure == 0 && WrittenHook()) WrittenHook()();
    if (failure == 0) failure = NameAndMoveIntoPlace(fd, finalPath);
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) return Fail(path, failure, error);
    SyncFolderOf(finalPath);
    return true;
}
