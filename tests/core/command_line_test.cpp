/*
 * Tests the command-line front end: splitting a raw line into words, reading those words into a
 * CommandRequest, and turning that request into an exit code and usage text. The split cases
 * follow the C runtime's quoting and backslash rules. The parse cases check that accepted requests
 * match field by field. They also check that every refused request becomes ShowUsage with
 * BadArguments and a problem text naming the fault. The last tests check the layout of the usage
 * text and the export file name.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

using Words = std::vector<std::string>;

// The backslash rules are shown by tracing `a\\\"b`: two backslashes give one and the third
// escapes the quote, so the word is `a\"b`. In `"c\\"` an even run before a quote halves to one
// backslash and the quote closes. Empty quotes still make a word, and an unclosed quote runs to
// the end.
TEST(CommandLineWords, SplitAsTheCRuntimeDoes)
{
    const struct {
        std::string_view line;
        Words words;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"/undo", {"/undo"}},
        {"  /export:xp,cable\t out.reg  ", {"/export:xp,cable", "out.reg"}},
        {R"(/export:xp,cable "C:\My Documents\forty pcs.reg")", {"/export:xp,cable", R"(C:\My Documents\forty pcs.reg)"}},
        {R"(/log:"\\server\share\quorvane log.txt" /quiet)", {R"(/log:\\server\share\quorvane log.txt)", "/quiet"}},
        {R"(a\\\"b "c\\" d)", {R"(a\"b)", R"(c\)", "d"}},
        {R"("" x)", {"", "x"}},
        {R"("unclosed quote)", {"unclosed quote"}},
    };
    for (const auto& c : cases) EXPECT_EQ(CommandLineWords(c.line), c.words) << c.line;
}

// Builds the request a parse is expected to produce. Fields not passed keep their
// default-constructed values, so each expected request has an empty problem.
CommandRequest Request(CommandAction action, ExpressChoice choice = {}, std::string file = {}, bool quiet = false,
                       std::string log = {})
{
    CommandRequest request;
    request.action = action;
    request.choice = choice;
    request.file = std::move(file);
    request.quiet = quiet;
    request.logFile = std::move(log);
    return request;
}

// The cases show that switch names and their values ignore case. PPPoE reads as Dedicated, DialUp
// as DialIn and defaults as Restore. Switches and the file name may come in any order, no words
// opens the windows, and `/?` is usage without a problem.
TEST(ReadCommandRequest, UnderstandsEverySwitchInAnyCase)
{
    using enum CommandAction;
    using P = WindowsPlatform;
    using C = ConnectionType;
    const struct {
        Words words;
        CommandRequest expected;
    } cases[] = {
        {{}, Request(OpenWindows)},
        {{"/express:98,cable", "/quiet"}, Request(Express, {P::Windows98, C::Cable}, {}, true)},
        {{"/EXPRESS:XP,PPPoE"}, Request(Express, {P::WindowsXP, C::Dedicated})},
        {{"/Express:Me,DialUp", "/Log:C:\\logs\\pc 17.log"},
         Request(Express, {P::WindowsMe, C::DialIn}, {}, false, "C:\\logs\\pc 17.log")},
        {{"/express:nt4,defaults"}, Request(Express, {P::WindowsNT4, C::Restore})},
        {{"/export:2000,cable", "C:\\My Documents\\w2k.reg"},
         Request(Export, {P::Windows2000, C::Cable}, "C:\\My Documents\\w2k.reg")},
        {{"/quiet", "out.tsv", "/preview:95,dialup"}, Request(Preview, {P::Windows95, C::DialIn}, "out.tsv", true)},
        {{"/UNDO", "/QUIET", "/LOG:undo.log"}, Request(Undo, {}, {}, true, "undo.log")},
        {{"/?"}, Request(ShowUsage)},
    };
    for (const auto& c : cases) {
        std::string line;
        // The joined line exists only to label a failing case.
        for (const auto& word : c.words) line += word + ' ';
        EXPECT_EQ(ReadCommandRequest(c.words), c.expected) << line;
        // Each accepted request, including an explicit `/?`, exits with Done.
        EXPECT_EQ(UsageExitCode(c.expected), ExitCode::Done) << line;
    }
}

// In `/express:xp,cable,extra` the value is split at the first comma only, so the connection read
// is `cable,extra`. An empty word after /preview counts as no file name.
TEST(ReadCommandRequest, RefusesWhatItDoesNotUnderstandAndNamesIt)
{
    const struct {
        Words words;
        std::string_view named;  // a part of the problem that points at the fault
    } cases[] = {
        {{"/express:xp,bogus", "/quiet"}, "\"bogus\" is not a connection"},
        {{"/express:vista,cable"}, "\"vista\" is not a version"},
        {{"/express:xp"}, "/express needs a version and a connection"},
        {{"/express"}, "/express needs a version and a connection"},
        {{"/express:,cable"}, "\"\" is not a version"},
        {{"/express:xp,cable,extra"}, "\"cable,extra\" is not a connection"},
        {{"/express:98,cable", "tail"}, "\"tail\" is a word"},
        {{"/export:xp,cable"}, "/export needs the name of the file"},
        {{"/preview:xp,cable", ""}, "/preview needs the name of the file"},
        {{"/export:xp,cable", "a.reg", "b.reg"}, "\"b.reg\" is a word"},
        {{"/express:98,cable", "/undo"}, "/express and /undo cannot be given together"},
        {{"/undo:now"}, "/undo takes nothing after it"},
        {{"/quiet"}, "Give one of /express, /export, /preview or /undo"},
        {{"/log:x.log"}, "Give one of"},
        {{"/undo", "/log:"}, "/log needs the name of a file"},
        {{"/undo", "/quiet", "/quiet"}, "/quiet is given twice"},
        {{"/restart"}, "\"/restart\" is not a switch"},
        {{"justaword"}, "Give one of"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& word : c.words) line += word + ' ';
        const auto request = ReadCommandRequest(c.words);
        // A refusal always falls back to ShowUsage, exits with BadArguments, and leaves the file
        // empty even when a file word was read.
        EXPECT_EQ(request.action, CommandAction::ShowUsage) << line;
        EXPECT_NE(request.problem.find(c.named), std::string::npos) << line << "-> " << request.problem;
        EXPECT_EQ(UsageExitCode(request), ExitCode::BadArguments) << line;
        EXPECT_TRUE(request.file.empty()) << line;
    }
}

TEST(ReadCommandRequest, KeepsQuietOnRefusalSoNoWindowAppears)
{
    // Quiet is still read when another switch is refused, so the refusal can be reported without a
    // window.
    EXPECT_TRUE(ReadCommandRequest({"/express:xp,bogus", "/quiet"}).quiet);
    EXPECT_FALSE(ReadCommandRequest({"/express:xp,bogus"}).quiet);
}

TEST(UsageText, PutsTheProblemFirst)
{
    const std::string text = UsageText("\"bogus\" is not a connection.");
    // `rfind(x, 0) == 0` is a starts-with test: the problem comes first, followed by a blank line
    // written as two CRLFs.
    EXPECT_EQ(text.rfind("\"bogus\" is not a connection.\r\n\r\n", 0), 0u);
    EXPECT_NE(text.find("Exit codes: 0"), std::string::npos);
    // With no problem, the text starts directly with the general description.
    EXPECT_EQ(UsageText("").rfind("Quorvane can", 0), 0u);
}

TEST(ExportFileName, NamesTheChoice)
{
    // The name is built as `quorvane-<platform>-<word>.reg`. The word here comes from
    // ConnectionWord, and the next line shows that any word is accepted.
    EXPECT_EQ(ExportFileName(WindowsPlatform::WindowsXP, ConnectionWord(ConnectionType::Dedicated)),
              "quorvane-xp-pppoe.reg");
    EXPECT_EQ(ExportFileName(WindowsPlatform::WindowsNT4, "advanced"), "quorvane-nt4-advanced.reg");
}

}  // namespace
}  // namespace quorvane
