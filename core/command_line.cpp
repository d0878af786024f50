/*
 * Turns a command line into a CommandRequest: CommandLineWords splits the raw text, then
 * ReadCommandRequest sends each slash-led word to ReadSwitch and keeps the others as file words.
 * All switch reading shares one Reading, whose Fail keeps only the first problem. Any problem
 * turns the result into ShowUsage, shown with UsageText. The word tables also name a choice back
 * for messages and export file names.
 */
#include "core/command_line.h"

#include "core/joined.h"
#include "core/save_preview.h"

#include <array>
#include <optional>

namespace quorvane {

namespace {

// ReadChoice takes kPlatforms at a word's position and PlatformWord indexes by enum value, so this
// order must follow WindowsPlatform's.
constexpr std::array<std::string_view, 6> kPlatformWords = {"95", "98", "me", "nt4", "2000", "xp"};
// Positions are ConnectionType values, cast both ways: "defaults" at 3 is Restore.
constexpr std::array<std::string_view, 4> kConnectionWords = {"cable", "pppoe", "dialup", "defaults"};

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Only the candidate is lowered, so table words must be lowercase: "XP" gives 5, "vista" gives
// nullopt.
template <std::size_t N>
std::optional<std::size_t> IndexOf(const std::array<std::string_view, N>& words, std::string_view word)
{
    const std::string lower = Lower(word);
    for (std::size_t i = 0; i < N; ++i)
        if (words[i] == lower) return i;
    return std::nullopt;
}

struct Reading {
    CommandRequest request;
    bool actionSeen = false;
    std::string actionSwitch;  // as the user typed it, for the messages
    std::vector<std::string> fileWords;

    // Keeps the first failure only, so the message names the earliest mistake even when later
    // words fail too.
    void Fail(std::string problem)
    {
        if (request.problem.empty()) request.problem = std::move(problem);
    }
};

// "<version>,<connection>" after an action's colon.
void ReadChoice(Reading& reading, const std::string& switchWord, std::string_view value)
{
    // Splits at the first comma: "xp,cable" gives indices 5 and 0, while "xp,cable,x" fails on
    // "cable,x" as the connection.
    const std::size_t comma = value.find(',');
    if (value.empty() || comma == std::string_view::npos) {
        reading.Fail(Joined({switchWord, " needs a version and a connection: ", switchWord, ":<version>,<connection>."}));
        return;
    }
    const auto platform = IndexOf(kPlatformWords, value.substr(0, comma));
    if (!platform) {
        reading.Fail(Joined({QuotedUserText(value.substr(0, comma)), " is not a version: use 95, 98, me, nt4, 2000 or xp."}));
        return;
    }
    const auto connection = IndexOf(kConnectionWords, value.substr(comma + 1));
    if (!connection) {
        reading.Fail(
            Joined({QuotedUserText(value.substr(comma + 1)), " is not a connection: use cable, pppoe, dialup or defaults."}));
        return;
    }
    reading.request.choice = {kPlatforms[*platform], static_cast<ConnectionType>(*connection)};
}

void ReadSwitch(Reading& reading, const std::string& word)
{
    const std::size_t colon = word.find(':');
    // For "/Log:a.txt" colon is 4, so substr(1, 3) gives "Log", lowered to "log", and value is
    // "a.txt"; without a colon the whole rest is the name and value stays empty.
    const std::string name = Lower(std::string_view(word).substr(1, colon == std::string::npos ? colon : colon - 1));
    const std::string_view value = colon == std::string::npos ? std::string_view() : std::string_view(word).substr(colon + 1);
    const std::string shown = '/' + name;
    auto& request = reading.request;

    // These are options, not actions: they may sit beside any action and never set actionSeen.
    if (name == "quiet" || name == "log") {
        if (name == "quiet") {
            if (colon != std::string::npos) return reading.Fail("/quiet takes nothing after it.");
            if (request.quiet) return reading.Fail("/quiet is given twice.");
            request.quiet = true;
        } else {
            // "/log" and "/log:" both give an empty value and fail alike.
            if (value.empty()) return reading.Fail("/log needs the name of a file: /log:<file>.");
            if (!request.logFile.empty()) return reading.Fail("/log is given twice.");
            request.logFile = std::string(value);
        }
        return;
    }

    constexpr std::array<std::pair<std::string_view, CommandAction>, 5> kActions = {{
        {"?", CommandAction::ShowUsage},
        {"express", CommandAction::Express},
        {"export", CommandAction::Export},
        {"preview", CommandAction::Preview},
        {"undo", CommandAction::Undo},
    }};
    for (const auto& [actionName, action] : kActions) {
        if (name != actionName) continue;
        // A second action fails naming both, e.g. "/express and /undo cannot be given together.",
        // and leaves the first action in place.
        if (reading.actionSeen)
            return reading.Fail(Joined({reading.actionSwitch, " and ", shown, " cannot be given together."}));
        reading.actionSeen = true;
        reading.actionSwitch = shown;
        request.action = action;
        // /? and /undo refuse any colon, even one with nothing after it.
        const bool takesChoice = action != CommandAction::ShowUsage && action != CommandAction::Undo;
        if (takesChoice) return ReadChoice(reading, shown, value);
        if (colon != std::string::npos) reading.Fail(Joined({shown, " takes nothing after it."}));
        return;
    }
    reading.Fail(Joined({QuotedUserText(word), " is not a switch this program knows."}));
}

}  // namespace

// Backslash runs are counted first: before a quote, 2n give n backslashes and toggle quoting, 2n+1
// give n and a literal quote; elsewhere all are kept. So a\\"b c" is the one word a\b c.
std::vector<std::string> CommandLineWords(std::string_view commandLine)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    const auto blank = [&](std::size_t at) { return commandLine[at] == ' ' || commandLine[at] == '\t'; };
    for (;;) {
        while (i < commandLine.size() && blank(i)) ++i;
        // The only exit: an empty or all-blank line gives no words.
        if (i == commandLine.size()) return words;
        std::string word;
        bool quoted = false;
        while (i < commandLine.size() && (quoted || !blank(i))) {
            std::size_t backslashes = 0;
            while (i < commandLine.size() && commandLine[i] == '\\') ++backslashes, ++i;
            if (i < commandLine.size() && commandLine[i] == '"') {
                word.append(backslashes / 2, '\\');
                if (backslashes % 2)
                    word += '"';
                else
                    quoted = !quoted;
                ++i;
            } else {
                word.append(backslashes, '\\');
                // Backslashes before a blank outside quotes, or at the end, are kept; the blank
                // then ends the word on the next test.
                if (i < commandLine.size() && (quoted || !blank(i))) word += commandLine[i++];
            }
        }
        // Pushed even when empty, so a bare "" becomes an empty file word.
        words.push_back(std::move(word));
    }
}

