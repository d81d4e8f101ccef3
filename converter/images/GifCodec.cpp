// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/GifCodec.h"

#include "converter/engine/ConversionJob.h"
#include "converter/images/LargeBlocks.h"
#include "converter/images/Parallel.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <gif_lib.h>
#include <libimagequant.h>
#include <memory>
#ifdef FORMSHIFT_HAVE_OPENMP
#include <omp.h>
#endif
#include <utility>
#include <vector>

namespace {

// The whole file in memory, which giflib reads through ReadInput; Pos is how far giflib has
// consumed, and DecodeGif uses it to find where a frame's data starts.
struct TGifInput {
    const std::uint8_t* Data;
    qsizetype Size;
    qsizetype Pos = 0;
};

// Copies up to `length` bytes from Pos and returns the count actually copied: fewer near the end
// of the file, and 0 once Pos has reached Size.
int ReadInput(GifFileType* gif, GifByteType* out, int length) {
    auto* in = static_cast<TGifInput*>(gif->UserData);
    const int n = int(std::min<qsizetype>(length, in->Size - in->Pos));
    std::memcpy(out, in->Data + in->Pos, std::size_t(n));
    in->Pos += n;
    return n;
}

// Deleter for the unique_ptr, so the decoder is closed on every exit, including throws; the error
// code from closing is ignored.
struct TGifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

[[noreturn]] void Fail(const char* what) {
    throw ConversionError(std::string("GIF: ") + what);
}

// The data sub-blocks from `at` joined, up to their terminator or the file's end.
std::vector<std::uint8_t> SubBlocks(QByteArrayView file, qsizetype at) {
    const auto* d = reinterpret_cast<const std::uint8_t*>(file.data());
    std::vector<std::uint8_t> joined;
    while (at < file.size()) {
        // A length byte that claims more than the file holds is clipped to what remains, so a cut
        // final block still gives its bytes: with 3 bytes left and a length of 10, 2 are taken.
        const qsizetype length = std::min<qsizetype>(d[at], file.size() - at - 1);
        if (length == 0) break;
        joined.insert(joined.end(), d + at + 1, d + at + 1 + length);
        at += 1 + length;
    }
    return joined;
}

// LZW codes of up to twelve bits, for the frames giflib refuses: those whose minimum code
// size is above eight (9 to 11), which ImageMagick, browsers and libvips read. Indices are
// written into `out` in file order; data that ends early leaves the rest at 0.
void DecodeWideLzw(const std::vector<std::uint8_t>& data, int minCodeSize, std::uint16_t* out, qint64 count) {
    // Each code's string is kept as prefix (the code of the string minus its last index), suffix
    // (its last index), first (its first index) and length; codes below `clear` are single
    // indices.
    constexpr int TableSize = 4096;
    // For minimum code size 9: clear is 512, end is 513, the first new entry is 514, and codes
    // start 10 bits wide.
    const int clear = 1 << minCodeSize, end = clear + 1;
    std::vector<std::uint16_t> prefix(TableSize), length(TableSize);
    std::vector<std::uint16_t> suffix(TableSize), first(TableSize);
    for (int i = 0; i < clear; ++i) {
        suffix[std::size_t(i)] = first[std::size_t(i)] = std::uint16_t(i);
        length[std::size_t(i)] = 1;
    }
    // previous is -1 right after a clear, when no entry can be added yet.
    int codeSize = minCodeSize + 1, next = clear + 2, previous = -1;
    std::uint32_t bits = 0;
    int held = 0;
    std::size_t at = 0;
    qint64 written = 0;
    while (written < count) {
        // Codes are packed least significant bit first; bytes are added until one whole code is
        // held, and at most 19 bits are held at once, which fits the 32-bit buffer.
        while (held < codeSize && at < data.size()) {
            bits |= std::uint32_t(data[at++]) << held;
            held += 8;
        }
        if (held < codeSize) return;
        const int code = int(bits & ((1u << codeSize) - 1));
        bits >>= codeSize;
        held -= codeSize;
        if (code == clear) {
            codeSize = minCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end) return;
        // The first code after a clear must be a single index; anything else ends decoding.
        if (previous < 0) {
            if (code >= clear) return;
        } else {
            // A code may name `next` itself, the entry not yet made: its string is the previous
            // string plus that string's first index.
            if (code > next) return;
            if (next < TableSize) {
                const auto p = std::size_t(previous);
                const auto n = std::size_t(next);
                prefix[n] = std::uint16_t(previous);
                // The new entry's last index is the first index of the current code's string,
                // which for code == next is the previous string's first index.
                suffix[n] = code == next ? first[p] : first[std::size_t(code)];
                first[n] = first[p];
                length[n] = std::uint16_t(length[p] + 1);
                ++next;
                // Codes widen when the table reaches the current width's limit, e.g. from 10 to 11
                // bits at entry 1024; at 4096 entries the table stops growing until a clear.
                if (next == (1 << codeSize) && codeSize < 12) ++codeSize;
            } else if (code == next) {
                return;
            }
        }
        // The string is spelled from its end back to its start.
        const qint64 size = length[std::size_t(code)];
        // place starts at the string's last index; indices falling at or past `count` are dropped,
        // while `written` still advances by the whole length.
        qint64 place = written + size - 1;
        for (int c = code;; c = prefix[std::size_t(c)]) {
            if (place < count) out[place] = suffix[std::size_t(c)];
            if (length[std::size_t(c)] == 1) break;
            --place;
        }
        written += size;
        previous = code;
    }
}

} // namespace

