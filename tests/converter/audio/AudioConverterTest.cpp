// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/audio/AudioConverter.h"
#include "converter/audio/AudioEncoder.h"
#include "converter/audio/AudioLibrary.h"
#include "converter/engine/StagedOutput.h"
#include "tests/converter/audio/AudioTestSupport.h"
#include "tests/platform/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The non-ASCII character tests whether a UTF-8 title survives encoding and probing.
const QString ToneTitle = QStringLiteral("Formshift test tone ♪");

// Each test gets its own temporary folder. The audio libraries are started before each test and
// freed after it, which one test relies on when it frees and restarts them itself.
class AudioConversion : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        AudioLayer::InitiateLibraries();
    }
    void TearDown() override { AudioLayer::FreeLibraries(); }

    QString Path(const QString& name) const { return FDir.filePath(name); }

    QString Wave(const QString& name, const WaveClip& clip = {}) const {
        const QString path = Path(name);
        WriteWave(path, clip);
        return path;
    }

    // Builds the job that the converter runs and returns its progress result. Failures are thrown
    // as ConversionError, as the tests below expect. By default the job is never cancelled.
    TModifyProgress Convert(
        const QString& source, FormatTag target, const QString& output,
        std::function<bool()> cancelled = [] { return false; }, bool outputCreated = false) {
        ConversionJob job;
        job.OutputCreated = outputCreated;
        job.SourcePath = source;
        // The source format comes from the file extension alone, so a renamed file such as
        // "tone.oga" is read according to its new extension.
        job.SourceFormat = FormatFromExtension(QFileInfo(source).suffix());
        job.TargetFormat = target;
        job.OutputPath = output;
        // The temporary folder lies inside FDir, so anything the converter leaves there is removed
        // with the test folder.
        job.TempFolder = Path("Temp/");
        // Percentages build up over every Convert call in a test, including those made by Encoded.
        // That is why the ordering and final-value checks are made in tests that call Convert
        // once.
        job.SetItemPercent = [this](int percent) { FPercents.push_back(percent); };
        job.CheckCancelled = std::move(cancelled);
        return ConvertAudio(job);
    }

    // Converts a fresh tone into `target` for use as a source.
    QString Encoded(const QString& name, FormatTag target, const WaveClip& clip = {}) {
        const QString output = Path(name);
        EXPECT_EQ(Convert(Wave(name + ".wav", clip), target, output), TModifyProgress::Finalised);
        return output;
    }

    QTemporaryDir FDir;
    std::vector<int> FPercents;
};

// Codec is the name ffprobe reports, and SampleRate is the rate the output must have. Opus is
// written at 48000 Hz even from a 44100 Hz source.
struct TargetCase {
    FormatTag Target;
    AudioEncoder::Kind Encoder;
    const char* Codec;
    int SampleRate;
};

class ConvertsToEveryTarget : public AudioConversion, public testing::WithParamInterface<TargetCase> {
  protected:
    void SetUp() override {
        AudioConversion::SetUp();
        // Skips when this encoder is unavailable, so a reduced FFmpeg build does not fail the
        // suite.
        if (!AudioEncoder::Available(GetParam().Encoder))
            GTEST_SKIP() << "this FFmpeg has no " << GetParam().Codec << " encoder";
    }
};

TEST_P(ConvertsToEveryTarget, WritesTheCompleteFileWithItsTags) {
    const TargetCase& c = GetParam();
    const QString output = Path("tone" + FormatExtension(c.Target));
    ASSERT_EQ(Convert(Wave("source.wav", {.Title = ToneTitle}), c.Target, output),
              TModifyProgress::Finalised);
    ASSERT_TRUE(QFile::exists(output));
    ASSERT_FALSE(FPercents.empty());
    EXPECT_TRUE(std::is_sorted(FPercents.begin(), FPercents.end()));
    EXPECT_EQ(FPercents.back(), 100);
    // A count of zero means the conversion closed every stream it opened.
    EXPECT_EQ(AudioLibrary::Instance().StreamCount(), 0u);

    // The skip comes after the conversion, so the conversion itself is still tested where ffprobe
    // is missing.
    if (!HaveFfprobe()) GTEST_SKIP() << "ffprobe is not installed";
    const auto probed = Probe(output);
    ASSERT_TRUE(probed);
    EXPECT_EQ(probed->Codec, c.Codec);
    EXPECT_EQ(probed->Channels, 2);
    EXPECT_EQ(probed->SampleRate, c.SampleRate);
    ExpectLength(*probed, c.Target, 1.0);
    EXPECT_EQ(probed->Title, ToneTitle);
}

