// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/engine/Base64.h"

#include "converter/engine/FormatSignature.h"

#include "converter/engine/ConversionJob.h"
#include "converter/engine/OutputFile.h"

#include <QFile>
#include <array>
#include <cstring>
#include <functional>

namespace {

// The index of a character is its 6-bit value: 'A' is 0, '/' is 63.
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int LineLength = 76;
// 76 / 4 * 3 = 57 input bytes, that is 19 groups of three, fill one line.
constexpr int BytesPerLine = LineLength / 4 * 3;
// Input block size: whole lines, so the encoder's fast path covers almost everything.
constexpr qint64 EncodeBlock = BytesPerLine * 16384;
// Text is read one MiB at a time; its size need not line up with groups, since the decoder carries
// a partial group over.
constexpr qint64 DecodeBlock = 1 << 20;

// Every byte maps to 0xFF except the 64 alphabet characters, so '=', CR, LF and any other byte are
// marked for the decoder to skip.
constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table)
        entry = 0xFF;
    for (int i = 0; i < 64; ++i)
        table[static_cast<std::uint8_t>(Alphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}
constexpr auto DecodeTable = MakeDecodeTable();

// Two output characters per 12 bits of input: half the lookups of one per character.
struct PairTable {
    // Entry i holds the character of its high 6 bits and of its low 6 bits; e.g. i = 65 gives
    // "BB".
    char Pairs[4096][2];
    constexpr PairTable() : Pairs{} {
        for (int i = 0; i < 4096; ++i) {
            Pairs[i][0] = Alphabet[i >> 6];
            Pairs[i][1] = Alphabet[i & 63];
        }
    }
};
constexpr PairTable EncodePairs;

// Packs three bytes into 24 bits and looks up the top and bottom 12 bits; "Man" is 0x4D616E, so
// 0x4D6 gives "TW" and 0x16E gives "Fu": "TWFu".
inline char* EncodeGroup(const std::uint8_t* in, char* out) {
    const std::uint32_t v = (std::uint32_t(in[0]) << 16) | (std::uint32_t(in[1]) << 8) | in[2];
    std::memcpy(out, EncodePairs.Pairs[v >> 12], 2);
    std::memcpy(out + 2, EncodePairs.Pairs[v & 4095], 2);
    return out + 4;
}

} // namespace

void Base64Encoder::Update(QByteArrayView data, QByteArray& out) {
    auto in = reinterpret_cast<const std::uint8_t*>(data.data());
    qsizetype left = data.size();
    // Worst case: four characters per three bytes plus a line break per line.
    const qsizetype start = out.size();
    // For 57 new bytes with nothing pending this reserves 76 characters, one line break and one
    // spare, 78 in all; the final resize trims to what was written.
    out.resize(start + (left + FPendingCount + 2) / 3 * 4 + (left + 56) / BytesPerLine + 1);
    char* dst = out.data() + start;

    // Each group moves the column by four; at 76 a line break is written and the column starts
    // over, so a line ends after its 19th group.
    auto endGroup = [&] {
        FColumn += 4;
        if (FColumn == LineLength) {
            *dst++ = '\n';
            FColumn = 0;
        }
    };

    // Bytes left from the previous call are topped up first, so output keeps the input's order.
    while (FPendingCount > 0 && FPendingCount < 3 && left > 0) {
        FPending[FPendingCount++] = *in++;
        --left;
    }
    if (FPendingCount == 3) {
        dst = EncodeGroup(FPending, dst);
        FPendingCount = 0;
        endGroup();
    }
    // A partly filled line is finished group by group until the column is back at 0, so the fast
    // path below starts on a line boundary.
    while (FColumn != 0 && left >= 3) {
        dst = EncodeGroup(in, dst);
        in += 3;
        left -= 3;
        endGroup();
    }
    // Whole lines go without column bookkeeping: 19 groups then a line break, which leaves FColumn
    // at 0.
    while (left >= BytesPerLine) {
        for (int g = 0; g < BytesPerLine / 3; ++g)
            dst = EncodeGroup(in + g * 3, dst);
        *dst++ = '\n';
        in += BytesPerLine;
        left -= BytesPerLine;
    }
    // Whole groups of a last, partial line, still counted by column.
    while (left >= 3) {
        dst = EncodeGroup(in, dst);
        in += 3;
        left -= 3;
        endGroup();
    }
    // The zero to two bytes that do not fill a group wait in FPending for the next Update or for
    // Finish.
    while (left > 0) {
        FPending[FPendingCount++] = *in++;
        --left;
    }
    out.resize(dst - out.data());
}