int GifFrameCount(QByteArrayView file) {
    const auto* d = reinterpret_cast<const std::uint8_t*>(file.data());
    const qsizetype size = file.size();
    if (size < 13 || std::memcmp(d, "GIF8", 4) != 0) return 0;
    // The 13-byte header is followed by the global colour table when bit 0x80 of byte 10 is set;
    // flags 0x87, for example, give 3 × 256 = 768 bytes.
    qsizetype at = 13 + (d[10] & 0x80 ? 3 * (qsizetype(2) << (d[10] & 7)) : 0);
    // Steps over length-prefixed sub-blocks and their zero terminator; `at` may end past `size`,
    // which ends the outer loop.
    const auto skipSubBlocks = [&] {
        while (at < size && d[at] != 0)
            at += 1 + d[at];
        ++at;
    };
    int frames = 0;
    while (at < size) {
        if (d[at] == 0x21) {
            // Skips the 0x21 introducer and the extension's label.
            at += 2;
            skipSubBlocks();
        } else if (d[at] == 0x2C) {
            if (at + 10 > size) break;
            const std::uint8_t flags = d[at + 9];
            // Skips the 10-byte descriptor (introducer included), any local table, and the LZW
            // minimum code size byte.
            at += 10 + (flags & 0x80 ? 3 * (qsizetype(2) << (flags & 7)) : 0) + 1;
            // A frame counts only when its descriptor and colour table fit in the file; its data
            // may still be cut short.
            if (at > size) break;
            ++frames;
            skipSubBlocks();
        } else {
            break; // the trailer, or bytes that are no block
        }
    }
    return frames;
}

QSize CheckGifWhole(QByteArrayView file) {
    const auto* d = reinterpret_cast<const std::uint8_t*>(file.data());
    const qsizetype n = file.size();
    if (n < 13 || std::memcmp(d, "GIF8", 4) != 0) Fail("not a GIF file");
    // The logical screen's width and height are little-endian 16-bit values at bytes 6 to 9.
    const QSize size(d[6] | (d[7] << 8), d[8] | (d[9] << 8));
    qsizetype at = 13;
    // A colour table of 2^(n+1) entries follows where its flag says.
    const auto skipTable = [&](std::uint8_t flags) {
        if (flags & 0x80) at += 3 * (qsizetype(2) << (flags & 7));
    };
    const auto skipSubBlocks = [&] {
        for (;;) {
            // Unlike GifFrameCount, any block that runs past the end throws instead of ending the
            // count.
            if (at >= n) Fail("the file ends inside a block");
            const int length = d[at++];
            if (length == 0) return;
            // A length may jump past `n`; the next read's bounds check catches that.
            at += length;
        }
    };
    skipTable(d[10]);
    bool picture = false;
    for (;;) {
        if (at >= n) Fail("the file ends before its trailer");
        const std::uint8_t introducer = d[at++];
        // The trailer ends the walk; bytes after it are not examined.
        if (introducer == 0x3B) {
            if (!picture) Fail("no picture");
            return size;
        }
        if (introducer == 0x21) {
            ++at; // the extension's label
            skipSubBlocks();
        } else if (introducer == 0x2C) {
            // The descriptor has 9 bytes after its introducer: left, top, width and height (2
            // bytes each), then the flags.
            if (n - at < 9) Fail("the file ends inside an image descriptor");
            const std::uint8_t flags = d[at + 8];
            at += 9;
            skipTable(flags);
            ++at; // the LZW minimum code size
            skipSubBlocks();
            picture = true;
        } else {
            Fail("a damaged block");
        }
    }
}

