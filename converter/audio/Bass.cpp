// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/audio/Bass.h"

#include "converter/audio/AudioLibrary.h"
#include "converter/audio/FFmpeg.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <cmath>

namespace {

// Implements the BASS-style entry points on top of AudioLibrary's registry of AudioStream objects.
// Each call looks up its stream by handle, checks its arguments in a fixed order, passes the work
// to AudioStream or AudioEncoder, and records the outcome through Fail or Succeed. Stream, encoder
// and sync handles all come from AudioLibrary::NewHandle. BASS_Init must succeed before
// BASS_StreamCreateFile, and encoders attach to an existing stream that has not ended. LastError
// is kept per thread, so BASS_ErrorGetCode reports only the calling thread's last call.
thread_local int LastError = BASS_OK;

// Records the error and returns the failure value, so each failing return fits on one line.
template <typename T> T Fail(int error, T result) {
    LastError = error;
    return result;
}

// Resets the code to BASS_OK, so a call that succeeds clears an earlier error.
template <typename T> T Succeed(T result) {
    LastError = BASS_OK;
    return result;
}

// UTF-16 with BASS_UNICODE, else UTF-8; in the file system's encoding.
std::string FileNameOf(const void* name, DWORD flags) {
    // UTF-16 names go through QString to the local file-system encoding, while 8-bit names are
    // taken unchanged. Callers check for null or empty names first.
    if (flags & BASS_UNICODE)
        return QFile::encodeName(QString::fromUtf16(static_cast<const char16_t*>(name))).toStdString();
    return static_cast<const char*>(name);
}

bool IsEmptyText(const void* text, DWORD flags) {
    // A null pointer counts as empty text, so a null `options` means no options.
    if (!text) return true;
    return flags & BASS_UNICODE ? *static_cast<const char16_t*>(text) == 0
                                : *static_cast<const char*>(text) == 0;
}

std::shared_ptr<AudioStream> FindStream(DWORD handle) {
    // The shared_ptr keeps the stream alive for the rest of the call, even if another thread frees
    // its handle at the same time.
    return AudioLibrary::Instance().Stream(handle);
}

// stereoKbps stays 0 for kinds that take no bitrate. The checks run in this order: the handle,
// then the file name, then whether the stream has ended.
HENCODE StartEncoder(DWORD handle, AudioEncoder::Kind kind, DWORD flags, const void* filename,
                     int stereoKbps = 0) {
    const std::shared_ptr<AudioStream> stream = FindStream(handle);
    if (!stream) return Fail(BASS_ERROR_HANDLE, 0u);
    if (!filename || IsEmptyText(filename, flags)) return Fail(BASS_ERROR_ILLPARAM, 0u);
    if (stream->Ended()) return Fail(BASS_ERROR_ENDED, 0u);
    int error = BASS_OK, systemError = 0;
    std::unique_ptr<AudioEncoder> encoder = AudioEncoder::Create(
        kind, FileNameOf(filename, flags), stream->Format(), error, &systemError, stereoKbps);
    if (!encoder) {
        // The errno from the failed create is stored on the stream, so BASS_ChannelGetSystemError
        // can tell a full disk from a bad source.
        stream->NoteSystemError(systemError);
        return Fail(error, 0u);
    }
    // A stream that refuses the encoder is reported as ended.
    if (!stream->AddEncoder(std::move(encoder))) return Fail(BASS_ERROR_ENDED, 0u);
    return Succeed(AudioLibrary::Instance().NewHandle());
}

HENCODE StartAddOn(DWORD handle, AudioEncoder::Kind kind, const void* options, DWORD flags,
                   const void* filename) {
    // The encoders' own defaults are the only settings offered.
    if (!IsEmptyText(options, flags)) return Fail(BASS_ERROR_ILLPARAM, 0u);
    return StartEncoder(handle, kind, flags, filename);
}

// "--bitrate N" with N from `min` to `max`; `fallback` for no options, 0 for anything else.
int StereoKbps(const void* options, DWORD flags, int fallback, int min, int max) {
    // Splitting skips empty parts, so extra spaces are fine. "--bitrate 96" with bounds 16 to 256
    // gives 96, while "--bitrate 300" or "--bitrate=96" gives 0.
    if (IsEmptyText(options, flags)) return fallback;
    const QString text = flags & BASS_UNICODE ? QString::fromUtf16(static_cast<const char16_t*>(options))
                                              : QString::fromUtf8(static_cast<const char*>(options));
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() != 2 || words[0] != QLatin1String("--bitrate")) return 0;
    bool ok = false;
    const int kbps = words[1].toInt(&ok);
    return ok && kbps >= min && kbps <= max ? kbps : 0;
}

} // namespace

