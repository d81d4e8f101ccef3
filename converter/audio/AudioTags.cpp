// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/audio/AudioTags.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QStringList>

#include <taglib/aifffile.h>
#include <taglib/apefile.h>
#include <taglib/apetag.h>
#include <taglib/asffile.h>
#include <taglib/asfpicture.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4coverart.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/opusfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>
#include <taglib/xiphcomment.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

// Reads a source file's tags and pictures through TagLib into one neutral form, then writes them
// into the converted output with the writer for the target format, and reports through a callback
// what the target cannot keep. ReadTags fills a TAudioTags: properties from the file's generic
// property map, minus encoder names and empty values, and pictures from the store that belongs to
// the file's format. For MPEG sources it also walks any further ID3v2 tags placed after the first.
// WriteTags opens the finished output by target, writes the properties and replaces its pictures,
// and hands back the rejected properties and a PictureRoom. CarryAudioTags runs the read and then
// the write, and turns Contradicted, the leftover properties and the PictureRoom into loss
// messages; FrontCover is the picture type used wherever a source gives no kind.
constexpr int FrontCover = 3;

// One picture in a form independent of any format. Type is cast straight into both the FLAC and
// the ID3v2 picture-type enums, so a number read from one is written unchanged into the other.
struct TPicture {
    TagLib::ByteVector Data;
    TagLib::String Mime;
    TagLib::String Description;
    // Stays FrontCover for sources that record no kind of picture, such as MP4 "covr" items.
    int Type = FrontCover;
};

struct TAudioTags {
    // ReadTags and MergeLaterId3v2Tags never insert encoder keys or empty value lists here.
    TagLib::PropertyMap Properties;
    std::vector<TPicture> Pictures;
    // Keys a later ID3v2 tag of the file gives other values than the first one.
    TagLib::StringList Contradicted;
};

// The returned pointer points into `encoded`, so each caller keeps its QByteArray alive for as
// long as the TagLib file it opens.
TagLib::FileName NameOf(const QByteArray& encoded) {
    return encoded.constData();
}

// Names of the encoder that made the source are not carried: ours wrote the output.
bool DescribesEncoder(const TagLib::String& key) {
    return key == "ENCODER" || key == "ENCODING" || key == "ENCODERSETTINGS";
}

// Copies each picture into a TPicture value, so nothing kept refers to the TagLib file after it
// closes.
void AddPicturesOf(const TagLib::List<TagLib::FLAC::Picture*>& pictures, std::vector<TPicture>& out) {
    for (const TagLib::FLAC::Picture* picture : pictures)
        out.push_back({picture->data(), picture->mimeType(), picture->description(), int(picture->type())});
}

// A null tag (a file without ID3v2) adds nothing. Only APIC frames are read, and a frame that is
// not an AttachedPictureFrame is skipped.
void AddPicturesOf(const TagLib::ID3v2::Tag* tag, std::vector<TPicture>& out) {
    if (!tag) return;
    for (const TagLib::ID3v2::Frame* frame : tag->frameList("APIC")) {
        const auto* picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame);
        if (picture)
            out.push_back(
                {picture->picture(), picture->mimeType(), picture->description(), int(picture->type())});
    }
}

// Where the ID3v2 tag at `at` ends, header, body and footer; 0 when none starts there.
qint64 Id3v2TagEnd(QFile& file, qint64 at) {
    // A failed seek or a short read ends the walk, because 0 means no tag starts here.
    if (!file.seek(at)) return 0;
    const QByteArray header = file.read(10);
    if (header.size() < 10 || !header.startsWith("ID3")) return 0;
    // The size is syncsafe: four bytes with 7 bits each, the top bit dropped. Bytes 00 00 02 01
    // give (2 << 7) | 1 = 257, so a tag at offset 0 ends at 10 + 257 = 267.
    qint64 size = 0;
    for (int i = 6; i < 10; ++i)
        size = (size << 7) | (std::uint8_t(header[i]) & 0x7F);
    // Bit 0x10 of header byte 5 flags a 10-byte footer after the body.
    const bool footer = (std::uint8_t(header[5]) & 0x10) != 0;
    // The result adds `at`, so it is an absolute file offset and can serve as the start of the
    // next tag.
    return at + 10 + size + (footer ? 10 : 0);
}

