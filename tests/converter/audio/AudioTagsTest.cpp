// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
// Tags and cover art travel with the audio, read back by ffprobe and ffmpeg, readers
// independent of ours; what a format cannot hold is named.
#include "converter/audio/AudioConverter.h"
#include "converter/audio/AudioEncoder.h"
#include "tests/support/RunTool.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/tpropertymap.h>

namespace {

// Every tag ffprobe finds in the file and its streams, by lower-case name.
std::map<QString, QString> ProbedTags(const QString& path) {
    std::map<QString, QString> tags;
    const auto output = RunTool(QStringLiteral("ffprobe"),
                                {QStringLiteral("-v"), QStringLiteral("quiet"),
                                 QStringLiteral("-print_format"), QStringLiteral("json"),
                                 QStringLiteral("-show_format"), QStringLiteral("-show_streams"), path});
    // When ffprobe cannot be run or fails, the map stays empty, so every Tag lookup returns an
    // empty string and the equality checks fail instead of crashing.
    if (!output) return tags;
    const QJsonObject root = QJsonDocument::fromJson(*output).object();
    // Copies one "tags" object into the map under lower-case keys; a later call overwrites an
    // earlier one's value for the same key, so audio stream tags win over container tags.
    const auto take = [&](const QJsonObject& object) {
        const QJsonObject found = object.value("tags").toObject();
        for (auto it = found.begin(); it != found.end(); ++it)
            tags[it.key().toLower()] = it.value().toString();
    };
    take(root.value("format").toObject());
    // Only audio streams count: the cover's own stream carries a title and a comment ("Album
    // cover", "Cover (front)") that would otherwise overwrite the song's.
    for (const QJsonValue stream : root.value("streams").toArray())
        if (stream.toObject().value("codec_type").toString() == "audio") take(stream.toObject());
    return tags;
}

// The first of the names that the reader used.
QString Tag(const std::map<QString, QString>& tags, std::initializer_list<const char*> names) {
    // Names are tried in order and the first present one wins, even if its value is empty; with
    // none present the result is an empty QString. With only "tracknumber" in the map, Tag(tags,
    // {"track", "tracknumber"}) returns its value.
    for (const char* name : names) {
        const auto found = tags.find(QString::fromLatin1(name));
        if (found != tags.end()) return found->second;
    }
    return QString();
}

// An empty Losses means the conversion must report nothing at all.
struct TTagCase {
    FormatTag Target;
    AudioEncoder::Kind Encoder;
    bool HoldsEverything; // WAVE's INFO list has no album artist, no disc and no pictures
    const char* Losses;   // what the conversion names as lost, one line each
};

class AudioTags : public testing::TestWithParam<TTagCase> {
  protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("ffmpeg").isEmpty() ||
            QStandardPaths::findExecutable("ffprobe").isEmpty())
            GTEST_SKIP() << "ffmpeg is not installed";
        if (!AudioEncoder::Available(GetParam().Encoder)) GTEST_SKIP() << "this FFmpeg has no such encoder";
        ASSERT_TRUE(FDir.isValid());
        // A gradient, not a flat colour, so the cover is a distinct PNG whose exact bytes, kept in
        // FCover, the extracted picture is compared with.
        QImage cover(24, 24, QImage::Format_RGB32);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                cover.setPixel(x, y, qRgb(x * 10, y * 10, 128));
        QBuffer buffer(&FCover);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(cover.save(&buffer, "PNG"));
        // The same PNG bytes go to disk as ffmpeg's second input; "-c:v copy" below puts them into
        // the APIC frame unchanged.
        QFile file(Path("cover.png"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(FCover);
        file.close();
        // The sine is mapped as audio and the PNG as the picture stream. Track 3/12 and disc 1/2
        // carry totals, which the checks ignore by matching only the leading number.
        FSource = Path("song.mp3");
        // ID3v2.3, as most players still write it, with the picture as an APIC frame.
        if (!RunTool(QStringLiteral("ffmpeg"), {"-v",
                                                "quiet",
                                                "-f",
                                                "lavfi",
                                                "-i",
                                                "sine=frequency=440:duration=1",
                                                "-i",
                                                Path("cover.png"),
                                                "-map",
                                                "0:a",
                                                "-map",
                                                "1:v",
                                                "-c:a",
                                                "libmp3lame",
                                                "-c:v",
                                                "copy",
                                                "-id3v2_version",
                                                "3",
                                                "-metadata",
                                                "title=Morning ♪",
                                                "-metadata",
                                                "artist=The Formshifters",
                                                "-metadata",
                                                "album=Daybreak",
                                                "-metadata",
                                                "album_artist=Various",
                                                "-metadata",
                                                "track=3/12",
                                                "-metadata",
                                                "disc=1/2",
                                                "-metadata",
                                                "date=2021",
                                                "-metadata",
                                                "genre=Jazz",
                                                "-metadata",
                                                "comment=Recorded live",
                                                "-metadata:s:v",
                                                "title=Album cover",
                                                "-metadata:s:v",
                                                "comment=Cover (front)",
                                                FSource}))
            GTEST_SKIP() << "ffmpeg cannot write MP3 files here";
        // The libraries start only after every skip and assertion in SetUp has passed; FStarted
        // lets TearDown, which still runs after an early return, free them only when they were
        // started.
        AudioLayer::InitiateLibraries();
        FStarted = true;
    }
    void TearDown() override {
        if (FStarted) AudioLayer::FreeLibraries();
    }

    QString Path(const QString& name) const { return FDir.filePath(name); }

    QTemporaryDir FDir;
    QByteArray FCover;
    QString FSource;
    bool FStarted = false;
};

TEST_P(AudioTags, TagsAndCoverArtArriveWhereTheFormatHoldsThem) {
    const TTagCase c = GetParam();
    ConversionJob job;
    job.SourcePath = FSource;
    job.SourceFormat = FormatTag::MP3;
    job.TargetFormat = c.Target;
    job.OutputPath = Path("out") + FormatExtension(c.Target);
    // The trailing slash marks a folder inside the temporary directory.
    job.TempFolder = Path("Temp/");
    QStringList losses;
    // Messages are collected in the order the conversion reports them.
    job.ReportLoss = [&losses](const QString& what) { losses << what; };
    ASSERT_EQ(ConvertAudio(job), TModifyProgress::Finalised);

    const auto tags = ProbedTags(job.OutputPath);
    EXPECT_EQ(Tag(tags, {"title"}), QStringLiteral("Morning ♪"));
    EXPECT_EQ(Tag(tags, {"artist"}), "The Formshifters");
    EXPECT_EQ(Tag(tags, {"album"}), "Daybreak");
    // Only the leading digit is required, since a format may keep "3/12" or just "3".
    EXPECT_TRUE(Tag(tags, {"track", "tracknumber"}).startsWith("3")) << Tag(tags, {"track"}).toStdString();
    EXPECT_EQ(Tag(tags, {"date", "year"}), "2021");
    EXPECT_EQ(Tag(tags, {"genre"}), "Jazz");
    EXPECT_EQ(Tag(tags, {"comment"}), "Recorded live");

    const QString picture = Path("picture.png");
    // The first picture stream is copied out without re-encoding, so a faithful output gives back
    // exactly FCover; success is kept so both branches below can use it.
    const bool extracted =
        RunTool(QStringLiteral("ffmpeg"), {"-v", "quiet", "-i", job.OutputPath, "-map", "0:v:0", "-c", "copy",
                                           "-f", "image2", "-y", picture})
            .has_value();
    if (c.HoldsEverything) {
        EXPECT_EQ(Tag(tags, {"album_artist", "albumartist"}), "Various");
        EXPECT_TRUE(Tag(tags, {"disc", "discnumber"}).startsWith("1"));
        ASSERT_TRUE(extracted) << "no picture in the output";
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), FCover);
    } else {
        // A format that cannot hold pictures must have none, not a stray one.
        EXPECT_FALSE(extracted);
    }
    // The messages joined by newlines must equal Losses exactly, so a missing, extra or reordered
    // message fails; for WAVE the tag line comes before the cover line.
    EXPECT_EQ(losses.join('\n').toStdString(), c.Losses);
}