void Base64Encoder::Finish(QByteArray& out) {
    if (FPendingCount == 0) return;
    // One or two leftover bytes are padded with zero bits; one byte 0x4D gives "T", "Q" and two
    // "=", that is "TQ==".
    const std::uint32_t v =
        (std::uint32_t(FPending[0]) << 16) | (FPendingCount > 1 ? std::uint32_t(FPending[1]) << 8 : 0);
    out.append(Alphabet[v >> 18]);
    out.append(Alphabet[(v >> 12) & 63]);
    out.append(FPendingCount > 1 ? Alphabet[(v >> 6) & 63] : '=');
    out.append('=');
    FPendingCount = 0;
}

void Base64Decoder::Update(QByteArrayView text, QByteArray& out) {
    const qsizetype start = out.size();
    // Three bytes per four characters, counting the carried-over ones, plus room for one more
    // group.
    out.resize(start + (text.size() + FQuadCount) / 4 * 3 + 3);
    auto dst = reinterpret_cast<std::uint8_t*>(out.data() + start);
    auto in = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto end = in + text.size();
    std::uint32_t quad = FQuad;
    int count = FQuadCount;
    for (; in != end; ++in) {
        const std::uint8_t value = DecodeTable[*in];
        // Skipped bytes do not advance the group, so line breaks and padding anywhere in the text
        // change nothing.
        if (value == 0xFF) continue;
        quad = (quad << 6) | value;
        // Four characters make 24 bits and three bytes; resetting quad keeps it within those bits.
        // The state is stored afterwards so a group may straddle calls.
        if (++count == 4) {
            dst[0] = std::uint8_t(quad >> 16);
            dst[1] = std::uint8_t(quad >> 8);
            dst[2] = std::uint8_t(quad);
            dst += 3;
            quad = 0;
            count = 0;
        }
    }
    FQuad = quad;
    FQuadCount = count;
    out.resize(reinterpret_cast<char*>(dst) - out.data());
}

void Base64Decoder::Finish(QByteArray& out) {
    // Two characters hold 12 bits, the top 8 being the byte; three hold 18 bits, two bytes. "TQ"
    // is 19 << 6 | 16 = 1232, and 1232 >> 4 = 77, 'M'. A lone character yields nothing.
    if (FQuadCount == 2) {
        out.append(char(FQuad >> 4));
    } else if (FQuadCount == 3) {
        out.append(char(FQuad >> 10));
        out.append(char(FQuad >> 2));
    }
    FQuad = 0;
    FQuadCount = 0;
}

// Encodes a whole buffer at once with the streaming encoder.
QByteArray Base64Encode(QByteArrayView data) {
    QByteArray out;
    Base64Encoder encoder;
    encoder.Update(data, out);
    encoder.Finish(out);
    return out;
}

QByteArray Base64Decode(QByteArrayView text) {
    QByteArray out;
    Base64Decoder decoder;
    decoder.Update(text, out);
    decoder.Finish(out);
    return out;
}

namespace {

[[noreturn]] void ThrowFileError(const QFile& file) {
    throw ConversionError(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()).toStdString());
}

void OpenOrThrow(QFile& file, QIODevice::OpenMode mode) {
    if (!file.open(mode)) ThrowFileError(file);
}

