// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/audio/AudioConverter.h"

#include "converter/audio/AudioEncoder.h"
#include "converter/audio/AudioTags.h"
#include "converter/audio/Bass.h"
#include "converter/engine/OutputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <mutex>

static_assert(MinAacBitrate >= AudioEncoder::MinAacStereoKbps &&
                  MaxAacBitrate <= AudioEncoder::MaxAacStereoKbps,
              "every AAC bit rate of the setting is one the encoder takes");
static_assert(MinOpusBitrate >= AudioEncoder::MinOpusStereoKbps &&
                  MaxOpusBitrate <= AudioEncoder::MaxOpusStereoKbps,
              "every Opus bit rate of the setting is one the encoder takes");

namespace {

// Wakes the poll as soon as the stream stops playing.
class EndSignal {
  public:
    static void Notify(HSYNC, DWORD, DWORD, void* user) {
        auto* signal = static_cast<EndSignal*>(user);
        {
            std::lock_guard lock(signal->FMutex);
            signal->FEnded = true;
        }
        signal->FWake.notify_all();
    }

    void WaitFor(std::chrono::milliseconds timeout) {
        std::unique_lock lock(FMutex);
        FWake.wait_for(lock, timeout, [this] { return FEnded; });
    }

  private:
    std::mutex FMutex;
    std::condition_variable FWake;
    bool FEnded = false;
};

// Frees the stream on every way out, and with it the encoder, which closes its file
// first; an output that did not become complete is removed then.
class StreamGuard {
  public:
    StreamGuard(HSTREAM stream, const QString& output, bool unnamed)
        : FStream(stream), FOutput(output), FUnnamed(unnamed) {}
    ~StreamGuard() {
        BASS_StreamFree(FStream);
        // An unnamed output goes with its last descriptor.
        if (FOutputStarted && !FComplete && !FUnnamed) QFile::remove(FOutput);
    }
    StreamGuard(const StreamGuard&) = delete;
    StreamGuard& operator=(const StreamGuard&) = delete;

    void OutputStarted() { FOutputStarted = true; }
    void Complete() { FComplete = true; }

  private:
    HSTREAM FStream;
    QString FOutput;
    bool FUnnamed;
    bool FOutputStarted = false;
    bool FComplete = false;
};

std::int64_t Milliseconds(HSTREAM stream, QWORD bytes) {
    return static_cast<std::int64_t>(std::nearbyint(BASS_ChannelBytes2Seconds(stream, bytes) * 1000.0));
}

// A failed call of the audio layer, with its reason in plain words. The file is named
// where the reason is shown; the output's own name is only a staging name.
std::string FailedCall(const char* what) {
    const int code = BASS_ErrorGetCode();
    const char* reason = nullptr;
    switch (code) {
    case BASS_ERROR_FILEOPEN:
        reason = "the file cannot be opened";
        break;
    case BASS_ERROR_FILEFORM:
        reason = "it is no audio file, or one of a kind this build cannot read";
        break;
    case BASS_ERROR_NOTAUDIO:
        reason = "it has no audio stream";
        break;
    case BASS_ERROR_CODEC:
        reason = "this build has no codec for its audio";
        break;
    case BASS_ERROR_FORMAT:
        reason = "the encoder does not take the sound's rate, channels or sample format";
        break;
    case BASS_ERROR_MEM:
        reason = "out of memory";
        break;
    case BASS_ERROR_CREATE:
        reason = "the file cannot be created";
        break;
    case BASS_ERROR_NOTAVAIL:
        reason = "this build has no encoder for the target format";
        break;
    case BASS_ERROR_INIT:
    case BASS_ERROR_HANDLE:
        reason = "the audio layer is not started";
        break;
    default:
        return std::string(what) + " (audio error " + std::to_string(code) + ")";
    }
    return std::string(what) + ": " + reason;
}

// A full disk or a folder that cannot be written to stops the encoder as a damaged
// source would stop the stream; the user is told which it was.
void ThrowOnWriteFailure(HSTREAM stream, const QString& output) {
    const int error = BASS_ChannelGetSystemError(stream);
    if (error > 0) throw ConversionError(WriteFailure(output, error).toStdString());
}

HENCODE StartEncoder(HSTREAM stream, const ConversionJob& job) {
    const char16_t* path = reinterpret_cast<const char16_t*>(job.OutputPath.utf16());
    const DWORD flags = BASS_UNICODE | BASS_ENCODE_AUTOFREE;
    switch (job.TargetFormat) {
    case FormatTag::MP3:
        return BASS_Encode_MP3_StartFile(stream, u"", flags, path);
    case FormatTag::FLAC:
        return BASS_Encode_FLAC_StartFile(stream, u"", flags, path);
    case FormatTag::OGG:
        return BASS_Encode_OGG_StartFile(stream, u"", flags, path);
    case FormatTag::OPUS: {
        const int kbps = std::clamp(job.Settings.OpusBitrate, MinOpusBitrate, MaxOpusBitrate);
        const QString options = QStringLiteral("--bitrate %1").arg(kbps);
        return BASS_Encode_OPUS_StartFile(stream, options.utf16(), flags, path);
    }
    case FormatTag::WAVE:
        return BASS_Encode_Start(stream, path, BASS_UNICODE | BASS_ENCODE_PCM, nullptr, nullptr);
    case FormatTag::M4A: {
        const int kbps = std::clamp(job.Settings.AacBitrate, MinAacBitrate, MaxAacBitrate);
        const QString options = QStringLiteral("--bitrate %1").arg(kbps);
        return BASS_Encode_AAC_StartFile(stream, options.utf16(), flags, path);
    }
    case FormatTag::ALAC:
        return BASS_Encode_ALAC_StartFile(stream, u"", flags, path);
    case FormatTag::AIFF:
        return BASS_Encode_Start(stream, path, BASS_UNICODE | BASS_ENCODE_PCM | BASS_ENCODE_AIFF, nullptr,
                                 nullptr);
    default:
        return 0;
    }
}

// The source's rate and channels are kept wherever the target holds them; what it
// cannot hold is named (a higher rate than Opus's or MP3's, more channels than MP3's).
QStringList FormatChanges(HSTREAM stream, const BASS_CHANNELINFO& source, FormatTag target) {
    BASS_CHANNELINFO written;
    if (!BASS_ChannelGetEncodedInfo(stream, &written)) return {};
    QStringList changes;
    const QString format = FormatName(target);
    if (written.freq < source.freq)
        changes << QStringLiteral("sample rate lowered from %1 Hz to %2 Hz: %3 holds no higher")
                       .arg(source.freq)
                       .arg(written.freq)
                       .arg(format);
    if (written.chans < source.chans)
        changes << QStringLiteral("channels mixed down from %1 to %2: %3 holds no layout of %1 channels")
                       .arg(source.chans)
                       .arg(written.chans)
                       .arg(format);
    return changes;
}

// Plays the source into the encoder; the output file is closed when this returns.
// `changes` receives what of the source's format the output could not keep.
TModifyProgress Encode(const ConversionJob& job, QStringList& changes) {
    // A private name is fresh; whatever is there already belongs to someone else.
    if (!job.OutputCreated && (QFileInfo::exists(job.OutputPath) || QFileInfo(job.OutputPath).isSymLink()))
        throw ConversionError("the output exists already");

    EndSignal ended; // outlives the stream, whose worker may still signal it
    const HSTREAM stream = BASS_StreamCreateFile(0, job.SourcePath.utf16(), 0, 0, BASS_UNICODE);
    if (!stream) throw ConversionError(FailedCall("cannot read the audio of the source"));
    StreamGuard guard(stream, job.OutputPath, job.OutputCreated);

    const std::int64_t lengthMs = Milliseconds(stream, BASS_ChannelGetLength(stream, BASS_POS_BYTE));
    BASS_CHANNELINFO info;
    BASS_ChannelGetInfo(stream, &info);
    BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL, 0.0f);
    // A rate this high never waits. A source that does not tell its length plays as
    // fast as one of an hour would, not in real time.
    const std::int64_t rate = static_cast<std::int64_t>(info.freq) * (lengthMs > 0 ? lengthMs : 3600000);
    BASS_ChannelSetAttribute(stream, BASS_ATTRIB_FREQ, static_cast<float>(rate));

