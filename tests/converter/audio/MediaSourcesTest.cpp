// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// The sound of files made by ffmpeg, an encoder independent of ours: other audio
// formats and videos, found by their extension or, without one, by their content.
#include "converter/audio/AudioConverter.h"
#include "converter/audio/AudioEncoder.h"
#include "converter/audio/AudioLibrary.h"
#include "converter/engine/FormatSignature.h"
#include "tests/converter/audio/AudioTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

// One second of a tone in each of two channels at 44.1 kHz, as ffmpeg's inputs.
const QStringList StereoTone{"-f",
                             "lavfi",
                             "-i",
                             "sine=frequency=440:sample_rate=44100:duration=1",
                             "-f",
                             "lavfi",
                             "-i",
                             "sine=frequency=660:sample_rate=44100:duration=1",
                             "-filter_complex",
                             "[0:a][1:a]join=inputs=2:channel_layout=stereo[a]"};
// A small moving picture of one second.
const QStringList Picture{"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=1"};

// Skips when ffmpeg or ffprobe cannot be found. A skip in SetUp returns before the libraries
// start, yet TearDown still runs, so FStarted makes sure it frees only what SetUp started.
class MediaSources : public testing::Test {
  protected:
    void SetUp() override {
        if (!HaveFfmpeg() || !HaveFfprobe()) GTEST_SKIP() << "ffmpeg is not installed";
        ASSERT_TRUE(FDir.isValid());
        AudioLayer::InitiateLibraries();
        FStarted = true;
    }
    void TearDown() override {
        if (FStarted) AudioLayer::FreeLibraries();
    }

    QString Path(const QString& name) const { return FDir.filePath(name); }

    // The name of the first encoder ffmpeg lacks, empty when it has them all.
    static QString Missing(const QStringList& encoders) {
        for (const QString& encoder : encoders)
            if (!FfmpegHasEncoder(encoder)) return encoder;
        return QString();
    }

    // Whether this build of ours writes the target.
    static bool Writes(FormatTag target) {
        static const std::map<FormatTag, AudioEncoder::Kind> kinds{
            {FormatTag::MP3, AudioEncoder::Kind::MP3},   {FormatTag::FLAC, AudioEncoder::Kind::FLAC},
            {FormatTag::OGG, AudioEncoder::Kind::OGG},   {FormatTag::OPUS, AudioEncoder::Kind::OPUS},
            {FormatTag::WAVE, AudioEncoder::Kind::WAVE}, {FormatTag::M4A, AudioEncoder::Kind::AAC},
            {FormatTag::ALAC, AudioEncoder::Kind::ALAC}, {FormatTag::AIFF, AudioEncoder::Kind::AIFF}};
        return AudioEncoder::Available(kinds.at(target));
    }

    // Fills in a job as the converter would: the source format comes from FormatOfFile, the
    // temporary folder is inside the test's folder, and each loss report is appended to FLosses
    // for the test to compare. Failures reach the caller as a thrown ConversionError.
    TModifyProgress Convert(const QString& source, FormatTag target, const QString& output,
                            int aacBitrate = DefaultAacBitrate, int opusBitrate = DefaultOpusBitrate) {
        ConversionJob job;
        job.SourcePath = source;
        job.SourceFormat = FormatOfFile(source);
        job.TargetFormat = target;
        job.OutputPath = output;
        job.TempFolder = Path("Temp/");
        job.Settings.AacBitrate = aacBitrate;
        job.Settings.OpusBitrate = opusBitrate;
        job.ReportLoss = [this](const QString& what) { FLosses << what; };
        return ConvertAudio(job);
    }

    QTemporaryDir FDir;
    QStringList FLosses;
    bool FStarted = false;
};

// ByExtension and ByContent are what FormatOfFile should say for the named file and for its copy
// with no extension; SampleRate is the rate the MP3 made from it must have.
struct SourceCase {
    const char* Name;
    const char* Extension;
    QStringList Encoders;  // what ffmpeg needs to make it
    QStringList Arguments; // after the inputs
    bool WithPicture;
    FormatTag ByExtension;
    FormatTag ByContent;
    int SampleRate;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const SourceCase& c, std::ostream* os) {
    *os << c.Name;
}