// Reads the next block into `block`, reusing its memory; empty at the end.
void ReadBlock(QFile& file, qint64 size, QByteArray& block) {
    // The buffer is sized for a full read and shrunk to the count actually read; zero at end of
    // file leaves it empty, a negative count throws.
    block.resize(size);
    const qint64 got = file.read(block.data(), size);
    if (got < 0) ThrowFileError(file);
    block.resize(got);
}

enum class TextEncoding { Bytes, Utf16LE, Utf16BE };

// Only code units below 128 can be alphabet characters; wider ones are skipped like
// any other foreign character.
void KeepAsciiUnits(QByteArrayView bytes, TextEncoding encoding, QByteArray& ascii) {
    ascii.resize(0);
    ascii.reserve(bytes.size() / 2);
    // The index of the low byte within each two-byte unit: 0 for little-endian, 1 for big-endian.
    // A trailing odd byte is not looked at.
    const int low = encoding == TextEncoding::Utf16LE ? 0 : 1;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto lo = std::uint8_t(bytes[i + low]);
        const auto hi = std::uint8_t(bytes[i + 1 - low]);
        if (hi == 0 && lo < 128) ascii.append(char(lo));
    }
}

} // namespace

// The source is read in blocks of whole 57-byte lines, encoded into a reused buffer and written
// piece by piece; Finish adds the padded tail before the file is closed.
void EncodeBase64File(const QString& sourcePath, const QString& outputPath) {
    QFile source(sourcePath);
    OpenOrThrow(source, QIODevice::ReadOnly);
    TOutputFile output(outputPath);
    Base64Encoder encoder;
    QByteArray block, text;
    for (;;) {
        ReadBlock(source, EncodeBlock, block);
        if (block.isEmpty()) break;
        text.resize(0);
        encoder.Update(block, text);
        output.Write(text);
    }
    text.resize(0);
    encoder.Finish(text);
    output.Write(text);
    output.Close();
}

namespace {

// Decoded bytes are stored under the target's extension; they must be what that
// extension says.
class DecodedTargetCheck {
  public:
    DecodedTargetCheck(FormatTag target, const QString& sourcePath) : FTarget(target), FSource(sourcePath) {}

    // The first FormatSignatureLength bytes are gathered across pieces and checked once, as soon
    // as they are all there.
    void Update(const QByteArray& bytes) {
        FTotal += bytes.size();
        if (FHead.size() < FormatSignatureLength) FHead += bytes.left(FormatSignatureLength - FHead.size());
        if (!FChecked && FHead.size() >= FormatSignatureLength) Check();
    }
    // An empty text is an empty file's: it gives an empty file back, whatever its extension.
    void Finish() {
        // An output shorter than the signature is checked with what it has; an empty one is not
        // checked at all.
        if (FTotal > 0 && !FChecked) Check();
    }

  private:
    void Check() {
        FChecked = true;
        // Unknown accepts any bytes; otherwise the error names the format the bytes show, when one
        // is recognised.
        if (FTarget == FormatTag::Unknown || MatchesFormatSignature(FHead, FTarget)) return;
        const FormatTag found = DetectFormatSignature(FHead);
        const QString what = found == FormatTag::Unknown ? QStringLiteral("data of another kind")
                                                         : QStringLiteral("%1 data").arg(FormatName(found));
        throw ConversionError(
            QStringLiteral("%1 decodes to %2, not %3 data; choose the matching target format")
                .arg(FSource, what, FormatName(FTarget))
                .toStdString());
    }

    FormatTag FTarget;
    QString FSource;
    // The first decoded bytes, at most FormatSignatureLength of them.
    QByteArray FHead;
    qint64 FTotal = 0;
    bool FChecked = false;
};

} // namespace