// A sound of a handful of samples can leave no packet at all once resampled; the file
// must still be one that readers open, never an empty stream reported as success.
TEST_P(ConvertsToEveryTarget, AFewSamplesStillMakeAFileThatReadersOpen) {
    const TargetCase& c = GetParam();
    // At 44100 Hz, 1, 4 and 100 samples last about 23 µs, 91 µs and 2.3 ms. arg() prints them as
    // "1", "4" and "100" in the file names.
    for (const double samples : {1.0, 4.0, 100.0}) {
        SCOPED_TRACE(samples);
        const QString output = Path(QStringLiteral("tiny%1").arg(samples) + FormatExtension(c.Target));
        ASSERT_EQ(Convert(Wave(QStringLiteral("source%1.wav").arg(samples), {.Seconds = samples / 44100}),
                          c.Target, output),
                  TModifyProgress::Finalised);
        if (!HaveFfprobe()) GTEST_SKIP() << "ffprobe is not installed";
        const auto probed = Probe(output);
        ASSERT_TRUE(probed) << "no reader opens " << output.toStdString();
        EXPECT_EQ(probed->Codec, c.Codec);
        // The decoded length has to stay under 0.1 s, so an encoder's padding must not stretch a
        // tiny input into a long file.
        EXPECT_LT(probed->DecodedSeconds, 0.1);
    }
}

// The driver hands the encoder a file without a name, reached through /proc; the
// muxers seek in it and the tags are written into it before it gets its name.
TEST_P(ConvertsToEveryTarget, IntoAnUnnamedFileThatGetsItsNameWhenComplete) {
    const TargetCase& c = GetParam();
    const QString source = Wave("source.wav", {.Title = ToneTitle});
    const QString out = Path("export");
    ASSERT_TRUE(QDir().mkpath(out));
    const QString output = QDir(out).filePath("tone" + FormatExtension(c.Target));
    StagedOutput staged(output, StagedOutput::Kind::Unnamed);
    if (!staged.Unnamed()) GTEST_SKIP() << "this file system has no unnamed files";
    // This is the only Convert call that sets OutputCreated, since the staging path names a file
    // that StagedOutput has already opened.
    ASSERT_EQ(Convert(
                  source, c.Target, staged.StagingPath(), [] { return false; }, true),
              TModifyProgress::Finalised);
    // The export folder must stay empty until Commit, which gives the file its final name and
    // returns that name.
    EXPECT_TRUE(QDir(out).isEmpty());
    EXPECT_EQ(staged.Commit(), output);

    if (!HaveFfprobe()) GTEST_SKIP() << "ffprobe is not installed";
    const auto probed = Probe(output);
    ASSERT_TRUE(probed);
    EXPECT_EQ(probed->Codec, c.Codec);
    ExpectLength(*probed, c.Target, 1.0);
    EXPECT_EQ(probed->Title, ToneTitle);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ConvertsToEveryTarget,
    testing::Values(TargetCase{FormatTag::MP3, AudioEncoder::Kind::MP3, "mp3", 44100},
                    TargetCase{FormatTag::FLAC, AudioEncoder::Kind::FLAC, "flac", 44100},
                    TargetCase{FormatTag::OGG, AudioEncoder::Kind::OGG, "vorbis", 44100},
                    TargetCase{FormatTag::OPUS, AudioEncoder::Kind::OPUS, "opus", 48000},
                    TargetCase{FormatTag::WAVE, AudioEncoder::Kind::WAVE, "pcm_s16le", 44100},
                    TargetCase{FormatTag::M4A, AudioEncoder::Kind::AAC, "aac", 44100},
                    TargetCase{FormatTag::ALAC, AudioEncoder::Kind::ALAC, "alac", 44100},
                    TargetCase{FormatTag::AIFF, AudioEncoder::Kind::AIFF, "pcm_s16be", 44100}),
    [](const auto& info) { return FormatName(info.param.Target).toStdString(); });

