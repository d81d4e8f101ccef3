// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/audio/AudioStream.h"

#include <algorithm>

// FFrameBytes reads FDecoder, which is declared and so initialised before it; the decoder must not
// be null.
AudioStream::AudioStream(std::uint32_t handle, std::unique_ptr<AudioDecoder> decoder, std::string fileName)
    : FHandle(handle), FDecoder(std::move(decoder)), FFileName(std::move(fileName)),
      FFrameBytes(static_cast<std::uint64_t>(FDecoder->Format().FrameBytes())) {
    FLengthBytes = FDecoder->LengthFrames() * FFrameBytes;
}

AudioStream::~AudioStream() {
    Stop();
    // Only when the worker itself let go of the last reference, on its way out.
    if (FWorker.joinable()) FWorker.detach();
}

void AudioStream::Stop() {
    bool onWorker;
    {
        std::lock_guard lock(FMutex);
        FStopRequested = true;
        // Cleared under the lock so Deliver and FinishEncoders cannot be using them; their
        // destructors close unfinished files as they are.
        FEncoders.clear();
        onWorker = FWorkerId == std::this_thread::get_id();
    }
    // Interrupt lets a Read in progress return, and the notify makes WaitForPace see
    // FStopRequested.
    FDecoder->Interrupt();
    FWake.notify_all();
    // A thread cannot join itself, so from an end callback on the worker the join is left out.
    if (!onWorker && FWorker.joinable()) FWorker.join();
}

void AudioStream::SetRate(double framesPerSecond) {
    {
        std::lock_guard lock(FMutex);
        FRate = framesPerSecond;
        // The pacing origin moves to the frames already played, so they are not timed again at the
        // new rate.
        FPaceStart = std::chrono::steady_clock::now();
        FPaceStartFrames = FFramesPlayed;
    }
    FWake.notify_all();
}

bool AudioStream::AddEncoder(std::unique_ptr<AudioEncoder> encoder) {
    std::lock_guard lock(FMutex);
    if (FState == State::Ended) return false;
    if (FEncoders.empty()) {
        FEncodedRate = encoder->SampleRate();
        FEncodedChannels = encoder->Channels();
    }
    FEncoders.push_back(std::move(encoder));
    return true;
}

bool AudioStream::EncodedFormat(int& rate, int& channels) const {
    std::lock_guard lock(FMutex);
    rate = FEncodedRate;
    channels = FEncodedChannels;
    return FEncodedRate > 0;
}

void AudioStream::AddEndCallback(std::uint32_t sync, EndCallback callback, void* user) {
    std::lock_guard lock(FMutex);
    // Run copies this list once the stream ends; callbacks added after that are not called.
    FEndSyncs.push_back({sync, callback, user});
}

bool AudioStream::Play() {
    std::lock_guard lock(FMutex);
    if (FState == State::Ended) return false;
    if (FState == State::Playing) return true;
    FState = State::Playing;
    FPaceStart = std::chrono::steady_clock::now();
    FPaceStartFrames = FFramesPlayed;
    FWorker = std::thread(&AudioStream::Run, this);
    return true;
}

void AudioStream::WaitForPace(std::uint64_t framesPlayed) {
    std::unique_lock lock(FMutex);
    FFramesPlayed = framesPlayed;
    for (;;) {
        if (FStopRequested) return;
        // Rate 0 falls back to the source's sample rate; at 88200 on a 44100 Hz source, 44100
        // frames past FPaceStartFrames are due 0.5 s after FPaceStart.
        const double rate = FRate > 0 ? FRate : FDecoder->Format().SampleRate;
        const auto due =
            FPaceStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>((framesPlayed - FPaceStartFrames) / rate));
        if (due <= std::chrono::steady_clock::now()) return;
        FWake.wait_until(lock, due);
    }
}

void AudioStream::NoteSystemError(int error) {
    int none = 0;
    // Only a nonzero errno is stored, and only while none is held, so the first wins.
    if (error != 0) FSystemError.compare_exchange_strong(none, error);
}

bool AudioStream::Deliver(const float* samples, int frames) {
    std::lock_guard lock(FMutex);
    // Every encoder gets the same block; the first that fails ends delivery of it to the rest.
    for (const auto& encoder : FEncoders)
        if (!encoder->Write(samples, frames)) {
            NoteSystemError(encoder->SystemError());
            return false;
        }
    return true;
}

bool AudioStream::FinishEncoders() {
    std::lock_guard lock(FMutex);
    bool complete = true;
    for (const auto& encoder : FEncoders)
        if (!encoder->Finish()) {
            NoteSystemError(encoder->SystemError());
            complete = false;
        }
    return complete;
}

// Stereo (8-byte frames) gives a floor of 32768 bytes; a 10000000-byte length gives 50000 bytes,
// half a percent.
std::uint64_t AudioStream::TruncationTolerance() const {
    // Announced lengths of intact files may count the encoder's delay and padding.
    return std::max<std::uint64_t>(4096 * FFrameBytes, FLengthBytes / 200);
}

void AudioStream::Run() {
    {
        // Play() holds the lock until FWorker is assigned.
        std::lock_guard lock(FMutex);
        FWorkerId = std::this_thread::get_id();
    }
    std::uint64_t frames = 0;
    bool failed = false;
    for (;;) {
        WaitForPace(frames);
        {
            std::lock_guard lock(FMutex);
            if (FStopRequested) break;
        }
        const AudioDecoder::ReadResult result = FDecoder->Read();
        if (result == AudioDecoder::ReadResult::End) break;
        if (result == AudioDecoder::ReadResult::Failed || !Deliver(FDecoder->Samples(), FDecoder->Frames())) {
            failed = true;
            break;
        }
        frames += static_cast<std::uint64_t>(FDecoder->Frames());
        FPositionBytes = frames * FFrameBytes;
    }

    // An end callback may free this stream.
    const std::shared_ptr<AudioStream> self = shared_from_this();
    std::vector<EndSync> syncs;
    {
        std::lock_guard lock(FMutex);
        // A stopped stream ends without callbacks and keeps its announced length; Stop has already
        // dropped the encoders.
        if (FStopRequested) {
            FState = State::Ended;
            return;
        }
        syncs = FEndSyncs;
    }
    const std::uint64_t played = frames * FFrameBytes;
    // A source whose length is known exactly but that ends well before it was cut off.
    if (!failed && FDecoder->LengthExact() && played + TruncationTolerance() < FLengthBytes) failed = true;
    if (!failed) failed = !FinishEncoders();
    // The position reaches the length only when the whole stream went through.
    FLengthBytes = failed ? std::max<std::uint64_t>(FLengthBytes, played + FFrameBytes) : played;
    FState = State::Ended;
    // Called without the lock, since a callback may call Stop, which takes it; data is always 0.
    for (const EndSync& sync : syncs)
        sync.Callback(sync.Sync, FHandle, 0, sync.User);
}
