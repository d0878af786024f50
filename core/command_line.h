// What the program is asked to do when it is started with arguments: a save,
// an export, a preview or an undo, each done without any window and ended
// with an exit code that a logon script can test.
#pragma once

#include "core/express_plan.h"
#include "core/platforms.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

enum class ExitCode : int {
    Done = 0,             // or nothing to change
    BadArguments = 1,     // nothing written
    RegistryFailure = 2,  // the log names what was written
    NothingToUndo = 3,
    FileNotWritten = 4,   // the export, preview or log file; the registry is as it was or as logged
};

enum class CommandAction {
    OpenWindows,  // no arguments: the program as the user knows it
    Express,      // save as the Express tab would
    Export,       // write the Express choice as a .reg file; the registry is left alone
    Preview,      // write the preview's rows as tab-separated text
    Undo,         // undo the last save not yet undone
    ShowUsage,    // "/?", or words the program does not understand
};

struct ExpressChoice {
    WindowsPlatform platform = WindowsPlatform::Windows95;
    ConnectionType connection = ConnectionType::Cable;

    bool operator==(const ExpressChoice&) const = default;
};

struct CommandRequest {
    CommandAction action = CommandAction::OpenWindows;
    ExpressChoice choice;  // Express, Export, Preview
    std::string file;      // Export, Preview
    bool quiet = false;    // no window at all, not even the usage
    std::string logFile;   // "" for none
    std::string problem;   // ShowUsage: what was not understood; "" when the usage was asked for

    bool operator==(const CommandRequest&) const = default;
};

// The words of a command line as the C runtime splits them: blanks separate,
// double quotes group (and are dropped), and backslashes are literal except
// before a double quote.
std::vector<std::string> CommandLineWords(std::string_view commandLine);

// Reads the words after the program's name. Switches are read without regard
// to case; a switch given twice, a second action, a missing or extra word all
// end in ShowUsage with the problem named.
CommandRequest ReadCommandRequest(const std::vector<std::string>& words);

inline ExitCode UsageExitCode(const CommandRequest& request)
{
    return request.problem.empty() ? ExitCode::Done : ExitCode::BadArguments;
}

// The switches and exit codes, after the problem if there is one.
std::string UsageText(std::string_view problem);
inline constexpr std::string_view kUsageTitle = "Quorvane Command Line";

// The words a command line uses for a choice: "xp", "cable".
std::string_view PlatformWord(WindowsPlatform platform);
std::string_view ConnectionWord(ConnectionType connection);

// "quorvane-xp-cable.reg"; `choice` is a connection's word or another word for
// the save ("advanced").
std::string ExportFileName(WindowsPlatform platform, std::string_view choice);

}  // namespace quorvane
