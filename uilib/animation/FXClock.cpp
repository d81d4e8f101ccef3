// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uilib/animation/FXClock.h"

namespace {
// A function-local static is built on first use, so Now works even when called from another file's
// static initializer.
std::function<FXClock::TimePoint()>& Source() {
    static std::function<FXClock::TimePoint()> source;
    return source;
}
} // namespace

FXClock::TimePoint FXClock::Now() {
    // An empty source falls back to the steady clock.
    return Source() ? Source()() : std::chrono::steady_clock::now();
}

void FXClock::SetSource(std::function<TimePoint()> source) {
    Source() = std::move(source);
}
