// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's Trash, as the freedesktop.org Trash specification lays it out: a
// file of the home file system goes to $XDG_DATA_HOME/Trash, one of another file
// system to that file system's own trash ($topdir/.Trash/$uid, else
// $topdir/.Trash-$uid), so putting a file there never copies it. Each file gets
// its "info/NAME.trashinfo" with its original path and the date, written before
// the file arrives, so the file managers can put it back.
#include <QString>

// Whether the file also keeps its own name.
enum class TrashWay {
    // The Trash gets a second name (a hard link) and the file stays where it is, so
    // the caller can then rename a new file over it in one step; where the file
    // system has no hard links, it is moved after all.
    KeepName,
    Move,
};

struct TTrashOutcome {
    bool Done = false;
    // The file is still at its own path as well (TrashWay::KeepName on a file
    // system with hard links).
    bool NameKept = false;
    QString TrashedPath; // its name in the Trash's "files" folder
    QString Error;       // why it could not go to the Trash; the file is then untouched
};

// Puts the regular file (or link) at `path` into the Trash that serves its file
// system. Nothing is ever removed: on every failure the file stays as it was.
TTrashOutcome PutInTrash(const QString& path, TrashWay way = TrashWay::Move);

// The Trash folder (holding "files" and "info") a file at `path` would go to, created
// when missing; empty, with the reason in `error`, when it has none.
QString TrashFolderFor(const QString& path, QString* error = nullptr);

// Whether a file at the original path may be written over on the way back.
enum class RestoreWay {
    // Only where the name is free.
    NoReplace,
    // Over what is at the name now, in one rename; the caller has made sure it may go.
    ReplaceExisting,
};

// Puts the file the Trash holds at `trashedPath` (a name in a Trash's "files" folder)
// back at `originalPath` and removes its "info" entry, as a file manager's "Restore"
// does. Returns the reason when it could not; the Trash is then untouched.
QString RestoreFromTrash(const QString& trashedPath, const QString& originalPath,
                         RestoreWay way = RestoreWay::NoReplace);