// WAVE is not among the sources, because each source is made by converting a WAVE tone.
class ReadsEverySource : public AudioConversion, public testing::WithParamInterface<FormatTag> {};

TEST_P(ReadsEverySource, BackToWaveWithItsLengthAndTags) {
    // The source is made with the same converter, so this test also needs the encoder for its
    // format and fails if that encoder is missing.
    const QString source = Encoded("tone" + FormatExtension(GetParam()), GetParam(), {.Title = ToneTitle});
    const QString output = Path("back.wav");
    ASSERT_EQ(Convert(source, FormatTag::WAVE, output), TModifyProgress::Finalised);

    if (!HaveFfprobe()) GTEST_SKIP() << "ffprobe is not installed";
    const auto probed = Probe(output);
    ASSERT_TRUE(probed);
    EXPECT_EQ(probed->Codec, "pcm_s16le");
    EXPECT_EQ(probed->Channels, 2);
    // An AAC source ends at the length its file declares, not with its last whole frame.
    ExpectLength(*probed, FormatTag::WAVE, 1.0);
    EXPECT_EQ(probed->Title, ToneTitle);
}

INSTANTIATE_TEST_SUITE_P(Sources, ReadsEverySource,
                         testing::Values(FormatTag::MP3, FormatTag::FLAC, FormatTag::OGG, FormatTag::OPUS,
                                         FormatTag::M4A, FormatTag::ALAC, FormatTag::AIFF),
                         [](const auto& info) { return FormatName(info.param).toStdString(); });

// Mask is the channel mask written into the source WAVE, 0 for mono. ExpectedChannels differs from
// Channels where the target cannot hold the layout, as with MP3, which turns six channels into
// stereo.
struct LayoutCase {
    FormatTag Target;
    int Channels;
    std::uint32_t Mask;
    int ExpectedChannels;
    const char* ExpectedLayout; // empty: not checked
};

class KeepsTheChannelLayout : public AudioConversion, public testing::WithParamInterface<LayoutCase> {};

TEST_P(KeepsTheChannelLayout, WhereTheTargetCanHoldIt) {
    const LayoutCase& c = GetParam();
    const QString output = Path("layout" + FormatExtension(c.Target));
    // The clip is half a second at 48000 Hz, and the same rate is passed to ExpectLength.
    const WaveClip clip{.SampleRate = 48000, .Channels = c.Channels, .Seconds = 0.5, .ChannelMask = c.Mask};
    ASSERT_EQ(Convert(Wave("source.wav", clip), c.Target, output), TModifyProgress::Finalised);

    if (!HaveFfprobe()) GTEST_SKIP() << "ffprobe is not installed";
    const auto probed = Probe(output);
    ASSERT_TRUE(probed);
    EXPECT_EQ(probed->Channels, c.ExpectedChannels);
    if (*c.ExpectedLayout) {
        EXPECT_EQ(probed->Layout, c.ExpectedLayout);
    }
    ExpectLength(*probed, c.Target, 0.5, 48000);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, KeepsTheChannelLayout,
    testing::Values(
        LayoutCase{FormatTag::MP3, 6, 0x3F, 2, "stereo"}, LayoutCase{FormatTag::FLAC, 6, 0x3F, 6, "5.1"},
        LayoutCase{FormatTag::OGG, 6, 0x3F, 6, "5.1"}, LayoutCase{FormatTag::OPUS, 6, 0x3F, 6, "5.1"},
        LayoutCase{FormatTag::WAVE, 6, 0x3F, 6, "5.1"}, LayoutCase{FormatTag::WAVE, 4, 0x33, 4, "quad"},
        LayoutCase{FormatTag::MP3, 1, 0, 1, "mono"}, LayoutCase{FormatTag::OPUS, 1, 0, 1, "mono"},
        LayoutCase{FormatTag::M4A, 6, 0x3F, 6, "5.1"}, LayoutCase{FormatTag::M4A, 1, 0, 1, "mono"},
        LayoutCase{FormatTag::ALAC, 6, 0x3F, 6, "5.1"}, LayoutCase{FormatTag::AIFF, 6, 0x3F, 6, "5.1(side)"}),
    [](const auto& info) {
        // Names are the format name, an underscore and the channel count, such as "_6". Each
        // target and channel count pair may therefore appear only once in the list.
        return FormatName(info.param.Target).toStdString() + "_" + std::to_string(info.param.Channels);
    });