int BASS_ErrorGetCode() {
    return LastError;
}

// Returns -1 and sets BASS_ERROR_HANDLE for an unknown handle.
int BASS_ChannelGetSystemError(DWORD handle) {
    const std::shared_ptr<AudioStream> stream = FindStream(handle);
    if (!stream) return Fail(BASS_ERROR_HANDLE, -1);
    return Succeed(stream->SystemError());
}

BOOL BASS_Init(int device, DWORD, DWORD, void*, const void*) {
    // The device value is only checked for range; freq, flags, window and dsguid are ignored.
    if (device < -1) return Fail(BASS_ERROR_ILLPARAM, 0);
    // A second Start fails and is reported as BASS_ERROR_ALREADY.
    if (!AudioLibrary::Instance().Start()) return Fail(BASS_ERROR_ALREADY, 0);
    // Failures reach the caller as error codes; the program writes nothing to its console.
    av_log_set_level(AV_LOG_QUIET);
    return Succeed(1);
}

BOOL BASS_Free() {
    // Stopping a library that was never started is reported as BASS_ERROR_INIT.
    if (!AudioLibrary::Instance().Stop()) return Fail(BASS_ERROR_INIT, 0);
    return Succeed(1);
}

HSTREAM BASS_StreamCreateFile(BOOL mem, const void* file, QWORD offset, QWORD length, DWORD flags) {
    AudioLibrary& library = AudioLibrary::Instance();
    if (!library.Started()) return Fail(BASS_ERROR_INIT, 0u);
    // Memory streams and file sections are refused with BASS_ERROR_NOTAVAIL, before the file name
    // is even checked.
    if (mem || offset != 0 || length != 0) return Fail(BASS_ERROR_NOTAVAIL, 0u);
    if (IsEmptyText(file, flags)) return Fail(BASS_ERROR_FILEOPEN, 0u);
    const std::string path = FileNameOf(file, flags);
    int error = BASS_OK;
    std::unique_ptr<AudioDecoder> decoder = AudioDecoder::Open(path, error);
    if (!decoder) return Fail(error, 0u);
    // The handle is taken first because the stream is constructed knowing its own handle.
    const HSTREAM handle = library.NewHandle();
    if (!library.AddStream(handle, std::make_shared<AudioStream>(handle, std::move(decoder), path)))
        return Fail(BASS_ERROR_INIT, 0u);
    return Succeed(handle);
}

BOOL BASS_StreamFree(HSTREAM handle) {
    // Takes the stream out of the registry before stopping it, so later lookups already fail with
    // BASS_ERROR_HANDLE.
    const std::shared_ptr<AudioStream> stream = AudioLibrary::Instance().TakeStream(handle);
    if (!stream) return Fail(BASS_ERROR_HANDLE, 0);
    stream->Stop();
    return Succeed(1);
}

QWORD BASS_ChannelGetLength(DWORD handle, DWORD mode) {
    const std::shared_ptr<AudioStream> stream = FindStream(handle);
    // A failure returns all bits set. Only byte mode is offered.
    if (!stream) return Fail(BASS_ERROR_HANDLE, ~QWORD{0});
    if (mode != BASS_POS_BYTE) return Fail(BASS_ERROR_NOTAVAIL, ~QWORD{0});
    return Succeed<QWORD>(stream->LengthBytes());
}

