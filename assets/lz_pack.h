// Packs bytes into the stream core/lz_unpack.h reads back. Used by the build
// tool and by the tests; standard C++17 only.
//
// The stream is tokens in groups of eight, each group led by a flag byte whose
// bits, lowest first, tell the tokens apart: 0 is a literal byte, 1 a copy of
// earlier output in two bytes, `offset - 1` in 12 bits (low byte first, then
// its top 4 bits under the length) and `length - 3` in the top 4 bits of the
// second byte; 15 there means a third byte follows, the length less 18.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvane {

inline std::vector<std::uint8_t> LzPack(const std::vector<std::uint8_t>& in)
{
    constexpr std::size_t kWindow = 4096, kShortest = 3, kLongest = 18 + 255;
    const std::size_t n = in.size();
    // The longest earlier copy at each place, found through chains of places
    // that start with the same three bytes.
    std::vector<std::size_t> length(n, 0), offset(n, 0);
    std::vector<std::ptrdiff_t> head(1 << 16, -1), previous(n, -1);
    for (std::size_t i = 0; i + kShortest <= n; ++i) {
        const std::size_t hash = (in[i] * 2654435761u ^ in[i + 1] * 40503u ^ in[i + 2]) & 0xFFFF;
        const std::size_t most = std::min(kLongest, n - i);
        for (std::ptrdiff_t j = head[hash]; j >= 0 && i - j <= kWindow; j = previous[j]) {
            std::size_t k = 0;
            while (k < most && in[j + k] == in[i + k]) ++k;
            if (k > length[i]) length[i] = k, offset[i] = i - j;
            if (k == most) break;
        }
        previous[i] = head[hash];
        head[hash] = static_cast<std::ptrdiff_t>(i);
    }
    // The cheapest parse, in bits, from each place to the end: a copy may be
    // cut shorter than the longest found at its place.
    auto copyBits = [](std::size_t k) { return k < 18 ? 17 : 25; };
    std::vector<std::size_t> bits(n + 1, 0), step(n + 1, 1);
    for (std::size_t i = n; i-- > 0;) {
        bits[i] = 9 + bits[i + 1];
        step[i] = 1;
        for (std::size_t k = kShortest; k <= length[i]; ++k)
            if (copyBits(k) + bits[i + k] < bits[i]) bits[i] = copyBits(k) + bits[i + k], step[i] = k;
    }
    std::vector<std::uint8_t> out;
    std::size_t flagAt = 0;
    int tokens = 8;
    for (std::size_t i = 0; i < n; i += step[i]) {
        if (tokens == 8) {
            flagAt = out.size();
            out.push_back(0);
            tokens = 0;
        }
        if (step[i] == 1) {
            out.push_back(in[i]);
        } else {
            out[flagAt] |= static_cast<std::uint8_t>(1 << tokens);
            const std::size_t back = offset[i] - 1, k = step[i] - kShortest;
            out.push_back(static_cast<std::uint8_t>(back & 0xFF));
            out.push_back(static_cast<std::uint8_t>((back >> 8) | (std::min<std::size_t>(k, 15) << 4)));
            if (k >= 15) out.push_back(static_cast<std::uint8_t>(k - 15));
        }
        ++tokens;
    }
    return out;
}

}  // namespace quorvane
