// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uninstaller/FolderRemoval.h"

#include "uninstaller/UninstallLog.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The mount an entry lies on, without following a link at `name` (an empty name
// means `fd` itself). A bind mount of a folder of the same file system has the same
// device number as the tree around it, so only the mount id tells them apart.
std::optional<std::uint64_t> MountIdAt(int fd, const char* name) {
    struct statx info;
    const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (*name ? 0 : AT_EMPTY_PATH);
    if (statx(fd, name, flags, STATX_MNT_ID, &info) == 0 && (info.stx_mask & STATX_MNT_ID))
        return info.stx_mnt_id;
    // Kernels before 5.8 tell the mount id only through a file handle.
    struct {
        file_handle Handle;
        unsigned char Bytes[MAX_HANDLE_SZ];
    } handle;
    handle.Handle.handle_bytes = MAX_HANDLE_SZ;
    int mountId = 0;
    if (name_to_handle_at(fd, name, &handle.Handle, &mountId, *name ? 0 : AT_EMPTY_PATH) == 0)
        return std::uint64_t(mountId);
    return std::nullopt;
}

// Where the walk may go: one file system and, on it, one mount.
struct TTreeMount {
    dev_t Device;
    std::uint64_t MountId;

    bool Holds(const struct stat& info, std::optional<std::uint64_t> mountId) const {
        return info.st_dev == Device && mountId && *mountId == MountId;
    }
};

constexpr mode_t OwnerAccess = S_IRUSR | S_IWUSR | S_IXUSR;

int OpenFolderAt(int parentFd, const char* name, const struct stat& info) {
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = openat(parentFd, name, flags);
    if (fd < 0 && errno == EACCES && info.st_uid == geteuid()) {
        // Our own folder without read or search permission: the installer may
        // have made it read-only, which must not keep it from being removed.
        if (fchmodat(parentFd, name, (info.st_mode & 07777) | OwnerAccess, 0) == 0)
            fd = openat(parentFd, name, flags);
    }
    return fd;
}

std::vector<std::string> EntryNames(int folderFd) {
    std::vector<std::string> names;
    const int listFd = dup(folderFd);
    if (listFd < 0) return names;
    DIR* folder = fdopendir(listFd);
    if (!folder) {
        close(listFd);
        return names;
    }
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(folder);
    return names;
}

// What stayed behind, with why. Only the first few are named: a tree that could
// not be removed at all would otherwise fill the page with one reason.
struct TLeftovers {
    static constexpr int Named = 5;
    QStringList Entries;
    int Count = 0;

    void Add(const QString& path, int error) {
        ++Count;
        if (Entries.size() < Named)
            Entries << path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
    }
    void Add(const QString& path, const char* reason) {
        ++Count;
        if (Entries.size() < Named) Entries << path + QStringLiteral(": ") + QLatin1String(reason);
    }
    QStringList Report() const {
        QStringList report = Entries;
        if (Count > Entries.size()) report << QStringLiteral("and %1 more").arg(Count - Entries.size());
        return report;
    }
};

QString Below(const QString& folder, const char* name) {
    return folder + u'/' + QFile::decodeName(name);
}