// Some taggers add a tag of their own after the one a file has instead of changing it:
// what the later ones add is kept, and where they contradict the first, the first holds.
void MergeLaterId3v2Tags(TagLib::MPEG::File& mpeg, const QString& path, TAudioTags& tags) {
    // Opens its own read-only handle for the raw header reads. If the file cannot be opened, the
    // first tag's data stays as it was read.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    // The first tag's end is where a second one could begin. When the file does not start with
    // "ID3", `at` is 0 and the loop never runs.
    qint64 at = Id3v2TagEnd(file, 0);
    // tagsSeen counts the first tag as 1, so at most 15 later tags are examined, which bounds the
    // walk over a run of back-to-back tags.
    for (int tagsSeen = 1; at > 0 && tagsSeen < 16; ++tagsSeen) {
        const qint64 end = Id3v2TagEnd(file, at);
        // Stops at the first offset with no ID3 header, or at a tag whose stated size runs past
        // the end of the file. TagLib is therefore only asked to parse tags that fit.
        if (end == 0 || end > file.size()) return;
        // TagLib parses the ID3v2 tag found at this offset of the same MPEG file.
        const TagLib::ID3v2::Tag later(&mpeg, long(at));
        // The first tag wins: a key missing so far is added, while a key with different values
        // keeps its first values and is listed in Contradicted once. Values equal to the first
        // tag's add nothing.
        for (const auto& [key, values] : later.properties()) {
            if (DescribesEncoder(key) || values.isEmpty()) continue;
            if (!tags.Properties.contains(key))
                tags.Properties.insert(key, values);
            else if (tags.Properties[key] != values && !tags.Contradicted.contains(key))
                tags.Contradicted.append(key);
        }
        // Gathered apart from tags.Pictures so that each one is checked against the pictures
        // already kept.
        std::vector<TPicture> pictures;
        AddPicturesOf(&later, pictures);
        for (TPicture& picture : pictures) {
            // Pictures pushed earlier in this loop count as kept. Of two later front covers, only
            // the first is added.
            const bool typeKnown =
                std::any_of(tags.Pictures.begin(), tags.Pictures.end(),
                            [&](const TPicture& kept) { return kept.Type == picture.Type; });
            if (!typeKnown) tags.Pictures.push_back(std::move(picture));
        }
        at = end;
    }
}

// Formats outside the four listed give an empty MIME string.
TagLib::String MimeOf(TagLib::MP4::CoverArt::Format format) {
    switch (format) {
    case TagLib::MP4::CoverArt::JPEG:
        return "image/jpeg";
    case TagLib::MP4::CoverArt::PNG:
        return "image/png";
    case TagLib::MP4::CoverArt::BMP:
        return "image/bmp";
    case TagLib::MP4::CoverArt::GIF:
        return "image/gif";
    default:
        return TagLib::String();
    }
}

// iTunes keeps its pictures as "covr" items: the bytes and their kind of image, no more.
void AddPicturesOf(const TagLib::MP4::Tag* tag, std::vector<TPicture>& out) {
    // Each "covr" item becomes a front cover with no description, because MP4 stores neither
    // value.
    if (!tag || !tag->contains("covr")) return;
    for (const TagLib::MP4::CoverArt& cover : tag->item("covr").toCoverArtList())
        out.push_back({cover.data(), MimeOf(cover.format()), TagLib::String(), FrontCover});
}

// Pictures that TagLib reports as invalid are skipped.
void AddPicturesOf(const TagLib::ASF::Tag* tag, std::vector<TPicture>& out) {
    if (!tag || !tag->contains("WM/Picture")) return;
    for (const TagLib::ASF::Attribute& attribute : tag->attribute("WM/Picture")) {
        const TagLib::ASF::Picture picture = attribute.toPicture();
        if (picture.isValid())
            out.push_back(
                {picture.picture(), picture.mimeType(), picture.description(), int(picture.type())});
    }
}

// APEv2 (Monkey's Audio, WavPack) holds a picture as its file name, a zero byte and its bytes.
void AddPicturesOf(const TagLib::APE::Tag* tag, std::vector<TPicture>& out) {
    // Walks every item, because the picture keys vary; any name starting "COVER ART" in any case
    // qualifies if its item is binary.
    if (!tag) return;
    for (const auto& [key, item] : tag->itemListMap()) {
        if (!key.upper().startsWith("COVER ART") || item.type() != TagLib::APE::Item::Binary) continue;
        const TagLib::ByteVector bytes = item.binaryData();
        // A binary item with no zero byte has no name part and is skipped.
        const int nameEnd = bytes.find('\0');
        if (nameEnd < 0) continue;
        TPicture picture;
        picture.Data = bytes.mid(nameEnd + 1);
        // Wraps the bytes without copying, only to test their leading signature while picture.Data
        // is alive.
        const QByteArray head = QByteArray::fromRawData(picture.Data.data(), qsizetype(picture.Data.size()));
        // The MIME type is guessed from the leading bytes (the PNG, GIF and BMP signatures).
        // Anything else is labelled JPEG.
        picture.Mime = head.startsWith("\x89PNG") ? "image/png"
                       : head.startsWith("GIF8")  ? "image/gif"
                       : head.startsWith("BM")    ? "image/bmp"
                                                  : "image/jpeg";
        // Only "COVER ART (FRONT)" becomes FrontCover; every other cover-art key gets type 0.
        picture.Type = key.upper() == "COVER ART (FRONT)" ? FrontCover : 0;
        // A picture that is only a name and a zero byte has no data and is dropped.
        if (!picture.Data.isEmpty()) out.push_back(picture);
    }
}

