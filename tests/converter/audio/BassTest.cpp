// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// The audio layer's entry points as the converter and other callers rely on them.
#include "converter/audio/Bass.h"
#include "converter/audio/AudioLibrary.h"
#include "tests/converter/audio/AudioTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Each test gets a fresh temporary folder, a started library and a one-second 44.1 kHz stereo
// 16-bit tone. TearDown frees the library whatever the test did to it, so tests that free it
// themselves start it again before they end, except the one that checks a double free.
class AudioLayer : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        // Device -1 at 44100 Hz; the ASSERT stops the test here when the library cannot start.
        ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr, nullptr));
        FTone = FDir.filePath("tone.wav");
        WriteWave(FTone, {.SampleRate = 44100, .Channels = 2, .Seconds = 1.0});
    }
    void TearDown() override { BASS_Free(); }

    // Passes the path as UTF-16 with BASS_UNICODE; the leading 0 means a file rather than memory,
    // and offset 0 with length 0 takes the whole file. It returns 0 on failure, and the reason is
    // in BASS_ErrorGetCode.
    HSTREAM Open(const QString& path) { return BASS_StreamCreateFile(0, path.utf16(), 0, 0, BASS_UNICODE); }

    QTemporaryDir FDir;
    QString FTone;
};

// Lets a test wait for the end of a stream without a timed sleep.
struct EndWaiter {
    // Ended is guarded by Mutex, so a notification that arrives before Wait is not lost: Wait
    // checks the flag before it sleeps.
    std::mutex Mutex;
    std::condition_variable Wake;
    bool Ended = false;

    // Fits the sync callback signature; user is the EndWaiter registered with the sync, which must
    // still exist when the stream ends.
    static void Notify(HSYNC, DWORD, DWORD, void* user) {
        auto* waiter = static_cast<EndWaiter*>(user);
        std::lock_guard lock(waiter->Mutex);
        waiter->Ended = true;
        waiter->Wake.notify_all();
    }
    void Wait() {
        std::unique_lock lock(Mutex);
        // The predicate form returns at once if the end has already come and ignores spurious
        // wakeups.
        Wake.wait(lock, [this] { return Ended; });
    }
};

// A second Init fails with ALREADY; the first Free succeeds and the second reports INIT, and
// opening a file after that is refused with INIT as well.
TEST_F(AudioLayer, StartsOnceAndFreesOnce) {
    EXPECT_FALSE(BASS_Init(-1, 44100, 0, nullptr, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ALREADY);
    EXPECT_TRUE(BASS_Free());
    EXPECT_FALSE(BASS_Free());
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
    EXPECT_EQ(Open(FTone), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
}

// Lengths count bytes of the decoded float samples, not of the 16-bit file: 44100 frames × 2
// channels × 4 bytes = 352800, which converts back to exactly 1.0 s. origres still reports the
// source's 16 bits while flags report float.
TEST_F(AudioLayer, LengthsCountBytesOfFloatSamples) {
    const HSTREAM stream = Open(FTone);
    ASSERT_NE(stream, 0u);
    const QWORD length = BASS_ChannelGetLength(stream, BASS_POS_BYTE);
    EXPECT_EQ(length, 44100u * 2 * sizeof(float));
    EXPECT_DOUBLE_EQ(BASS_ChannelBytes2Seconds(stream, length), 1.0);
    EXPECT_EQ(BASS_ChannelGetPosition(stream, BASS_POS_BYTE), 0u);

    BASS_CHANNELINFO info;
    ASSERT_TRUE(BASS_ChannelGetInfo(stream, &info));
    EXPECT_EQ(info.freq, 44100u);
    EXPECT_EQ(info.chans, 2u);
    EXPECT_EQ(info.flags, BASS_SAMPLE_FLOAT);
    EXPECT_EQ(info.ctype, BASS_CTYPE_STREAM_WAV);
    EXPECT_EQ(info.origres, 16u);
    EXPECT_EQ(QString::fromUtf8(info.filename), FTone);
    EXPECT_TRUE(BASS_StreamFree(stream));
}

TEST_F(AudioLayer, FileNamesMayBeUtf8) {
    const QByteArray name = FTone.toUtf8();
    const HSTREAM stream = BASS_StreamCreateFile(0, name.constData(), 0, 0, 0);
    EXPECT_NE(stream, 0u);
}

// Volume 0 and a huge playback rate make the stream run to its end at once instead of in real
// time; the END sync then wakes the waiter. Afterwards the position must equal the length, and
// playing again must fail with ENDED rather than start over.
TEST_F(AudioLayer, PlaysToTheEndWithoutADevice) {
    const HSTREAM stream = Open(FTone);
    ASSERT_NE(stream, 0u);
    // A freshly opened stream counts as stopped until it is played.
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED); // not started yet
    EndWaiter waiter;
    ASSERT_NE(BASS_ChannelSetSync(stream, BASS_SYNC_END, 0, &EndWaiter::Notify, &waiter), 0u);
    ASSERT_TRUE(BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL, 0.0f));
    ASSERT_TRUE(BASS_ChannelSetAttribute(stream, BASS_ATTRIB_FREQ, 1e12f));
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
    waiter.Wait();
    EXPECT_EQ(BASS_ChannelIsActive(stream), BASS_ACTIVE_STOPPED);
    EXPECT_EQ(BASS_ChannelGetPosition(stream, BASS_POS_BYTE), BASS_ChannelGetLength(stream, BASS_POS_BYTE));
    EXPECT_FALSE(BASS_ChannelPlay(stream, 0));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ENDED);
}

