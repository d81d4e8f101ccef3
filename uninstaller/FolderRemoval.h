// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Removal of an installed folder tree. Symbolic links are removed, never
// followed, so nothing outside the tree is touched; the walk never crosses a
// mount point (a bind mount of a folder of the same file system included), and a
// folder that is itself a mount point is left alone. An entry that cannot be removed
// stays where it is and the walk goes on; what stayed is reported with its reason.
#include <QString>
#include <QStringList>

#include <sys/stat.h>

// A folder opened once, from the root down, without following a link on the
// way: a removal through it acts on the folder that was opened and checked,
// whatever is renamed, or put in place of one of its parents, afterwards.
class TOpenedFolder {
  public:
    TOpenedFolder() = default;
    TOpenedFolder(const TOpenedFolder&) = delete;
    TOpenedFolder& operator=(const TOpenedFolder&) = delete;
    TOpenedFolder(TOpenedFolder&& other) noexcept;
    TOpenedFolder& operator=(TOpenedFolder&& other) noexcept;
    ~TOpenedFolder();

    // Opens the folder at the full path `path`, which must name it without ".",
    // ".." or empty elements.
    static TOpenedFolder Open(const QString& path);

    bool IsOpen() const { return FFolderFd >= 0; }
    // Nothing is at the path (and nothing went wrong finding that out).
    bool IsMissing() const { return FMissing; }
    // Why the folder could not be opened; empty when it is open or missing.
    const QString& Error() const { return FError; }
    const QString& Path() const { return FPath; }
    const struct stat& Info() const { return FInfo; }
    // Whether `path`, opened again the same way, is still this folder.
    bool IsStillAt(const QString& path) const;

    // Removes the tree and then the folder itself. Each entry that stayed, as
    // "path: reason"; empty when nothing is left.
    QStringList Remove();

  private:
    void Close();

    int FParentFd = -1;
    int FFolderFd = -1;
    QByteArray FName;
    QString FPath;
    QString FError;
    bool FMissing = false;
    struct stat FInfo {};
};

// `path` must be a full path. True when nothing is left there afterwards. A
// symbolic link at `path` itself is removed as a link.
bool DeleteFolderTree(const QString& path);