void RemoveEntryAt(int parentFd, const char* name, const QString& path, const TTreeMount& tree,
                   TLeftovers& leftovers) {
    struct stat info;
    if (fstatat(parentFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (!S_ISDIR(info.st_mode)) {
        if (unlinkat(parentFd, name, 0) != 0) {
            leftovers.Add(path, errno);
            qCInfo(removeLog) << "kept" << name << std::strerror(errno);
        }
        return;
    }
    // Whatever is mounted inside the tree belongs to someone else, also a bind
    // mount of another folder of the same file system.
    if (!tree.Holds(info, MountIdAt(parentFd, name))) {
        leftovers.Add(path, "something else is mounted there, so it was left alone");
        qCInfo(removeLog) << "left the mount point" << name << "alone";
        return;
    }

    const int folderFd = OpenFolderAt(parentFd, name, info);
    if (folderFd < 0) {
        leftovers.Add(path, errno);
        return;
    }
    struct stat opened;
    const int before = leftovers.Count;
    // The folder may have been swapped for another, or mounted over, between the looks.
    if (fstat(folderFd, &opened) == 0 && tree.Holds(opened, MountIdAt(folderFd, "")) &&
        opened.st_ino == info.st_ino) {
        if ((opened.st_mode & S_IWUSR) == 0 && opened.st_uid == geteuid())
            fchmod(folderFd, (opened.st_mode & 07777) | OwnerAccess);
        for (const std::string& entry : EntryNames(folderFd))
            RemoveEntryAt(folderFd, entry.c_str(), Below(path, entry.c_str()), tree, leftovers);
    }
    close(folderFd);
    if (unlinkat(parentFd, name, AT_REMOVEDIR) != 0) {
        // A folder that keeps what could not be removed needs no line of its own.
        if (leftovers.Count == before) leftovers.Add(path, errno);
        qCInfo(removeLog) << "kept the folder" << name << std::strerror(errno);
    }
}

// openat2 where the kernel has it (5.6 on): one call that refuses every link on the way.
int OpenWithoutLinks(int dirFd, const char* path, int flags, std::uint64_t resolve) {
    open_how how{};
    how.flags = std::uint64_t(flags | O_CLOEXEC);
    how.resolve = resolve | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    return int(syscall(SYS_openat2, dirFd, path, &how, sizeof how));
}

// Element by element from the root, as kernels without openat2 allow.
int OpenFolderChain(const QByteArray& path) {
    int fd = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const QByteArray& element : path.split('/')) {
        if (fd < 0 || element.isEmpty()) continue;
        const int next = openat(fd, element.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        close(fd);
        fd = next;
        errno = error;
    }
    return fd;
}

int OpenParent(const QByteArray& parent) {
    const int fd = OpenWithoutLinks(AT_FDCWD, parent.constData(), O_PATH | O_DIRECTORY, 0);
    if (fd >= 0 || errno != ENOSYS) return fd;
    return OpenFolderChain(parent);
}

} // namespace

TOpenedFolder::TOpenedFolder(TOpenedFolder&& other) noexcept {
    *this = std::move(other);
}

TOpenedFolder& TOpenedFolder::operator=(TOpenedFolder&& other) noexcept {
    if (this == &other) return *this;
    Close();
    FParentFd = std::exchange(other.FParentFd, -1);
    FFolderFd = std::exchange(other.FFolderFd, -1);
    FName = std::move(other.FName);
    FPath = std::move(other.FPath);
    FError = std::move(other.FError);
    FMissing = other.FMissing;
    FInfo = other.FInfo;
    return *this;
}

TOpenedFolder::~TOpenedFolder() {
    Close();
}

void TOpenedFolder::Close() {
    if (FFolderFd >= 0) close(FFolderFd);
    if (FParentFd >= 0) close(FParentFd);
    FFolderFd = FParentFd = -1;
}

TOpenedFolder TOpenedFolder::Open(const QString& path) {
    TOpenedFolder folder;
    folder.FPath = path;
    const qsizetype slash = path.lastIndexOf(u'/');
    if (!path.startsWith(u'/') || slash == path.size() - 1) {
        folder.FError = QStringLiteral("is not the full path of a folder");
        return folder;
    }
    folder.FName = QFile::encodeName(path.mid(slash + 1));
    folder.FParentFd = OpenParent(QFile::encodeName(slash == 0 ? QStringLiteral("/") : path.left(slash)));
    if (folder.FParentFd < 0) {
        folder.FMissing = errno == ENOENT;
        if (!folder.FMissing)
            folder.FError = errno == ELOOP ? QStringLiteral("is reached through a symbolic link")
                                           : QString::fromLocal8Bit(std::strerror(errno));
        return folder;
    }
    struct stat info;
    if (fstatat(folder.FParentFd, folder.FName.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        folder.FMissing = errno == ENOENT;
        if (!folder.FMissing) folder.FError = QString::fromLocal8Bit(std::strerror(errno));
        return folder;
    }
    if (S_ISLNK(info.st_mode)) {
        folder.FError = QStringLiteral("is a symbolic link");
        return folder;
    }
    if (!S_ISDIR(info.st_mode)) {
        folder.FError = QStringLiteral("is not a folder");
        return folder;
    }
    folder.FFolderFd = OpenFolderAt(folder.FParentFd, folder.FName.constData(), info);
    if (folder.FFolderFd < 0 || fstat(folder.FFolderFd, &folder.FInfo) != 0 ||
        folder.FInfo.st_ino != info.st_ino || folder.FInfo.st_dev != info.st_dev) {
        folder.FError = folder.FFolderFd < 0 ? QString::fromLocal8Bit(std::strerror(errno))
                                             : QStringLiteral("changed while it was opened");
        folder.Close();
    }
    return folder;
}

bool TOpenedFolder::IsStillAt(const QString& path) const {
    if (!IsOpen()) return false;
    const TOpenedFolder again = Open(path);
    return again.IsOpen() && again.FInfo.st_dev == FInfo.st_dev && again.FInfo.st_ino == FInfo.st_ino;
}

QStringList TOpenedFolder::Remove() {
    if (!IsOpen()) return {FPath + QStringLiteral(": ") + FError};
    TLeftovers leftovers;
    // The walk stays on the mount of the folder that holds the tree, so a folder
    // that is itself a mount point is not the installation's to empty.
    struct stat parentInfo;
    const std::optional<std::uint64_t> parentMount = MountIdAt(FParentFd, "");
    if (fstat(FParentFd, &parentInfo) != 0 || !parentMount)
        return {FPath + QStringLiteral(": its mount is unknown")};
    const TTreeMount tree{parentInfo.st_dev, *parentMount};
    if (!tree.Holds(FInfo, MountIdAt(FFolderFd, ""))) {
        leftovers.Add(FPath, "something else is mounted there, so it was left alone");
        return leftovers.Report();
    }
    if ((FInfo.st_mode & S_IWUSR) == 0 && FInfo.st_uid == geteuid())
        fchmod(FFolderFd, (FInfo.st_mode & 07777) | OwnerAccess);
    for (const std::string& entry : EntryNames(FFolderFd))
        RemoveEntryAt(FFolderFd, entry.c_str(), Below(FPath, entry.c_str()), tree, leftovers);

    // The name is removed only while it still holds the folder that was emptied;
    // whatever took its place meanwhile is not ours.
    struct stat now;
    if (fstatat(FParentFd, FName.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0) {
        if (now.st_dev != FInfo.st_dev || now.st_ino != FInfo.st_ino) {
            leftovers.Add(FPath, "was replaced by something else during the removal, which was left alone");
        } else if (unlinkat(FParentFd, FName.constData(), AT_REMOVEDIR) != 0 && leftovers.Count == 0) {
            leftovers.Add(FPath, errno);
        }
    }
    return leftovers.Report();
}

bool DeleteFolderTree(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    // Only a full path names one tree for certain; the root is never a tree to remove.
    if (!QDir::isAbsolutePath(clean) || clean == QLatin1String("/")) return false;

    TOpenedFolder folder = TOpenedFolder::Open(clean);
    if (folder.IsMissing()) return true;
    if (folder.IsOpen()) return folder.Remove().isEmpty();
    // A link at the path itself goes as a link; its target is not the tree's.
    const qsizetype slash = clean.lastIndexOf(u'/');
    const int parentFd = OpenParent(QFile::encodeName(slash == 0 ? QStringLiteral("/") : clean.left(slash)));
    if (parentFd < 0) return false;
    const QByteArray name = QFile::encodeName(clean.mid(slash + 1));
    struct stat info;
    bool gone = fstatat(parentFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0;
    if (!gone && S_ISLNK(info.st_mode)) gone = unlinkat(parentFd, name.constData(), 0) == 0;
    close(parentFd);
    return gone;
}