// Every case converts the same tagged MP3; the test name is the target's FormatName.
INSTANTIATE_TEST_SUITE_P(FromMp3, AudioTags,
                         testing::Values(TTagCase{FormatTag::MP3, AudioEncoder::Kind::MP3, true, ""},
                                         TTagCase{FormatTag::FLAC, AudioEncoder::Kind::FLAC, true, ""},
                                         TTagCase{FormatTag::OGG, AudioEncoder::Kind::OGG, true, ""},
                                         TTagCase{FormatTag::OPUS, AudioEncoder::Kind::OPUS, true, ""},
                                         TTagCase{FormatTag::WAVE, AudioEncoder::Kind::WAVE, false,
                                                  "tags dropped: WAV holds no album artist, disc number\n"
                                                  "cover art dropped: WAV holds no pictures"},
                                         TTagCase{FormatTag::M4A, AudioEncoder::Kind::AAC, true,
                                                  "picture descriptions and kinds dropped: M4A holds the "
                                                  "pictures alone"},
                                         TTagCase{FormatTag::ALAC, AudioEncoder::Kind::ALAC, true,
                                                  "picture descriptions and kinds dropped: ALAC holds the "
                                                  "pictures alone"},
                                         TTagCase{FormatTag::AIFF, AudioEncoder::Kind::AIFF, true, ""}),
                         [](const testing::TestParamInfo<TTagCase>& info) {
                             return FormatName(info.param.Target).toStdString();
                         });

