// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The catalogue of file formats the converter knows: one entry per format holds
// everything the program knows of it (tag, names, the words that name it, what
// its files begin with, its media types), and every other part asks it. A new
// format is a new entry here, with its tag appended.
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <span>

// Stored and compared as numbers (command line, settings): the values never change.
enum class FormatTag : std::uint8_t {
    Unknown = 0,
    AUTO = 1,
    PNG = 2,
    BMP = 3,
    JPEG = 4,
    GIF = 5,
    ICO = 6,
    IMGBASE = 7,
    MP3 = 8,
    FLAC = 9,
    OGG = 10,
    OPUS = 11,
    BASE64 = 12,
    HEIC = 13,
    WAVE = 14,
    WEBP = 15,
    TIFF = 16,
    AVIF = 17,
    JXL = 18,
    M4A = 19,
    ALAC = 20,
    AIFF = 21,
    MEDIA = 22,
};

constexpr int FirstFormatTag = 1;
constexpr int LastFormatTag = 22;

enum class ConverterFamily { None, Base64Decode, Base64Encode, Audio, Image };

// What kind of content a format holds, which decides the converter of a pair.
enum class FormatFamily { None, Image, Audio, Text };

// Whether files can be written in the format, or only read (AUTO, and the sound of
// whatever media files FFmpeg reads).
enum class FormatUse { SourceAndTarget, SourceOnly };

struct TFormatEntry {
    FormatTag Tag;
    // Caption of the tag's button in the format picker.
    const char* Caption;
    // The name in messages; lower-cased, the output's extension.
    const char* Name;
    // Extensions (without the dot) and command-line words that name the format,
    // upper-case; the command line also takes CommandWord.
    std::array<const char*, 16> Words;
    const char* CommandWord;
    FormatFamily Family;
    // Media types the desktop may open with the program, in the order listed there.
    std::array<const char*, 20> MimeTypes;
    // Whether the first bytes of a file begin as this format's do; none for text
    // formats, whose content has no mark.
    bool (*Signature)(QByteArrayView head);
    // The output's extension, lower-case without the dot, where it is not the name's
    // (Apple Lossless is written as ".m4a", as AAC is).
    const char* Extension = nullptr;
    FormatUse Use = FormatUse::SourceAndTarget;
};

// Every known format, AUTO first, in tag order.
std::span<const TFormatEntry> KnownFormats();
// The entry of a known tag; an empty entry (Tag Unknown) for any other.
const TFormatEntry& FormatEntry(FormatTag tag);

// Upper-cases the text, drops every "." and compares with the recognised words;
// Unknown when nothing matches. Takes ".jpg", "jpg" or "JPEG".
FormatTag FormatFromExtension(const QString& text);
// Stores the name of a known tag in `name`; leaves it untouched for any other tag.
void FormatName(FormatTag tag, QString& name);
QString FormatName(FormatTag tag);
// "." + the entry's extension, else its lower-cased name; "." alone for an unknown tag.
QString FormatExtension(FormatTag tag);
// Caption of the tag's button in the format picker ("✨AUTO", "IMG-BASE", ...).
QString PickerCaption(FormatTag tag);

bool IsAudioFormat(FormatTag tag);
bool IsImageFormat(FormatTag tag);
// False for AUTO and the other formats that are only read.
bool IsTargetFormat(FormatTag tag);
// The converter of a pair, source already resolved from AUTO; first match wins.
ConverterFamily ChooseConverter(FormatTag source, FormatTag target);
