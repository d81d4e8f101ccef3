// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How much memory the conversions of a run may take together. Each file takes its
// estimated working memory before it begins and gives it back when it ends; a file
// that does not fit beside the running ones waits for them, and one larger than
// the whole budget runs alone. Files take their turn in the order they came, so a
// large file is never passed over for ever by small ones.
#include <QtGlobal>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>

class TMemoryBudget {
  public:
    // Bytes the conversions may take together; 0 or less: no limit.
    void SetLimit(qint64 bytes);
    qint64 Limit() const;

    // A place in the line, taken in the order the files are to convert; every
    // place must come to Take once.
    std::uint64_t Queue();
    // Waits for the place's turn and until `bytes` fit (or, for more than the whole
    // budget, until nothing is taken) and takes them; `waiting` is called once when
    // its turn has come and the memory is not there. Returns what was taken, to be given back, or -1 when
    // `cancelled` answered true first.
    qint64 Take(std::uint64_t place, qint64 bytes, const std::function<bool()>& cancelled,
                const std::function<void()>& waiting);
    void GiveBack(qint64 taken);
    // Makes the waiting ask their `cancelled` again.
    void Wake();

  private:
    void SkipAbandoned();

    mutable std::mutex FMutex;
    std::condition_variable FChanged;
    qint64 FLimit = 0;
    qint64 FTaken = 0;
    std::uint64_t FNextTicket = 0;
    std::uint64_t FServing = 0;
    std::set<std::uint64_t> FAbandoned;
};