// The END callback frees its own stream from inside the sync. The test needs that free to succeed
// and the library's stream count to drop to zero; if the free blocked inside the callback, Wait
// would never return.
TEST_F(AudioLayer, AnEndCallbackMayFreeItsStream) {
    const HSTREAM stream = Open(FTone);
    ASSERT_NE(stream, 0u);
    struct Context {
        EndWaiter Waiter;
        // Written on the callback's thread and read after Wait; the write comes before Notify
        // takes the mutex that Wait also takes, which orders it before the read.
        BOOL Freed = 0;
    } context;
    BASS_ChannelSetSync(
        stream, BASS_SYNC_END, 0,
        [](HSYNC, DWORD channel, DWORD, void* user) {
            auto* context = static_cast<Context*>(user);
            context->Freed = BASS_StreamFree(channel);
            EndWaiter::Notify(0, channel, 0, &context->Waiter);
        },
        &context);
    BASS_ChannelSetAttribute(stream, BASS_ATTRIB_FREQ, 1e12f);
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
    context.Waiter.Wait();
    EXPECT_TRUE(context.Freed);
    EXPECT_EQ(AudioLibrary::Instance().StreamCount(), 0u);
}

// No rate change here, so the stream plays in real time and is still active when Free runs. Free
// must release it too, after which the handle is unknown (HANDLE). The final Init restarts the
// library for TearDown.
TEST_F(AudioLayer, FreeingTheLibraryFreesItsStreams) {
    const HSTREAM stream = Open(FTone);
    ASSERT_NE(stream, 0u);
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0)); // in real time: still playing when freed
    EXPECT_TRUE(BASS_Free());
    EXPECT_EQ(AudioLibrary::Instance().StreamCount(), 0u);
    EXPECT_FALSE(BASS_ChannelIsActive(stream));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr, nullptr));
}