class ReadsMediaFiles : public MediaSources, public testing::WithParamInterface<SourceCase> {
  protected:
    // Made by ffmpeg; empty (and the case skipped) when it cannot make it.
    QString Made(const QString& name) {
        const SourceCase& c = GetParam();
        QStringList arguments = c.WithPicture ? Picture + StereoTone : StereoTone;
        // Without a picture the text is replaced by itself, so both kinds of case take the same
        // path.
        arguments[arguments.indexOf("[0:a][1:a]join=inputs=2:channel_layout=stereo[a]")] =
            c.WithPicture ? "[1:a][2:a]join=inputs=2:channel_layout=stereo[a]"
                          : "[0:a][1:a]join=inputs=2:channel_layout=stereo[a]";
        arguments << "-map"
                  << "[a]";
        if (c.WithPicture)
            arguments << "-map"
                      << "0:v";
        const QString path = Path(name);
        // The output path comes last, after the case's codec arguments; an empty result means
        // ffmpeg failed.
        return RunFfmpeg(arguments + c.Arguments + QStringList{path}) ? path : QString();
    }
};

TEST_P(ReadsMediaFiles, ByExtensionAndByContentIntoMp3) {
    const SourceCase& c = GetParam();
    const QString missing = Missing(c.Encoders);
    if (!missing.isEmpty()) GTEST_SKIP() << "ffmpeg has no " << missing.toStdString() << " encoder";
    if (!Writes(FormatTag::MP3)) GTEST_SKIP() << "this FFmpeg has no libmp3lame encoder";
    const QString named = Made(QStringLiteral("source.") + QLatin1String(c.Extension));
    ASSERT_FALSE(named.isEmpty()) << "ffmpeg could not make the " << c.Name << " source";
    // The same bytes under a name that says nothing of them.
    const QString unnamed = Path("recording");
    ASSERT_TRUE(QFile::copy(named, unnamed));
    EXPECT_EQ(FormatOfFile(named), c.ByExtension);
    EXPECT_EQ(FormatOfFile(unnamed), c.ByContent);
    // What a decoder gets from the source, which each codec's frames round a little; an
    // MP4 file's AAC ends at the length the file declares, short of its last whole frame.
    const auto original = Probe(named);
    ASSERT_TRUE(original);
    const QLatin1String extension(c.Extension);
    // For AAC inside an MP4-style container the declared length is the measure, since decoders
    // give its whole last frame; every other source is measured by its decoded samples.
    const bool declared = original->Codec == "aac" && (extension == "m4a" || extension == "mp4");
    const double seconds = declared ? original->Seconds : original->DecodedSeconds;
    // The source itself must be about one second long, within 50 ms.
    EXPECT_NEAR(seconds, 1.0, 0.05);

    for (const QString& source : {named, unnamed}) {
        SCOPED_TRACE(source.toStdString());
        // Both the named file and the unnamed copy must be sent to the audio converter.
        ASSERT_EQ(ChooseConverter(FormatOfFile(source), FormatTag::MP3), ConverterFamily::Audio);
        const QString output = source + QStringLiteral(".mp3");
        ASSERT_EQ(Convert(source, FormatTag::MP3, output), TModifyProgress::Finalised);
        const auto probed = Probe(output);
        ASSERT_TRUE(probed);
        EXPECT_EQ(probed->Codec, "mp3");
        EXPECT_EQ(probed->Channels, 2);
        // The rate is kept: the WebM case's Opus audio is at 48000 Hz, and every other case is at
        // 44100 Hz.
        EXPECT_EQ(probed->SampleRate, c.SampleRate);
        // Within 2 % of the source's measured length: 1 s allows 20 ms.
        EXPECT_NEAR(probed->DecodedSeconds, seconds, seconds * 0.02);
    }
}

