// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files waiting for conversion and their per-item state, all indexed by the
// item's position. Files come and go only through Append, Remove and Clear, which
// keep every column as long as the list and tell the observer which rows changed.
#include "converter/engine/ModifyProgress.h"

#include <QStringList>
#include <cstdint>
#include <vector>

// Told of rows that came or went, as ranges of rows, first to last inclusive.
class TJobListObserver {
  public:
    virtual ~TJobListObserver() = default;
    virtual void RowsInserted(int /*first*/, int /*last*/) {}
    virtual void RowsRemoved(int /*first*/, int /*last*/) {}
};

class TJobList {
  public:
    const QStringList& FileList() const { return FFiles; }
    std::vector<TModifyProgress> ItemStatus;
    std::vector<std::int32_t> ItemPercent;
    QStringList ItemTarget; // explicit output path of an item; empty: derived
    // The folder an item was added with, which a mirrored tree keeps its path below;
    // empty for a file added by itself.
    QStringList ItemRoot;
    // Where the item's output was written by the last run that wrote it; empty when none.
    QStringList ItemOutput;
    // Why the item failed, or what of the source its output could not keep; one
    // remark per line, empty when there is nothing to say.
    QStringList ItemRemarks;
    // Whether a waiting item's turn has come but the memory it needs has not (1) or not (0).
    std::vector<std::uint8_t> ItemWaitsForMemory;

    int Count() const { return static_cast<int>(FFiles.size()); }
    bool IsEmpty() const { return FFiles.isEmpty(); }

    // New items at the end: Waiting, 0 and empty.
    void Append(const QString& file) { Append(QStringList{file}); }
    void Append(const QStringList& files);
    // Files of a folder added to the list: each remembers `root`.
    void Append(const QStringList& files, const QString& root);
    // Removes `count` items from `first`; every later item keeps its own state.
    void Remove(int first, int count = 1);
    void Clear();

    void setObserver(TJobListObserver* value) { FObserver = value; }
    // Grows with every change of the files, so what was worked out for a list can
    // tell whether it still holds.
    std::uint64_t Generation() const { return FGeneration; }

  private:
    QStringList FFiles;
    TJobListObserver* FObserver = nullptr;
    std::uint64_t FGeneration = 0;
};
