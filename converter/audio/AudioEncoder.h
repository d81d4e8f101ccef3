// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Encodes float samples of a stream into one output file through FFmpeg.
#include "converter/audio/AudioFormat.h"
#include "converter/audio/FFmpeg.h"

#include <cstdint>
#include <memory>
#include <string>

class AudioEncoder {
  public:
    // AAC and ALAC are written into an MP4 (iTunes) container.
    enum class Kind { MP3, FLAC, OGG, OPUS, WAVE, AAC, ALAC, AIFF };

    // What AAC is written at when nothing else is asked for: about what iTunes writes.
    static constexpr int DefaultAacStereoKbps = 192;
    static constexpr int MinAacStereoKbps = 32;
    static constexpr int MaxAacStereoKbps = 512;
    // Opus: up to two channels share the rate, more get half of it each.
    static constexpr int DefaultOpusStereoKbps = 128;
    static constexpr int MinOpusStereoKbps = 16;
    static constexpr int MaxOpusStereoKbps = 256;

    // Whether this FFmpeg build has the encoder and its container, and it is not
    // hidden by FORMSHIFT_HIDE_AUDIO_ENCODERS.
    static bool Available(Kind kind);
    // Creates the file and writes its header; null on failure, `error` then holding a
    // BASS error code and `systemError` the errno of a failed system call, if one failed.
    // `stereoKbps`: AAC's or Opus's bit rate for two channels (others in proportion); 0 for
    // the default.
    static std::unique_ptr<AudioEncoder> Create(Kind kind, const std::string& path, const AudioFormat& source,
                                                int& error, int* systemError = nullptr, int stereoKbps = 0);
    // An encoder that was not finished closes its file as it is.
    ~AudioEncoder();
    AudioEncoder(const AudioEncoder&) = delete;
    AudioEncoder& operator=(const AudioEncoder&) = delete;

    // Interleaved frames in the source's format; false once anything failed.
    bool Write(const float* samples, int frames);
    // Flushes the encoder and completes the file; false when it could not.
    bool Finish();
    // The errno with which creating or writing the file failed; 0 when nothing failed
    // so, also when the encoder failed for another reason.
    int SystemError() const { return FSystemError; }
    // What the file holds, which is the source's where the format can hold that.
    int SampleRate() const { return FCodec->sample_rate; }
    int Channels() const { return FCodec->ch_layout.nb_channels; }

  private:
    AudioEncoder() = default;
    bool Open(Kind kind, const std::string& path, const AudioFormat& source, int stereoKbps, int& error);
    bool Push(const std::uint8_t* const* planes, int frames);
    bool EncodeFromFifo(int frames);
    bool EncodeSilence();
    bool WritePackets();
    bool ReserveConverted(int frames);
    // Keeps the first failed write's errno, from FFmpeg's result or its output's error.
    void NoteWriteResult(int result);

    OutputContextPtr FOutput;
    AVStream* FStream = nullptr;
    CodecContextPtr FCodec;
    ResamplerPtr FResampler;
    AudioFifoPtr FFifo;
    FramePtr FFrame;
    PacketPtr FPacket;
    std::uint8_t** FConverted = nullptr;
    int FConvertedCapacity = 0;
    int FFrameSize = 0;
    bool FPadLastFrame = false;
    std::int64_t FNextPts = 0;
    bool FFailed = false;
    bool FFinished = false;
    int FSystemError = 0;
};
