// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/FormatCatalogue.h"

#include <algorithm>

namespace {

bool StartsWith(QByteArrayView head, QByteArrayView magic, qsizetype at = 0) {
    return head.size() >= at + magic.size() && head.sliced(at, magic.size()) == magic;
}

bool IsPng(QByteArrayView head) {
    return StartsWith(head, "\x89PNG\r\n\x1a\n");
}

bool IsBmp(QByteArrayView head) {
    return StartsWith(head, "BM");
}

bool IsJpeg(QByteArrayView head) {
    return StartsWith(head, "\xFF\xD8\xFF");
}

bool IsGif(QByteArrayView head) {
    return StartsWith(head, "GIF87a") || StartsWith(head, "GIF89a");
}

bool IsIco(QByteArrayView head) {
    return StartsWith(head, QByteArrayView("\0\0\1\0", 4));
}

// An ISO media file whose major or compatible brands name AVIF, still or sequence.
bool IsAvif(QByteArrayView head) {
    if (!StartsWith(head, "ftyp", 4) || head.size() < 12) return false;
    const qsizetype boxEnd =
        std::min<qsizetype>(head.size(), qsizetype(quint8(head[2])) << 8 | quint8(head[3]));
    for (qsizetype at = 8; at + 4 <= boxEnd; at += at == 8 ? 8 : 4) {
        const QByteArrayView brand = head.sliced(at, 4);
        if (brand == QByteArrayView("avif") || brand == QByteArrayView("avis")) return true;
    }
    return false;
}

// An ISO media file whose major or compatible brands name HEVC pictures or the image file
// format itself, of any edition: mif2 and the compact "mini" files of mif3 among them.
bool IsHeif(QByteArrayView head) {
    // AVIF files are HEIF files too, often of brand mif1: their own entry takes them.
    if (!StartsWith(head, "ftyp", 4) || head.size() < 12 || IsAvif(head)) return false;
    const qsizetype boxEnd =
        std::min<qsizetype>(head.size(), qsizetype(quint8(head[2])) << 8 | quint8(head[3]));
    for (qsizetype at = 8; at + 4 <= boxEnd; at += at == 8 ? 8 : 4) {
        const QByteArrayView brand = head.sliced(at, 4);
        for (const char* known :
             {"heic", "heix", "heim", "heis", "hevc", "hevx", "hevm", "hevs", "mif1", "mif2", "mif3", "msf1"})
            if (brand == QByteArrayView(known)) return true;
    }
    return false;
}

// A RIFF container of the WebP form; WAVE shares the container.
bool IsWebp(QByteArrayView head) {
    return StartsWith(head, "RIFF") && StartsWith(head, "WEBP", 8);
}

// Classic and BigTIFF headers, either byte order.
bool IsTiff(QByteArrayView head) {
    return StartsWith(head, QByteArrayView("II*\0", 4)) || StartsWith(head, QByteArrayView("MM\0*", 4)) ||
           StartsWith(head, QByteArrayView("II+\0", 4)) || StartsWith(head, QByteArrayView("MM\0+", 4));
}

bool IsJxl(QByteArrayView head) {
    return StartsWith(head, "\xFF\x0A") || StartsWith(head, QByteArrayView("\0\0\0\x0CJXL \r\n\x87\n", 12));
}

bool IsMpegAudio(QByteArrayView head) {
    if (StartsWith(head, "ID3")) return true;
    // A frame header: eleven set sync bits, a defined version and layer.
    return head.size() >= 2 && quint8(head[0]) == 0xFF && (quint8(head[1]) & 0xE0) == 0xE0 &&
           (quint8(head[1]) & 0x18) != 0x08 && (quint8(head[1]) & 0x06) != 0;
}

bool IsFlac(QByteArrayView head) {
    return StartsWith(head, "fLaC");
}

bool IsOgg(QByteArrayView head) {
    return StartsWith(head, "OggS");
}

// The first Ogg page carries the codec's identification header at byte 28.
bool IsOggOpus(QByteArrayView head) {
    return IsOgg(head) && StartsWith(head, "OpusHead", 28);
}

bool IsOggVorbis(QByteArrayView head) {
    return IsOgg(head) && !IsOggOpus(head);
}

// RF64 and BW64 are WAVE files past 4 GiB, their sizes in a chunk of their own.
bool IsWave(QByteArrayView head) {
    return (StartsWith(head, "RIFF") || StartsWith(head, "RF64") || StartsWith(head, "BW64")) &&
           StartsWith(head, "WAVE", 8);
}

// An ISO media file of the iTunes audio brands (AAC or Apple Lossless).
bool IsM4a(QByteArrayView head) {
    return StartsWith(head, "ftyp", 4) && (StartsWith(head, "M4A ", 8) || StartsWith(head, "M4B ", 8));
}

bool IsAiff(QByteArrayView head) {
    return StartsWith(head, "FORM") && (StartsWith(head, "AIFF", 8) || StartsWith(head, "AIFC", 8));
}

// AAC in ADTS frames: twelve set sync bits and the layer bits clear, which MPEG audio never has.
bool IsAdts(QByteArrayView head) {
    return head.size() >= 2 && quint8(head[0]) == 0xFF && (quint8(head[1]) & 0xF6) == 0xF0;
}

// Containers FFmpeg reads the sound of: ISO media and QuickTime (the picture formats of
// the family have entries of their own), Matroska and WebM, AVI, ASF (WMA, WMV), APE,
// WavPack and raw AAC.
bool IsMedia(QByteArrayView head) {
    if (StartsWith(head, "ftyp", 4)) return !IsHeif(head) && !IsAvif(head);
    for (const char* atom : {"moov", "mdat", "wide"})
        if (StartsWith(head, atom, 4)) return true;
    return StartsWith(head, "\x1A\x45\xDF\xA3") ||
           (StartsWith(head, "RIFF") && StartsWith(head, "AVI ", 8)) ||
           StartsWith(head, QByteArrayView("\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C",
                                           16)) ||
           StartsWith(head, "MAC ") || StartsWith(head, "wvpk") || IsAdts(head);
}

// Indexed by tag; entry 0 stands for "not recognised".
constexpr TFormatEntry Catalogue[] = {
    {FormatTag::Unknown, "", "", {}, nullptr, FormatFamily::None, {}, nullptr},
    {FormatTag::AUTO,
     "✨AUTO",
     "AUTO",
     {"AUTO"},
     nullptr,
     FormatFamily::None,
     {},
     nullptr,
     nullptr,
     FormatUse::SourceOnly},
    {FormatTag::PNG, "PNG", "PNG", {"PNG"}, nullptr, FormatFamily::Image, {"image/png"}, IsPng},
    {FormatTag::BMP, "BMP", "BMP", {"BMP"}, nullptr, FormatFamily::Image, {"image/bmp"}, IsBmp},
    {FormatTag::JPEG, "JPEG", "JPEG", {"JPEG", "JPG"}, nullptr, FormatFamily::Image, {"image/jpeg"}, IsJpeg},
    {FormatTag::GIF, "GIF", "GIF", {"GIF"}, nullptr, FormatFamily::Image, {"image/gif"}, IsGif},
    {FormatTag::ICO,
     "ICO",
     "ICO",
     {"ICO"},
     nullptr,
     FormatFamily::Image,
     {"image/vnd.microsoft.icon", "image/x-icon"},
     IsIco},
    // Pictures as Base64 text: read and written as ".txt", named on the command line by its caption.
    {FormatTag::IMGBASE, "IMG-BASE", "TXT", {}, "IMG-BASE", FormatFamily::Image, {}, nullptr},
    {FormatTag::MP3, "MP3", "MP3", {"MP3"}, nullptr, FormatFamily::Audio, {"audio/mpeg"}, IsMpegAudio},
    {FormatTag::FLAC,
     "FLAC",
     "FLAC",
     {"FLAC"},
     nullptr,
     FormatFamily::Audio,
     {"audio/flac", "audio/x-flac"},
     IsFlac},
    {FormatTag::OGG,
     "OGG",
     "OGG",
     {"OGG", "OGA"},
     nullptr,
     FormatFamily::Audio,
     {"audio/ogg", "audio/x-vorbis+ogg"},
     IsOggVorbis},
    {FormatTag::OPUS,
     "OPUS",
     "OPUS",
     {"OPUS"},
     nullptr,
     FormatFamily::Audio,
     {"audio/x-opus+ogg"},
     IsOggOpus},
    // Base64 of any file: its source is text, its target any file at all.
    {FormatTag::BASE64,
     "BASE64",
     "B64",
     {"B64", "TXT"},
     nullptr,
     FormatFamily::Text,
     {"text/plain", "application/octet-stream"},
     nullptr},
    {FormatTag::HEIC,
     "HEIC",
     "HEIC",
     {"HEIC", "HEIF"},
     nullptr,
     FormatFamily::Image,
     {"image/heic", "image/heif"},
     IsHeif},
    {FormatTag::WAVE,
     "WAVE",
     "WAV",
     {"WAV"},
     nullptr,
     FormatFamily::Audio,
     {"audio/x-wav", "audio/wav"},
     IsWave},
    {FormatTag::WEBP, "WEBP", "WEBP", {"WEBP"}, nullptr, FormatFamily::Image, {"image/webp"}, IsWebp},
    // Written as ".tiff"; ".tif" names it as well.
    {FormatTag::TIFF, "TIFF", "TIFF", {"TIFF", "TIF"}, nullptr, FormatFamily::Image, {"image/tiff"}, IsTiff},
    {FormatTag::AVIF, "AVIF", "AVIF", {"AVIF"}, nullptr, FormatFamily::Image, {"image/avif"}, IsAvif},
    {FormatTag::JXL, "JPEG XL", "JXL", {"JXL"}, nullptr, FormatFamily::Image, {"image/jxl"}, IsJxl},
    // AAC in an MP4 container; raw AAC and audio books are read as the same.
    {FormatTag::M4A,
     "M4A",
     "M4A",
     {"M4A", "AAC", "M4B"},
     nullptr,
     FormatFamily::Audio,
     {"audio/mp4", "audio/x-m4a", "audio/aac", "audio/x-aac", "audio/x-m4b"},
     IsM4a},
    // Apple Lossless shares the container and the extension of AAC: its files are named as M4A's.
    {FormatTag::ALAC, "ALAC", "ALAC", {}, "ALAC", FormatFamily::Audio, {}, IsM4a, "m4a"},
    {FormatTag::AIFF,
     "AIFF",
     "AIFF",
     {"AIFF", "AIF", "AIFC"},
     nullptr,
     FormatFamily::Audio,
     {"audio/x-aiff", "audio/aiff", "audio/x-aifc"},
     IsAiff},
    // The sound of whatever else FFmpeg reads: other audio formats, and a video's audio
    // stream (the default one, else the first). Read only.
    {FormatTag::MEDIA,
     "AUDIO+VIDEO",
     "MEDIA",
     {"WMA", "WMV", "ASF", "APE", "WV", "MP4", "M4V", "MKV", "MKA", "WEBM", "MOV", "AVI", "3GP"},
     "MEDIA",
     FormatFamily::Audio,
     {"audio/x-ms-wma", "video/x-ms-wmv", "video/x-ms-asf", "audio/x-ape", "audio/x-wavpack", "video/mp4",
      "video/x-m4v", "video/x-matroska", "audio/x-matroska", "video/webm", "audio/webm", "video/quicktime",
      "video/x-msvideo", "video/3gpp"},
     IsMedia,
     nullptr,
     FormatUse::SourceOnly},
};

static_assert(std::size(Catalogue) == LastFormatTag + 1, "one entry per tag");

constexpr bool InTagOrder() {
    for (std::size_t tag = 0; tag < std::size(Catalogue); ++tag)
        if (static_cast<std::size_t>(Catalogue[tag].Tag) != tag) return false;
    return true;
}
static_assert(InTagOrder(), "the entries stand at their tag's index");

bool IsKnown(FormatTag tag) {
    const int value = static_cast<int>(tag);
    return value >= FirstFormatTag && value <= LastFormatTag;
}

} // namespace

