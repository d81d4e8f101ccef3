// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Replacing a small file so that a failure, a full disk or a crash never leaves it
// half written or empty: the new text goes to a file without a name beside it, is
// flushed to the disk and checked, and only then named and renamed over the old
// file, so a kill before that leaves nothing behind.
#include <QByteArray>
#include <QString>

#include <functional>

// Opens a new file without a name in `folder` for writing, with `mode` less the
// umask; -1 with errno set when the folder takes none. EOPNOTSUPP, EISDIR or EINVAL mean its file system has
// no unnamed files (or /proc, through which they are opened again and named, is missing).
int OpenUnnamedFile(const QByteArray& folder, unsigned mode = 0666);
// Whether a failure of OpenUnnamedFile means only that the file system has none.
bool NoUnnamedFiles(int error);
// Gives the unnamed file of `fd` the name `to`; false with errno set, EEXIST when
// `to` exists (it is never replaced).
bool LinkUnnamedFile(int fd, const QByteArray& to);

// Writes every byte to `fd` and flushes it to the disk; 0, or the errno of the
// first failure (a short write on a full disk counts as ENOSPC).
int WriteAllAndSync(int fd, const QByteArray& bytes);

// Replaces the file at `path` with `bytes`, keeping the old file's permissions.
// False, with a message naming the file and the reason in `error`, when anything
// fails; the old file is then untouched and no private file is left behind.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Called once the new contents are written and flushed and before they get a name,
// where a kill is to leave nothing behind; tests stop the writer there. Empty for none.
void SetReplacementWrittenHook(std::function<void()> hook);
