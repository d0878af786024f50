/*
 * Tests LzUnpack, which decodes a packed stream into exactly `size` bytes and reports whether the
 * stream fit that size. The Unpack helper places guard bytes after the output so that any write
 * past the end fails the test whatever the result. Hand-made streams trace the format: a flag byte
 * whose bits, lowest first, mark the next eight tokens as literal bytes or two-byte back copies.
 * Streams from the build tool's LzPack must round-trip, and every cut or spoilt packed stream must
 * be refused without leaving the buffer.
 */
#include "core/lz_unpack.h"

#include "assets/lz_pack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kGuard = 0xEE;
constexpr std::size_t kGuards = 16;

// Unpacks into `size` bytes followed by guard bytes, which must stay as they were.
bool Unpack(const Bytes& stream, std::size_t size, Bytes& out)
{
    Bytes buffer(size + kGuards, kGuard);
    const bool unpacked = LzUnpack(stream.data(), stream.size(), buffer.data(), size);
    // Checked whether or not the unpack succeeded.
    for (std::size_t i = size; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], kGuard) << "written past the end at " << i;
    out.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size));
    return unpacked;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(LzUnpack, ReadsHandMadeStreams)
{
    const struct {
        const char* what;
        Bytes stream;
        std::size_t size;
        Bytes expected;
    } cases[] = {
        {"literals", {0x00, 'a', 'b', 'c'}, 3, Text("abc")},
        {"nothing", {}, 0, {}},
        // 'a', then a copy from 1 back of length 5: it copies bytes it makes.
        {"copy overlapping itself", {0x02, 'a', 0x00, 0x20}, 6, Text("aaaaaa")},
        {"copy from further back", {0x08, 'a', 'b', 'c', 0x02, 0x00}, 6, Text("abcabc")},
        // Length nibble 15: a third byte adds to 18.
        {"long copy", {0x02, 'a', 0x00, 0xF0, 0x02}, 21, Bytes(21, 'a')},
        {"the longest copy", {0x02, 'a', 0x00, 0xF0, 0xFF}, 274, Bytes(274, 'a')},
        // Nine tokens: a second flag byte leads the ninth.
        {"second flag byte", {0x00, '1', '2', '3', '4', '5', '6', '7', '8', 0x00, '9'}, 9, Text("123456789")},
    };
    for (const auto& c : cases) {
        Bytes out;
        EXPECT_TRUE(Unpack(c.stream, c.size, out)) << c.what;
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST(LzUnpack, RefusesBrokenStreams)
{
    const struct {
        const char* what;
        Bytes stream;
        std::size_t size;
    } cases[] = {
        {"no flag byte", {}, 1},
        {"a literal cut off", {0x00, 'a'}, 2},
        {"a copy cut off", {0x02, 'a', 0x00}, 6},
        {"a long copy's length cut off", {0x02, 'a', 0x00, 0xF0}, 21},
        {"a copy from before the start", {0x02, 'a', 0x01, 0x20}, 6},
        {"a copy from before the first byte", {0x01, 0x00, 0x00}, 3},
        {"a copy past the end", {0x02, 'a', 0x00, 0x20}, 4},
        {"a long copy past the end", {0x02, 'a', 0x00, 0xF0, 0xFF}, 100},
        {"a literal past the end", {0x00, 'a', 'b'}, 1},
        {"bytes left over", {0x00, 'a', 'b', 'c', 'd'}, 3},
    };
    for (const auto& c : cases) {
        Bytes out;
        EXPECT_FALSE(Unpack(c.stream, c.size, out)) << c.what;
    }
}

// Inputs with the shapes of the pictures: flat runs, repeated rows, noise.
std::vector<Bytes> Samples()
{
    Bytes rows, noise, mixed(70000, 7);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 301; ++x) rows.push_back(static_cast<std::uint8_t>((x / 7 + y / 5) & 0x3F));
    std::uint32_t seed = 12345;
    for (int i = 0; i < 9000; ++i) {
        // A linear congruential step. Only the top byte is kept, as noise.
        seed = seed * 1664525u + 1013904223u;
        noise.push_back(static_cast<std::uint8_t>(seed >> 24));
    }
    // 70000 bytes of 7 with every 997th byte replaced by the low byte of its index.
    for (std::size_t i = 0; i < mixed.size(); i += 997) mixed[i] = static_cast<std::uint8_t>(i);
    return {{}, {42}, Bytes(5000, 0), rows, noise, mixed, Text("abababababcabcabcabcabcd")};
}

TEST(LzUnpack, GivesBackWhatTheBuildToolPacked)
{
    for (const Bytes& sample : Samples()) {
        const Bytes packed = LzPack(sample);
        Bytes out;
        EXPECT_TRUE(Unpack(packed, sample.size(), out)) << sample.size() << " bytes";
        EXPECT_EQ(out, sample) << sample.size() << " bytes";
    }
}

TEST(LzUnpack, RefusesEveryCutOfAPackedStream)
{
    const Bytes sample = Samples()[3];
    const Bytes packed = LzPack(sample);
    ASSERT_LT(packed.size(), sample.size() / 4) << "repeated rows pack well";
    // Every strict prefix, including the empty one, must be refused, because each one ends before
    // `size` bytes are produced.
    for (std::size_t cut = 0; cut < packed.size(); ++cut) {
        Bytes out;
        EXPECT_FALSE(Unpack(Bytes(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(cut)), sample.size(), out))
            << "cut at " << cut;
    }
}

TEST(LzUnpack, StaysInItsBuffersWhateverByteIsSpoilt)
{
    const Bytes sample = Samples()[3];
    const Bytes packed = LzPack(sample);
    for (std::size_t i = 0; i < packed.size(); ++i)
        for (std::uint8_t spoilt : {std::uint8_t(packed[i] ^ 0xFF), std::uint8_t(packed[i] ^ 0x10)}) {
            Bytes stream = packed, out;
            stream[i] = spoilt;
            Unpack(stream, sample.size(), out);  // the guards are checked; the answer may go either way
        }
}

}  // namespace
}  // namespace quorvane
