// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/converter/audio/AudioTestSupport.h"

#include "tests/support/RunTool.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// Appends the low 16 bits of value, least significant byte first, as RIFF's little-endian fields
// require; any higher bits are dropped, so 0x12345 writes 0x45 then 0x23.
void Put16(QByteArray& out, std::uint32_t value) {
    out.append(char(value & 0xFF)).append(char(value >> 8 & 0xFF));
}
// Writes four little-endian bytes as the low half and then the high half, both through Put16:
// 44100 (0x0000AC44) becomes 44 AC 00 00.
void Put32(QByteArray& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Scans every tag and returns the first whose key equals key when case is ignored, so "TITLE" and
// "title" both answer; returns an empty string when no key matches.
QString TagValue(const QJsonObject& tags, const QString& key) {
    for (auto it = tags.begin(); it != tags.end(); ++it)
        if (it.key().compare(key, Qt::CaseInsensitive) == 0) return it.value().toString();
    return {};
}

} // namespace

// Builds the whole file in memory and then writes it in one call. The fmt body, the optional LIST
// INFO body and the sample data come first, then the RIFF header is put in front with sizes taken
// from the declared frame count, not the written one. A failed open writes nothing and reports
// nothing.
void WriteWave(const QString& path, const WaveClip& clip) {
    // Bits is taken as a multiple of 8; with 16 bits and 2 channels a frame (blockAlign) is 4
    // bytes.
    const int bytesPerSample = clip.Bits / 8;
    const int blockAlign = bytesPerSample * clip.Channels;
    // The frame count rounds Seconds times the rate: 0.3 s at 96000 Hz gives 28800 frames.
    const auto frames = static_cast<std::uint32_t>(std::lround(clip.Seconds * clip.SampleRate));
    // When DeclaredSeconds is set, the header sizes use this count while only `frames` are
    // written, so a DeclaredSeconds above Seconds gives a file whose data falls short of what it
    // declares.
    const auto declaredFrames =
        clip.DeclaredSeconds > 0
            ? static_cast<std::uint32_t>(std::lround(clip.DeclaredSeconds * clip.SampleRate))
            : frames;

    QByteArray format;
    // The tag is 0xFFFE (extensible) whenever a mask is set, even with Float, and the sub-format
    // GUID appended below is always PCM; without a mask it is 3 for float and 1 for integer PCM.
    Put16(format, clip.ChannelMask ? 0xFFFE : clip.Float ? 3 : 1);
    Put16(format, clip.Channels);
    Put32(format, clip.SampleRate);
    // The byte rate is rate times frame size: 44100 × 4 = 176400 for 16-bit stereo.
    Put32(format, clip.SampleRate * blockAlign);
    Put16(format, blockAlign);
    Put16(format, clip.Bits);
    // The extension adds cbSize 22, valid bits equal to the container bits, the mask and the
    // 16-byte GUID, which makes the fmt body 40 bytes instead of 16.
    if (clip.ChannelMask) {
        Put16(format, 22);
        Put16(format, clip.Bits);
        Put32(format, clip.ChannelMask);
        // The PCM sub-format GUID.
        format.append(QByteArray::fromHex("0100000000001000800000aa00389b71"));
    }
    QByteArray info;
    // The title is NUL-terminated and then padded to an even length to keep chunks word-aligned:
    // "Hi" becomes 3 bytes and then 4.
    if (!clip.Title.isEmpty()) {
        QByteArray title = clip.Title.toUtf8();
        title.append('\0');
        if (title.size() % 2) title.append('\0');
        info.append("INFO").append("INAM");
        Put32(info, title.size());
        info.append(title);
    }
    QByteArray data;
    data.reserve(frames * blockAlign);
    for (std::uint32_t i = 0; i < frames; ++i) {
        for (int c = 0; c < clip.Channels; ++c) {
            // Each channel gets its own pitch, 330 Hz plus 110 Hz per channel index (330, 440,
            // 550, ...), at amplitude 0.4 so the peaks stay well under full scale.
            const double value =
                0.4 * std::sin(2 * std::numbers::pi * (330.0 + 110.0 * c) * i / clip.SampleRate);
            std::int32_t sample = 0;
            // A float sample keeps its raw bit pattern in the int32, so the byte loop below writes
            // the float's four bytes unchanged; this only makes sense with Bits set to 32.
            if (clip.Float)
                sample = std::bit_cast<std::int32_t>(static_cast<float>(value));
            else
                sample = static_cast<std::int32_t>(std::lround(value * ((1 << (clip.Bits - 1)) - 1)));
            // Bytes are written least significant first; for 24 bits only the low three bytes are
            // written, and they carry the sign because every value fits in 24 bits.
            for (int b = 0; b < bytesPerSample; ++b)
                data.append(char(sample >> (8 * b) & 0xFF));
        }
    }

    QByteArray file("RIFF");
    // Counts everything after the size field itself: "WAVE" (4), the fmt header (8) plus its body,
    // the LIST chunk when there is one, and the data header (8) plus the declared data. For the
    // default clip this is 4 + 8 + 16 + 8 + 176400 = 176436.
    const std::uint32_t riffSize =
        4 + 8 + format.size() + (info.isEmpty() ? 0 : 8 + info.size()) + 8 + declaredFrames * blockAlign;
    Put32(file, riffSize);
    file.append("WAVE").append("fmt ");
    Put32(file, format.size());
    file.append(format);
    if (!info.isEmpty()) {
        file.append("LIST");
        Put32(file, info.size());
        file.append(info);
    }
    file.append("data");
    // The declared size, not the written one, so with DeclaredSeconds above Seconds a reader
    // expects more data than the file holds.
    Put32(file, declaredFrames * blockAlign);
    file.append(data);

    QFile out(path);
    if (out.open(QIODevice::WriteOnly)) out.write(file);
}