// Opens with audio properties off, since only tags are needed. A file that TagLib cannot open
// yields empty tags, and CarryAudioTags then writes nothing.
TAudioTags ReadTags(const QString& path) {
    TAudioTags tags;
    const QByteArray name = QFile::encodeName(path);
    TagLib::FileRef ref(NameOf(name), false);
    if (ref.isNull() || !ref.file()->isValid()) return tags;
    TagLib::File* file = ref.file();
    // iTunes keeps the program that wrote the file in "©too", which TagLib calls ENCODEDBY.
    const bool isMp4 = dynamic_cast<TagLib::MP4::File*>(file) != nullptr;
    // Copies every key apart from encoder names and empty lists; for MP4 sources ENCODEDBY is
    // dropped as well.
    for (const auto& [key, values] : file->properties())
        if (!DescribesEncoder(key) && !(isMp4 && key == "ENCODEDBY") && !values.isEmpty())
            tags.Properties.insert(key, values);
    // Each branch reads the picture store of one container. A format matching none of them carries
    // properties only, and WAVE and AIFF give pictures only when they hold an ID3v2 tag.
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) {
        AddPicturesOf(mpeg->ID3v2Tag(), tags.Pictures);
        // Runs after the first tag's pictures are read, so those take precedence over pictures in
        // later tags.
        MergeLaterId3v2Tags(*mpeg, path, tags);
    } else if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
        AddPicturesOf(flac->pictureList(), tags.Pictures);
    } else if (auto* vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File*>(file)) {
        AddPicturesOf(vorbis->tag()->pictureList(), tags.Pictures);
    } else if (auto* opus = dynamic_cast<TagLib::Ogg::Opus::File*>(file)) {
        AddPicturesOf(opus->tag()->pictureList(), tags.Pictures);
    } else if (auto* wave = dynamic_cast<TagLib::RIFF::WAV::File*>(file)) {
        if (wave->hasID3v2Tag()) AddPicturesOf(wave->ID3v2Tag(), tags.Pictures);
    } else if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) {
        AddPicturesOf(mp4->tag(), tags.Pictures);
    } else if (auto* aiff = dynamic_cast<TagLib::RIFF::AIFF::File*>(file)) {
        if (aiff->hasID3v2Tag()) AddPicturesOf(aiff->tag(), tags.Pictures);
    } else if (auto* asf = dynamic_cast<TagLib::ASF::File*>(file)) {
        AddPicturesOf(asf->tag(), tags.Pictures);
    } else if (auto* ape = dynamic_cast<TagLib::APE::File*>(file)) {
        if (ape->hasAPETag()) AddPicturesOf(ape->APETag(), tags.Pictures);
    } else if (auto* wavpack = dynamic_cast<TagLib::WavPack::File*>(file)) {
        if (wavpack->hasAPETag()) AddPicturesOf(wavpack->APETag(), tags.Pictures);
    }
    return tags;
}