QWORD BASS_ChannelGetPosition(DWORD handle, DWORD mode) {
    const std::shared_ptr<AudioStream> stream = FindStream(handle);
    if (!stream) return Fail(BASS_ERROR_HANDLE, ~QWORD{0});
    if (mode != BASS_POS_BYTE) return Fail(BASS_ERROR_NOTAVAIL, ~QWORD{0});
    return Succeed<QWORD>(stream->PositionBytes());
}

double BASS_ChannelBytes2Seconds(DWORD handle, QWORD pos) {
    const std::shared_ptr<AudioStream> stream = FindStream(handle);
    if (!stream) return Fail(BASS_ERROR_HANDLE, -1.0);
    const AudioFormat& format = stream->Format();
    // Seconds are bytes divided by frame size and by rate. With 8-byte frames at 48000 Hz,
    // 3,840,000 bytes give 10 seconds.
    return Succeed(static_cast<double>(pos) / format.FrameBytes() / format.SampleRate);
}

BOOL BASS_ChannelGetInfo(DWORD handle, BASS_CHANNELINFO* info) {
    const std::shared_ptr<AudioStream> stream = FindStream(handle);
    if (!stream) return Fail(BASS_ERROR_HANDLE, 0);
    if (!info) return Fail(BASS_ERROR_ILLPARAM, 0);
    const AudioFormat& format = stream->Format();
    *info = BASS_CHANNELINFO{};
    info->freq = static_cast<DWORD>(format.SampleRate);
    info->chans = static_cast<DWORD>(format.Channels());
    info->flags = BASS_SAMPLE_FLOAT;
    info->ctype = stream->ContainerType();
    info->origres = static_cast<DWORD>(format.OriginalBits);
    // Points into the stream's own string, which lives as long as the stream.
    info->filename = stream->FileName().c_str();
    return Succeed(1);
}

BOOL BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value) {
    const std::shared_ptr<AudioStream> stream = FindStream(handle);
    if (!stream) return Fail(BASS_ERROR_HANDLE, 0);
    // Checked before the attribute type, so a NaN with an unknown attribute fails with ILLPARAM
    // rather than ILLTYPE.
    if (!std::isfinite(value) || value < 0) return Fail(BASS_ERROR_ILLPARAM, 0);
    switch (attrib) {
    case BASS_ATTRIB_FREQ:
        stream->SetRate(value);
        return Succeed(1);
    case BASS_ATTRIB_VOL:
        stream->SetVolume(value);
        return Succeed(1);
    default:
        return Fail(BASS_ERROR_ILLTYPE, 0);
    }
}

BOOL BASS_ChannelPlay(DWORD handle, BOOL restart) {
    const std::shared_ptr<AudioStream> stream = FindStream(handle);
    if (!stream) return Fail(BASS_ERROR_HANDLE, 0);
    // A restart is refused once the stream is playing or has ended. Without `restart`, the
    // decision is left to Play.
    if (restart && (stream->Playing() || stream->Ended())) return Fail(BASS_ERROR_NOTAVAIL, 0);
    if (!stream->Play()) return Fail(BASS_ERROR_ENDED, 0);
    return Succeed(1);
}

DWORD BASS_ChannelIsActive(DWORD handle) {
    const std::shared_ptr<AudioStream> stream = FindStream(handle);
    // An unknown handle reads as stopped and also sets BASS_ERROR_HANDLE.
    if (!stream) return Fail(BASS_ERROR_HANDLE, BASS_ACTIVE_STOPPED);
    return Succeed(stream->Playing() ? BASS_ACTIVE_PLAYING : BASS_ACTIVE_STOPPED);
}

HSYNC BASS_ChannelSetSync(DWORD handle, DWORD type, QWORD, SYNCPROC* proc, void* user) {
    const std::shared_ptr<AudioStream> stream = FindStream(handle);
    if (!stream) return Fail(BASS_ERROR_HANDLE, 0u);
    // Clears the MIXTIME and ONETIME bits and requires exactly BASS_SYNC_END in what is left: END
    // | ONETIME passes, while 0 fails. The sync's param is ignored.
    if (!proc || (type & ~(BASS_SYNC_MIXTIME | BASS_SYNC_ONETIME)) != BASS_SYNC_END)
        return Fail(BASS_ERROR_ILLTYPE, 0u);
    const HSYNC sync = AudioLibrary::Instance().NewHandle();
    stream->AddEndCallback(sync, proc, user);
    return Succeed(sync);
}