// Several conversions at once, each on its own thread: every thread reads its own
// last error whatever the others do meanwhile, and each stream plays to its end.
TEST_F(AudioLayer, SeveralStreamsOnSeveralThreadsKeepTheirOwnErrorCodes) {
    // Four threads, each opening, encoding and playing its own stream.
    constexpr int Threads = 4;
    std::vector<std::thread> threads;
    // Atomic because every thread may increment them at once.
    std::atomic<int> wrongCodes = 0, incomplete = 0;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&, t] {
            const QString output = FDir.filePath(QString("out%1.wav").arg(t));
            const HSTREAM stream = Open(FTone);
            if (!stream) {
                ++incomplete;
                return;
            }
            EndWaiter waiter;
            BASS_ChannelSetSync(stream, BASS_SYNC_END, 0, &EndWaiter::Notify, &waiter);
            BASS_ChannelSetAttribute(stream, BASS_ATTRIB_FREQ, 1e12f);
            // Each thread writes its own PCM copy as the stream plays; the return value is not
            // checked.
            BASS_Encode_Start(stream, output.utf16(), BASS_UNICODE | BASS_ENCODE_PCM, nullptr, nullptr);
            BASS_ChannelPlay(stream, 0);
            for (int i = 0; i < 200; ++i) {
                // Odd threads fail a call, even ones succeed; neither sees the other's code.
                if (t % 2) {
                    // The test expects position mode 7 to be refused with NOTAVAIL on this thread,
                    // while the even threads' successful calls go on at the same time.
                    BASS_ChannelGetLength(stream, 7);
                    if (BASS_ErrorGetCode() != BASS_ERROR_NOTAVAIL) ++wrongCodes;
                } else {
                    BASS_ChannelGetLength(stream, BASS_POS_BYTE);
                    if (BASS_ErrorGetCode() != BASS_OK) ++wrongCodes;
                }
            }
            waiter.Wait();
            // After the end, the position must equal the length, meaning no bytes were left
            // unplayed.
            if (BASS_ChannelGetPosition(stream, BASS_POS_BYTE) !=
                BASS_ChannelGetLength(stream, BASS_POS_BYTE))
                ++incomplete;
            BASS_StreamFree(stream);
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrongCodes, 0);
    EXPECT_EQ(incomplete, 0);
    EXPECT_EQ(AudioLibrary::Instance().StreamCount(), 0u);
}

// A stream opened while another thread releases the library is refused, never kept
// in a library that is no longer started.
TEST_F(AudioLayer, AStreamOpenedDuringTheReleaseIsRefused) {
    // Twenty rounds race an opener against Free. Either the open wins and the stream is freed, or
    // it is refused with INIT; after each round no stream may remain, and Init restarts the
    // library for the next round.
    for (int round = 0; round < 20; ++round) {
        std::thread opener([&] {
            const HSTREAM stream = Open(FTone);
            if (stream)
                BASS_StreamFree(stream);
            else
                EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_INIT);
        });
        BASS_Free();
        opener.join();
        EXPECT_EQ(AudioLibrary::Instance().StreamCount(), 0u);
        ASSERT_TRUE(BASS_Init(-1, 44100, 0, nullptr, nullptr));
    }
}

// Each call asks for something the layer does not provide: LAME options for MP3, a command-line
// encoder, position mode 1, attribute 99, and a stream from memory. Each must fail with its own
// code, and no output file may appear.
TEST_F(AudioLayer, RefusesWhatItDoesNotOffer) {
    const HSTREAM stream = Open(FTone);
    ASSERT_NE(stream, 0u);
    const QString output = FDir.filePath("out.mp3");
    const auto* path = output.utf16();
    EXPECT_EQ(BASS_Encode_MP3_StartFile(stream, u"-b 320", BASS_UNICODE, path), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
    EXPECT_EQ(BASS_Encode_Start(stream, u"lame - out.mp3", BASS_UNICODE, nullptr, nullptr), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOTAVAIL);
    // A failed length or position comes back as all bits set.
    EXPECT_EQ(BASS_ChannelGetLength(stream, 1), ~QWORD{0});
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOTAVAIL);
    EXPECT_FALSE(BASS_ChannelSetAttribute(stream, 99, 1.0f));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLTYPE);
    EXPECT_EQ(BASS_StreamCreateFile(1, FTone.utf16(), 0, 0, BASS_UNICODE), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOTAVAIL);
    EXPECT_FALSE(QFile::exists(output));
}

