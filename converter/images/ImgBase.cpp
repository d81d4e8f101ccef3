// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/ImgBase.h"

#include "converter/engine/Base64.h"
#include "converter/engine/ConversionJob.h"
#include "converter/images/PictureFile.h"

#include <array>

namespace {

// Characters of the bytes 0x80–0x9F; the rest of the upper half is Latin-1.
constexpr std::array<char16_t, 32> Upper = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

[[noreturn]] void Fail(const char* what) {
    throw ConversionError(std::string("IMG-BASE: ") + what);
}

int ByteOfCharacter(char32_t c) {
    if (c < 0x100) return int(c); // ASCII, Latin-1, and U+0080–U+009F taken as themselves
    for (int i = 0; i < 32; ++i)
        if (Upper[std::size_t(i)] == c) return 0x80 + i;
    return -1;
}

// Bytes of the UTF-8 form of each byte's character.
constexpr std::array<std::uint8_t, 256> MakeUtf8Lengths() {
    std::array<std::uint8_t, 256> lengths{};
    for (int v = 0; v < 256; ++v) {
        const char32_t c = v >= 0x80 && v < 0xA0 ? Upper[std::size_t(v - 0x80)] : char32_t(v);
        lengths[std::size_t(v)] = c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
    return lengths;
}
constexpr auto Utf8Lengths = MakeUtf8Lengths();

// Sized exactly first: the text of a picture's file may be gigabytes.
void AppendWindows1252AsUtf8(QByteArrayView bytes, QByteArray& out) {
    qsizetype length = 0;
    for (const char b : bytes)
        length += Utf8Lengths[std::uint8_t(b)];
    const qsizetype start = out.size();
    out.resize(start + length);
    char* d = out.data() + start;
    for (const char b : bytes) {
        const auto v = std::uint8_t(b);
        const char32_t c = v >= 0x80 && v < 0xA0 ? Upper[v - 0x80] : v;
        if (c < 0x80) {
            *d++ = char(c);
        } else if (c < 0x800) {
            *d++ = char(0xC0 | (c >> 6));
            *d++ = char(0x80 | (c & 0x3F));
        } else {
            *d++ = char(0xE0 | (c >> 12));
            *d++ = char(0x80 | ((c >> 6) & 0x3F));
            *d++ = char(0x80 | (c & 0x3F));
        }
    }
}

} // namespace

QByteArray Windows1252ToUtf8(QByteArrayView bytes) {
    QByteArray out;
    AppendWindows1252AsUtf8(bytes, out);
    return out;
}

namespace {

// Converts the characters of `utf8` and returns how many of its bytes they took: all of them
// when `last`, else up to a character cut at the end, whose bytes wait for the rest.
qsizetype AppendUtf8AsWindows1252(QByteArrayView utf8, bool last, QByteArray& out) {
    const qsizetype start = out.size();
    out.resize(start + utf8.size());
    char* d = out.data() + start;
    const auto* begin = reinterpret_cast<const std::uint8_t*>(utf8.data());
    const auto* p = begin;
    const auto* end = p + utf8.size();
    while (p < end) {
        const std::uint8_t lead = *p;
        char32_t c;
        if (lead < 0x80) {
            *d++ = char(lead);
            ++p;
            continue;
        }
        int more;
        if ((lead & 0xE0) == 0xC0) {
            c = lead & 0x1F;
            more = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            c = lead & 0x0F;
            more = 2;
        } else {
            // Four-byte sequences name characters beyond any single-byte code page.
            Fail("the text is not Windows-1252 characters in UTF-8");
        }
        if (end - p - 1 < more) {
            if (last) Fail("the text ends inside a character");
            break;
        }
        ++p;
        for (int i = 0; i < more; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) Fail("invalid UTF-8");
            c = (c << 6) | (*p & 0x3F);
        }
        if ((more == 1 && c < 0x80) || (more == 2 && c < 0x800)) Fail("invalid UTF-8");
        const int byte = ByteOfCharacter(c);
        if (byte < 0) Fail("a character Windows-1252 cannot hold");
        *d++ = char(byte);
    }
    out.resize(d - out.data());
    return p - begin;
}

} // namespace

QByteArray Utf8ToWindows1252(QByteArrayView utf8) {
    QByteArray out;
    AppendUtf8AsWindows1252(utf8, true, out);
    return out;
}

void TUtf8ToWindows1252::Update(QByteArrayView utf8, QByteArray& out) {
    if (FPending.isEmpty()) {
        FPending = utf8.sliced(AppendUtf8AsWindows1252(utf8, false, out)).toByteArray();
    } else {
        FPending.append(utf8);
        FPending.remove(0, AppendUtf8AsWindows1252(FPending, false, out));
    }
}

void TUtf8ToWindows1252::Finish(QByteArray& out) {
    AppendUtf8AsWindows1252(FPending, true, out);
    FPending.clear();
}

