// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/OutputFile.h"

#include "converter/engine/ConversionJob.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The folder a file is written in. An unnamed output is reached through its
// descriptor's link, which reads as "<folder>/#<inode> (deleted)".
QString FolderOf(const QString& path) {
    // Only descriptor links are resolved; every other path is taken as it stands.
    if (path.startsWith(QLatin1String("/proc/self/fd/"))) {
        char target[4096];
        // readlink writes no terminating zero, so its length is passed on; a failure returns -1
        // and falls through to the plain path.
        const ssize_t length = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
        // A target that is not a path starting with "/" (as the link of a pipe or socket reads) is
        // not used.
        if (length > 0 && target[0] == '/')
            return QFileInfo(QFile::decodeName(QByteArray(target, length))).absolutePath();
    }
    return QFileInfo(path).absolutePath();
}

} // namespace

QString WriteFailure(const QString& path, int error) {
    const QString folder = QDir::toNativeSeparators(FolderOf(path));
    const QString system = QString::fromLocal8Bit(std::strerror(error));
    switch (error) {
    // A full quota is reported as a full disk, as is running out of space.
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk holding %1 is full").arg(folder);
    case EFBIG:
        return QStringLiteral("the output grew beyond the largest file the disk holding %1 takes")
            .arg(folder);
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("%1 cannot be written to: %2").arg(folder, system);
    default:
        return QStringLiteral("cannot write in %1: %2").arg(folder, system);
    }
}

TOutputFile::TOutputFile(const QString& path) : FPath(path) {
    // O_TRUNC empties an existing file, O_CLOEXEC keeps the descriptor out of child processes, and
    // 0666 is narrowed by the umask; a failure throws, so no object is left holding a bad
    // descriptor.
    FDescriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (FDescriptor < 0) Fail(errno);
}

TOutputFile::~TOutputFile() {
    // Close sets the descriptor to -1, so a file already closed is not closed twice.
    if (FDescriptor >= 0) ::close(FDescriptor);
}

void TOutputFile::Write(QByteArrayView data) {
    WriteAll(data, [this](const char* bytes, std::size_t count, qint64) {
        // Plain write moves the file position itself, so the count of bytes already done is not
        // needed here.
        return ::write(FDescriptor, bytes, count);
    });
}

void TOutputFile::WriteAt(qint64 offset, QByteArrayView data) {
    WriteAll(data, [this, offset](const char* bytes, std::size_t count, qint64 done) {
        // pwrite leaves the file position alone, so each retry adds what is already written: at
        // offset 100, after 30 bytes the rest goes to 130.
        return ::pwrite(FDescriptor, bytes, count, off_t(offset + done));
    });
}

template <typename Call> void TOutputFile::WriteAll(QByteArrayView data, Call write) {
    // A short write is no failure: the rest follows; no progress at all means a full disk.
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t written = write(data.data() + done, std::size_t(data.size() - done), done);
        if (written < 0) {
            // An interrupted call wrote nothing and is tried again for the same bytes.
            if (errno == EINTR) continue;
            Fail(errno);
        }
        // Without this, a write that keeps returning 0 would loop for ever.
        if (written == 0) Fail(ENOSPC);
        done += written;
    }
}

void TOutputFile::Close() {
    int failure = 0;
    // Delayed allocation and network file systems report a full disk only here.
    if (::fsync(FDescriptor) != 0 && errno != EINVAL && errno != EROFS) failure = errno;
    // A failure of close is kept only when fsync reported none, so the first cause is the one
    // reported; EINTR from close is not counted.
    if (::close(FDescriptor) != 0 && failure == 0 && errno != EINTR) failure = errno;
    // Set before Fail throws, so the destructor does not close the descriptor again.
    FDescriptor = -1;
    if (failure != 0) Fail(failure);
}

void TOutputFile::Fail(int error) const {
    throw ConversionError(WriteFailure(FPath, error).toStdString());
}