std::span<const TFormatEntry> KnownFormats() {
    return std::span<const TFormatEntry>(Catalogue).subspan(FirstFormatTag);
}

const TFormatEntry& FormatEntry(FormatTag tag) {
    return Catalogue[IsKnown(tag) ? static_cast<int>(tag) : 0];
}

FormatTag FormatFromExtension(const QString& text) {
    QString word = text.toUpper();
    word.remove(QLatin1Char('.'));
    for (const TFormatEntry& entry : KnownFormats()) {
        for (const char* candidate : entry.Words) {
            if (candidate && word == QLatin1String(candidate)) return entry.Tag;
        }
    }
    return FormatTag::Unknown;
}

void FormatName(FormatTag tag, QString& name) {
    if (IsKnown(tag)) name = QString::fromUtf8(FormatEntry(tag).Name);
}

QString FormatName(FormatTag tag) {
    QString name;
    FormatName(tag, name);
    return name;
}

QString FormatExtension(FormatTag tag) {
    if (const char* extension = FormatEntry(tag).Extension)
        return QLatin1Char('.') + QLatin1String(extension);
    return QLatin1Char('.') + FormatName(tag).toLower();
}

QString PickerCaption(FormatTag tag) {
    return QString::fromUtf8(FormatEntry(tag).Caption);
}

bool IsAudioFormat(FormatTag tag) {
    return FormatEntry(tag).Family == FormatFamily::Audio;
}

bool IsImageFormat(FormatTag tag) {
    return FormatEntry(tag).Family == FormatFamily::Image;
}

bool IsTargetFormat(FormatTag tag) {
    return IsKnown(tag) && FormatEntry(tag).Use == FormatUse::SourceAndTarget;
}

ConverterFamily ChooseConverter(FormatTag source, FormatTag target) {
    if (source == FormatTag::BASE64) return ConverterFamily::Base64Decode;
    if (target == FormatTag::BASE64) return ConverterFamily::Base64Encode;
    if (!IsTargetFormat(target)) return ConverterFamily::None;
    if (IsAudioFormat(source) && IsAudioFormat(target)) return ConverterFamily::Audio;
    if (IsImageFormat(source) && IsImageFormat(target)) return ConverterFamily::Image;
    return ConverterFamily::None;
}