BOOL BASS_ChannelGetEncodedInfo(DWORD handle, BASS_CHANNELINFO* info) {
    const std::shared_ptr<AudioStream> stream = FindStream(handle);
    if (!stream) return Fail(BASS_ERROR_HANDLE, 0);
    if (!info) return Fail(BASS_ERROR_ILLPARAM, 0);
    int rate = 0, channels = 0;
    // A stream without an encoder has no encoded format.
    if (!stream->EncodedFormat(rate, channels)) return Fail(BASS_ERROR_NOTAVAIL, 0);
    *info = BASS_CHANNELINFO{};
    info->freq = static_cast<DWORD>(rate);
    info->chans = static_cast<DWORD>(channels);
    return Succeed(1);
}

HENCODE BASS_Encode_Start(DWORD handle, const void* cmdline, DWORD flags, ENCODEPROC*, void*) {
    // Only the built-in WAVE and AIFF writers: outside encoder programs are never started.
    if (!(flags & BASS_ENCODE_PCM)) return Fail(BASS_ERROR_NOTAVAIL, 0u);
    // `cmdline` is used as the output file name; proc and user are ignored.
    return StartEncoder(handle,
                        flags & BASS_ENCODE_AIFF ? AudioEncoder::Kind::AIFF : AudioEncoder::Kind::WAVE, flags,
                        cmdline);
}

// MP3, FLAC, OGG and ALAC take no options and defer to StartAddOn.
HENCODE BASS_Encode_MP3_StartFile(DWORD handle, const void* options, DWORD flags, const void* filename) {
    return StartAddOn(handle, AudioEncoder::Kind::MP3, options, flags, filename);
}

HENCODE BASS_Encode_FLAC_StartFile(DWORD handle, const void* options, DWORD flags, const void* filename) {
    return StartAddOn(handle, AudioEncoder::Kind::FLAC, options, flags, filename);
}

HENCODE BASS_Encode_OGG_StartFile(DWORD handle, const void* options, DWORD flags, const void* filename) {
    return StartAddOn(handle, AudioEncoder::Kind::OGG, options, flags, filename);
}

HENCODE BASS_Encode_OPUS_StartFile(DWORD handle, const void* options, DWORD flags, const void* filename) {
    // No options gives the Opus default. A rejected option string comes back as 0, which is
    // reported as BASS_ERROR_ILLPARAM.
    const int kbps = StereoKbps(options, flags, AudioEncoder::DefaultOpusStereoKbps,
                                AudioEncoder::MinOpusStereoKbps, AudioEncoder::MaxOpusStereoKbps);
    if (!kbps) return Fail(BASS_ERROR_ILLPARAM, 0u);
    return StartEncoder(handle, AudioEncoder::Kind::OPUS, flags, filename, kbps);
}

HENCODE BASS_Encode_AAC_StartFile(DWORD handle, const void* options, DWORD flags, const void* filename) {
    // Same as Opus, with the AAC bounds and default.
    const int kbps = StereoKbps(options, flags, AudioEncoder::DefaultAacStereoKbps,
                                AudioEncoder::MinAacStereoKbps, AudioEncoder::MaxAacStereoKbps);
    if (!kbps) return Fail(BASS_ERROR_ILLPARAM, 0u);
    return StartEncoder(handle, AudioEncoder::Kind::AAC, flags, filename, kbps);
}

// ALAC takes the same path as the other add-ons that accept no options.
HENCODE BASS_Encode_ALAC_StartFile(DWORD handle, const void* options, DWORD flags, const void* filename) {
    return StartAddOn(handle, AudioEncoder::Kind::ALAC, options, flags, filename);
}
