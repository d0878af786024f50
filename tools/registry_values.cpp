// Writes what each save changes in the registry, from the core's own plans:
// every Express plan, the Advanced save of each version and the restores.
// Usage: registry_values [--text]
//   Markdown for docs/registry-values.md, or with --text the plain-text tables
//   that go into the package (the package script gives them CRLF line ends).
#include "core/advanced_save.h"
#include "core/advanced_settings.h"
#include "core/express_plan.h"
#include "core/network_adapters.h"
#include "core/platforms.h"
#include "core/registry.h"
#include "core/value_catalogue.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quorvane;

constexpr std::string_view kAdapterNote =
    "Where the MTU goes: Windows 95, 98 and Me read \"MaxMTU\" of the ten NetTrans keys. Windows NT4, 2000 and XP\n"
    "keep it per network adapter: the Advanced tab writes \"MTU\" under the key of the adapter chosen in its\n"
    "\"Adapter:\" list, or of every adapter the registry lists for \"All adapters\" (shown as <adapter>: the\n"
    "adapter's {GUID} on 2000/XP, its card's service on NT4), and on 2000/XP the three NdisWan values for\n"
    "dial-up, PPPoE and VPN where TCP/IP is bound to them. \"Use Windows' Default\" deletes the MTU of every\n"
    "listed adapter. The Express tab writes no MTU on NT4, 2000 and XP.";

// One written value as the document shows it.
struct Row {
    std::string key;  // root and sub-key
    std::string name;
    std::string type;  // empty for a delete
    std::string data;  // what is stored, or where the Advanced tab takes it from
};

std::string KeyOf(const RegistryOperation& operation)
{
    return std::string(RootName(operation.root)) + "\\" + operation.subKey;
}

// The bytes the store is handed, read back as the user would see them.
std::string StoredData(const RegistryOperation& operation)
{
    const auto bytes = EncodeRegistryData(operation.valueType, operation.data);
    if (operation.valueType == RegistryValueType::REG_DWORD) {
        std::uint32_t number = 0;
        for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i) number |= std::uint32_t{bytes[i]} << (8 * i);
        return std::to_string(number);
    }
    return Quoted(std::string(bytes.begin(), bytes.end() - (bytes.empty() ? 0 : 1)));
}

Row RowOf(const RegistryOperation& operation, std::string data)
{
    if (operation.kind == RegistryOperationKind::DeleteValue) return {KeyOf(operation), operation.valueName, "", ""};
    const char* type = operation.valueType == RegistryValueType::REG_DWORD ? "REG_DWORD" : "REG_SZ";
    return {KeyOf(operation), operation.valueName, type, std::move(data)};
}

std::vector<Row> RowsOf(const std::vector<RegistryOperation>& plan)
{
    std::vector<Row> rows;
    for (const auto& operation : plan) rows.push_back(RowOf(operation, StoredData(operation)));
    return rows;
}

// The Advanced tab's values in Customized mode, two sets that differ in every
// box: a value that differs between their plans comes from the box whose text
// it holds, and one that does not is fixed.
AdvancedSettings Customized(bool first)
{
    AdvancedSettings settings;
    settings.SetCalculated(false);
    settings.SetMtuResult(first ? "1500" : "1400");
    settings.SetMssResult(first ? "1460" : "1360");
    settings.SetRwinResult(first ? "256960" : "65535");
    settings.SetTtlResult(first ? "128" : "64");
    settings.SetAutoDiscovery(first);
    settings.SetBlackHoleDetection(!first);
    return settings;
}

std::string SourceOf(const RegistryOperation& one, const RegistryOperation& other, const AdvancedSettings& settings)
{
    if (one.data == other.data) return StoredData(one);
    // `one` has "Enable Auto Discovery" ticked and "Enable BlackHole Detection" not, `other` the reverse.
    if (std::holds_alternative<std::int16_t>(one.data)) {
        const bool autoDiscovery = std::get<std::int16_t>(one.data) == 1;
        const auto& ticked = autoDiscovery ? one : other;
        const auto& unticked = autoDiscovery ? other : one;
        return StoredData(ticked) + " if " + Quoted(autoDiscovery ? "Enable Auto Discovery" : "Enable BlackHole Detection") +
               " is ticked, else " + StoredData(unticked);
    }
    const std::string& text = std::get<std::string>(one.data);
    const AdvancedBox box = text == settings.MtuResult()    ? AdvancedBox::MtuResult
                            : text == settings.MssResult()  ? AdvancedBox::MssResult
                            : text == settings.RwinResult() ? AdvancedBox::RwinResult
                                                            : AdvancedBox::TtlResult;
    return "the " + Quoted(AdvancedBoxCaption(box)) + " box";
}

// NT4, 2000 and XP keep the MTU per network adapter: the document shows one
// adapter as <adapter> and, on 2000/XP, the dial-up entry, as "All adapters"
// writes them on a machine that has both.
std::vector<NetworkAdapter> ExampleAdapters(WindowsPlatform platform)
{
    if (!KeepsMtuPerAdapter(platform)) return {};
    const std::string adapter(kAdapterPlaceholder);
    if (platform == WindowsPlatform::WindowsNT4)
        return {{AdapterKind::Card, adapter, "", "", AdapterKeyOf(CatalogueRow(ValueId::CardMtu), adapter), {}}};
    return {{AdapterKind::Card, adapter, "", "", AdapterKeyOf(CatalogueRow(ValueId::AdapterMtu), adapter), {}},
            {AdapterKind::DialUp, std::string(kDialUpDevice), "", "",
             AdapterKeyOf(CatalogueRow(ValueId::DialUpMtu), kDialUpDevice), {}}};
}

