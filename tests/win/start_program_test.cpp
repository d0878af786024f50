// Starting programs by their full path, and system programs from the system folder.
#include "platform/os.h"
#include "tests/win/stand_in.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace quorvane {
namespace {

constexpr DWORD kPatienceMs = 20000;
// How long a stand-in that should not run gets to show up anyway; one that
// does run leaves its marker well within this.
constexpr DWORD kQuietMs = 3000;

TEST(StartProgram, PassesThePathWholeAndTheArgumentsAsGiven)
{
    const std::string program = "C:\\Quorvane Tests\\With Blanks\\stand in.exe";
    test::StandIns standIns;
    ASSERT_TRUE(standIns.Place(program));
    const struct {
        const char* arguments;
        std::string commandLine;
    } cases[] = {
        {"", "\"" + program + "\""},
        {"one \"two three\"", "\"" + program + "\" one \"two three\""},
    };
    for (const auto& c : cases) {
        standIns.ClearMarkers();
        ASSERT_EQ(StartProgram(program, c.arguments, SW_HIDE), 0) << c.arguments;
        EXPECT_EQ(test::WaitForMarker(program, kPatienceMs), c.commandLine) << c.arguments;
    }
}

TEST(StartProgram, BadPathsGiveAnErrorWithAClearMessage)
{
    const struct {
        const char* path;
        long error;
    } cases[] = {
        {"", ERROR_INVALID_NAME},
        {"C:\\Quorvane \"Tests\".exe", ERROR_INVALID_NAME},
        {"C:\\Quorvane Tests Nowhere\\none.exe", ERROR_PATH_NOT_FOUND},
        {"C:\\Quorvane Tests Missing.exe", ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        const long error = StartProgram(c.path, "", SW_HIDE);
        EXPECT_EQ(error, c.error) << c.path;
        EXPECT_EQ(ErrorText(error).find("Windows error"), std::string::npos)
            << c.path << ": the system has a sentence for it: " << ErrorText(error);
    }
}

TEST(OpenDocument, AddressesTheShellCannotOpenGiveAnErrorWithAClearMessage)
{
    const struct {
        const char* address;
        long error;
    } cases[] = {
        {"", ERROR_INVALID_NAME},
        {"C:\\Quorvane Tests Missing\\no such page.htm", ERROR_FILE_NOT_FOUND},
    };
    for (const auto& c : cases) {
        const long error = OpenDocument(nullptr, c.address);
        EXPECT_EQ(error, c.error) << c.address;
        EXPECT_EQ(ErrorText(error).find("Windows error"), std::string::npos)
            << c.address << ": the system has a sentence for it: " << ErrorText(error);
    }
}

TEST(StartSystemProgram, TakesOnlyABareFileName)
{
    for (const char* name : {"", ".", "..", "..\\rundll32.exe", "C:\\windows\\system32\\rundll32.exe",
                             "system32/rundll32.exe", "C:rundll32.exe"})
        EXPECT_EQ(StartSystemProgram(name, "", SW_HIDE), ERROR_INVALID_NAME) << name;
    EXPECT_EQ(StartSystemProgram("quorvane-no-such-program.exe", "", SW_HIDE), ERROR_FILE_NOT_FOUND);
}

TEST(StartSystemProgram, NeverStartsAProgramOfThatNameBesideTheCaller)
{
    const std::string impostor = test::OwnFolder() + "rundll32.exe";
    test::StandIns standIns;
    ASSERT_TRUE(standIns.Place(impostor));

    // The trap is set: a plain command line finds the program's own folder first.
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    char commandLine[] = "rundll32.exe";
    ASSERT_TRUE(CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    WaitForSingleObject(process.hProcess, kPatienceMs);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_TRUE(test::WaitForMarker(impostor, kPatienceMs)) << "the stand-in did not run at all";
    standIns.ClearMarkers();

    EXPECT_EQ(StartSystemProgram("rundll32.exe", "", SW_HIDE), 0);
    EXPECT_FALSE(test::WaitForMarker(impostor, kQuietMs));
}

}  // namespace
}  // namespace quorvane