// An ID3v2 tag of its own, rendered by TagLib: the properties, and a front cover when given.
QByteArray Id3v2Tag(const std::map<const char*, const char*>& properties, const QByteArray& cover = {}) {
    // A standalone tag holding only the given properties, each as a single UTF-8 value, plus a PNG
    // front cover when cover is not empty.
    TagLib::ID3v2::Tag tag;
    TagLib::PropertyMap map;
    for (const auto& [key, value] : properties)
        map.insert(key, TagLib::StringList(TagLib::String(value, TagLib::String::UTF8)));
    tag.setProperties(map);
    if (!cover.isEmpty()) {
        auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
        frame->setPicture(TagLib::ByteVector(cover.constData(), unsigned(cover.size())));
        frame->setMimeType("image/png");
        frame->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
        tag.addFrame(frame);
    }
    // Rendered as ID3v2.3, the same version AudioTags' source is written with.
    const TagLib::ByteVector rendered = tag.render(TagLib::ID3v2::v3);
    return QByteArray(rendered.data(), qsizetype(rendered.size()));
}

// Shares AudioTags' SetUp, so FCover, the encoder skip and the started libraries are all in place;
// the song.mp3 made there is not used here.
class TwoId3v2Tags : public AudioTags {};

// A tagger that adds a tag after the one a file has: a reader that takes only the first loses
// the second's fields and cover. Both arrive; where they disagree, the first holds and it is said.
TEST_P(TwoId3v2Tags, AreMergedAndTheirDisagreementNamed) {
    const TTagCase c = GetParam();
    const QString bare = Path("bare.mp3");
    // An MP3 with no ID3v2 tag and no Xing frame, so the two hand-made tags below are the only
    // ones in the file.
    ASSERT_TRUE(RunTool(QStringLiteral("ffmpeg"),
                        {"-v", "quiet", "-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-c:a",
                         "libmp3lame", "-id3v2_version", "0", "-write_xing", "0", bare}));
    QFile audio(bare);
    ASSERT_TRUE(audio.open(QIODevice::ReadOnly));
    const QString source = Path("two tags.mp3");
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // First tag: a title and the album; second: another title, the artist and the cover; then the
    // audio. The expected result takes the title and album from the first, the artist and cover
    // from the second, and reports one clash.
    file.write(Id3v2Tag({{"TITLE", "First title"}, {"ALBUM", "Daybreak"}}));
    file.write(Id3v2Tag({{"TITLE", "Second title"}, {"ARTIST", "The Formshifters"}}, FCover));
    file.write(audio.readAll());
    file.close();

    ConversionJob job;
    job.SourcePath = source;
    job.SourceFormat = FormatTag::MP3;
    job.TargetFormat = c.Target;
    job.OutputPath = Path("merged") + FormatExtension(c.Target);
    job.TempFolder = Path("Temp/");
    QStringList losses;
    job.ReportLoss = [&losses](const QString& what) { losses << what; };
    ASSERT_EQ(ConvertAudio(job), TModifyProgress::Finalised);
    // Exactly one message: only the title differs between the two tags.
    EXPECT_EQ(losses,
              QStringList{"the file's second ID3v2 tag gives another title; the first tag's is kept"});

    const auto tags = ProbedTags(job.OutputPath);
    EXPECT_EQ(Tag(tags, {"title"}), "First title");
    EXPECT_EQ(Tag(tags, {"album"}), "Daybreak");
    EXPECT_EQ(Tag(tags, {"artist"}), "The Formshifters");
    const QString picture = Path("second cover.png");
    ASSERT_TRUE(RunTool(QStringLiteral("ffmpeg"), {"-v", "quiet", "-i", job.OutputPath, "-map", "0:v:0", "-c",
                                                   "copy", "-f", "image2", "-y", picture}))
        << "no picture in the output";
    QFile cover(picture);
    ASSERT_TRUE(cover.open(QIODevice::ReadOnly));
    EXPECT_EQ(cover.readAll(), FCover);
}