    if (!StartEncoder(stream, job)) {
        const std::string why = BASS_ErrorGetCode() == BASS_ERROR_NOTAVAIL
                                    ? std::string("this build has no encoder for the target format")
                                    : FailedCall("cannot create the output");
        ThrowOnWriteFailure(stream, job.OutputPath);
        throw ConversionError(why);
    }
    guard.OutputStarted();
    changes = FormatChanges(stream, info, job.TargetFormat);
    BASS_ChannelSetSync(stream, BASS_SYNC_END | BASS_SYNC_ONETIME, 0, &EndSignal::Notify, &ended);
    if (!BASS_ChannelPlay(stream, 0)) throw ConversionError(FailedCall("cannot play the source"));

    bool finished = false;
    do {
        // A stop is noticed within a slice, the percentage shown once per interval.
        for (auto waited = std::chrono::milliseconds(0); waited < AudioPollInterval && !finished;
             waited += AudioStopSlice) {
            ended.WaitFor(AudioStopSlice);
            finished = BASS_ChannelIsActive(stream) == BASS_ACTIVE_STOPPED;
            if (job.CheckCancelled()) break;
        }
        const std::int64_t positionMs = Milliseconds(stream, BASS_ChannelGetPosition(stream, BASS_POS_BYTE));
        const double percent = lengthMs > 0 ? std::nearbyint(positionMs * 100.0 / lengthMs) : 0.0;
        job.SetItemPercent(static_cast<int>(std::clamp(percent, 0.0, 100.0)));
        if (job.CheckCancelled()) return TModifyProgress::Cancelled;
    } while (!finished);

    const QWORD position = BASS_ChannelGetPosition(stream, BASS_POS_BYTE);
    // The stream was freed under the conversion (the library released): nothing is known of the output.
    if (position == ~QWORD{0}) throw ConversionError("the audio layer was released during the conversion");
    if (position == 0) throw ConversionError("the source holds no audio");
    if (position < BASS_ChannelGetLength(stream, BASS_POS_BYTE)) {
        ThrowOnWriteFailure(stream, job.OutputPath);
        throw ConversionError(
            "the source is damaged or cut off, or the output could not be written completely");
    }
    guard.Complete();
    return TModifyProgress::Finalised;
}

} // namespace

void AudioLayer::InitiateLibraries() {
    BASS_Init(-1, 44100, 0, nullptr, nullptr);
}

void AudioLayer::FreeLibraries() {
    BASS_Free();
}

TModifyProgress ConvertAudio(const ConversionJob& job) {
    if (!IsAudioFormat(job.TargetFormat) || !IsTargetFormat(job.TargetFormat))
        return TModifyProgress::FormatErr;
    QStringList changes;
    const TModifyProgress result = Encode(job, changes);
    if (result != TModifyProgress::Finalised) return result;
    for (const QString& change : changes)
        job.ReportLoss(change);
    CarryAudioTags(job.SourcePath, job.OutputPath, job.TargetFormat, job.ReportLoss);
    return result;
}