TEST_F(AudioConversion, LosslessTargetsKeepTwentyFourBitSources) {
    // The skip comes first here, because every case needs ffprobe to read the bit depth.
    if (!HaveFfprobe()) GTEST_SKIP() << "ffprobe is not installed";
    const QString source = Wave("deep.wav", {.Bits = 24, .Seconds = 0.5});
    for (const FormatTag target : {FormatTag::FLAC, FormatTag::ALAC}) {
        SCOPED_TRACE(FormatName(target).toStdString());
        const QString output = Path("deep-" + FormatName(target) + FormatExtension(target));
        // The loop reuses one 24-bit source and writes one output per lossless target.
        ASSERT_EQ(Convert(source, target, output), TModifyProgress::Finalised);
        const auto probed = Probe(output);
        ASSERT_TRUE(probed);
        EXPECT_EQ(probed->BitsPerRawSample, 24);
        EXPECT_NEAR(probed->DecodedSeconds, 0.5, 0.01);
    }
}

// A lossless source to uncompressed samples keeps its depth: 24-bit stays 24-bit; float
// stays float in WAVE and becomes 32-bit integers in AIFF, which holds no float.
TEST_F(AudioConversion, UncompressedTargetsKeepTheDepthOfTheirSource) {
    if (!HaveFfprobe()) GTEST_SKIP() << "ffprobe is not installed";
    const struct {
        const char* Name;
        WaveClip Clip;
        FormatTag Target;
        const char* Codec;
    } cases[] = {
        {"16-bit", {.Bits = 16, .Seconds = 0.3}, FormatTag::WAVE, "pcm_s16le"},
        {"24-bit", {.Bits = 24, .Seconds = 0.3}, FormatTag::WAVE, "pcm_s24le"},
        {"float", {.Bits = 32, .Float = true, .Seconds = 0.3}, FormatTag::WAVE, "pcm_f32le"},
        {"16-bit", {.Bits = 16, .Seconds = 0.3}, FormatTag::AIFF, "pcm_s16be"},
        {"24-bit", {.Bits = 24, .Seconds = 0.3}, FormatTag::AIFF, "pcm_s24be"},
        {"float", {.Bits = 32, .Float = true, .Seconds = 0.3}, FormatTag::AIFF, "pcm_s32be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Codec);
        const QString output =
            Path(QLatin1String(c.Name) + QStringLiteral("-out") + FormatExtension(c.Target));
        ASSERT_EQ(Convert(Wave(QLatin1String(c.Name) + QStringLiteral(".wav"), c.Clip), c.Target, output),
                  TModifyProgress::Finalised);
        const auto probed = Probe(output);
        ASSERT_TRUE(probed);
        EXPECT_EQ(probed->Codec, QLatin1String(c.Codec));
        EXPECT_NEAR(probed->DecodedSeconds, 0.3, 0.01);
    }
}

// FFmpeg treats a "pipe:" prefix as a protocol, so this name, which also holds a percent sign and
// non-ASCII text, must still be opened as a file. The working folder is switched to FDir so the
// relative names resolve there, and it is restored before the checks.
TEST_F(AudioConversion, NamesAreFilesNeverUrls) {
    Wave("pipe:Grüße 100% ♪.wav", {.Seconds = 0.2});
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(FDir.path()));
    const TModifyProgress result =
        Convert("pipe:Grüße 100% ♪.wav", FormatTag::FLAC, "pipe:Grüße 100% ♪.flac");
    QDir::setCurrent(previous);
    EXPECT_EQ(result, TModifyProgress::Finalised);
    EXPECT_TRUE(QFile::exists(Path("pipe:Grüße 100% ♪.flac")));
}

