// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/audio/AudioOutputCheck.h"
#include "converter/audio/AudioConverter.h"
#include "converter/audio/AudioEncoder.h"
#include "converter/engine/ConversionDriver.h"
#include "tests/converter/StandInEncoderRun.h"
#include "tests/converter/audio/AudioTestSupport.h"
#include "tests/support/CoreTestApplication.h"
#include "tests/support/ScopedEnvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One case of the check: the target format and the encoder kind that makes it, which must exist in
// this FFmpeg or the case is skipped. In every listed case Half and Placed are opposite: a halved
// file must be refused and a whole one placed.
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
        // A missing codec shows up as a skipped case, not a failed one, so results differ between
        // FFmpeg builds only in the skip count.
        if (!AudioEncoder::Available(GetParam().Encoder)) GTEST_SKIP() << "this FFmpeg lacks the encoder";
    }
};

TEST_P(AudioOutputCheckTest, AnOutputCutShortIsAnErrorAndIsNotPlaced) {
    const AudioCheckCase& c = GetParam();
    QTemporaryDir dir;
    ScopedEnvironment env;
    // Points the user data location at a folder inside the temporary directory, so anything the
    // run stores there stays inside it.
    env.Set("XDG_DATA_HOME", dir.filePath("data"));
    ASSERT_TRUE(QDir().mkpath(dir.filePath("in")));
    // Three seconds is the length the placed branch compares the probed output against.
    WriteWave(dir.filePath("in/tone.wav"), {.Seconds = 3.0});

    const auto keep = [&c](QByteArray bytes) {
        if (c.Half) bytes.truncate(bytes.size() / 2);
        return bytes;
    };
    const TStandInRun run =
        RunThroughStandInEncoder(dir, dir.filePath("in/tone.wav"), c.Target, &TConverterSet::Audio,
                                 ConvertAudio, keep, [](TConversionDriver& driver) {
                                     // The driver gets the audio libraries' start and stop calls
                                     // and CheckAudioOutput as its audio check, so the check under
                                     // test is the one that accepts or refuses the output.
                                     driver.Converters.InitiateLibraries = AudioLayer::InitiateLibraries;
                                     driver.Converters.FreeLibraries = AudioLayer::FreeLibraries;
                                     driver.Converters.CheckAudio = CheckAudioOutput;
                                 });

    if (c.Placed) {
        EXPECT_EQ(run.Status, TModifyProgress::Finalised) << run.Remark.toStdString();
        ASSERT_EQ(run.Outputs.size(), 1);
        // The duration is measured only when ffprobe is present; without it, only the status and
        // the single output are checked.
        if (HaveFfprobe()) {
            const auto probed = Probe(QDir(run.OutputFolder).filePath(run.Outputs[0]));
            ASSERT_TRUE(probed);
            // A 0.15 second margin around the three-second tone.
            EXPECT_NEAR(probed->DecodedSeconds, 3.0, 0.15);
        }
    } else {
        EXPECT_EQ(run.Status, TModifyProgress::Error);
        EXPECT_TRUE(run.Remark.contains(QLatin1String("written wrong"))) << run.Remark.toStdString();
        // A refused output must leave nothing in the output list; the names are printed when it
        // does.
        EXPECT_TRUE(run.Outputs.isEmpty()) << run.Outputs.join(' ').toStdString();
    }
}

// Each format appears once whole and once halved; the case's Name becomes the test name suffix,
// such as Mp3Half.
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