// Only MP3 and FLAC targets are run for the merge.
INSTANTIATE_TEST_SUITE_P(FromMp3, TwoId3v2Tags,
                         testing::Values(TTagCase{FormatTag::MP3, AudioEncoder::Kind::MP3, true, ""},
                                         TTagCase{FormatTag::FLAC, AudioEncoder::Kind::FLAC, true, ""}),
                         [](const testing::TestParamInfo<TTagCase>& info) {
                             return FormatName(info.param.Target).toStdString();
                         });

// One source made by ffmpeg and then converted by ours. Encoders are checked against ffmpeg's
// listing before the source is made.
struct TSourceCase {
    const char* Name;
    const char* Extension;
    QStringList Encoders;  // what ffmpeg needs to make the source
    QStringList Arguments; // how it writes the sound (and the picture, when it has one)
    bool WithCover;
    FormatTag Target;
    AudioEncoder::Kind Encoder; // ours, for the target
};

// Lets gtest print a failing parameter by its Name rather than as raw struct bytes.
void PrintTo(const TSourceCase& c, std::ostream* os) {
    *os << c.Name;
}

class TagsFromOtherSources : public testing::TestWithParam<TSourceCase> {
  protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable("ffmpeg").isEmpty() ||
            QStandardPaths::findExecutable("ffprobe").isEmpty())
            GTEST_SKIP() << "ffmpeg is not installed";
        ASSERT_TRUE(FDir.isValid());
        // Nothing can skip after this point in SetUp, so TearDown frees what is started here.
        AudioLayer::InitiateLibraries();
        FStarted = true;
    }
    void TearDown() override {
        if (FStarted) AudioLayer::FreeLibraries();
    }

    QString Path(const QString& name) const { return FDir.filePath(name); }

    QTemporaryDir FDir;
    bool FStarted = false;
};

