// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/JobList.h"

#include <algorithm>

// Passes an empty root, so items appended this way count as files added by themselves and a
// mirrored tree cannot place them below any folder.
void TJobList::Append(const QStringList& files) {
    Append(files, QString());
}

void TJobList::Append(const QStringList& files, const QString& root) {
    // An empty list changes nothing: the generation stays, and the observer is never told of an
    // empty range whose last row would come before its first.
    if (files.isEmpty()) return;
    ++FGeneration;
    const int first = Count();
    FFiles += files;
    const auto count = static_cast<std::size_t>(FFiles.size());
    ItemStatus.resize(count, TModifyProgress::Waiting);
    ItemPercent.resize(count, 0);
    ItemTarget.resize(FFiles.size());
    ItemRemarks.resize(FFiles.size());
    ItemOutput.resize(FFiles.size());
    ItemRoot.reserve(FFiles.size());
    // QStringList::resize would fill the new rows with empty strings, so the root is appended row
    // by row until the column is as long as the file list.
    while (ItemRoot.size() < FFiles.size())
        ItemRoot.append(root);
    ItemWaitsForMemory.resize(count, 0);
    // The observer is told only after every column has grown, so it never reads a row some column
    // lacks.
    if (FObserver) FObserver->RowsInserted(first, Count() - 1);
}

void TJobList::Remove(int first, int count) {
    if (first < 0 || count <= 0 || first >= Count()) return;
    // A range reaching past the end is cut at the last row: with 5 items, first 3 and count 10
    // remove rows 3 and 4.
    count = std::min(count, Count() - first);
    ++FGeneration;
    const auto from = static_cast<std::ptrdiff_t>(first);
    const auto to = from + count;
    FFiles.remove(first, count);
    ItemStatus.erase(ItemStatus.begin() + from, ItemStatus.begin() + to);
    ItemPercent.erase(ItemPercent.begin() + from, ItemPercent.begin() + to);
    ItemTarget.remove(first, count);
    ItemRemarks.remove(first, count);
    ItemRoot.remove(first, count);
    ItemOutput.remove(first, count);
    ItemWaitsForMemory.erase(ItemWaitsForMemory.begin() + from, ItemWaitsForMemory.begin() + to);
    if (FObserver) FObserver->RowsRemoved(first, first + count - 1);
}

// On an empty list Remove returns at once (first 0 is not below Count 0), so clearing an empty
// list neither bumps the generation nor tells the observer.
void TJobList::Clear() {
    Remove(0, Count());
}