TRaster DecodeGif(QByteArrayView file) {
    if (file.size() < 13 || std::memcmp(file.data(), "GIF8", 4) != 0) Fail("not a GIF file");
    TGifInput input{reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
    int error = 0;
    // DGifOpen reads the header and the global colour table through ReadInput.
    std::unique_ptr<GifFileType, TGifCloser> gif(DGifOpen(&input, ReadInput, &error));
    if (!gif) Fail("damaged header");

    // Taken from the last graphics control extension before the first image; -1 when there is
    // none, which matches no index.
    int transparent = -1;
    int wideCodes = 0; // the frame's minimum code size when giflib cannot decode it
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) Fail("the file is cut short");
        if (type == TERMINATE_RECORD_TYPE) Fail("the file holds no picture");
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) Fail("damaged extension");
            // block[0] is the sub-block's length, and a graphics control block needs at least 4
            // bytes.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                    transparent = control.TransparentColor;
            }
            // The extension's remaining sub-blocks are read off so the reader stands at the next
            // record.
            while (block) {
                if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) Fail("damaged extension");
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
            // giflib stops at a minimum code size above eight, having read the descriptor, its
            // colour table and that size; the data starts right after.
            const int minCodeSize = input.Pos > 0 ? int(std::uint8_t(file[input.Pos - 1])) : 0;
            // Only sizes 9 to 11 are decoded by DecodeWideLzw; any other failure, including a
            // frame without a width, is taken as damage.
            if (gif->Image.Width <= 0 || minCodeSize < 9 || minCodeSize > 11)
                Fail("damaged image descriptor");
            wideCodes = minCodeSize;
        }
        // Only the first image is decoded; the records after it are never read.
        break;
    }

    const GifImageDesc& frame = gif->Image;
    // Kept in qint64 so the area products and bounds below cannot overflow int.
    const qint64 left = frame.Left, top = frame.Top, fw = frame.Width, fh = frame.Height;
    CheckPictureSize(fw, fh);
    // LZW codes stand for at most 4096 pixels each, and only as the table fills: past the
    // first 16 million pixels a file needs a byte for every 1400 or so.
    if (fw * fh > file.size() * 1400 + (qint64(1) << 24))
        throw ConversionError("GIF: the file is far too short for the picture's size");
    // The frame sits on the logical screen; a frame reaching past it widens the picture.
    const qint64 width = std::max<qint64>(gif->SWidth, left + fw),
                 height = std::max<qint64>(gif->SHeight, top + fh);
    // Checked again for the widened screen: a 100 × 100 screen with a 50-pixel frame at left 90
    // becomes 140 wide.
    CheckPictureSize(width, height);
    // Around the frame the screen is only transparent fill, which no data pays for:
    // a few bytes naming a vast screen would otherwise claim a gigabyte.
    if (width * height > 4 * fw * fh + (qint64(1) << 24))
        throw ConversionError("GIF: the logical screen is far larger than the picture on it");

    // A frame's local colour table takes precedence over the global one.
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    std::uint8_t colours[256][4];
    for (int i = 0; i < 256; ++i) {
        // Without any colour table the indices are read as grey levels.
        const bool known = map && i < map->ColorCount;
        // With a table, indices past its ColorCount are opaque black: a 4-entry table maps index 7
        // to black.
        colours[i][0] = known ? map->Colors[i].Red : map ? 0 : std::uint8_t(i);
        colours[i][1] = known ? map->Colors[i].Green : map ? 0 : std::uint8_t(i);
        colours[i][2] = known ? map->Colors[i].Blue : map ? 0 : std::uint8_t(i);
        // Only the transparent index gets alpha 0; every other entry is opaque.
        colours[i][3] = i == transparent ? 0 : 255;
    }

    // Alpha is needed when the frame leaves part of the screen uncovered or a transparent index is
    // declared; the uncovered part starts as transparent black.
    const bool covers = left == 0 && top == 0 && fw == width && fh == height;
    TRaster out(int(width), int(height), !covers || transparent >= 0);
    if (!covers) out.Fill(0, 0, 0, 0);
    std::vector<GifPixelType> line(static_cast<std::size_t>(fw));
    std::vector<std::uint16_t> wide;
    qint64 wideRow = 0;
    // The wide path decodes the whole frame up front from the bytes after the minimum code size,
    // which is where input.Pos stands after the failed descriptor read.
    if (wideCodes) {
        wide.assign(std::size_t(fw * fh), 0);
        DecodeWideLzw(SubBlocks(file, input.Pos), wideCodes, wide.data(), fw * fh);
    }
    // Indices past 255 name no colour a GIF table can hold: black, as beyond a short table.
    static const std::uint8_t black[4] = {0, 0, 0, 255};
    auto readRow = [&](int y) {
        std::uint8_t* dst = out.Row(int(top) + y) + left * 4;
        if (wideCodes) {
            // wideRow counts rows in the order they are stored rather than by y, so interlaced
            // passes place them just as rows read from giflib are placed.
            const std::uint16_t* row = wide.data() + fw * wideRow++;
            for (qint64 x = 0; x < fw; ++x, dst += 4)
                std::memcpy(dst, row[x] < 256 ? colours[row[x]] : black, 4);
            return;
        }
        if (DGifGetLine(gif.get(), line.data(), int(fw)) == GIF_ERROR) Fail("the picture data is cut short");
        for (qint64 x = 0; x < fw; ++x, dst += 4)
            std::memcpy(dst, colours[line[std::size_t(x)]], 4);
    };
    if (frame.Interlace) {
        // GIF interlacing stores every 8th row from 0, every 8th row from 4, every 4th row from 2,
        // then every 2nd row from 1.
        static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (qint64 y = start[pass]; y < fh; y += step[pass])
                readRow(int(y));
    } else {
        for (qint64 y = 0; y < fh; ++y)
            readRow(int(y));
    }
    // The alpha flag is dropped when no pixel turned out transparent, e.g. a declared transparent
    // index that no pixel of a covering frame uses.
    if (out.HasAlpha() && !out.AnyTransparency()) out.SetHasAlpha(false);
    return out;
}