// Made by ffmpeg in formats ours only reads, or reads and writes in a way of its own.
TEST_P(TagsFromOtherSources, ArriveWithTheirCoverArt) {
    const TSourceCase& c = GetParam();
    if (!AudioEncoder::Available(c.Encoder))
        GTEST_SKIP() << "this FFmpeg has no encoder for " << FormatName(c.Target).toStdString();
    // Each needed encoder must appear as a whole word with a space on both sides, so " aac " is
    // not matched by a longer name such as "libfdk_aac".
    const auto encoders = RunTool(QStringLiteral("ffmpeg"), {"-hide_banner", "-encoders"});
    for (const QString& encoder : c.Encoders)
        if (!encoders || !encoders->contains(" " + encoder.toUtf8() + " "))
            GTEST_SKIP() << "ffmpeg has no " << encoder.toStdString() << " encoder";
    // A flat-colour cover; its bytes are read back from disk, so the comparison is against the
    // file ffmpeg was given.
    QImage cover(16, 16, QImage::Format_RGB32);
    cover.fill(qRgb(200, 40, 90));
    ASSERT_TRUE(cover.save(Path("cover.png")));
    QFile coverFile(Path("cover.png"));
    ASSERT_TRUE(coverFile.open(QIODevice::ReadOnly));
    const QByteArray coverBytes = coverFile.readAll();

    const QString source = Path(QStringLiteral("song.") + QLatin1String(c.Extension));
    QStringList arguments{"-v", "error", "-y", "-f", "lavfi", "-i", "sine=duration=1"};
    // The picture is mapped as a second stream only when the case has one; c.Arguments then decide
    // how it is stored, such as attached_pic for M4A or an ID3v2 chunk for AIFF.
    if (c.WithCover)
        arguments << "-i" << Path("cover.png") << "-map"
                  << "0:a"
                  << "-map"
                  << "1:v";
    arguments << c.Arguments << "-metadata"
              << "title=Evening ♪"
              << "-metadata"
              << "artist=The Formshifters"
              << "-metadata"
              << "album=Dusk" << source;
    ASSERT_TRUE(RunTool(QStringLiteral("ffmpeg"), arguments)) << "ffmpeg could not make the " << c.Name;

    ConversionJob job;
    job.SourcePath = source;
    // The source format comes from the extension, as for a user's file; unlike AudioTags, no
    // TempFolder is set.
    job.SourceFormat = FormatFromExtension(QLatin1String(c.Extension));
    job.TargetFormat = c.Target;
    job.OutputPath = Path("out") + FormatExtension(c.Target);
    QStringList losses;
    job.ReportLoss = [&losses](const QString& what) { losses << what; };
    ASSERT_EQ(ConvertAudio(job), TModifyProgress::Finalised);

    const auto tags = ProbedTags(job.OutputPath);
    EXPECT_EQ(Tag(tags, {"title"}), QStringLiteral("Evening ♪"));
    EXPECT_EQ(Tag(tags, {"artist"}), "The Formshifters");
    EXPECT_EQ(Tag(tags, {"album"}), "Dusk");
    // The program that made the source did not make the output.
    EXPECT_EQ(Tag(tags, {"encoded_by", "tenc"}), "");
    // Only M4A and AIFF sources carry a cover, so only they are checked for one.
    if (c.WithCover) {
        const QString picture = Path("picture.png");
        ASSERT_TRUE(RunTool(QStringLiteral("ffmpeg"), {"-v", "error", "-i", job.OutputPath, "-map", "0:v:0",
                                                       "-c", "copy", "-f", "image2", "-y", picture}))
            << "no picture in the output";
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), coverBytes);
    }
}

// Each source goes to a different target, so every listed reader is paired with one of ours.
INSTANTIATE_TEST_SUITE_P(
    Sources, TagsFromOtherSources,
    testing::Values(
        TSourceCase{"M4A",
                    "m4a",
                    {"aac"},
                    {"-c:a", "aac", "-c:v", "copy", "-disposition:v", "attached_pic"},
                    true,
                    FormatTag::MP3,
                    AudioEncoder::Kind::MP3},
        TSourceCase{"AIFF",
                    "aiff",
                    {},
                    {"-c:a", "pcm_s16be", "-c:v", "copy", "-write_id3v2", "1"},
                    true,
                    FormatTag::M4A,
                    AudioEncoder::Kind::AAC},
        TSourceCase{
            "WMA", "wma", {"wmav2"}, {"-c:a", "wmav2"}, false, FormatTag::FLAC, AudioEncoder::Kind::FLAC},
        TSourceCase{"WavPack",
                    "wv",
                    {"wavpack"},
                    {"-c:a", "wavpack"},
                    false,
                    FormatTag::OGG,
                    AudioEncoder::Kind::OGG}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