// The ADTS case is named .aac and so taken for M4A by its extension, but by content it is only
// generic media. AIFF needs no optional encoder, so its list is empty. Every video container is
// MEDIA both ways.
INSTANTIATE_TEST_SUITE_P(
    Sources, ReadsMediaFiles,
    testing::Values(
        SourceCase{
            "WMA", "wma", {"wmav2"}, {"-c:a", "wmav2"}, false, FormatTag::MEDIA, FormatTag::MEDIA, 44100},
        SourceCase{"M4A", "m4a", {"aac"}, {"-c:a", "aac"}, false, FormatTag::M4A, FormatTag::M4A, 44100},
        SourceCase{"ADTS",
                   "aac",
                   {"aac"},
                   {"-c:a", "aac", "-f", "adts"},
                   false,
                   FormatTag::M4A,
                   FormatTag::MEDIA,
                   44100},
        SourceCase{"AIFF", "aiff", {}, {"-c:a", "pcm_s16be"}, false, FormatTag::AIFF, FormatTag::AIFF, 44100},
        SourceCase{"WavPack",
                   "wv",
                   {"wavpack"},
                   {"-c:a", "wavpack"},
                   false,
                   FormatTag::MEDIA,
                   FormatTag::MEDIA,
                   44100},
        SourceCase{"MKV",
                   "mkv",
                   {"mpeg4", "libvorbis"},
                   {"-c:v", "mpeg4", "-c:a", "libvorbis"},
                   true,
                   FormatTag::MEDIA,
                   FormatTag::MEDIA,
                   44100},
        SourceCase{"MP4",
                   "mp4",
                   {"mpeg4", "aac"},
                   {"-c:v", "mpeg4", "-c:a", "aac"},
                   true,
                   FormatTag::MEDIA,
                   FormatTag::MEDIA,
                   44100},
        SourceCase{"WebM",
                   "webm",
                   {"libvpx", "libopus"},
                   {"-c:v", "libvpx", "-deadline", "realtime", "-c:a", "libopus"},
                   true,
                   FormatTag::MEDIA,
                   FormatTag::MEDIA,
                   48000},
        SourceCase{"MOV",
                   "mov",
                   {"mpeg4"},
                   {"-c:v", "mpeg4", "-c:a", "pcm_s16le"},
                   true,
                   FormatTag::MEDIA,
                   FormatTag::MEDIA,
                   44100},
        SourceCase{"AVI",
                   "avi",
                   {"mpeg4", "libmp3lame"},
                   {"-c:v", "mpeg4", "-c:a", "libmp3lame"},
                   true,
                   FormatTag::MEDIA,
                   FormatTag::MEDIA,
                   44100}),
    [](const auto& info) { return std::string(info.param.Name); });

// Two languages: the one a player starts with is the one converted.
TEST_F(MediaSources, AVideoGivesItsFirstAudioStream) {
    // The first audio stream is at 22050 Hz and the second at 48000 Hz, so an output at 22050 Hz
    // shows the first one was taken.
    const QString missing = Missing({"mpeg4", "flac"});
    if (!missing.isEmpty()) GTEST_SKIP() << "ffmpeg has no " << missing.toStdString() << " encoder";
    const QString video = Path("two languages.mkv");
    ASSERT_TRUE(RunFfmpeg(Picture + QStringList{"-f", "lavfi", "-i", "sine=sample_rate=22050:duration=1",
                                                "-f", "lavfi", "-i", "sine=sample_rate=48000:duration=1",
                                                "-map", "0:v", "-map", "1:a", "-map", "2:a", "-c:v", "mpeg4",
                                                "-c:a", "flac", video}));
    const QString output = Path("first.wav");
    ASSERT_EQ(Convert(video, FormatTag::WAVE, output), TModifyProgress::Finalised);
    const auto probed = Probe(output);
    ASSERT_TRUE(probed);
    EXPECT_EQ(probed->SampleRate, 22050);
    EXPECT_NEAR(probed->DecodedSeconds, 1.0, 0.02);
}

struct BrokenCase {
    const char* Name;
    QStringList Encoders;
    QStringList Arguments; // after the picture's input
    const char* Extension;
    double Kept;      // the fraction of the file left; 1 keeps it whole
    const char* Says; // in the reason
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.Name;
}

class RefusesBrokenVideos : public MediaSources, public testing::WithParamInterface<BrokenCase> {};