TEST_F(AudioConversion, NeverWritesOverAnExistingFile) {
    const QString source = Wave("tone.wav", {.Seconds = 0.2});
    const QString other = Wave("other.wav", {.Seconds = 0.3});
    const qint64 size = QFileInfo(other).size();
    // An output equal to the source, and an output naming another existing file, are both refused
    // with an exception. Neither file is changed: other keeps its size and source still exists.
    EXPECT_THROW(Convert(source, FormatTag::WAVE, source), ConversionError);
    EXPECT_THROW(Convert(source, FormatTag::WAVE, other), ConversionError);
    EXPECT_EQ(QFileInfo(other).size(), size);
    EXPECT_TRUE(QFileInfo::exists(source));
}

TEST_F(AudioConversion, ImageTargetsAreAFormatError) {
    // An image target is reported as FormatErr rather than thrown, and no output file is made.
    EXPECT_EQ(Convert(Wave("tone.wav"), FormatTag::PNG, Path("tone.png")), TModifyProgress::FormatErr);
    EXPECT_FALSE(QFile::exists(Path("tone.png")));
}

// Each kind of broken or unusable source is given to the converter, which must refuse it.
enum class Damage {
    Missing,
    Empty,
    NotAudio,
    NoSamples,
    CutWave,
    CutFlac,
    CutMp3,
    CutM4a,
    CutAiff,
    OneHertz,
    TenMegahertz
};

class RefusesDamagedSources : public AudioConversion, public testing::WithParamInterface<Damage> {};