bool HaveFfprobe() {
    return !QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty();
}

bool HaveFfmpeg() {
    return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
}

// The encoder list is fetched once per process and kept in a static; if ffmpeg cannot be run the
// list stays empty and every call answers false for the rest of the run.
bool FfmpegHasEncoder(const QString& name) {
    static const QByteArray list = [] {
        const auto listed = RunTool(QStringLiteral("ffmpeg"), {"-hide_banner", "-encoders"});
        return listed ? *listed : QByteArray();
    }();
    // Lines read " A....D name   description".
    for (const QByteArray& line : list.split('\n')) {
        // simplified() trims and collapses the whitespace, so the flags column becomes field 0 and
        // the encoder name becomes field 1.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && fields[1] == name.toUtf8()) return true;
    }
    return false;
}

// -v error keeps ffmpeg quiet except for errors, -nostdin stops it reading the terminal, and -y
// overwrites without asking; the result is whether RunTool returned a value.
bool RunFfmpeg(const QStringList& arguments) {
    return RunTool(QStringLiteral("ffmpeg"), QStringList{"-v", "error", "-nostdin", "-y"} + arguments)
        .has_value();
}

std::optional<ProbedAudio> Probe(const QString& path) {
    QProcess ffprobe;
    // Only the first audio stream (a:0) is selected, and each frame's nb_samples is requested so
    // the decoded length can be summed; the "file:" prefix makes ffprobe read the path as a plain
    // file.
    ffprobe.start(QStringLiteral("ffprobe"),
                  {"-v", "error", "-print_format", "json", "-show_format", "-show_streams", "-select_streams",
                   "a:0", "-show_entries", "frame=nb_samples", "file:" + path});
    // Waits up to 60 s; a timeout or a nonzero exit gives nullopt.
    if (!ffprobe.waitForFinished(60000) || ffprobe.exitCode() != 0) return std::nullopt;
    const QJsonObject root = QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object();
    const QJsonArray streams = root["streams"].toArray();
    if (streams.isEmpty()) return std::nullopt;
    const QJsonObject stream = streams.first().toObject();
    ProbedAudio probed;
    probed.Codec = stream["codec_name"].toString();
    probed.Channels = stream["channels"].toInt();
    // ffprobe writes sample_rate and bits_per_raw_sample as JSON strings, hence toString before
    // toInt; an absent field gives 0.
    probed.SampleRate = stream["sample_rate"].toString().toInt();
    probed.Layout = stream["channel_layout"].toString();
    probed.BitsPerRawSample = stream["bits_per_raw_sample"].toString().toInt();
    qint64 samples = 0;
    // Sums each frame's samples: 43 frames of 1024 samples is 44032, which at 44100 Hz is about
    // 0.998 s.
    for (const QJsonValue frame : root["frames"].toArray())
        samples += frame.toObject()["nb_samples"].toInt();
    // When the rate is unknown, DecodedSeconds stays 0 so nothing is divided by zero.
    if (probed.SampleRate > 0) probed.DecodedSeconds = double(samples) / probed.SampleRate;
    probed.Seconds = stream["duration"].toString().toDouble();
    // A missing or empty stream duration parses as 0, so the container's duration is used instead.
    if (probed.Seconds <= 0) probed.Seconds = root["format"].toObject()["duration"].toString().toDouble();
    probed.BitRate = stream["bit_rate"].toString().toLongLong();
    if (probed.BitRate == 0) probed.BitRate = root["format"].toObject()["bit_rate"].toString().toLongLong();
    // The container's tags are read first and the stream's tags only when the container gives no
    // title.
    probed.Title = TagValue(root["format"].toObject()["tags"].toObject(), "title");
    if (probed.Title.isEmpty()) probed.Title = TagValue(stream["tags"].toObject(), "title");
    return probed;
}

// Keeps the first fraction of the bytes: 0.5 cuts a 10000-byte file to 5000. If the file does not
// open it stays as it was.
void Truncate(const QString& path, double fraction) {
    QFile file(path);
    if (file.open(QIODevice::ReadWrite)) file.resize(static_cast<qint64>(file.size() * fraction));
}

// For M4A the declared length must be within 2 %, and the decoded samples may run at most one
// 1024-sample frame past it: at 48000 Hz, 0.3 s allows up to about 0.3213 s. Every other target is
// judged by decoded samples within the smaller of 10 ms and 2 %, so 1 s allows 10 ms and 0.3 s
// allows 6 ms.
void ExpectLength(const ProbedAudio& probed, FormatTag target, double seconds, int sampleRate) {
    if (target == FormatTag::M4A) {
        EXPECT_NEAR(probed.Seconds, seconds, seconds * 0.02);
        EXPECT_GE(probed.DecodedSeconds, seconds - 0.001);
        EXPECT_LE(probed.DecodedSeconds, seconds + 1024.0 / sampleRate);
    } else {
        EXPECT_NEAR(probed.DecodedSeconds, seconds, std::min(0.01, seconds * 0.02));
    }
}
