// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test clips written by hand and read back with ffprobe, an independent reader.
#include "converter/engine/FormatCatalogue.h"

#include <QString>
#include <cstdint>
#include <optional>

struct WaveClip {
    int SampleRate = 44100;
    int Channels = 2;
    int Bits = 16;      // 16 or 24, or 32 with Float
    bool Float = false; // IEEE float samples
    double Seconds = 1.0;
    std::uint32_t ChannelMask = 0; // written as WAVE_FORMAT_EXTENSIBLE when set
    QString Title{};               // a LIST INFO title when set
    double DeclaredSeconds = 0;    // what the header claims, when not Seconds (a cut-off file)
};

// A tone of a different pitch in every channel.
void WriteWave(const QString& path, const WaveClip& clip);

struct ProbedAudio {
    QString Codec;
    int Channels = 0;
    int SampleRate = 0;
    QString Layout;
    int BitsPerRawSample = 0;
    double DecodedSeconds = 0; // summed over every decoded frame
    double Seconds = 0;        // what the file says: its stream's duration, else its own
    QString Title;
    qint64 BitRate = 0; // of the stream, else of the file; 0 when not told
};

bool HaveFfprobe();
bool HaveFfmpeg();
// Whether the ffmpeg program can write with the named encoder ("aac", "wmav2").
bool FfmpegHasEncoder(const QString& name);
// Runs ffmpeg quietly, overwriting; false when it failed.
bool RunFfmpeg(const QStringList& arguments);
// Nothing when ffprobe finds no audio stream in the file.
std::optional<ProbedAudio> Probe(const QString& path);

void Truncate(const QString& path, double fraction);

// A file's length as ffprobe sees it, against the source's. Decoders cut MP3's encoder
// delay and padding, so the samples they give are the measure; they do not cut AAC's
// last frame of 1024 samples to the length the MP4 file declares, so there the declared
// length is the measure and the samples may be one frame longer.
void ExpectLength(const ProbedAudio& probed, FormatTag target, double seconds, int sampleRate = 44100);
