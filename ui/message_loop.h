#pragma once

#include <functional>

namespace quorvane {

// Pumps messages, giving each top-level window the dialog keys (Tab, Esc,
// mnemonics), until `done` says so or WM_QUIT arrives.
void RunMessageLoop(const std::function<bool()>& done);

}  // namespace quorvane
