// Unpacks the byte stream the build tool packs its pictures into
// (assets/lz_pack.h describes it).
#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvane {

// Fills all of `out` from all of `in`. False when the stream is cut short,
// runs on past `out`, copies from before its start, or has bytes left over:
// nothing is then read or written outside the two buffers.
bool LzUnpack(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t outSize);

}  // namespace quorvane