namespace {

// Owns the libimagequant objects and destroys whichever were created, in reverse order of
// creation, on any exit.
struct TLiq {
    liq_attr* Attr = nullptr;
    liq_image* Image = nullptr;
    liq_histogram* Histogram = nullptr;
    liq_result* Result = nullptr;
    ~TLiq() {
        if (Result) liq_result_destroy(Result);
        if (Histogram) liq_histogram_destroy(Histogram);
        if (Image) liq_image_destroy(Image);
        if (Attr) liq_attr_destroy(Attr);
    }
};

// The palette is built from at most this many pixels, taken on a regular grid: more adds
// time, not colours.
constexpr qint64 PaletteSamples = 1 << 19;

using TColour = std::array<std::uint8_t, 3>;

// Exact nearest palette colour (squared RGB distance, first entry on ties), found through
// a grid of 32 × 32 × 32 cells: each cell lists, when first needed, the entries that can be
// nearest to some colour inside it, which is rarely more than a few.
class TNearestColour {
  public:
    // Only a reference to the palette is kept: the palette must outlive this object and stay
    // unchanged. A cell value of -1 means its list is not built yet.
    explicit TNearestColour(const std::vector<TColour>& palette) : FPalette(palette), FCell(CellCount, -1) {}

    int Find(int r, int g, int b) {
        // The top 5 bits of each channel select the cell: r 200, g 17, b 255 give 25 << 10 | 2 <<
        // 5 | 31 = 25695.
        const int cell = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
        if (FCell[std::size_t(cell)] < 0) FillCell(cell);
        // At the cell's offset, FCandidates holds a count followed by that many palette indices.
        const std::uint16_t* candidate = FCandidates.data() + FCell[std::size_t(cell)];
        // candidate[1] always exists: the entry that sets FillCell's bound has Near no greater
        // than Far, so it is always listed.
        int best = candidate[1], bestDistance = Distance(FPalette[best], r, g, b);
        for (int i = 2; i <= candidate[0]; ++i) {
            const int d = Distance(FPalette[candidate[i]], r, g, b);
            if (d < bestDistance) { // candidates run in palette order, so ties keep the first
                best = candidate[i];
                bestDistance = d;
            }
        }
        return best;
    }