// Conversion must throw a ConversionError whose message contains the case's reason, leave no
// output file and leave no stream open.
TEST_P(RefusesBrokenVideos, AsAnErrorThatSaysWhy) {
    const BrokenCase& c = GetParam();
    const QString missing = Missing(c.Encoders);
    if (!missing.isEmpty()) GTEST_SKIP() << "ffmpeg has no " << missing.toStdString() << " encoder";
    if (!Writes(FormatTag::MP3)) GTEST_SKIP() << "this FFmpeg has no libmp3lame encoder";
    const QString video = Path(QStringLiteral("clip.") + QLatin1String(c.Extension));
    QStringList arguments = Picture;
    // The silent cases get no audio input at all; the cut case gets a one-second tone, which its
    // arguments map and encode as FLAC.
    if (c.Kept < 1)
        arguments << "-f"
                  << "lavfi"
                  << "-i"
                  << "sine=duration=1";
    ASSERT_TRUE(RunFfmpeg(arguments + c.Arguments + QStringList{video}));
    // CutMkv keeps 60 % of the file's bytes, which cuts into its audio.
    if (c.Kept < 1) Truncate(video, c.Kept);
    const QString output = Path("clip.mp3");
    try {
        Convert(video, FormatTag::MP3, output);
        // Reached only when Convert returns without throwing.
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QLatin1String(c.Says))) << error.what();
    }
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(AudioLibrary::Instance().StreamCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Videos, RefusesBrokenVideos,
    testing::Values(BrokenCase{"SilentMkv", {"mpeg4"}, {"-c:v", "mpeg4"}, "mkv", 1, "has no audio stream"},
                    BrokenCase{"SilentMp4", {"mpeg4"}, {"-c:v", "mpeg4"}, "mp4", 1, "has no audio stream"},
                    BrokenCase{"CutMkv",
                               {"mpeg4", "flac"},
                               {"-map", "0:v", "-map", "1:a", "-c:v", "mpeg4", "-c:a", "flac"},
                               "mkv",
                               0.6,
                               "damaged or cut off"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A WMA file cut short still says in its header how long it was meant to play.
TEST_F(MediaSources, ACutWmaFileIsDamagedAndAWholeOneIsNot) {
    if (!FfmpegHasEncoder("wmav2")) GTEST_SKIP() << "ffmpeg has no wmav2 encoder";
    if (!Writes(FormatTag::FLAC)) GTEST_SKIP() << "this FFmpeg has no flac encoder";
    const QString whole = Path("whole.wma");
    // Three seconds of tone; the copy below keeps half its bytes, so its header declares more than
    // the file still holds.
    ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "sine=duration=3", "-c:a", "wmav2", whole}));
    const QString cut = Path("cut.wma");
    ASSERT_TRUE(QFile::copy(whole, cut));
    Truncate(cut, 0.5);
    // The whole file must convert, the cut one must throw, and the cut one must leave no FLAC
    // behind.
    EXPECT_EQ(Convert(whole, FormatTag::FLAC, Path("whole.flac")), TModifyProgress::Finalised);
    try {
        Convert(cut, FormatTag::FLAC, Path("cut.flac"));
        ADD_FAILURE() << "no error";
    } catch (const ConversionError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains("damaged or cut off")) << error.what();
    }
    EXPECT_FALSE(QFile::exists(Path("cut.flac")));
}

struct FormatChangeCase {
    FormatTag Target;
    QStringList Changes;
};

class NamesWhatTheTargetCannotHold : public MediaSources,
                                     public testing::WithParamInterface<FormatChangeCase> {};

// 96 kHz in six channels: kept where the target holds them, else named.
TEST_P(NamesWhatTheTargetCannotHold, RateAndChannels) {
    const FormatChangeCase& c = GetParam();
    if (!Writes(c.Target))
        GTEST_SKIP() << "this FFmpeg has no encoder for " << FormatName(c.Target).toStdString();
    const QString source = Path("surround.wav");
    // Setting ChannelMask makes WriteWave write the extensible format, so the six channels come
    // with a layout.
    WriteWave(source, {.SampleRate = 96000, .Channels = 6, .Seconds = 0.3, .ChannelMask = 0x3F});
    const QString output = Path("surround") + FormatExtension(c.Target);
    ASSERT_EQ(Convert(source, c.Target, output), TModifyProgress::Finalised);
    // The loss reports must match the case's list exactly and in order; an empty list means
    // nothing was changed.
    EXPECT_EQ(FLosses, c.Changes);
    const auto probed = Probe(output);
    ASSERT_TRUE(probed);
    // The expected rate and channel count follow from the reported losses: any mention of "sample
    // rate" means 48000, and any mention of "channels" means 2.
    EXPECT_EQ(probed->SampleRate, c.Changes.join(' ').contains("sample rate") ? 48000 : 96000);
    EXPECT_EQ(probed->Channels, c.Changes.join(' ').contains("channels") ? 2 : 6);
    // The output rate also sets the one-frame allowance for M4A: 1024/96000 is about 10.7 ms.
    ExpectLength(*probed, c.Target, 0.3, c.Changes.join(' ').contains("sample rate") ? 48000 : 96000);
}

