// Texts made of many parts in one call: each `a + b + c` of std::string is
// code of its own at every place it is written, and the program stays small.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quorvane {

std::string Joined(std::initializer_list<std::string_view> parts);

}  // namespace quorvane
