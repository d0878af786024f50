// Carries out a command-line request without any window: the same decisions,
// the same save flow and the same undo as the windows use, with a log a script
// on a share can collect, and an exit code.
#pragma once

#include "core/command_line.h"
#include "core/save_flow.h"

#include <string>
#include <string_view>

namespace quorvane {

// What the run needs of the program and the system; tests give their own.
class UnattendedHost {
public:
    virtual ~UnattendedHost() = default;
    virtual RegistryStore& Registry() = 0;
    // As every save is carried out: recorded for the undo first.
    virtual SaveResult CarryOut(SaveDecision decision) = 0;
    virtual bool CanUndo() = 0;
    virtual SaveResult UndoLast() = 0;
    // Windows error codes; the file is written whole or replaced.
    virtual long WriteTextFile(const std::string& path, const std::string& text) = 0;
    virtual long AppendTextFile(const std::string& path, const std::string& text) = 0;
    // The system's wording of an error code.
    virtual std::string ErrorText(long error) = 0;
    // Begins every log line: the local date and time and the computer's name.
    virtual std::string LogStamp() = 0;
    // Never called for a /quiet request.
    virtual void ShowMessage(std::string_view title, std::string_view text) = 0;
};

inline constexpr std::string_view kUnattendedTitle = "Quorvane";

// A log that cannot be appended turns a run that was done into FileNotWritten,
// so a script that collects the logs learns that one is missing.
ExitCode RunUnattended(const CommandRequest& request, UnattendedHost& host);

// "set HKEY_LOCAL_MACHINE\...\DefaultTTL = 64", "deleted ...", or the failure
// with the system's words.
std::string OperationLogText(const CarriedOperation& carried, std::string_view errorText);

}  // namespace quorvane
