#include "core/unattended_run.h"

#include "core/plan_export.h"
#include "core/reg_file.h"
#include "core/save_records.h"
#include "core/undo_history.h"
#include "tests/core/recording_store.h"

#include <gtest/gtest.h>

#include <map>

namespace quorvane {
namespace {

// The program's side of an unattended run, with files and messages kept here.
class FakeHost final : public UnattendedHost {
public:
    test::RecordingStore store;
    UndoHistory history{store};
    std::map<std::string, std::string> files;
    std::vector<std::string> unwritable;  // paths whose writes fail
    std::vector<std::string> messages;

    RegistryStore& Registry() override { return store; }
    SaveResult CarryOut(SaveDecision decision) override { return CarryOutDecision(store, std::move(decision), &history); }
    bool CanUndo() override { return history.CanUndo(); }
    SaveResult UndoLast() override { return history.UndoLast(); }
    long WriteTextFile(const std::string& path, const std::string& text) override
    {
        if (Unwritable(path)) return kErrorAccessDenied;
        files[path] = text;
        return kErrorSuccess;
    }
    long AppendTextFile(const std::string& path, const std::string& text) override
    {
        if (Unwritable(path)) return kErrorAccessDenied;
        files[path] += text;
        return kErrorSuccess;
    }
    std::string ErrorText(long error) override { return "error " + std::to_string(error); }
    std::string LogStamp() override { return "2026-12-13 10:30:00 PC17"; }
    void ShowMessage(std::string_view, std::string_view text) override { messages.emplace_back(text); }

    std::vector<std::string> LogLines(const std::string& path)
    {
        std::vector<std::string> lines;
        std::string_view text = files[path];
        while (!text.empty()) {
            const auto end = text.find("\r\n");
            lines.emplace_back(text.substr(0, end));
            text.remove_prefix(end + 2);
        }
        return lines;
    }

private:
    bool Unwritable(const std::string& path) const
    {
        return std::find(unwritable.begin(), unwritable.end(), path) != unwritable.end();
    }
};

CommandRequest Read(std::string_view line) { return ReadCommandRequest(CommandLineWords(line)); }

const auto kCable98 = ExpressPlan(WindowsPlatform::Windows98, ConnectionType::Cable);

TEST(RunUnattended, ExpressSavesAsTheTabWouldAndLogsEveryValue)
{
    FakeHost host;
    MemoryRegistryStore expected;
    RunPlan(expected, kCable98);

    EXPECT_EQ(RunUnattended(Read("/express:98,cable /quiet /log:run.log"), host), ExitCode::Done);
    EXPECT_EQ(test::ContentsBesideRecords(host.store.memory), expected.Contents());
    const auto lines = host.LogLines("run.log");
    ASSERT_EQ(lines.size(), kCable98.size() + 1);
    EXPECT_EQ(lines.front(),
              "2026-12-13 10:30:00 PC17 set HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\NetTrans"
              "\\0000\\MaxMTU = 1500");
    EXPECT_EQ(lines.back(), "2026-12-13 10:30:00 PC17 /express:98,cable: done, 20 values written");
    EXPECT_TRUE(host.messages.empty());
}

TEST(RunUnattended, ARegistryFailureIsExitCodeTwoWithEveryValueInTheLog)
{
    for (const bool quiet : {true, false}) {
        FakeHost host;
        host.store.failWith = [](const test::StoreCall& call) {
            return call.function == "SetValue" && call.argument == "DefaultTTL" ? kErrorAccessDenied : 0L;
        };
        EXPECT_EQ(RunUnattended(Read(quiet ? "/express:98,dialup /log:l /quiet" : "/express:98,dialup /log:l"), host),
                  ExitCode::RegistryFailure);
        const auto lines = host.LogLines("l");
        ASSERT_EQ(lines.size(), kCable98.size() + 1);
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "2026-12-13 10:30:00 PC17 could not set HKEY_LOCAL_MACHINE\\System\\CurrentControlSet"
                            "\\Services\\VxD\\MSTCP\\DefaultTTL = 64: error 5"),
                  lines.end());
        EXPECT_EQ(lines.back(), "2026-12-13 10:30:00 PC17 /express:98,dialup: failed, 1 of 20 values could not be written");
        EXPECT_EQ(host.messages.size(), quiet ? 0u : 1u);
    }
}