  private:
    static constexpr int CellCount = 1 << 15;

    static int Distance(const TColour& c, int r, int g, int b) {
        return (c[0] - r) * (c[0] - r) + (c[1] - g) * (c[1] - g) + (c[2] - b) * (c[2] - b);
    }
    // Squared distances from a value to the nearest and farthest points of [low, low + 7].
    static int Near(int v, int low) {
        // For v 3 and low 8 this is 25; for v 10 it is 0, since 10 lies within 8..15.
        return v < low ? (low - v) * (low - v) : v > low + 7 ? (v - low - 7) * (v - low - 7) : 0;
    }
    static int Far(int v, int low) {
        // For v 3 and low 8 the farther end is 15, giving 12 × 12 = 144.
        const int d = std::max(std::abs(v - low), std::abs(v - low - 7));
        return d * d;
    }

    // bound is the smallest worst-case distance from any entry to the cell; an entry whose best
    // case exceeds it is strictly farther than that entry everywhere in the cell, so it can
    // neither be nearest nor tie.
    void FillCell(int cell) {
        const int low[3] = {(cell >> 10) << 3, ((cell >> 5) & 31) << 3, (cell & 31) << 3};
        int bound = INT_MAX;
        for (const TColour& c : FPalette)
            bound = std::min(bound, Far(c[0], low[0]) + Far(c[1], low[1]) + Far(c[2], low[2]));
        const int start = int(FCandidates.size());
        // Lists are stored as offsets rather than pointers, since appending may reallocate
        // FCandidates.
        FCell[std::size_t(cell)] = start;
        FCandidates.push_back(0);
        for (std::size_t i = 0; i < FPalette.size(); ++i) {
            const TColour& c = FPalette[i];
            if (Near(c[0], low[0]) + Near(c[1], low[1]) + Near(c[2], low[2]) <= bound) {
                FCandidates.push_back(std::uint16_t(i));
                ++FCandidates[std::size_t(start)];
            }
        }
    }