// Builds a heap picture that the caller passes straight to an addPicture call, which owns it from
// then on.
TagLib::FLAC::Picture* FlacPicture(const TPicture& source) {
    auto* picture = new TagLib::FLAC::Picture;
    picture->setData(source.Data);
    picture->setMimeType(source.Mime);
    picture->setDescription(source.Description);
    picture->setType(TagLib::FLAC::Picture::Type(source.Type));
    // The block names the picture's size; readers of APIC frames never needed it.
    QByteArray bytes = QByteArray::fromRawData(source.Data.data(), qsizetype(source.Data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer).size();
    if (size.isValid()) {
        picture->setWidth(size.width());
        picture->setHeight(size.height());
        picture->setColorDepth(24);
    }
    return picture;
}

// What readers call the keys, for the user.
QString Readable(const TagLib::String& key) {
    // Four keys get spaced names. Any other key is lowercased from its UTF-8 form, so "TITLE" is
    // shown as "title".
    static const std::array<std::pair<const char*, const char*>, 4> names = {{
        {"ALBUMARTIST", "album artist"},
        {"DISCNUMBER", "disc number"},
        {"TRACKNUMBER", "track number"},
        {"DATE", "date"},
    }};
    for (const auto& [tag, name] : names)
        if (key == tag) return QString::fromLatin1(name);
    return QString::fromStdString(key.to8Bit(true)).toLower();
}

// The INFO fields that hold our keys; what has none stays behind.
TagLib::PropertyMap WriteInfo(TagLib::RIFF::Info::Tag& info, const TagLib::PropertyMap& properties) {
    // Eight keys have INFO fields. Several values are joined with " / ", so ARTIST ["A", "B"] is
    // written to IART as "A / B".
    static const std::array<std::pair<const char*, const char*>, 8> fields = {{
        {"TITLE", "INAM"},
        {"ARTIST", "IART"},
        {"ALBUM", "IPRD"},
        {"DATE", "ICRD"},
        {"GENRE", "IGNR"},
        {"COMMENT", "ICMT"},
        {"TRACKNUMBER", "IPRT"},
        {"COPYRIGHT", "ICOP"},
    }};
    // Holds the keys that have no field, which the caller reports as dropped.
    TagLib::PropertyMap left;
    for (const auto& [key, values] : properties) {
        const char* field = nullptr;
        for (const auto& [name, id] : fields)
            if (key == name) field = id;
        if (field)
            info.setFieldText(field, values.toString(" / "));
        else
            left.insert(key, values);
    }
    return left;
}

// setProperties returns the properties the tag could not take, and they become `left`.
void WriteId3v2(TagLib::ID3v2::Tag& tag, const TAudioTags& tags, TagLib::PropertyMap& left) {
    left = tag.setProperties(tags.Properties);
    // Removes every existing APIC frame first, so the output holds exactly the source's pictures
    // and no duplicates.
    tag.removeFrames("APIC");
    for (const TPicture& source : tags.Pictures) {
        auto* frame = new TagLib::ID3v2::AttachedPictureFrame;
        frame->setPicture(source.Data);
        frame->setMimeType(source.Mime);
        frame->setDescription(source.Description);
        frame->setType(TagLib::ID3v2::AttachedPictureFrame::Type(source.Type));
        tag.addFrame(frame);
    }
}

// Compares case-insensitively and accepts "image/jpg" too; anything else gives Unknown.
TagLib::MP4::CoverArt::Format CoverFormatOf(const TagLib::String& mime) {
    const TagLib::String type = mime.upper();
    if (type == "IMAGE/PNG") return TagLib::MP4::CoverArt::PNG;
    if (type == "IMAGE/BMP") return TagLib::MP4::CoverArt::BMP;
    if (type == "IMAGE/GIF") return TagLib::MP4::CoverArt::GIF;
    if (type == "IMAGE/JPEG" || type == "IMAGE/JPG") return TagLib::MP4::CoverArt::JPEG;
    return TagLib::MP4::CoverArt::Unknown;
}

// What the writers of a target keep of the pictures.
enum class PictureRoom { Everything, BytesOnly, None };

// Writes the tags; returns those the file cannot hold and how much of the pictures fit.
bool WriteTags(const QString& path, FormatTag target, const TAudioTags& tags, TagLib::PropertyMap& left,
               PictureRoom& pictures) {
    // Stays alive through each case, because the TagLib file keeps a pointer into it.
    const QByteArray name = QFile::encodeName(path);
    // Only the M4A/ALAC and WAVE cases lower this value.
    pictures = PictureRoom::Everything;
    switch (target) {
    case FormatTag::MP3: {
        TagLib::MPEG::File file(NameOf(name), false);
        if (!file.isValid()) return false;
        // ID3v2Tag(true) creates the tag when the file has none.
        WriteId3v2(*file.ID3v2Tag(true), tags, left);
        // Saves only ID3v2 and strips any other tag kinds from the file.
        return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers);
    }
    case FormatTag::AIFF: {
        // An "ID3 " chunk after the samples, which adding moves none of.
        TagLib::RIFF::AIFF::File file(NameOf(name), false);
        // A missing ID3v2 tag counts as a write failure.
        if (!file.isValid() || !file.tag()) return false;
        WriteId3v2(*file.tag(), tags, left);
        return file.save();
    }
    case FormatTag::M4A:
    case FormatTag::ALAC: {
        TagLib::MP4::File file(NameOf(name), false);
        if (!file.isValid() || !file.tag()) return false;
        TagLib::MP4::Tag* tag = file.tag();
        left = tag->setProperties(tags.Properties);
        // Removed even when the source has no pictures, so any cover already in the output is
        // cleared.
        tag->removeItem("covr");
        if (!tags.Pictures.empty()) {
            TagLib::MP4::CoverArtList covers;
            for (const TPicture& source : tags.Pictures) {
                covers.append(TagLib::MP4::CoverArt(CoverFormatOf(source.Mime), source.Data));
                // Keeping a description or a kind other than FrontCover is impossible here. A back
                // cover, for example, turns the result into BytesOnly.
                if (!source.Description.isEmpty() || source.Type != FrontCover)
                    pictures = PictureRoom::BytesOnly;
            }
            tag->setItem("covr", covers);
        }
        return file.save();
    }
    case FormatTag::FLAC: {
        TagLib::FLAC::File file(NameOf(name), false);
        if (!file.isValid()) return false;
        // xiphComment(true) creates the comment block when it is missing. The old PICTURE blocks
        // are removed before the new ones are added.
        left = file.xiphComment(true)->setProperties(tags.Properties);
        file.removePictures();
        for (const TPicture& source : tags.Pictures)
            file.addPicture(FlacPicture(source));
        return file.save();
    }
    case FormatTag::OGG:
    case FormatTag::OPUS: {
        // Held through the Ogg base so that one validity check and one save serve both codecs.
        // `comment` is taken from the concrete type before the move, and it stays valid because
        // the object itself does not move.
        std::unique_ptr<TagLib::Ogg::File> file;
        TagLib::Ogg::XiphComment* comment = nullptr;
        if (target == FormatTag::OGG) {
            auto vorbis = std::make_unique<TagLib::Ogg::Vorbis::File>(NameOf(name), false);
            comment = vorbis->tag();
            file = std::move(vorbis);
        } else {
            auto opus = std::make_unique<TagLib::Ogg::Opus::File>(NameOf(name), false);
            comment = opus->tag();
            file = std::move(opus);
        }
        if (!file->isValid() || !comment) return false;
        left = comment->setProperties(tags.Properties);
        // Clears the pictures already there, so only the source's pictures remain.
        comment->removeAllPictures();
        for (const TPicture& source : tags.Pictures)
            comment->addPicture(FlacPicture(source));
        return file->save();
    }
    case FormatTag::WAVE: {
        TagLib::RIFF::WAV::File file(NameOf(name), false);
        if (!file.isValid()) return false;
        // Only the INFO list is saved, and StripOthers removes any other tag, so pictures have
        // nowhere to go.
        left = WriteInfo(*file.InfoTag(), tags.Properties);
        if (!tags.Pictures.empty()) pictures = PictureRoom::None;
        return file.save(TagLib::RIFF::WAV::File::Info, TagLib::File::StripOthers);
    }
    default:
        // Targets without a tag writer succeed here, with `left` empty and `pictures` still
        // Everything.
        return true;
    }
}

} // namespace