namespace {

// Reads Base64 text with byte-order-mark detection (UTF-8, UTF-16 LE/BE; otherwise
// bytes) and hands on what it decodes to, block by block.
void DecodeTextFile(const QString& textPath, const std::function<void(const QByteArray&)>& decoded) {
    QFile source(textPath);
    OpenOrThrow(source, QIODevice::ReadOnly);
    QByteArray block;
    // Only the first block is looked at for a byte-order mark, and only at its very start; a UTF-8
    // mark is dropped and the rest read as bytes.
    ReadBlock(source, DecodeBlock, block);
    TextEncoding encoding = TextEncoding::Bytes;
    if (block.startsWith("\xEF\xBB\xBF")) {
        block.remove(0, 3);
    } else if (block.startsWith("\xFF\xFE")) {
        encoding = TextEncoding::Utf16LE;
        block.remove(0, 2);
    } else if (block.startsWith("\xFE\xFF")) {
        encoding = TextEncoding::Utf16BE;
        block.remove(0, 2);
    }

    Base64Decoder decoder;
    QByteArray bytes, ascii, carry;
    while (!block.isEmpty()) {
        bytes.resize(0);
        if (encoding == TextEncoding::Bytes) {
            decoder.Update(block, bytes);
        } else {
            // A UTF-16 unit may straddle two blocks.
            block.prepend(carry);
            // An odd-sized block leaves its last byte over, to be put before the next block; e.g.
            // 5 bytes pass four on and carry one.
            carry = block.size() % 2 ? block.right(1) : QByteArray();
            KeepAsciiUnits(block, encoding, ascii);
            decoder.Update(ascii, bytes);
        }
        // Called once per block, also with nothing decoded, and once more with the final group's
        // bytes.
        decoded(bytes);
        ReadBlock(source, DecodeBlock, block);
    }
    bytes.resize(0);
    decoder.Finish(bytes);
    decoded(bytes);
}

} // namespace

// Each piece is checked before it is written, and the short-output check runs before the file is
// closed, so a mismatch throws first.
void DecodeBase64File(const QString& sourcePath, const QString& outputPath, FormatTag target) {
    TOutputFile output(outputPath);
    DecodedTargetCheck check(target, sourcePath);
    DecodeTextFile(sourcePath, [&](const QByteArray& bytes) {
        check.Update(bytes);
        output.Write(bytes);
    });
    check.Finish();
    output.Close();
}

QString DecodedTextDiffers(const QString& textPath, const QString& bytesPath) {
    QFile bytesFile(bytesPath);
    // A bytes file that cannot be opened gives its error text as the reason.
    if (!bytesFile.open(QIODevice::ReadOnly)) return bytesFile.errorString();
    qint64 offset = 0;
    QString differs;
    QByteArray expected;
    try {
        DecodeTextFile(textPath, [&](const QByteArray& decoded) {
            // After the first difference the remaining pieces are ignored; empty pieces change
            // nothing.
            if (!differs.isEmpty() || decoded.isEmpty()) return;
            ReadBlock(bytesFile, decoded.size(), expected);
            if (expected != decoded) {
                qsizetype at = 0;
                // Finds the first differing byte; when all read bytes match, the bytes file ended
                // early. With offset 100, three read bytes equal to the first three of five
                // decoded gives "longer than 103 bytes".
                while (at < expected.size() && expected[at] == decoded[at])
                    ++at;
                differs = at < expected.size()
                              ? QStringLiteral("the decoded text differs from byte %1 on").arg(offset + at)
                              : QStringLiteral("the decoded text is longer than %1 bytes").arg(offset + at);
            }
            offset += decoded.size();
        });
    } catch (const ConversionError& error) {
        // Reading or opening the text fails with a ConversionError, whose message becomes the
        // reason.
        return QString::fromUtf8(error.what());
    }
    if (!differs.isEmpty()) return differs;
    // One more byte in the bytes file means the text decoded to fewer bytes than it holds.
    ReadBlock(bytesFile, 1, expected);
    if (!expected.isEmpty())
        return QStringLiteral("the decoded text ends after %1 bytes, too soon").arg(offset);
    return QString();
}