    const std::vector<TColour>& FPalette;
    std::vector<int> FCell;
    std::vector<std::uint16_t> FCandidates;
};

// Floyd–Steinberg error diffusion in serpentine order over rows [first, last); pixels with
// alpha 0 take `transparent` and pass no error on.
void Dither(const TRaster& pixels, int first, int last, const std::vector<TColour>& palette, int transparent,
            std::uint8_t* indices) {
    const int w = pixels.Width();
    // Each call builds its own cell cache, so parallel calls on separate row bands share nothing
    // but the palette.
    TNearestColour nearest(palette);
    // Errors in sixteenths, three channels, one spare pixel on each side.
    std::vector<int> current(std::size_t(w + 2) * 3, 0), next(std::size_t(w + 2) * 3, 0);
    for (int y = first; y < last; ++y) {
        const std::uint8_t* src = pixels.Row(y);
        std::uint8_t* out = indices + qsizetype(w) * y;
        // Even rows counted from `first` run left to right and odd ones right to left; each band
        // starts with zero error, so no error crosses a band boundary.
        const bool forward = (y - first) % 2 == 0;
        const int step = forward ? 1 : -1;
        // next collects errors for the row below and is cleared before this row adds to it.
        std::fill(next.begin(), next.end(), 0);
        for (int i = 0; i < w; ++i) {
            const int x = forward ? i : w - 1 - i;
            const std::uint8_t* p = src + x * 4;
            // A transparent pixel takes no error and spreads none; any error that reached its
            // position is dropped.
            if (p[3] == 0) {
                out[x] = std::uint8_t(transparent);
                continue;
            }
            int* here = &current[std::size_t(x + 1) * 3];
            // ahead is the next pixel in the direction of travel; below[c - 3 * step] and below[c
            // + 3 * step] are behind and ahead on the row below, and the spare pixels absorb what
            // falls off the edges.
            int* ahead = here + 3 * step;
            int* below = &next[std::size_t(x + 1) * 3];
            int value[3];
            for (int c = 0; c < 3; ++c)
                value[c] = std::clamp(p[c] + ((here[c] + 8) >> 4), 0, 255);
            const int index = nearest.Find(value[0], value[1], value[2]);
            out[x] = std::uint8_t(index);
            const TColour& chosen = palette[std::size_t(index)];
            for (int c = 0; c < 3; ++c) {
                // The error is measured from the clamped value, so clipped overshoot is not
                // carried forward.
                const int error = value[c] - chosen[std::size_t(c)];
                ahead[c] += error * 7;
                below[c - 3 * step] += error * 3;
                below[c] += error * 5;
                below[c + 3 * step] += error;
            }
        }
        // The errors gathered for the row below become current; the old buffer becomes next and is
        // cleared at the top of the loop.
        std::swap(current, next);
    }
}

// Appends to the QByteArray in UserData and always reports the full length as written.
int WriteOutput(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// Closes the encoder and frees the colour map on any exit; callers set Gif to null after closing
// it themselves so it is not closed twice.
struct TGifWriter {
    GifFileType* Gif = nullptr;
    ColorMapObject* Map = nullptr;
    ~TGifWriter() {
        int error = 0;
        if (Gif) EGifCloseFile(Gif, &error);
        if (Map) GifFreeMapObject(Map);
    }
};

} // namespace

QByteArray CopyGifFrames(QByteArrayView file) {
    if (file.size() < 13 || std::memcmp(file.data(), "GIF8", 4) != 0) Fail("not a GIF file");
    TGifInput input{reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
    int error = 0;
    std::unique_ptr<GifFileType, TGifCloser> in(DGifOpen(&input, ReadInput, &error));
    if (!in) Fail("damaged header");

    QByteArray out;
    // The copy is about as large as the source, so one reservation usually suffices.
    out.reserve(file.size());
    TGifWriter writer;
    auto check = [](int result) {
        if (result == GIF_ERROR) throw ConversionError("GIF: writing failed");
    };
    writer.Gif = EGifOpen(&out, WriteOutput, &error);
    if (!writer.Gif) check(GIF_ERROR);
    // Frames, timing and loops live in extensions, which only GIF89a has.
    EGifSetGifVersion(writer.Gif, true);
    // The screen descriptor and global table are written as DGifOpen read them.
    check(EGifPutScreenDesc(writer.Gif, in->SWidth, in->SHeight, in->SColorResolution, in->SBackGroundColor,
                            in->SColorMap));
    std::vector<GifPixelType> line;
    int frames = 0;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(in.get(), &type) == GIF_ERROR) Fail("the file is cut short");
        if (type == TERMINATE_RECORD_TYPE) break;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(in.get(), &code, &block) == GIF_ERROR) Fail("damaged extension");
            // Each extension is written as a leader, each sub-block in turn, and a trailer, so any
            // number of sub-blocks is kept.
            check(EGifPutExtensionLeader(writer.Gif, code));
            while (block) {
                check(EGifPutExtensionBlock(writer.Gif, block[0], block + 1));
                if (DGifGetExtensionNext(in.get(), &block) == GIF_ERROR) Fail("damaged extension");
            }
            check(EGifPutExtensionTrailer(writer.Gif));
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        // Any descriptor giflib cannot read makes the copy fail.
        if (DGifGetImageDesc(in.get()) == GIF_ERROR) Fail("damaged image descriptor");
        const GifImageDesc& frame = in->Image;
        const qint64 fw = frame.Width, fh = frame.Height;
        CheckPictureSize(fw, fh);
        // The same data-length bound as in DecodeGif, applied to every frame.
        if (fw * fh > file.size() * 1400 + (qint64(1) << 24))
            throw ConversionError("GIF: the file is far too short for the picture's size");
        // Descriptor, interlace flag and local table are copied; giflib LZW-encodes the rows
        // again, leaving the indices unchanged.
        check(EGifPutImageDesc(writer.Gif, frame.Left, frame.Top, frame.Width, frame.Height, frame.Interlace,
                               frame.ColorMap));
        // Rows go on in the order they are stored, interlaced or not.
        line.resize(std::size_t(fw));
        for (qint64 y = 0; y < fh; ++y) {
            if (DGifGetLine(in.get(), line.data(), int(fw)) == GIF_ERROR)
                Fail("the picture data is cut short");
            check(EGifPutLine(writer.Gif, line.data(), int(fw)));
        }
        ++frames;
    }
    if (frames == 0) Fail("the file holds no picture");
    // Closing writes the trailer into `out`; Gif is set to null first so the writer's destructor
    // does not close it again, and only then is the result checked.
    const int closed = EGifCloseFile(writer.Gif, &error);
    writer.Gif = nullptr;
    check(closed);
    return out;
}

