// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/update/InstallerDownload.h"

#include "platform/FileReplacement.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Each character is one of 36, chosen by the system generator; 8 characters give 36^8, about 2.8 ×
// 10^12 names.
QString RandomName(int length) {
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name;
    for (int i = 0; i < length; ++i)
        name += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(36)]);
    return name;
}

// [[noreturn]] lets callers use Fail where a throw would go, since the compiler knows control does
// not come back.
[[noreturn]] void Fail(const QString& message) {
    throw TUpdateError(message.toStdString());
}

// Call this right after the failing call, before anything else can change errno.
QString SystemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The private folder and the file in it, removed again unless kept. The file has no
// name until it is complete and checked, so quitting or a kill during the download
// leaves nothing; only where the file system has no unnamed files is it named from
// the start.
struct DownloadFiles {
    QByteArray Folder;
    QByteArray File;
    int Descriptor = -1;
    bool Keep = false;
    // The descriptor is closed before unlinking, and the file is removed before the folder,
    // because rmdir removes only an empty folder.
    ~DownloadFiles() {
        if (Descriptor >= 0) ::close(Descriptor);
        if (Keep) return;
        if (!File.isEmpty()) ::unlink(File.constData());
        if (!Folder.isEmpty()) ::rmdir(Folder.constData());
    }
};

} // namespace

QString DownloadInstaller(const TInstallerDownload& download, const THttpsProgress& progress) {
    // An installer that cannot be checked as promised is not fetched, let alone started.
    if (!download.ChecksumFault.isEmpty()) Fail(download.ChecksumFault);
    // The hash's shape is checked before any network access, so a malformed reply fails without a
    // download.
    if (!download.ExpectedSha256.isEmpty() && !IsSha256Text(download.ExpectedSha256.trimmed()))
        Fail(QStringLiteral("The update service's reply is malformed: its \"sha256\" is not 64 hexadecimal "
                            "digits."));
    // The address is checked here as well as in the transfer, which accepts only HTTPS, so that
    // the message can name the address.
    if (!download.Url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        Fail(QStringLiteral("The installer's address %1 is not an HTTPS address.").arg(download.Url));
    const QString root = download.TempRoot.isEmpty() ? QDir::tempPath() : download.TempRoot;
    DownloadFiles files;
    // mkdtemp replaces the XXXXXX and creates the folder with mode 0700, then the file name inside
    // it is chosen. This runs only when a name is needed: at the start on the named path, at the
    // end on the unnamed one.
    const auto makeFolder = [&] {
        QByteArray folderTemplate = QFile::encodeName(root + QStringLiteral("/formshift-update-XXXXXX"));
        if (::mkdtemp(folderTemplate.data()) == nullptr)
            Fail(QStringLiteral("No private folder for the download in %1: %2").arg(root, SystemError()));
        files.Folder = folderTemplate;
        files.File = files.Folder + "/updateinstall_" + RandomName(8).toLatin1();
    };
    // An unnamed file is tried first. If that fails, only an errno that NoUnnamedFiles accepts
    // falls back to a named file; any other error fails.
    files.Descriptor = OpenUnnamedFile(QFile::encodeName(root), 0600);
    const bool unnamed = files.Descriptor >= 0;
    if (!unnamed) {
        if (!NoUnnamedFiles(errno))
            Fail(QStringLiteral("The installer file cannot be created in %1: %2").arg(root, SystemError()));
        makeFolder();
        // O_EXCL refuses a name that already exists, and mode 0600 keeps the partial file private.
        files.Descriptor = ::open(files.File.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (files.Descriptor < 0)
            Fail(QStringLiteral("The installer file cannot be created: %1").arg(SystemError()));
    }

    QCryptographicHash digest(QCryptographicHash::Sha256);
    QString writeError;
    THttpsRequest request;
    request.Url = download.Url;
    request.CaFile = download.CaFile;
    request.UserAgent = download.UserAgent;
    request.ConnectTimeoutMs = download.ConnectTimeoutMs;
    request.StallTimeoutMs = download.StallTimeoutMs;
    request.MaxBytes = download.MaxBytes;
    HttpsTransfer(
        request,
        [&](const char* data, std::size_t size) {
            // The digest is fed before the write, so it covers every byte the transfer delivers.
            digest.addData(QByteArrayView(data, qsizetype(size)));
            // write may take less than it was given, so the loop runs until every byte is written
            // and retries when a signal interrupts. A return of 0 counts as failure, so the loop
            // cannot spin.
            while (size > 0) {
                const ssize_t written = ::write(files.Descriptor, data, size);
                if (written < 0 && errno == EINTR) continue;
                if (written <= 0) {
                    writeError = SystemError();
                    return false;
                }
                data += written;
                size -= std::size_t(written);
            }
            return true;
        },
        progress);
    if (!writeError.isEmpty()) Fail(QStringLiteral("The installer could not be written: %1").arg(writeError));
    // The data reaches the disk before the file is checked and named. EINVAL and EROFS, which file
    // systems that cannot sync report, are not treated as failures.
    if (::fsync(files.Descriptor) != 0 && errno != EINVAL && errno != EROFS)
        Fail(QStringLiteral("The installer could not be written: %1").arg(SystemError()));

    struct stat info {};
    // An empty file fails even when no hash is expected.
    if (::fstat(files.Descriptor, &info) != 0 || info.st_size == 0)
        Fail(QStringLiteral("The file could not be downloaded."));
    if (!download.ExpectedSha256.isEmpty()) {
        const QString actual = QString::fromLatin1(digest.result().toHex());
        // The comparison ignores case, since toHex yields lower case, and ignores spaces around
        // the expected text.
        if (actual.compare(download.ExpectedSha256.trimmed(), Qt::CaseInsensitive) != 0)
            Fail(QStringLiteral("The downloaded installer is not the one the update service named "
                                "(SHA-256 %1 instead of %2).")
                     .arg(actual, download.ExpectedSha256));
    }
    // On the unnamed path this happens before the file gets a name, so it appears under its name
    // only when it is complete, checked and executable.
    if (::fchmod(files.Descriptor, 0700) != 0)
        Fail(QStringLiteral("The installer cannot be made executable: %1").arg(SystemError()));
    if (unnamed) {
        // The folder is made only now, so earlier failures on this path leave no folder behind.
        makeFolder();
        if (!LinkUnnamedFile(files.Descriptor, files.File)) {
            const QString why = SystemError();
            files.File.clear(); // nothing of ours has that name
            Fail(QStringLiteral("The installer cannot be stored in %1: %2")
                     .arg(QFile::decodeName(files.Folder), why));
        }
    }
    // The descriptor is taken out of `files` before it is closed, so the destructor does not close
    // it a second time if close fails; Keep is still false at that point, so the file and folder
    // are removed.
    const int descriptor = std::exchange(files.Descriptor, -1);
    // EINTR from close is not treated as a failure.
    if (::close(descriptor) != 0 && errno != EINTR)
        Fail(QStringLiteral("The installer could not be written: %1").arg(SystemError()));
    // Keep is set only after every check has passed; from here the caller owns the file and its
    // folder.
    files.Keep = true;
    return QFile::decodeName(files.File);
}
