// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/FolderListing.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct TFolderToList {
    QByteArray Path; // as the file system names it
    int Level = 1;
};

// Gives the absolute path with every link, "." and ".." resolved, or an empty array when
// resolution fails (a dangling link, no permission); the buffer realpath allocates is copied, then
// freed.
QByteArray RealPath(const QByteArray& path) {
    char* resolved = ::realpath(path.constData(), nullptr);
    if (!resolved) return QByteArray();
    QByteArray real(resolved);
    std::free(resolved);
    return real;
}

// The added '/' keeps "/a/pics2" from counting as inside "/a/pics"; a root of "/" already ends in
// '/', so every path is inside it.
bool Inside(const QByteArray& real, const QByteArray& root) {
    return real == root || real.startsWith(root.endsWith('/') ? root : root + '/');
}

quint64 Key(const struct stat& info) {
    // Device and inode together name a folder; a collision only costs listing it twice.
    return (quint64(info.st_dev) << 40) ^ quint64(info.st_ino);
}

} // namespace

// Walks depth-first with an explicit stack, handing each folder's files to the sink before any of
// its sub-folders is opened. A folder that cannot be resolved or is not a directory lists nothing
// and still returns true. A depth below 1 acts as 1, since the added folder is level 1 and
// sub-folders are queued only below depth.
bool ListFolderFiles(const QString& folder, int depth, const FolderFilesSink& sink) {
    // A trailing '/' is dropped so joined paths get no "//"; a lone "/" is kept so it does not
    // become empty.
    const QByteArray top = QFile::encodeName(
        folder.endsWith(QLatin1Char('/')) && folder.size() > 1 ? folder.chopped(1) : folder);
    const QByteArray root = RealPath(top);
    if (root.isEmpty()) return true;
    QSet<quint64> seen;
    struct stat rootInfo;
    if (::stat(top.constData(), &rootInfo) != 0 || !S_ISDIR(rootInfo.st_mode)) return true;
    // Recording the added folder keeps a link back to it from listing it a second time.
    seen.insert(Key(rootInfo));

    std::vector<TFolderToList> pending{{top, 1}};
    while (!pending.empty()) {
        const TFolderToList current = std::move(pending.back());
        pending.pop_back();
        DIR* dir = ::opendir(current.Path.constData());
        if (!dir) continue;
        std::vector<QByteArray> files, folders;
        const int dirFd = ::dirfd(dir);
        while (const dirent* entry = ::readdir(dir)) {
            const char* name = entry->d_name;
            // Skips only "." and ".."; other names starting with '.' go on, and such files are
            // listed.
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
            unsigned char type = entry->d_type;
            struct stat info;
            // Some file systems leave d_type unknown; fstatat without following links fills it in,
            // and devices or pipes stay unknown and are dropped.
            if (type == DT_UNKNOWN) {
                if (::fstatat(dirFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
                type = S_ISREG(info.st_mode)   ? DT_REG
                       : S_ISDIR(info.st_mode) ? DT_DIR
                       : S_ISLNK(info.st_mode) ? DT_LNK
                                               : DT_UNKNOWN;
            }
            const QByteArray path = current.Path + '/' + name;
            // A link is taken only when its resolved path stays inside the added folder; stat then
            // follows it to decide between file and folder.
            if (type == DT_LNK) {
                // Only what stays inside the folder that was added.
                const QByteArray real = RealPath(path);
                if (real.isEmpty() || !Inside(real, root) || ::stat(path.constData(), &info) != 0) continue;
                type = S_ISREG(info.st_mode) ? DT_REG : S_ISDIR(info.st_mode) ? DT_DIR : DT_UNKNOWN;
            }
            // With depth 2 the added folder (level 1) queues its sub-folders at level 2, which
            // queue none.
            if (type == DT_REG) {
                files.push_back(path);
            } else if (type == DT_DIR && name[0] != '.' && current.Level < depth) {
                folders.push_back(path);
            }
        }
        ::closedir(dir);

        // A byte-wise sort, so "B.png" comes before "a.png".
        std::sort(files.begin(), files.end());
        QStringList names;
        names.reserve(qsizetype(files.size()));
        for (const QByteArray& file : files)
            names << QFile::decodeName(file);
        // When the sink refuses, the walk ends at once and the folders still pending are never
        // listed.
        if (!names.isEmpty() && !sink(names)) return false;

        std::sort(folders.begin(), folders.end());
        // Last first onto the stack, so the first by name is listed next.
        for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
            struct stat info;
            // Keys come from stat, which follows links, so a second link to an already queued
            // folder, or a loop, is dropped; the first by name is kept.
            if (::stat(it->constData(), &info) != 0 || seen.contains(Key(info))) continue;
            seen.insert(Key(info));
            pending.push_back({*it, current.Level + 1});
        }
    }
    return true;
}

QStringList ListFolderFiles(const QString& folder, int depth) {
    QStringList all;
    ListFolderFiles(folder, depth, [&all](const QStringList& files) {
        all += files;
        return true;
    });
    return all;
}