QByteArray EncodeGif(const TRaster& raster, const TColourMap& mapColours) {
    const int w = raster.Width(), h = raster.Height();
    // GIF stores width and height as 16-bit fields.
    if (w > 65535 || h > 65535) throw ConversionError("GIF: the picture is too large for a GIF file");

    // Pixels less than half opaque become transparent (alpha 0), the others are made opaque
    // over white.
    TRaster pixels = raster;
    bool transparency = false;
    if (raster.HasAlpha()) {
        std::uint8_t* p = pixels.Bits();
        for (qsizetype i = 0, n = qsizetype(w) * h; i < n; ++i, p += 4) {
            const int a = p[3];
            if (a < 128) {
                // Fully zeroing the pixel makes all transparent pixels identical, and their alpha
                // 0 keeps them out of the samples and the dithering.
                std::memset(p, 0, 4);
                transparency = true;
            } else if (a < 255) {
                for (int c = 0; c < 3; ++c) {
                    // This blends over white and divides by 255 with rounding: c 0, a 128 gives v
                    // 32513, and (32513 + 127) >> 8 = 127.
                    const int v = p[c] * a + 255 * (255 - a) + 128;
                    p[c] = std::uint8_t((v + (v >> 8)) >> 8);
                }
                p[3] = 255;
            }
        }
    }

    // The palette: libimagequant over a grid of samples, opaque ones only; the transparent
    // colour, when needed, is one more entry after them.
    const qint64 total = qint64(w) * h;
    // The smallest step whose grid holds at most PaletteSamples pixels: 4000 × 3000 needs step 5,
    // since 12,000,000 / 25 = 480,000.
    int step = 1;
    while (total / (qint64(step) * step) > PaletteSamples)
        ++step;
    std::vector<std::uint8_t> samples;
    samples.reserve(std::size_t((w / step + 1) * (h / step + 1) * 4));
    for (int y = 0; y < h; y += step) {
        const std::uint8_t* row = std::as_const(pixels).Row(y);
        for (int x = 0; x < w; x += step)
            if (row[x * 4 + 3]) samples.insert(samples.end(), row + x * 4, row + x * 4 + 4);
    }
    std::vector<TColour> palette;
    // With no opaque sample there is nothing to quantize, so the palette is a single black entry.
    if (samples.empty()) {
        palette.push_back({0, 0, 0});
    } else {
#ifdef FORMSHIFT_HAVE_OPENMP
        // libimagequant's OpenMP team would keep spinning on both cores while our own
        // threads dither; for a few hundred thousand samples one thread is enough.
        const int ompThreads = omp_get_max_threads();
        omp_set_num_threads(1);
        struct TRestore {
            int Threads;
            ~TRestore() { omp_set_num_threads(Threads); }
        } restore{ompThreads};
#endif
        TLiq liq;
        liq.Attr = liq_attr_create();
        if (!liq.Attr) throw ConversionError("GIF: out of memory");
        // At most 255 colours when transparency is present, leaving room for the transparent entry
        // within 256.
        liq_set_max_colors(liq.Attr, transparency ? 255 : 256);
        const int count = int(samples.size() / 4);
        // The samples form a single row of `count` pixels; the last argument is gamma, and 0 takes
        // the library's default.
        liq.Image = liq_image_create_rgba(liq.Attr, samples.data(), count, 1, 0);
        liq.Histogram = liq_histogram_create(liq.Attr);
        // libimagequant only builds the palette from a histogram of the samples; each pixel is
        // mapped by Dither.
        if (!liq.Image || !liq.Histogram ||
            liq_histogram_add_image(liq.Histogram, liq.Attr, liq.Image) != LIQ_OK ||
            liq_histogram_quantize(liq.Histogram, liq.Attr, &liq.Result) != LIQ_OK)
            throw ConversionError("GIF: colour reduction failed");
        const liq_palette* found = liq_get_palette(liq.Result);
        for (unsigned i = 0; i < found->count; ++i)
            palette.push_back({found->entries[i].r, found->entries[i].g, found->entries[i].b});
    }
    // The transparent index is the entry right after the last palette colour.
    const int transparentIndex = transparency ? int(palette.size()) : -1;

    const auto indexBlock = AllocateBlock(std::size_t(total));
    std::uint8_t* const indices = indexBlock.get();
    // Pictures under 262,144 pixels use one part; larger ones are split into bands of rows, e.g. h
    // 1000 in 4 parts gives rows 0–250, 250–500 and so on, each writing only its own rows of
    // `indices`.
    const int parts = total < (1 << 18) ? 1 : std::min(WorkerCount(), h);
    RunParts(parts, [&](int k) {
        Dither(pixels, int(qint64(h) * k / parts), int(qint64(h) * (k + 1) / parts), palette,
               transparentIndex, indices);
    });

    // bits is the smallest value with 2^bits ≥ used, and at least 1: 200 colours give 8, while 3
    // give 2.
    const int used = int(palette.size()) + (transparency ? 1 : 0);
    int bits = 1;
    while ((1 << bits) < used)
        ++bits;
    TGifWriter writer;
    writer.Map = GifMakeMapObject(1 << bits, nullptr);
    if (!writer.Map) throw ConversionError("GIF: out of memory");
    // Indices were already chosen against the unconverted colours; only the table entries change,
    // and the transparent entry and any padding stay black.
    if (mapColours) {
        std::vector<std::uint8_t> rgb;
        for (const TColour& c : palette)
            rgb.insert(rgb.end(), c.begin(), c.end());
        mapColours(rgb.data(), int(palette.size()));
        for (std::size_t i = 0; i < palette.size(); ++i)
            palette[i] = {rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]};
    }
    // The table is padded to 2^bits entries, since a GIF colour table's size is a power of two.
    for (int i = 0; i < (1 << bits); ++i) {
        const TColour c = i < int(palette.size()) ? palette[std::size_t(i)] : TColour{0, 0, 0};
        writer.Map->Colors[i] = {c[0], c[1], c[2]};
    }

    QByteArray out;
    out.reserve(total / 2);
    int error = 0;
    auto check = [](int result) {
        if (result == GIF_ERROR) throw ConversionError("GIF: writing failed");
    };
    writer.Gif = EGifOpen(&out, WriteOutput, &error);
    if (!writer.Gif) check(GIF_ERROR);
    // GIF89a is asked for only when a graphics control extension is written.
    EGifSetGifVersion(writer.Gif, transparency);
    // Colour resolution is given as `bits`, and the background is index 0.
    check(EGifPutScreenDesc(writer.Gif, w, h, bits, 0, writer.Map));
    if (transparency) {
        // No disposal, no user input and no delay; only the transparent index matters for a single
        // frame.
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, transparentIndex};
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        check(EGifPutExtension(writer.Gif, GRAPHICS_EXT_FUNC_CODE, 4, extension));
    }
    // One frame covers the whole screen: not interlaced and without a local table, so the global
    // map applies.
    check(EGifPutImageDesc(writer.Gif, 0, 0, w, h, false, nullptr));
    for (int y = 0; y < h; ++y)
        check(EGifPutLine(writer.Gif, indices + qsizetype(w) * y, w));
    const int closed = EGifCloseFile(writer.Gif, &error);
    writer.Gif = nullptr;
    check(closed);
    return out;
}