void WriteImgBase(const TRaster& raster, const TByteSink& sink) {
    // Each piece of the BMP file goes through both steps and on before the next is made;
    // the encoder carries the bytes that do not fill a group over to the next piece.
    Base64Encoder encoder;
    QByteArray utf8, text;
    WriteBmp(raster, [&](QByteArrayView piece) {
        utf8.resize(0);
        AppendWindows1252AsUtf8(piece, utf8);
        text.resize(0);
        encoder.Update(utf8, text);
        sink(text);
    });
    text.resize(0);
    encoder.Finish(text);
    if (!text.isEmpty()) sink(text);
}

QByteArray BitmapToBase64(const TBitmap& bitmap) {
    QByteArray text;
    WriteImgBase(bitmap.Raster(), [&text](QByteArrayView piece) { text.append(piece); });
    return text;
}

void SaveBitmapAsBase64(const TBitmap& bitmap, const QString& path) {
    TPictureFileWriter file(path);
    WriteImgBase(bitmap.Raster(), [&file](QByteArrayView piece) { file.Write(piece); });
    file.Finish();
}

namespace {

constexpr qint64 ReadBlock = qint64(1) << 20;

// IMG-BASE text arriving in pieces, decoded into the bytes of its BMP file as it comes, so
// that neither the text nor its UTF-8 form is ever held whole.
class TImgBaseDecoder {
  public:
    void Update(QByteArrayView text) {
        FUtf8.resize(0);
        FBase64.Update(text, FUtf8);
        NoPictureIfThrown([&] { FCharacters.Update(FUtf8, FBmp); });
    }
    std::unique_ptr<TBitmap> Finish() {
        FUtf8.resize(0);
        FBase64.Finish(FUtf8);
        auto bitmap = std::make_unique<TBitmap>();
        NoPictureIfThrown([&] {
            FCharacters.Update(FUtf8, FBmp);
            FCharacters.Finish(FBmp);
            bitmap->LoadFromMemory(FBmp);
        });
        return bitmap;
    }

  private:
    // Any text decodes to some bytes: that they are no picture is what the user needs to
    // hear first; the step that noticed it follows.
    template <class TStep> static void NoPictureIfThrown(const TStep& step) {
        try {
            step();
        } catch (const ConversionError& error) {
            std::string detail = error.what();
            if (detail.starts_with("IMG-BASE: ")) detail.erase(0, 10);
            Fail(("the text holds no picture stored as Base64 (" + detail + ")").c_str());
        }
    }

    Base64Decoder FBase64;
    TUtf8ToWindows1252 FCharacters;
    QByteArray FUtf8;
    QByteArray FBmp;
};

} // namespace

std::unique_ptr<TBitmap> Base64ToBitmap(QByteArrayView text) {
    TImgBaseDecoder decoder;
    decoder.Update(text);
    return decoder.Finish();
}

std::unique_ptr<TBitmap> LoadImgBaseFile(const QString& path) {
    TPictureFileReader file(path);
    QByteArray block = file.Read(ReadBlock);
    // As ImgBaseFileText takes a whole file, block by block.
    enum { Bytes, Utf16LE, Utf16BE } encoding = Bytes;
    if (block.startsWith("\xEF\xBB\xBF")) {
        block.remove(0, 3);
    } else if (block.startsWith("\xFF\xFE")) {
        encoding = Utf16LE;
        block.remove(0, 2);
    } else if (block.startsWith("\xFE\xFF")) {
        encoding = Utf16BE;
        block.remove(0, 2);
    }
    TImgBaseDecoder decoder;
    QByteArray carry, ascii;
    while (!block.isEmpty()) {
        if (encoding == Bytes) {
            decoder.Update(block);
        } else {
            // A UTF-16 unit may straddle two blocks; one left over at the end is dropped.
            block.prepend(carry);
            carry = block.size() % 2 ? block.right(1) : QByteArray();
            ascii.resize(0);
            const int low = encoding == Utf16LE ? 0 : 1;
            for (qsizetype i = 0; i + 1 < block.size(); i += 2) {
                const auto lo = std::uint8_t(block[i + low]), hi = std::uint8_t(block[i + 1 - low]);
                if (hi == 0 && lo < 0x80) ascii.append(char(lo));
            }
            decoder.Update(ascii);
        }
        block = file.Read(ReadBlock);
    }
    return decoder.Finish();
}

QByteArray ImgBaseFileText(QByteArrayView file) {
    if (file.startsWith("\xEF\xBB\xBF")) return file.sliced(3).toByteArray();
    const bool le = file.startsWith("\xFF\xFE"), be = file.startsWith("\xFE\xFF");
    if (!le && !be) return file.toByteArray();
    QByteArray out;
    out.reserve(file.size() / 2);
    for (qsizetype i = 2; i + 1 < file.size(); i += 2) {
        const auto lo = std::uint8_t(file[le ? i : i + 1]), hi = std::uint8_t(file[le ? i + 1 : i]);
        if (hi == 0 && lo < 0x80) out.append(char(lo));
    }
    return out;
}