// MP3 lowers the rate and mixes down the channels, Opus only lowers the rate, and every other
// target keeps all six channels at 96 kHz.
INSTANTIATE_TEST_SUITE_P(
    Targets, NamesWhatTheTargetCannotHold,
    testing::Values(FormatChangeCase{FormatTag::MP3,
                                     {"sample rate lowered from 96000 Hz to 48000 Hz: MP3 holds no higher",
                                      "channels mixed down from 6 to 2: MP3 holds no layout of 6 channels"}},
                    FormatChangeCase{FormatTag::OPUS,
                                     {"sample rate lowered from 96000 Hz to 48000 Hz: OPUS holds no higher"}},
                    FormatChangeCase{FormatTag::M4A, {}}, FormatChangeCase{FormatTag::ALAC, {}},
                    FormatChangeCase{FormatTag::AIFF, {}}, FormatChangeCase{FormatTag::FLAC, {}}),
    [](const auto& info) { return FormatName(info.param.Target).toStdString(); });

// Noise, which takes every bit it is given, written at a low and a high AAC bit rate.
TEST_F(MediaSources, AacIsWrittenAtTheBitRateOfTheSetting) {
    // Noise uses the whole bit rate, so the probed rate must be within 15 % of the setting: 64
    // kbps allows 54400 to 73600 bit/s.
    if (!Writes(FormatTag::M4A)) GTEST_SKIP() << "this FFmpeg has no aac encoder";
    const QString source = Path("noise.wav");
    // Four seconds of stereo noise as 16-bit PCM at 44.1 kHz.
    ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "anoisesrc=sample_rate=44100:duration=4:amplitude=0.3", "-ac",
                           "2", "-c:a", "pcm_s16le", source}));
    for (const int kbps : {64, 256}) {
        SCOPED_TRACE(kbps);
        const QString output = Path(QStringLiteral("noise%1.m4a").arg(kbps));
        ASSERT_EQ(Convert(source, FormatTag::M4A, output, kbps), TModifyProgress::Finalised);
        const auto probed = Probe(output);
        ASSERT_TRUE(probed);
        EXPECT_EQ(probed->Codec, "aac");
        EXPECT_NEAR(double(probed->BitRate), kbps * 1000.0, kbps * 1000.0 * 0.15);
    }
}

TEST_F(MediaSources, OpusIsWrittenAtTheBitRateOfTheSetting) {
    if (!Writes(FormatTag::OPUS)) GTEST_SKIP() << "this FFmpeg has no libopus encoder";
    const QString source = Path("noise.wav");
    ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "anoisesrc=sample_rate=48000:duration=4:amplitude=0.3", "-ac",
                           "2", "-c:a", "pcm_s16le", source}));
    // libopus's VBR spends less than asked on noise, never more: each rate lands between
    // 60 % and 120 % of the setting, and a higher setting gives a larger file.
    qint64 previous = 0;
    // 24 kbps must land between 14400 and 28800 bit/s, 160 kbps between 96000 and 192000, and each
    // rate must be above the one before.
    for (const int kbps : {24, 64, 160}) {
        SCOPED_TRACE(kbps);
        const QString output = Path(QStringLiteral("noise%1.opus").arg(kbps));
        // The AAC rate is passed only to reach the Opus parameter after it.
        ASSERT_EQ(Convert(source, FormatTag::OPUS, output, DefaultAacBitrate, kbps),
                  TModifyProgress::Finalised);
        const auto probed = Probe(output);
        ASSERT_TRUE(probed);
        EXPECT_EQ(probed->Codec, "opus");
        EXPECT_GT(double(probed->BitRate), kbps * 1000.0 * 0.6);
        EXPECT_LT(double(probed->BitRate), kbps * 1000.0 * 1.2);
        EXPECT_GT(probed->BitRate, previous);
        previous = probed->BitRate;
    }
}

} // namespace
