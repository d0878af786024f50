/*
 * Checks that an express plan exported as REGEDIT4 text, read back and run as a restore, leaves a
 * store exactly as running the plan directly does, for every platform and four connection types.
 * It also pins the exact lines written for set and delete operations and for the caller's comment.
 * It checks that operations on adapter keys are dropped and that a note says so, leaving only the
 * portable ones. The last test fixes the tab-separated layout of the preview table.
 */
#include "core/plan_export.h"

#include "core/express_plan.h"
#include "core/memory_registry_store.h"
#include "core/reg_file.h"
#include "core/save_report.h"

#include <gtest/gtest.h>

namespace quorvane {
namespace {

constexpr auto HKLM = RegistryRoot::HKEY_LOCAL_MACHINE;

// A machine that has been tuned before: values of both types, one the plans
// never write, so a merge that touched more than the save would show.
void PlantLivedInValues(RegistryStore& store)
{
    // Each tuple gives key, name and data as const char*, so the data is wrapped in std::string
    // before it is written as REG_SZ text.
    for (const auto& [key, name, data] : {
             std::tuple{"System\\CurrentControlSet\\Services\\VxD\\MSTCP", "DefaultTTL", "128"},
             std::tuple{"System\\CurrentControlSet\\Services\\Tcpip\\Parameters", "TcpWindowSize", "8760"},
             std::tuple{"System\\CurrentControlSet\\Services\\Tcpip\\Parameters", "Hostname", "pc17"},
         })
        WriteRegistryValue(store, HKLM, key, name, RegistryValueType::REG_SZ, std::string(data));
    // MaxMTU is planted with the REG_DWORD type, so the store holds both value types before any
    // plan runs.
    WriteRegistryValue(store, HKLM, "System\\CurrentControlSet\\Services\\Class\\NetTrans\\0000", "MaxMTU",
                       RegistryValueType::REG_DWORD, std::string("1400"));
}

TEST(ExportRegFileText, MergedGivesWhatTheSaveGives)
{
    for (const auto platform : kPlatforms) {
        for (const auto connection :
             {ConnectionType::Cable, ConnectionType::Dedicated, ConnectionType::DialIn, ConnectionType::Restore}) {
            const auto plan = ExpressPlan(platform, connection);
            // The two stores start identical. One gets the plan run directly and the other gets
            // the exported file replayed, so any difference in Contents can only come from the
            // export and read-back path.
            MemoryRegistryStore saved, merged;
            PlantLivedInValues(saved);
            PlantLivedInValues(merged);
            ASSERT_TRUE(RunPlan(saved, plan).Succeeded());

            // The header text only becomes ';' comment lines, so it has no effect on the values
            // read back.
            const auto reading = ReadRegFile(ExportRegFileText(plan, "for one Windows"));
            ASSERT_TRUE(reading.Read()) << reading.problem;
            // Equal sizes show that the export dropped none of the operations of these plans.
            EXPECT_EQ(reading.snapshot.size(), plan.size());
            // RestorePlan turns each read snapshot value back into store operations. The result
            // must match the directly saved store, including the planted values the plans never
            // write.
            ASSERT_TRUE(RunPlan(merged, RestorePlan(reading.snapshot)).Succeeded());
            EXPECT_EQ(merged.Contents(), saved.Contents())
                << PlatformText(platform) << " connection " << static_cast<int>(connection);
        }
    }
}

TEST(ExportRegFileText, WritesDeletesAsDashesAndTheCommentBelowTheHeader)
{
    // The DWORD data is decimal text with leading zeros: 00000020 is twenty, which the file writes
    // in hexadecimal as 00000014. The delete carries a type and empty data, and both are ignored
    // in its '-' line.
    const std::vector<RegistryOperation> plan = {
        {RegistryOperationKind::SetValue, HKLM, "Sub\\Key", "DefaultTTL", RegistryValueType::REG_DWORD,
         std::string("00000020")},
        {RegistryOperationKind::DeleteValue, HKLM, "Sub\\Key", "MaxMTU", RegistryValueType::REG_SZ, std::string()},
    };
    // Each line of the comment, split at '\n', gets its own '; ' prefix. Every line ends in CRLF,
    // a blank line closes the header, both values share one [key] section, and a blank line ends
    // that section.
    EXPECT_EQ(ExportRegFileText(plan, "Quorvane: Windows XP, High-Speed provider\nsecond line"),
              "REGEDIT4\r\n"
              "; Quorvane: Windows XP, High-Speed provider\r\n"
              "; second line\r\n"
              "\r\n"
              "[HKEY_LOCAL_MACHINE\\Sub\\Key]\r\n"
              "\"DefaultTTL\"=dword:00000014\r\n"
              "\"MaxMTU\"=-\r\n"
              "\r\n");
}

TEST(ExportRegFileText, LeavesOutTheAdaptersAndSaysSo)
{
    // Builds a DWORD SetValue under HKLM, so the four operations below differ only in their key
    // path and value name.
    const auto set = [](std::string subKey, std::string name) {
        return RegistryOperation{RegistryOperationKind::SetValue, HKLM, std::move(subKey), std::move(name),
                                 RegistryValueType::REG_DWORD, std::string("1400")};
    };
    // Only the first operation, on Tcpip\Parameters itself, is portable. The per-interface key,
    // the adapter service's Tcpip key and the NdisWan protocol key are all expected to be left
    // out.
    const std::vector<RegistryOperation> plan = {
        set("System\\CurrentControlSet\\Services\\Tcpip\\Parameters", "DefaultTTL"),
        set("System\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\{4D36E972-0001}", "MTU"),
        set("System\\CurrentControlSet\\Services\\El90x1\\Parameters\\Tcpip", "MTU"),
        set("System\\CurrentControlSet\\Services\\NdisWan\\Parameters\\Protocols\\0", "ProtocolMTU"),
    };
    EXPECT_EQ(PortableOperations(plan), std::vector<RegistryOperation>{plan[0]});
    const std::string text = ExportRegFileText(plan, "first");
    // rfind at position 0 checks that the text starts with the header, then the caller's comment,
    // then the note, each as a '; ' line.
    EXPECT_EQ(text.rfind("REGEDIT4\r\n; first\r\n; " + std::string(kAdaptersLeftOutText) + "\r\n", 0), 0u) << text;
    const auto reading = ReadRegFile(text);
    ASSERT_TRUE(reading.Read()) << reading.problem;
    ASSERT_EQ(reading.snapshot.size(), 1u);
    EXPECT_EQ(reading.snapshot[0].valueName, "DefaultTTL");
    // A plan with nothing to drop must carry no note, which is checked by searching for the words
    // "left out".
    EXPECT_EQ(ExportRegFileText({plan[0]}, "first").find("left out"), std::string::npos);
}

TEST(PreviewRowsTable, OneLineOfFiveFieldsPerRow)
{
    const std::vector<PreviewRow> rows = {
        {"HKLM\\System\\Key", "DefaultTTL", "128", "64", true},
        {"HKCU\\Software\\Key", "Odd", "tab\there\r\nand a break", "(removed)", false},
    };
    // A tab, CR or LF inside a field each becomes one space, so "tab\there\r\nand" turns into "tab
    // here  and" with two spaces for the CRLF. The flag column reads Yes or stays empty.
    EXPECT_EQ(PreviewRowsTable(rows),
              "Key\tName\tNow\tAfter\tChanges\r\n"
              "HKLM\\System\\Key\tDefaultTTL\t128\t64\tYes\r\n"
              "HKCU\\Software\\Key\tOdd\ttab here  and a break\t(removed)\t\r\n");
}

}  // namespace
}  // namespace quorvane
