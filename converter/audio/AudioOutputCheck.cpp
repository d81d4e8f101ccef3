// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/audio/AudioOutputCheck.h"

#include "converter/audio/FFmpeg.h"

#include <QFile>
#include <cmath>

double DecodedAudioSeconds(const QString& path, QString* error) {
    // Stores the reason only when the caller asked for one, and yields -1 as the failure value.
    const auto fail = [error](const QString& why) {
        if (error) *error = why;
        return -1.0;
    };
    AVFormatContext* opened = nullptr;
    // QFile::encodeName gives the path in the file system's local encoding.
    int result = avformat_open_input(&opened, QFile::encodeName(path).constData(), nullptr, nullptr);
    if (result < 0) return fail(QString::fromStdString(AvErrorText(result)));
    // Owned only from here: when avformat_open_input fails it frees the context itself.
    const InputContextPtr input(opened);
    if ((result = avformat_find_stream_info(input.get(), nullptr)) < 0)
        return fail(QString::fromStdString(AvErrorText(result)));
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) return fail(QStringLiteral("it holds no audio stream that can be decoded"));
    const CodecContextPtr decoder(avcodec_alloc_context3(codec));
    if (!decoder) return fail(QStringLiteral("out of memory"));
    avcodec_parameters_to_context(decoder.get(), input->streams[stream]->codecpar);
    if ((result = avcodec_open2(decoder.get(), codec, nullptr)) < 0)
        return fail(QString::fromStdString(AvErrorText(result)));
    const PacketPtr packet(av_packet_alloc());
    const FramePtr frame(av_frame_alloc());
    if (!packet || !frame) return fail(QStringLiteral("out of memory"));
    double seconds = 0;
    // Takes every frame the decoder has ready; EAGAIN (it needs more input) and EOF (it is
    // flushed) both end the loop without failure. A 1152-sample frame at 44100 Hz adds about 0.026
    // s.
    const auto drain = [&]() -> int {
        for (;;) {
            const int got = avcodec_receive_frame(decoder.get(), frame.get());
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return 0;
            if (got < 0) return got;
            if (frame->sample_rate > 0) seconds += double(frame->nb_samples) / frame->sample_rate;
            av_frame_unref(frame.get());
        }
    };
    for (;;) {
        result = av_read_frame(input.get(), packet.get());
        if (result == AVERROR_EOF) break;
        if (result < 0) return fail(QString::fromStdString(AvErrorText(result)));
        // Packets of other streams are not sent, and result still holds av_read_frame's
        // non-negative value, so they pass the check below.
        if (packet->stream_index == stream) result = avcodec_send_packet(decoder.get(), packet.get());
        // Unreferenced before the check so the packet is released on every path.
        av_packet_unref(packet.get());
        if (result < 0 && result != AVERROR(EAGAIN)) return fail(QString::fromStdString(AvErrorText(result)));
        if ((result = drain()) < 0) return fail(QString::fromStdString(AvErrorText(result)));
    }
    // A null packet puts the decoder into draining mode, so the last drain collects the frames it
    // held back.
    avcodec_send_packet(decoder.get(), nullptr);
    if ((result = drain()) < 0) return fail(QString::fromStdString(AvErrorText(result)));
    return seconds;
}

QString CheckAudioOutput(const ConversionJob& job, const TOutputExpectation&) {
    QString why;
    // The output is measured first: a file that does not decode fails whatever its source
    // measures.
    const double written = DecodedAudioSeconds(job.OutputPath, &why);
    if (written < 0) return QStringLiteral("it does not decode: %1").arg(why);
    // The converter read the source whole; a source that does not measure now has nothing
    // to hold the output to.
    const double source = DecodedAudioSeconds(job.SourcePath);
    if (source < 0) return QString();
    // Encoders pad the last frame and some add priming (MP3 up to about 50 ms, FLAC up to
    // about 90 ms); a file cut short lacks far more.
    const double tolerance = 0.15 + source * 0.002;
    // For a 300 s source the tolerance is 0.15 + 0.6 = 0.75 s, so 299.5 s passes and 299 s fails.
    if (std::abs(written - source) > tolerance)
        return QStringLiteral("it lasts %1 s, its source %2 s")
            .arg(written, 0, 'f', 2)
            .arg(source, 0, 'f', 2);
    return QString();
}
