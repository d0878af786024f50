// Small adapters to the operating system used by the windows.
#pragma once

#include <string>

namespace quorvane {

// The system's own wording of a Windows error code, without trailing line breaks.
std::string ErrorText(long code);

// Starts a command line without waiting; returns a Windows error code.
// showCommand is an SW_ value.
long StartCommandLine(const std::string& commandLine, int showCommand);

}  // namespace quorvane
