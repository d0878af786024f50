#include "core/lz_unpack.h"

namespace quorvane {

bool LzUnpack(const std::uint8_t* in, std::size_t inSize, std::uint8_t* out, std::size_t outSize)
{
    std::size_t read = 0, written = 0;
    unsigned flags = 1;  // the flag byte's bits under a marker bit: 1 alone asks for the next flag byte
    while (written < outSize) {
        if (flags == 1) {
            if (read == inSize) return false;
            flags = in[read++] | 0x100u;
        }
        const bool copy = flags & 1;
        flags >>= 1;
        if (!copy) {
            if (read == inSize) return false;
            out[written++] = in[read++];
            continue;
        }
        if (inSize - read < 2) return false;
        const std::size_t offset = (in[read] | (in[read + 1] & 0x0Fu) << 8) + 1;
        std::size_t length = (in[read + 1] >> 4) + 3u;
        read += 2;
        if (length == 18) {
            if (read == inSize) return false;
            length += in[read++];
        }
        if (offset > written || length > outSize - written) return false;
        // Byte by byte: a copy may overlap the bytes it makes.
        for (; length > 0; --length, ++written) out[written] = out[written - offset];
    }
    return read == inSize;
}

}  // namespace quorvane