void CarryAudioTags(const QString& source, const QString& output, FormatTag target,
                    const std::function<void(const QString&)>& reportLoss) {
    const TAudioTags tags = ReadTags(source);
    // Reported before anything is written, so this message appears even if the write fails
    // afterwards.
    if (!tags.Contradicted.isEmpty()) {
        QStringList names;
        for (const TagLib::String& key : tags.Contradicted)
            names << Readable(key);
        reportLoss(QStringLiteral("the file's second ID3v2 tag gives another %1; the first tag's is kept")
                       .arg(names.join(QStringLiteral(", "))));
    }
    // When there are no tags or pictures, the output is never opened.
    if (tags.Properties.isEmpty() && tags.Pictures.empty()) return;
    TagLib::PropertyMap left;
    PictureRoom pictures = PictureRoom::Everything;
    const QString format = FormatName(target);
    // A failed open or save produces only this message; no message lists individual tags.
    if (!WriteTags(output, target, tags, left, pictures)) {
        reportLoss(QStringLiteral("tags and cover art dropped: they could not be written into the %1 file")
                       .arg(format));
        return;
    }
    // Names each leftover key with Readable, in the map's order.
    if (!left.isEmpty()) {
        QStringList names;
        for (const auto& entry : left)
            names << Readable(entry.first);
        reportLoss(
            QStringLiteral("tags dropped: %1 holds no %2").arg(format, names.join(QStringLiteral(", "))));
    }
    if (pictures == PictureRoom::None)
        reportLoss(QStringLiteral("cover art dropped: %1 holds no pictures").arg(format));
    if (pictures == PictureRoom::BytesOnly)
        reportLoss(QStringLiteral("picture descriptions and kinds dropped: %1 holds the pictures alone")
                       .arg(format));
}
