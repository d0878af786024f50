// Finds and starts the Windows system information tool.
#pragma once

#include "platform/os.h"
#include "ui/messages.h"

#include <string>

namespace quorvane {

inline constexpr char kSysInfoUnavailable[] = "System Information Is Unavailable At This Time";

// Reads a value under HKEY_LOCAL_MACHINE as text: REG_SZ as it is, REG_DWORD
// as "&h" and upper-case hex; other types leave `value` unchanged. False, with
// `value` emptied, when the key or value cannot be read, holds no data or more
// than 1024 bytes. The key is opened for reading only.
bool GetKeyValue(const std::string& keyName, const std::string& valueName, std::string& value);

// Starts the tool through `starter`, or tells the user it is unavailable.
void StartSysInfo(MessageBoxes& messages, HWND owner, ProgramStarter& starter);
// The same with the real starter.
void StartSysInfo(MessageBoxes& messages, HWND owner);

}  // namespace quorvane
