// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/audio/AudioLibrary.h"

AudioLibrary& AudioLibrary::Instance() {
    // Built on the first call; the language makes that initialisation happen once even when
    // threads race to it.
    static AudioLibrary library;
    return library;
}

bool AudioLibrary::Start() {
    std::lock_guard lock(FMutex);
    // A second Start leaves the open streams as they are.
    if (FStarted) return false;
    FStarted = true;
    return true;
}

bool AudioLibrary::Stop() {
    std::map<std::uint32_t, std::shared_ptr<AudioStream>> streams;
    {
        std::lock_guard lock(FMutex);
        if (!FStarted) return false;
        FStarted = false;
        // Swapping empties the map while still locked, so with FStarted false no AddStream can
        // slip a stream in while these are being stopped.
        streams.swap(FStreams);
    }
    // Outside the lock: a stream's end callback may be calling into the library.
    for (auto& [handle, stream] : streams)
        stream->Stop();
    // The taken references are dropped here, as `streams` goes out of scope.
    return true;
}

bool AudioLibrary::Started() const {
    std::lock_guard lock(FMutex);
    return FStarted;
}

std::uint32_t AudioLibrary::NewHandle() {
    std::lock_guard lock(FMutex);
    // Zero is skipped, also when the counter wraps from its maximum to 0, and so is any handle
    // still in the map.
    do {
        ++FLastHandle;
    } while (FLastHandle == 0 || FStreams.count(FLastHandle));
    return FLastHandle;
}

bool AudioLibrary::AddStream(std::uint32_t handle, std::shared_ptr<AudioStream> stream) {
    std::lock_guard lock(FMutex);
    if (!FStarted) return false;
    // An existing entry under the same handle is replaced.
    FStreams[handle] = std::move(stream);
    return true;
}

std::shared_ptr<AudioStream> AudioLibrary::Stream(std::uint32_t handle) const {
    std::lock_guard lock(FMutex);
    const auto found = FStreams.find(handle);
    return found == FStreams.end() ? nullptr : found->second;
}

std::shared_ptr<AudioStream> AudioLibrary::TakeStream(std::uint32_t handle) {
    std::lock_guard lock(FMutex);
    const auto found = FStreams.find(handle);
    if (found == FStreams.end()) return nullptr;
    std::shared_ptr<AudioStream> stream = std::move(found->second);
    FStreams.erase(found);
    return stream;
}

std::size_t AudioLibrary::StreamCount() const {
    std::lock_guard lock(FMutex);
    return FStreams.size();
}