// AAC takes a bit rate for two channels within the encoder's range, and nothing else.
TEST_F(AudioLayer, AacTakesABitRateAndTheOthersNoOptions) {
    // Accepted: no options, or --bitrate 128 or 512. Refused with ILLPARAM: 16 and 600, a
    // --bitrate with no value, any other option, and the LAME spelling -b. Each case opens a fresh
    // stream and removes its output afterwards.
    struct Case {
        const char16_t* Options;
        bool Accepted;
    };
    for (const Case& c : {Case{u"", true}, Case{u"--bitrate 128", true}, Case{u"--bitrate 512", true},
                          Case{u"--bitrate 16", false}, Case{u"--bitrate 600", false},
                          Case{u"--bitrate", false}, Case{u"--quality 5", false}, Case{u"-b 128", false}}) {
        SCOPED_TRACE(QString::fromUtf16(c.Options).toStdString());
        const HSTREAM stream = Open(FTone);
        ASSERT_NE(stream, 0u);
        const QString output = FDir.filePath("out.m4a");
        const HENCODE encoder = BASS_Encode_AAC_StartFile(stream, c.Options, BASS_UNICODE, output.utf16());
        EXPECT_EQ(encoder != 0, c.Accepted);
        if (!c.Accepted) {
            EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
        }
        EXPECT_TRUE(BASS_StreamFree(stream));
        QFile::remove(output);
    }
    // ALAC takes no options, so even a bitrate AAC accepts is refused; this stream is left for
    // TearDown's Free.
    const HSTREAM stream = Open(FTone);
    EXPECT_EQ(
        BASS_Encode_ALAC_StartFile(stream, u"--bitrate 128", BASS_UNICODE, FDir.filePath("x.m4a").utf16()),
        0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
}

// The format an encoder writes is told only once there is one.
TEST_F(AudioLayer, TheEncodedFormatIsTheEncoders) {
    // A 96 kHz mono source: before there is an encoder the encoded format is NOTAVAIL; once Opus
    // starts it reports 48000 Hz and one channel, the encoder's format rather than the source's.
    const QString source = FDir.filePath("high.wav");
    WriteWave(source, {.SampleRate = 96000, .Channels = 1, .Seconds = 0.1});
    const HSTREAM stream = Open(source);
    ASSERT_NE(stream, 0u);
    BASS_CHANNELINFO info;
    EXPECT_FALSE(BASS_ChannelGetEncodedInfo(stream, &info));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NOTAVAIL);
    ASSERT_NE(BASS_Encode_OPUS_StartFile(stream, u"", BASS_UNICODE, FDir.filePath("x.opus").utf16()), 0u);
    ASSERT_TRUE(BASS_ChannelGetEncodedInfo(stream, &info));
    EXPECT_EQ(info.freq, 48000u);
    EXPECT_EQ(info.chans, 1u);
    EXPECT_TRUE(BASS_StreamFree(stream));
}

// 12345 was never handed out; each entry point refuses it in its own way: false, an all-ones
// position, negative seconds, a zero encoder.
TEST_F(AudioLayer, UnknownHandlesAreRefused) {
    EXPECT_FALSE(BASS_StreamFree(12345));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    EXPECT_EQ(BASS_ChannelGetPosition(12345, BASS_POS_BYTE), ~QWORD{0});
    EXPECT_LT(BASS_ChannelBytes2Seconds(12345, 100), 0.0);
    EXPECT_EQ(BASS_Encode_FLAC_StartFile(12345, nullptr, 0, "x.flac"), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

// A missing file fails at opening (FILEOPEN); 3000 bytes of text named .ogg open but are not
// recognised as audio (FILEFORM).
TEST_F(AudioLayer, SourcesThatAreNoAudioAreRefused) {
    EXPECT_EQ(Open(FDir.filePath("missing.flac")), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEOPEN);
    const QString text = FDir.filePath("text.ogg");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3000, 'a'));
    file.close();
    EXPECT_EQ(Open(text), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEFORM);
}

} // namespace
