// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/MemoryBudget.h"

#include <algorithm>

void TMemoryBudget::SetLimit(qint64 bytes) {
    const std::lock_guard lock(FMutex);
    // A negative limit is stored as 0, which means no limit; the waiters are woken because a new
    // limit may let the first in line fit.
    FLimit = std::max<qint64>(bytes, 0);
    FChanged.notify_all();
}

qint64 TMemoryBudget::Limit() const {
    const std::lock_guard lock(FMutex);
    return FLimit;
}

std::uint64_t TMemoryBudget::Queue() {
    const std::lock_guard lock(FMutex);
    // Places are numbered from 0 in the order they are asked for, the same numbering FServing
    // counts through.
    return FNextTicket++;
}

qint64 TMemoryBudget::Take(std::uint64_t ticket, qint64 bytes, const std::function<bool()>& cancelled,
                           const std::function<void()>& waiting) {
    std::unique_lock lock(FMutex);
    const qint64 wanted = std::max<qint64>(bytes, 0);
    const auto fits = [&] {
        if (ticket != FServing) return false;
        if (FLimit <= 0) return true;
        // Only the place being served can fit. With a limit of 100 and 60 taken, 30 fits and 50
        // waits; a request for 500 counts as 100 and waits until nothing is taken, so it then runs
        // alone.
        return FTaken == 0 || FTaken + std::min(wanted, FLimit) <= FLimit;
    };
    bool toldWaiting = false;
    while (!fits()) {
        if (cancelled && cancelled()) {
            // A cancelled place is noted as abandoned; if it was the one being served,
            // SkipAbandoned moves the line on so the places behind it are not stuck.
            FAbandoned.insert(ticket);
            SkipAbandoned();
            FChanged.notify_all();
            return -1;
        }
        // Only the first in line waits for memory; the others wait for their turn,
        // which is no news.
        if (!toldWaiting && waiting && ticket == FServing) {
            toldWaiting = true;
            // The callback runs without the lock, so it holds up neither GiveBack nor other
            // takers; continue checks fits again because the state may have changed meanwhile.
            lock.unlock();
            waiting();
            lock.lock();
            continue;
        }
        // Woken by SetLimit, GiveBack, Wake or another Take; a wake that changes nothing just goes
        // round the loop again.
        FChanged.wait(lock);
    }
    // With no limit nothing is counted as taken, so the 0 returned makes the later GiveBack a
    // no-op.
    const qint64 taken = FLimit <= 0 ? 0 : std::min(wanted, FLimit);
    FTaken += taken;
    ++FServing;
    SkipAbandoned();
    FChanged.notify_all();
    return taken;
}

void TMemoryBudget::GiveBack(qint64 taken) {
    if (taken <= 0) return;
    const std::lock_guard lock(FMutex);
    // The floor at 0 keeps FTaken from going negative when more is given back than is counted, as
    // after the limit was lowered.
    FTaken = std::max<qint64>(FTaken - taken, 0);
    FChanged.notify_all();
}

void TMemoryBudget::Wake() {
    const std::lock_guard lock(FMutex);
    FChanged.notify_all();
}

void TMemoryBudget::SkipAbandoned() {
    while (FAbandoned.erase(FServing) > 0)
        ++FServing;
}
