// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of a folder added to the list (a drop, the open dialog, the command
// line), down to a chosen depth. Hidden sub-folders are passed over, and so is a
// symbolic link that leads out of the folder: adding a folder never reaches files
// the user did not add. A link to a folder seen before (a loop) is taken once.
#include <QStringList>
#include <functional>

// Hands over the files of one folder at a time, in order; returns false to stop.
using FolderFilesSink = std::function<bool(const QStringList& files)>;

// Lists `folder` to `depth` levels (1: the files directly inside it; each folder's files
// sorted by name, before those of its sub-folders, which follow by name). Returns false
// when `sink` stopped it.
bool ListFolderFiles(const QString& folder, int depth, const FolderFilesSink& sink);
QStringList ListFolderFiles(const QString& folder, int depth);
