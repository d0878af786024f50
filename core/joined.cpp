/*
 * Sums the parts' sizes, reserves once, then appends each part in order.
 */
#include "core/joined.h"

namespace quorvane {

std::string Joined(std::initializer_list<std::string_view> parts)
{
    std::size_t size = 0;
    for (const auto part : parts) size += part.size();
    std::string text;
    text.reserve(size);
    for (const auto part : parts) text += part;
    return text;
}

}  // namespace quorvane