TEST(RunUnattended, ASaveWhoseRecordCannotBeWrittenWritesNothingAndIsExitCodeTwo)
{
    FakeHost host;
    host.store.failWith = [](const test::StoreCall& call) {
        return call.function == "SetValue" && call.argument == kRecordValueName ? kErrorAccessDenied : 0L;
    };
    EXPECT_EQ(RunUnattended(Read("/express:xp,cable /quiet /log:l"), host), ExitCode::RegistryFailure);
    EXPECT_TRUE(test::ContentsBesideRecords(host.store.memory).empty());
    const auto lines = host.LogLines("l");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/express:xp,cable: nothing written, the record of the change could not be written to "),
              std::string::npos)
        << lines[0];
}

TEST(RunUnattended, UndoStepsBackAndThenHasNothingToUndo)
{
    FakeHost host;
    test::StoreValue(host.store, MstcpKey, "DefaultTTL", RegistryValueType::REG_SZ, {'3', '2', 0});
    const auto before = test::ContentsBesideRecords(host.store.memory);
    ASSERT_EQ(RunUnattended(Read("/express:95,cable /quiet"), host), ExitCode::Done);
    ASSERT_NE(test::ContentsBesideRecords(host.store.memory), before);

    EXPECT_EQ(RunUnattended(Read("/undo /quiet /log:u.log"), host), ExitCode::Done);
    EXPECT_EQ(test::ContentsBesideRecords(host.store.memory), before);
    EXPECT_EQ(RunUnattended(Read("/undo /quiet /log:u.log"), host), ExitCode::NothingToUndo);
    EXPECT_EQ(host.LogLines("u.log").back(), "2026-12-13 10:30:00 PC17 /undo: nothing to undo");
}

TEST(RunUnattended, ExportAndPreviewWriteTheirFileAndLeaveTheRegistryAlone)
{
    FakeHost host;
    const auto plan = ExpressPlan(WindowsPlatform::WindowsXP, ConnectionType::Cable);
    ASSERT_EQ(RunUnattended(Read(R"(/export:xp,cable "C:\forty pcs\xp.reg")"), host), ExitCode::Done);
    ASSERT_EQ(RunUnattended(Read("/preview:xp,cable rows.tsv"), host), ExitCode::Done);

    const auto merged = ReadRegFile(host.files["C:\\forty pcs\\xp.reg"]);
    ASSERT_TRUE(merged.Read()) << merged.problem;
    EXPECT_EQ(merged.snapshot.size(), plan.size());
    EXPECT_EQ(std::count(host.files["rows.tsv"].begin(), host.files["rows.tsv"].end(), '\n'), plan.size() + 1);
    EXPECT_TRUE(test::ContentsBesideRecords(host.store.memory).empty());
    EXPECT_FALSE(host.history.CanUndo());
}

TEST(RunUnattended, FilesThatCannotBeWrittenAreExitCodeFour)
{
    const struct {
        std::string_view line;
        ExitCode code;
        std::size_t messages;
    } cases[] = {
        {"/export:xp,cable locked.reg", ExitCode::FileNotWritten, 1},
        {"/export:xp,cable locked.reg /quiet", ExitCode::FileNotWritten, 0},
        {"/express:xp,cable /log:locked.reg /quiet", ExitCode::FileNotWritten, 0},
        {"/express:xp,bogus /log:locked.reg /quiet", ExitCode::BadArguments, 0},
    };
    for (const auto& c : cases) {
        FakeHost host;
        host.unwritable = {"locked.reg"};
        EXPECT_EQ(RunUnattended(Read(c.line), host), c.code) << c.line;
        EXPECT_EQ(host.messages.size(), c.messages) << c.line;
    }
}

TEST(RunUnattended, WordsNotUnderstoodWriteNothingAndShowTheUsageUnlessQuiet)
{
    for (const bool quiet : {true, false}) {
        FakeHost host;
        const auto code = RunUnattended(Read(quiet ? "/express:xp,bogus /quiet /log:l" : "/express:xp,bogus /log:l"), host);
        EXPECT_EQ(code, ExitCode::BadArguments);
        EXPECT_TRUE(host.store.calls.empty());
        ASSERT_EQ(host.messages.size(), quiet ? 0u : 1u);
        if (!quiet) EXPECT_EQ(host.messages[0].rfind("\"bogus\" is not a connection", 0), 0u);
        EXPECT_EQ(host.LogLines("l").back(),
                  "2026-12-13 10:30:00 PC17 command line: not understood: \"bogus\" is not a connection: use cable, "
                  "pppoe, dialup or defaults.");
    }
}

}  // namespace
}  // namespace quorvane