TEST_P(RefusesDamagedSources, AsAnErrorWithNoOutputLeft) {
    QString source;
    switch (GetParam()) {
    case Damage::Missing:
        source = Path("missing.wav");
        break;
    case Damage::Empty:
        source = Path("empty.wav");
        // Opening the file for writing creates it with zero bytes.
        QFile(source).open(QIODevice::WriteOnly);
        break;
    case Damage::NotAudio: {
        source = Path("noise.mp3");
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // These are 4096 bytes that form no audio stream. For example, i=0 gives 13 and i=1 gives
        // 7932 % 251 = 151, and every value stays below 251.
        for (int i = 0; i < 4096; ++i)
            file.putChar(char((i * 7919 + 13) % 251));
        break;
    }
    case Damage::NoSamples:
        // Zero seconds gives a valid header with no samples.
        source = Wave("silence.wav", {.Seconds = 0});
        break;
    case Damage::CutWave:
        // The header declares one second, but only half a second of samples follows.
        source = Wave("cut.wav", {.Seconds = 0.5, .DeclaredSeconds = 1.0});
        break;
    case Damage::CutFlac:
        source = Encoded("cut.flac", FormatTag::FLAC);
        Truncate(source, 0.5);
        break;
    case Damage::CutMp3:
        source = Encoded("cut.mp3", FormatTag::MP3);
        Truncate(source, 0.5);
        break;
    case Damage::CutM4a:
        // Its index comes after the samples, so a cut file has none.
        source = Encoded("cut.m4a", FormatTag::M4A);
        Truncate(source, 0.5);
        break;
    case Damage::CutAiff:
        source = Encoded("cut.aiff", FormatTag::AIFF);
        Truncate(source, 0.5);
        break;
    case Damage::OneHertz:
        // Resampled for any encoder, each sample would become tens of thousands.
        source = Wave("slow.wav", {.SampleRate = 1, .Channels = 1, .Seconds = 200});
        break;
    case Damage::TenMegahertz:
        // 0.0002 s at 10 MHz is 2000 samples.
        source = Wave("fast.wav", {.SampleRate = 10000000, .Channels = 1, .Seconds = 0.0002});
        break;
    }
    // Every damaged source is converted to Ogg, and no Ogg file may be left afterwards.
    const QString output = Path("out.ogg");
    // The reason is in plain words; the file is named where the reason is shown.
    try {
        Convert(source, FormatTag::OGG, output);
        // Reached only when the conversion returned instead of throwing.
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& error) {
        const QString reason = QString::fromUtf8(error.what());
        EXPECT_FALSE(reason.contains(QLatin1String("audio error"))) << error.what();
        // The message must be plain words with no technical prefix, and must name neither file,
        // because the caller shows the file name beside it.
        EXPECT_FALSE(reason.contains(source) || reason.contains(output)) << error.what();
    }
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(AudioLibrary::Instance().StreamCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Damages, RefusesDamagedSources,
                         testing::Values(Damage::Missing, Damage::Empty, Damage::NotAudio, Damage::NoSamples,
                                         Damage::CutWave, Damage::CutFlac, Damage::CutMp3, Damage::CutM4a,
                                         Damage::CutAiff, Damage::OneHertz, Damage::TenMegahertz));

TEST_F(AudioConversion, AMissingEncoderFailsOnlyItsTarget) {
    ::setenv("FORMSHIFT_HIDE_AUDIO_ENCODERS", "ogg, flac", 1);
    const QString source = Wave("tone.wav", {.Seconds = 0.2});
    EXPECT_THROW(Convert(source, FormatTag::FLAC, Path("tone.flac")), ConversionError);
    EXPECT_FALSE(QFile::exists(Path("tone.flac")));
    EXPECT_EQ(Convert(source, FormatTag::WAVE, Path("tone.wave.wav")), TModifyProgress::Finalised);
    EXPECT_EQ(Convert(source, FormatTag::MP3, Path("tone.mp3")), TModifyProgress::Finalised);
    ::unsetenv("FORMSHIFT_HIDE_AUDIO_ENCODERS");
    // Once the variable is removed, FLAC works again in the same process.
    EXPECT_EQ(Convert(source, FormatTag::FLAC, Path("tone.flac")), TModifyProgress::Finalised);
    // AAC and Apple Lossless share their container, not their encoder.
    ::setenv("FORMSHIFT_HIDE_AUDIO_ENCODERS", "m4a", 1);
    EXPECT_THROW(Convert(source, FormatTag::M4A, Path("tone.m4a")), ConversionError);
    EXPECT_FALSE(QFile::exists(Path("tone.m4a")));
    // The M4A attempt left no tone.m4a, so writing ALAC to that same path does not hit the
    // existing-file refusal.
    EXPECT_EQ(Convert(source, FormatTag::ALAC, Path("tone.m4a")), TModifyProgress::Finalised);
    ::unsetenv("FORMSHIFT_HIDE_AUDIO_ENCODERS");
}

// A full disk, as the process's file size limit makes the writes fail.
TEST_F(AudioConversion, AFailedWriteIsAnErrorWithNoOutputLeft) {
    const QString source = Wave("tone.wav", {.Seconds = 2.0});
    const QString output = Path("tone.flac");
    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // The limit is 16 KiB, well below the size of a two-second FLAC.
    small.rlim_cur = 16 * 1024;
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the test
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(Convert(source, FormatTag::FLAC, output), ConversionError);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(AudioLibrary::Instance().StreamCount(), 0u);
}

struct AudioWriteFailureCase {
    const char* Name;
    bool ReadOnly;
    // The reason must be matched in full after %1 is replaced by the export folder.
    const char* Reason; // %1: the export folder
};

class AudioWriteFailure : public AudioConversion,
                          public testing::WithParamInterface<AudioWriteFailureCase> {};

// A full disk stops the encoder as a damaged source would stop the stream; the user is
// told which it was, and of the export folder rather than the hidden staging name.
TEST_P(AudioWriteFailure, NamesTheFolderAndWhatHappenedToIt) {
    // Four seconds of FLAC is more than the 64 KiB disk holds.
    const QString source = Wave("tone.wav", {.Seconds = 4.0});
    const QString out = Path("export");
    ASSERT_TRUE(QDir().mkpath(out));
    // The output uses a hidden, staging-style name, which the expected reason must not mention.
    const QString output = QDir(out).filePath(".formshift-7-a1.part.flac");
    // RunOnSmallDisk returns no value when no small disk can be mounted. The lambda adds "(output
    // left)" when the file remains, so matching the exact reason also proves the file was removed.
    const std::optional<std::string> outcome = RunOnSmallDisk(out, 64 * 1024, GetParam().ReadOnly, [&] {
        try {
            Convert(source, FormatTag::FLAC, output);
            return std::string("written");
        } catch (const ConversionError& error) {
            return std::string(error.what()) + (QFile::exists(output) ? " (output left)" : "");
        }
    });
    if (!outcome) GTEST_SKIP() << "no small disk can be mounted here";
    EXPECT_EQ(*outcome, QString::fromUtf8(GetParam().Reason).arg(out).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Disks, AudioWriteFailure,
                         testing::Values(AudioWriteFailureCase{"Full", false, "the disk holding %1 is full"},
                                         AudioWriteFailureCase{
                                             "ReadOnly", true,
                                             "%1 cannot be written to: Read-only file system"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AudioConversion, WorksOnlyWhileTheLibrariesAreStarted) {
    const QString source = Wave("tone.wav", {.Seconds = 0.2});
    // With the libraries freed, a conversion throws. Starting them again makes the same conversion
    // succeed, and TearDown frees them once more.
    AudioLayer::FreeLibraries();
    EXPECT_THROW(Convert(source, FormatTag::MP3, Path("tone.mp3")), ConversionError);
    AudioLayer::InitiateLibraries();
    EXPECT_EQ(Convert(source, FormatTag::MP3, Path("tone.mp3")), TModifyProgress::Finalised);
}

TEST_F(AudioConversion, StopEndsTheConversionAndRemovesItsOutput) {
    const QString output = Path("tone.mp3");
    // The cancel check answers true from its first call, so the conversion returns Cancelled,
    // removes its output and leaves no streams open.
    EXPECT_EQ(Convert(Wave("tone.wav"), FormatTag::MP3, output, [] { return true; }),
              TModifyProgress::Cancelled);
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(AudioLibrary::Instance().StreamCount(), 0u);
}

// The source is a pipe that delivers half of a clip and then stalls until the run
// is stopped, so the stop is sure to come in the middle of the stream.
TEST_F(AudioConversion, StopInTheMiddleOfAStalledSource) {
    const QString whole = Wave("whole.wav", {.Seconds = 6.0});
    QFile wholeFile(whole);
    ASSERT_TRUE(wholeFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = wholeFile.readAll();
    const QString pipe = Path("stalled.wav");
    // The FIFO is named like a WAVE file, so the converter reads it as a WAVE source.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    std::atomic<bool> stopped = false;
    // The stop may close the pipe before the writer is done with it.
    const auto previousPipeAction = std::signal(SIGPIPE, SIG_IGN);
    std::thread writer([&] {
        // Opening the FIFO for writing blocks until the conversion opens it for reading, and the
        // writer gives up if the open fails.
        const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY);
        if (fd < 0) return;
        // Only half the clip is sent. The loop carries on after partial writes and stops on an
        // error, such as the pipe being closed once SIGPIPE is ignored.
        const qsizetype half = bytes.size() / 2;
        for (qsizetype done = 0; done < half;) {
            const ssize_t n = ::write(fd, bytes.constData() + done, half - done);
            if (n <= 0) break;
            done += n;
        }
        // The pipe is held open without further data, so the reader stalls rather than reaching
        // the end of the file, until the stop is seen.
        while (!stopped)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ::close(fd);
    });

    const QString output = Path("stalled.flac");
    // The cancel check releases the writer and stops the conversion in the same call.
    const TModifyProgress result = Convert(pipe, FormatTag::FLAC, output, [&] {
        stopped = true;
        return true;
    });
    // Set again in case the cancel check was never called, so the writer can leave its wait and be
    // joined.
    stopped = true;
    writer.join();
    std::signal(SIGPIPE, previousPipeAction);
    EXPECT_EQ(result, TModifyProgress::Cancelled);
    ASSERT_FALSE(FPercents.empty());
    // The last percentage must be below 100, which shows the stop came before the end of the
    // stream.
    EXPECT_LT(FPercents.back(), 100);
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(AudioLibrary::Instance().StreamCount(), 0u);
}

// The Ogg page checksum: CRC-32 of polynomial 0x04C11DB7, not reflected, its own field zero.
std::uint32_t OggChecksum(const QByteArray& page) {
    // The register starts at zero and gets no final inversion. Each byte is fed in at the top and
    // shifted out highest bit first. For example, the single byte 0x01 gives 0x01000000, and eight
    // shifts give 0x04C11DB7.
    std::uint32_t crc = 0;
    for (const char byte : page) {
        crc ^= std::uint32_t(std::uint8_t(byte)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// The Ogg Opus file with its pre-skip set to `samples` and its first page's checksum made
// right again, as an encoder that pads the start would write it.
QByteArray WithPreSkip(QByteArray opus, int samples) {
    // In the Opus identification header, the pre-skip is a 16-bit little-endian field 10 bytes
    // after the start of "OpusHead".
    const qsizetype head = opus.indexOf("OpusHead");
    // An empty result means the header or a full Ogg page header was not found. The test asserts
    // that the result is not empty.
    if (head < 0 || opus.size() < 27) return {};
    // The low byte comes first: 65535 becomes 0xFF 0xFF, and 300 would become 0x2C 0x01.
    opus[head + 10] = char(samples & 0xFF);
    opus[head + 11] = char(samples >> 8);
    // Byte 26 of an Ogg page header holds the number of segments. Their lengths follow from byte
    // 27, and their sum is the page body, so the first page is 27 + segments + body bytes long.
    const int segments = std::uint8_t(opus[26]);
    qsizetype body = 0;
    for (int i = 0; i < segments; ++i)
        body += std::uint8_t(opus[27 + i]);
    QByteArray page = opus.left(27 + segments + body);
    // The checksum is computed over the page with its own field, bytes 22 to 25, set to zero.
    page.replace(22, 4, QByteArray(4, '\0'));
    const std::uint32_t crc = OggChecksum(page);
    // The checksum is stored low byte first, in the field that was zeroed in the copy.
    for (int i = 0; i < 4; ++i)
        opus[22 + i] = char((crc >> (8 * i)) & 0xFF);
    return opus;
}

// Seconds is the length that both ffprobe and the converter must decode from the made source,
// within 0.05 s.
struct TOddAudio {
    const char* Name;
    const char* SourceName;
    // The source's bytes, made from an Opus file of a three-second tone.
    std::function<QByteArray(const QByteArray& opus)> Make;
    double Seconds; // what comes out
};

class OddAudioSource : public AudioConversion, public testing::WithParamInterface<TOddAudio> {};

// Files that ffmpeg and other players read, which a stricter reading refused.
TEST_P(OddAudioSource, ConvertsAsOtherPlayersReadIt) {
    const TOddAudio& c = GetParam();
    if (!HaveFfprobe()) GTEST_SKIP() << "ffprobe is not installed";
    const QString opus = Encoded("tone.opus", FormatTag::OPUS, {.Seconds = 3.0});
    QFile file(opus);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = c.Make(file.readAll());
    ASSERT_FALSE(bytes.isEmpty());
    const QString source = Path(QString::fromLatin1(c.SourceName));
    QFile out(source);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    // The fixture is probed first, so the expected length is confirmed as the one ffprobe reads
    // before the converter is measured against it.
    const auto read = Probe(source);
    ASSERT_TRUE(read) << "ffprobe cannot read the fixture";
    EXPECT_NEAR(read->DecodedSeconds, c.Seconds, 0.05);

    const QString output = Path("out.wav");
    ASSERT_EQ(Convert(source, FormatTag::WAVE, output), TModifyProgress::Finalised);
    const auto probed = Probe(output);
    ASSERT_TRUE(probed);
    EXPECT_NEAR(probed->DecodedSeconds, c.Seconds, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Files, OddAudioSource,
                         testing::Values(TOddAudio{"OpusWithTheLongestPreSkip", "skip.opus",
                                                   [](const QByteArray& opus) {
                                                       // 65535 samples are skipped at 48 kHz, so the
                                                       // decoded length is 3.0 − 1.365 ≈ 1.635 s.
                                                       return WithPreSkip(opus, 65535);
                                                   },
                                                   3.0 - 65535.0 / 48000},
                                         TOddAudio{"OggAudioNamedOga", "tone.oga",
                                                   [](const QByteArray& opus) { return opus; }, 3.0}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