CommandRequest ReadCommandRequest(const std::vector<std::string>& words)
{
    Reading reading;
    for (const auto& word : words) {
        if (!word.empty() && word.front() == '/')
            ReadSwitch(reading, word);
        else
            reading.fileWords.push_back(word);
    }

    auto& request = reading.request;
    const bool takesFile = request.action == CommandAction::Export || request.action == CommandAction::Preview;
    // Fail keeps the first problem, so switch errors read earlier win over these. No words at all
    // is fine and stays OpenWindows; words without an action, even /quiet alone, are refused.
    if (!reading.actionSeen && !words.empty())
        reading.Fail("Give one of /express, /export, /preview or /undo.");
    else if (takesFile && reading.fileWords.empty())
        reading.Fail(Joined({reading.actionSwitch, " needs the name of the file to write after it."}));
    else if (reading.fileWords.size() > (takesFile ? 1u : 0u))
        reading.Fail(Joined({QuotedUserText(reading.fileWords.back()), " is a word this program does not understand here."}));
    else if (takesFile && reading.fileWords.front().empty())
        reading.Fail(Joined({reading.actionSwitch, " needs the name of the file to write after it."}));

    if (takesFile && !reading.fileWords.empty()) request.file = reading.fileWords.front();
    if (!request.problem.empty()) {
        // Nothing half understood is carried out; only /quiet still holds.
        CommandRequest usage;
        usage.action = CommandAction::ShowUsage;
        usage.quiet = request.quiet;
        usage.logFile = request.logFile;
        usage.problem = request.problem;
        return usage;
    }
    return request;
}

// A given problem is followed by a blank line; every line ends in CR LF.
std::string UsageText(std::string_view problem)
{
    return Joined({problem, problem.empty() ? "" : "\r\n\r\n",
           "Quorvane can save, export or undo without opening a window:\r\n"
           "\r\n"
           "quorvane /express:<version>,<connection>\r\n"
           "    saves as the Express tab would.\r\n"
           "quorvane /export:<version>,<connection> <file>\r\n"
           "    writes that save as a .reg file and changes nothing.\r\n"
           "quorvane /preview:<version>,<connection> <file>\r\n"
           "    writes what that save would change, as tab-separated text.\r\n"
           "quorvane /undo\r\n"
           "    undoes the last save not yet undone.\r\n"
           "\r\n"
           "<version>: 95, 98, me, nt4, 2000 or xp.\r\n"
           "<connection>: cable (High-Speed provider), pppoe (Dedicated Connection [with PPPoE]), "
           "dialup (Dial-in service) or defaults (Restore Windows Defaults).\r\n"
           "/quiet shows no window at all. /log:<file> adds a line for each value written or deleted, "
           "and one with the outcome.\r\n"
           "\r\n"
           "Exit codes: 0 done (or nothing to change), 1 wrong arguments (nothing written), "
           "2 a registry failure, 3 nothing to undo, 4 a file could not be written."});
}

// Indexes by enum value, relying on the table orders above.
std::string_view PlatformWord(WindowsPlatform platform) { return kPlatformWords[static_cast<std::size_t>(platform)]; }

std::string_view ConnectionWord(ConnectionType connection)
{
    return kConnectionWords[static_cast<std::size_t>(connection)];
}

// The choice is used as given, not looked up in the connection table.
std::string ExportFileName(WindowsPlatform platform, std::string_view choice)
{
    return Joined({"quorvane-", PlatformWord(platform), "-", choice, ".reg"});
}

}  // namespace quorvane
