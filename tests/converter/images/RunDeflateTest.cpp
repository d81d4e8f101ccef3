// SPDX-FileCopyrightText: 2026 Brenvale Software
// SPDX-License-Identifier: GPL-3.0-or-later
#include "converter/images/RunDeflate.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// zlib's inflate, independent of our encoder, over a raw deflate stream.
std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& stream, std::size_t expected,
                                  bool* ended) {
    // The buffer holds 16 bytes beyond the expected size. Any surplus output therefore comes back
    // and makes the comparison fail instead of being cut off unseen.
    std::vector<std::uint8_t> out(expected + 16);
    z_stream z{};
    // Negative window bits select raw deflate, with no zlib header or Adler checksum.
    inflateInit2(&z, -15);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = uInt(stream.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    *ended = inflate(&z, Z_FINISH) == Z_STREAM_END && z.avail_in == 0;
    // The buffer is trimmed to what inflate actually wrote, so a stream that ends early compares
    // shorter than the data.
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

// The fixed seed 7 makes each kind the same bytes on every run. SmallNoise draws 0 to 4 and
// subtracts 2, so −2 and −1 wrap to 254 and 255. In any other kind, the first 40 bytes of every
// 251 are the value 9 and the rest are random.
std::vector<std::uint8_t> Data(const char* kind, std::size_t size) {
    std::vector<std::uint8_t> data(size);
    QRandomGenerator random(7);
    const std::string name = kind;
    for (std::size_t i = 0; i < size; ++i) {
        if (name == "Random")
            data[i] = std::uint8_t(random.generate());
        else if (name == "Zeros")
            data[i] = 0;
        else if (name == "SmallNoise")
            data[i] = std::uint8_t(random.bounded(5) - 2);
        else if (name == "RunsOfEveryLength")
            data[i] = std::uint8_t((i / (1 + i % 300)) % 3);
        else
            data[i] = std::uint8_t(i % 251 < 40 ? 9 : random.bounded(256));
    }
    return data;
}

struct TCase {
    const char* Kind;
    std::size_t Size;
    // Parts is how many DeflateRuns calls the data is split into. Only the last call is marked
    // final.
    int Parts;
};

class RunDeflate : public testing::TestWithParam<TCase> {};

TEST_P(RunDeflate, InflatesToTheSameBytes) {
    const auto [kind, size, parts] = GetParam();
    const std::vector<std::uint8_t> data = Data(kind, size);
    std::vector<std::uint8_t> stream;
    // Part k covers [size·k/parts, size·(k+1)/parts). For size 2 in 2 parts that is [0,1) then
    // [1,2). With size 0, a single final call gets an empty range and must still produce a stream
    // that ends. The pieces are concatenated and inflated as one stream.
    for (int k = 0; k < parts; ++k) {
        const auto piece = DeflateRuns(data.data(), qsizetype(size * k / parts),
                                       qsizetype(size * (k + 1) / parts), k + 1 == parts);
        stream.insert(stream.end(), piece.begin(), piece.end());
    }
    bool ended = false;
    EXPECT_EQ(Inflate(stream, size, &ended), data);
    EXPECT_TRUE(ended);
    // Long runs of zeros must shrink below 2%. For 100000 bytes, that means under 2000 bytes.
    if (std::string(kind) == "Zeros" && size > 1000) {
        EXPECT_LT(stream.size(), size / 50);
    }
    if (std::string(kind) == "Random") { // stored blocks: little more than the data itself
        // For 300000 random bytes the bound is 300000 + 3000 + 64 = 303064 bytes.
        EXPECT_LT(stream.size(), size + size / 100 + 64);
    }
}

INSTANTIATE_TEST_SUITE_P(Data, RunDeflate,
                         testing::Values(TCase{"Random", 0, 1}, TCase{"Random", 1, 1}, TCase{"Random", 2, 2},
                                         TCase{"Zeros", 3, 1}, TCase{"Zeros", 259, 1},
                                         TCase{"Zeros", 100000, 3}, TCase{"Random", 300000, 2},
                                         TCase{"SmallNoise", 700000, 1}, TCase{"SmallNoise", 700000, 4},
                                         TCase{"RunsOfEveryLength", 200000, 2}, TCase{"Mixed", 600000, 2}),
                         [](const auto& info) {
                             // Gives names such as Zeros100000In3, so every case has its own name.
                             return std::string(info.param.Kind) + std::to_string(info.param.Size) + "In" +
                                    std::to_string(info.param.Parts);
                         });

} // namespace