std::vector<Row> AdvancedRows(WindowsPlatform platform)
{
    const AdvancedSettings one = Customized(true), other = Customized(false);
    const AdapterChoice adapters{ExampleAdapters(platform), std::nullopt};
    const auto plan = AdvancedPlan(one, platform, adapters), otherPlan = AdvancedPlan(other, platform, adapters);
    std::vector<Row> rows;
    for (std::size_t i = 0; i < plan.size(); ++i) rows.push_back(RowOf(plan[i], SourceOf(plan[i], otherPlan[i], one)));
    return rows;
}

struct Section {
    std::string heading;  // level 2
    std::string title;    // level 3
    std::vector<Row> rows;
};

std::vector<Section> AllSections()
{
    std::vector<Section> sections;
    for (const auto platform : kPlatforms)
        for (const auto connection : kConnectionTypes)
            sections.push_back({std::string("Express tab: ").append(PlatformText(platform)),
                                Quoted(ConnectionText(connection)), RowsOf(ExpressPlan(platform, connection))});
    for (const auto platform : kPlatforms)
        sections.push_back({"Advanced tab", Quoted(PlatformText(platform)), AdvancedRows(platform)});
    sections.push_back({"Advanced tab", "\"Use Windows' Default\" (any version; on Windows XP)",
                        RowsOf(RestoreDefaultsPlan(ExampleAdapters(WindowsPlatform::WindowsXP)))});
    return sections;
}

// The keys of a row: its one key, or the first and the last one's own name;
// an adapter's key with <adapter> in it.
std::string KeysText(const CatalogueValue& row)
{
    if (!row.adapterKey.empty()) return "HKEY_LOCAL_MACHINE\\" + std::string(row.adapterKey);
    std::string text = std::string(RootName(row.keys.front().root)) + "\\" + std::string(row.keys.front().subKey);
    if (row.keys.size() > 1) {
        const std::string_view last = row.keys.back().subKey;
        text += "` to `" + std::string(last.substr(last.rfind('\\') + 1));
    }
    return text;
}

// "95, 98, Me": the list's texts without their common "Windows ".
std::string WindowsText(const CatalogueValue& row)
{
    std::string text;
    for (const auto platform : kPlatforms)
        if (row.ReadBy(platform)) {
            if (!text.empty()) text += ", ";
            text += PlatformText(platform).substr(std::string_view("Windows ").size());
        }
    return text;
}

void PrintCatalogue()
{
    std::printf(
        "\n## The values\n\n"
        "Every value a save can write, the Windows that read it, and what it does. A restore deletes a Windows'\n"
        "values; the type is the one the Advanced tab writes (the Express tab writes some of Windows 98's as text).\n\n"
        "| Key | Name | Type | Windows | What it does |\n|---|---|---|---|---|\n");
    for (const auto& row : ValueCatalogue())
        std::printf("| `%s` | `%s` | %s | %s | %s |\n", KeysText(row).c_str(), std::string(row.name).c_str(),
                    row.type == RegistryValueType::REG_DWORD ? "REG_DWORD" : "REG_SZ", WindowsText(row).c_str(),
                    std::string(row.meaning).c_str());
}

void PrintMarkdown(const std::vector<Section>& sections)
{
    std::printf(
        "# What each save writes\n\n"
        "Every registry value each save of Quorvane writes or deletes, in the order it does so. This file is made\n"
        "from the program's own tables by `tools/registry_values.cpp`; a test fails when it differs from them.\n"
        "To make it again: `build/native/registry_values > docs/registry-values.md`.\n\n"
        "REG_DWORD data is shown as the decimal number stored. \"deleted\" means the value is removed, so that Windows\n"
        "uses its own default again; a value that is not there counts as deleted. The Advanced tab writes what its\n"
        "result boxes hold, as shown at the bottom of the tab (\"MTU =\", \"MSS =\", \"RWIN =\", \"TTL =\").\n\n"
        "%s\n", std::string(kAdapterNote).c_str());
    PrintCatalogue();
    std::string heading;
    for (const auto& section : sections) {
        if (section.heading != heading) std::printf("\n## %s\n", (heading = section.heading).c_str());
        std::printf("\n### %s\n\n%zu values.\n\n", section.title.c_str(), section.rows.size());
        std::printf("| # | Key | Name | Type | Data |\n|---|---|---|---|---|\n");
        int number = 0;
        for (const auto& row : section.rows)
            std::printf("| %d | `%s` | `%s` | %s | %s |\n", ++number, row.key.c_str(), row.name.c_str(),
                        row.type.empty() ? "" : row.type.c_str(), row.type.empty() ? "deleted" : row.data.c_str());
    }
}

void PrintText(const std::vector<Section>& sections)
{
    std::printf(
        "WHAT EACH SAVE WRITES\n\n"
        "Every registry value each save of Quorvane writes or deletes, in the order it does so.\n"
        "One value a line: key, value name, type, data. REG_DWORD data is the decimal number stored.\n"
        "\"deleted\" means the value is removed, so that Windows uses its own default again.\n\n%s\n",
        std::string(kAdapterNote).c_str());
    std::string heading;
    for (const auto& section : sections) {
        if (section.heading != heading) {
            heading = section.heading;
            std::printf("\n\n%s\n%s\n", heading.c_str(), std::string(heading.size(), '=').c_str());
        }
        std::printf("\n%s (%zu values)\n\n", section.title.c_str(), section.rows.size());
        for (const auto& row : section.rows)
            std::printf("  %s\n    %s  %s\n", row.key.c_str(), row.name.c_str(),
                        row.type.empty() ? "deleted" : (row.type + "  " + row.data).c_str());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const auto sections = AllSections();
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) PrintText(sections);
    else PrintMarkdown(sections);
    return 0;
}
