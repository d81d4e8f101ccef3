// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/audio/AudioOutputCheck.h"
#include "converter/audio/AudioConverter.h"
#include "converter/audio/AudioEncoder.h"
#include "converter/engine/ConversionDriver.h"
#include "tests/converter/audio/AudioTestSupport.h"
#include "tests/support/CoreTestApplication.h"
#include "tests/support/Eventually.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScopedEnvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct AudioCheckCase {
    const char* Name;
    FormatTag Target;
    AudioEncoder::Kind Encoder;
    bool Half;   // the stand-in encoder hands on only the first half of the file
    bool Placed; // the output is put into place
};

class AudioOutputCheckTest : public testing::TestWithParam<AudioCheckCase> {
  protected:
    static void SetUpTestSuite() { CoreTestApplication(); }
    void SetUp() override {
        if (!AudioEncoder::Available(GetParam().Encoder)) GTEST_SKIP() << "this FFmpeg lacks the encoder";
    }
};

TEST_P(AudioOutputCheckTest, AnOutputCutShortIsAnErrorAndIsNotPlaced) {
    const AudioCheckCase& c = GetParam();
    QTemporaryDir dir;
    ScopedEnvironment env;
    env.Set("XDG_DATA_HOME", dir.filePath("data"));
    for (const char* folder : {"in", "out", "scratch"})
        ASSERT_TRUE(QDir().mkpath(dir.filePath(folder)));
    WriteWave(dir.filePath("in/tone.wav"), {.Seconds = 3.0});

    TJobList jobs;
    TDriverView view;
    TFinishingActions actions;
    TConversionDriver driver(jobs, view, actions);
    driver.Converters.InitiateLibraries = AudioLayer::InitiateLibraries;
    driver.Converters.FreeLibraries = AudioLayer::FreeLibraries;
    // The real encoder writes aside; the stand-in hands on all of it or its first half.
    driver.Converters.Audio = [&](const ConversionJob& job) {
        ConversionJob aside = job;
        aside.OutputPath = dir.filePath("scratch/whole") + FormatExtension(job.TargetFormat);
        aside.OutputCreated = false;
        const TModifyProgress result = ConvertAudio(aside);
        QByteArray bytes = ReadBytes(aside.OutputPath);
        if (c.Half) bytes.truncate(bytes.size() / 2);
        QFile output(job.OutputPath);
        if (!output.open(QIODevice::WriteOnly) || output.write(bytes) != bytes.size())
            throw ConversionError("cannot write");
        return result;
    };
    driver.Converters.CheckAudio = CheckAudioOutput;
    driver.Settings.SimultaneousConversions = 1;
    driver.DataFolder = dir.filePath("data/Formshift/");
    driver.ExportPath = dir.filePath("out");
    driver.TargetFormat = c.Target;
    jobs.Append(dir.filePath("in/tone.wav"));
    driver.ConvertAll();
    ASSERT_TRUE(Eventually([&] { return !driver.TimerActive() && driver.RunState() == RunStateKind::Idle; }));

    const QStringList out = QDir(dir.filePath("out")).entryList(QDir::Files | QDir::Hidden);
    if (c.Placed) {
        EXPECT_EQ(jobs.ItemStatus[0], TModifyProgress::Finalised) << jobs.ItemRemarks[0].toStdString();
        ASSERT_EQ(out.size(), 1);
        if (HaveFfprobe()) {
            const auto probed = Probe(dir.filePath("out/") + out[0]);
            ASSERT_TRUE(probed);
            EXPECT_NEAR(probed->DecodedSeconds, 3.0, 0.15);
        }
    } else {
        EXPECT_EQ(jobs.ItemStatus[0], TModifyProgress::Error);
        EXPECT_TRUE(jobs.ItemRemarks[0].contains(QLatin1String("written wrong")))
            << jobs.ItemRemarks[0].toStdString();
        EXPECT_TRUE(out.isEmpty()) << out.join(' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Targets, AudioOutputCheckTest,
    testing::Values(AudioCheckCase{"WaveWhole", FormatTag::WAVE, AudioEncoder::Kind::WAVE, false, true},
                    AudioCheckCase{"WaveHalf", FormatTag::WAVE, AudioEncoder::Kind::WAVE, true, false},
                    AudioCheckCase{"Mp3Whole", FormatTag::MP3, AudioEncoder::Kind::MP3, false, true},
                    AudioCheckCase{"Mp3Half", FormatTag::MP3, AudioEncoder::Kind::MP3, true, false},
                    AudioCheckCase{"FlacWhole", FormatTag::FLAC, AudioEncoder::Kind::FLAC, false, true},
                    AudioCheckCase{"FlacHalf", FormatTag::FLAC, AudioEncoder::Kind::FLAC, true, false},
                    AudioCheckCase{"OggWhole", FormatTag::OGG, AudioEncoder::Kind::OGG, false, true},
                    AudioCheckCase{"OggHalf", FormatTag::OGG, AudioEncoder::Kind::OGG, true, false},
                    AudioCheckCase{"OpusWhole", FormatTag::OPUS, AudioEncoder::Kind::OPUS, false, true},
                    AudioCheckCase{"OpusHalf", FormatTag::OPUS, AudioEncoder::Kind::OPUS, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
