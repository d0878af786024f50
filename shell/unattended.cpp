#include "shell/unattended.h"

#include "core/reg_file.h"
#include "core/save_records.h"
#include "platform/files.h"
#include "platform/os.h"

#include <windows.h>

namespace quorvane {

SystemUnattendedHost::SystemUnattendedHost(RegistryStore& registry, MessageBoxes& messages)
    : registry_(registry), messages_(messages), history_(registry, RecordTimeNow)
{
}

SaveResult SystemUnattendedHost::CarryOut(SaveDecision decision)
{
    return CarryOutDecision(registry_, std::move(decision), &history_);
}

bool SystemUnattendedHost::CanUndo() { return history_.CanUndo(); }

SaveResult SystemUnattendedHost::UndoLast() { return history_.UndoLast(); }

long SystemUnattendedHost::WriteTextFile(const std::string& path, const std::string& text)
{
    return quorvane::WriteTextFile(path, text);
}

long SystemUnattendedHost::AppendTextFile(const std::string& path, const std::string& text)
{
    return quorvane::AppendTextFile(path, text);
}

std::string SystemUnattendedHost::ErrorText(long error) { return quorvane::ErrorText(error); }

std::string SystemUnattendedHost::LogStamp()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    char computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof computer;
    if (!GetComputerNameA(computer, &size)) computer[0] = '\0';
    return RecordTimeText(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute) + ':' +
           ZeroPadded(now.wSecond, 2) + ' ' + computer;
}

void SystemUnattendedHost::ShowMessage(std::string_view title, std::string_view text)
{
    messages_.Show(nullptr, std::string(text), std::string(title), MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

}  // namespace quorvane
