#include "core/network_adapters.h"

#include <algorithm>

namespace quorvane {

namespace {

constexpr RegistryRoot kMachine = RegistryRoot::HKEY_LOCAL_MACHINE;
// Far more than any machine binds; a larger "Bind" is not one Windows wrote.
constexpr std::size_t kBindLimit = 64 * 1024;

std::string Under(std::string_view key, std::string_view subKey)
{
    return std::string(key) + '\\' + std::string(subKey);
}

bool SameText(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) {
        return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
    });
}

// The devices of Tcpip's "Bind", without "\Device\", each once.
std::vector<std::string> BoundDevices(RegistryStore& store)
{
    std::vector<std::string> devices;
    const auto bind = ReadStoredValue(store, kMachine, std::string(kTcpipLinkageKey), "Bind");
    if (!bind || bind->type != RegistryValueType::REG_MULTI_SZ || bind->data.size() > kBindLimit) return devices;
    constexpr std::string_view kPrefix = "\\Device\\";
    for (const std::string& entry : MultiStringFromBytes(bind->data)) {
        if (entry.size() <= kPrefix.size() || !SameText(std::string_view(entry).substr(0, kPrefix.size()), kPrefix))
            continue;
        std::string device = entry.substr(kPrefix.size());
        // It becomes part of a key path: a GUID in braces or a service name, nothing that walks elsewhere.
        if (!IsPlainKeyName(device)) continue;
        if (std::ranges::any_of(devices, [&](const std::string& seen) { return SameText(seen, device); })) continue;
        devices.push_back(std::move(device));
    }
    return devices;
}

// A name for the user, one line of printable text.
std::string ReadableText(RegistryStore& store, const std::string& key, const std::string& name)
{
    const auto value = ReadStoredValue(store, kMachine, key, name);
    if (!value || value->type != RegistryValueType::REG_SZ) return {};
    std::string text = TextFromBytes(value->data).substr(0, 256);
    std::ranges::replace_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return text;
}

bool KeyExists(RegistryStore& store, const std::string& subKey)
{
    RegistryHandle key = 0;
    if (store.OpenKey(RootHandle(kMachine), subKey, key) != kErrorSuccess) return false;
    store.CloseKey(key);
    return true;
}

// NetworkCards\<n> whose "ServiceName" is the device: its "Description", or
// "Title" when it has none.
std::string CardName(RegistryStore& store, const std::string& device)
{
    for (const std::string& number : SubKeyNames(store, kMachine, std::string(kNetworkCardsKey))) {
        const std::string card = Under(kNetworkCardsKey, number);
        if (!SameText(ReadableText(store, card, "ServiceName"), device)) continue;
        std::string description = ReadableText(store, card, "Description");
        return description.empty() ? ReadableText(store, card, "Title") : description;
    }
    return {};
}

// An MTU is set only by a REG_DWORD other than 0xFFFFFFFF.
std::optional<std::uint32_t> ConfiguredMtu(RegistryStore& store, const std::string& key, std::string_view name)
{
    const auto value = ReadStoredValue(store, kMachine, key, std::string(name));
    if (!value) return std::nullopt;
    const auto mtu = DwordFromBytes(*value);
    if (!mtu || *mtu == 0xFFFFFFFFu) return std::nullopt;
    return mtu;
}

// A card whose key for the MTU (the row's) is there, with its card's name and
// its MTU as set; nothing when the key is missing.
std::optional<NetworkAdapter> CardWithKey(RegistryStore& store, const std::string& device, ValueId mtuRow)
{
    NetworkAdapter adapter;
    adapter.device = device;
    adapter.mtuKey = AdapterKeyOf(CatalogueRow(mtuRow), device);
    if (!KeyExists(store, adapter.mtuKey)) return std::nullopt;
    adapter.card = CardName(store, device);
    adapter.configuredMtu = ConfiguredMtu(store, adapter.mtuKey, CatalogueRow(mtuRow).name);
    return adapter;
}

std::optional<NetworkAdapter> Windows2000Adapter(RegistryStore& store, const std::string& device)
{
    // A connection without "PnpInstanceID" belongs to an adapter that was removed.
    const std::string connection = Under(kNetworkConnectionsKey, device) + "\\Connection";
    if (!ReadStoredValue(store, kMachine, connection, "PnpInstanceID")) return std::nullopt;
    auto adapter = CardWithKey(store, device, ValueId::AdapterMtu);
    if (adapter) adapter->connectionName = ReadableText(store, connection, "Name");
    return adapter;
}

}  // namespace

bool KeepsMtuPerAdapter(WindowsPlatform platform)
{
    return platform == WindowsPlatform::WindowsNT4 || platform == WindowsPlatform::Windows2000 ||
           platform == WindowsPlatform::WindowsXP;
}

std::vector<NetworkAdapter> ListNetworkAdapters(RegistryStore& store, WindowsPlatform platform)
{
    std::vector<NetworkAdapter> adapters;
    if (!KeepsMtuPerAdapter(platform)) return adapters;
    const bool nt4 = platform == WindowsPlatform::WindowsNT4;
    bool dialUp = false;
    for (const std::string& device : BoundDevices(store)) {
        if (!nt4 && SameText(device, kDialUpDevice)) {
            dialUp = true;
            continue;
        }
        auto adapter = nt4 ? CardWithKey(store, device, ValueId::CardMtu) : Windows2000Adapter(store, device);
        if (adapter) adapters.push_back(std::move(*adapter));
    }
    if (dialUp) {
        NetworkAdapter adapter;
        adapter.kind = AdapterKind::DialUp;
        adapter.device = std::string(kDialUpDevice);
        adapter.mtuKey = AdapterKeyOf(CatalogueRow(ValueId::DialUpMtu), kDialUpDevice);
        adapter.configuredMtu = ConfiguredMtu(store, adapter.mtuKey, CatalogueRow(ValueId::DialUpMtu).name);
        adapters.push_back(std::move(adapter));
    }
    return adapters;
}

std::optional<std::uint32_t> MtuInUse(const NetworkAdapter& adapter, const std::vector<InterfaceInUse>& interfaces)
{
    auto matches = [&](const InterfaceInUse& in) {
        if (in.mtu == 0) return false;
        if (adapter.kind == AdapterKind::DialUp) return in.pointToPoint;
        if (!in.adapterName.empty()) return SameText(in.adapterName, adapter.device);
        return !adapter.card.empty() && SameText(in.description, adapter.card);
    };
    const auto found = std::ranges::find_if(interfaces, matches);
    if (found == interfaces.end()) return std::nullopt;
    return found->mtu;
}

std::vector<NetworkAdapter> ChosenAdapters(const AdapterChoice& choice)
{
    if (!choice.chosen) return choice.listed;
    if (*choice.chosen >= choice.listed.size()) return {};
    return {choice.listed[*choice.chosen]};
}

namespace {

RegistryOperation Write(const NetworkAdapter& adapter, ValueId id, std::string data)
{
    const CatalogueValue& row = CatalogueRow(id);
    return {RegistryOperationKind::SetValue, kMachine, adapter.mtuKey, std::string(row.name), row.type,
            std::move(data)};
}

RegistryOperation Delete(const NetworkAdapter& adapter, ValueId id)
{
    return {RegistryOperationKind::DeleteValue, kMachine, adapter.mtuKey, std::string(CatalogueRow(id).name),
            RegistryValueType::REG_SZ, std::string()};
}

// The row of the adapter's own MTU: by the shape of its key.
ValueId MtuRowOf(const NetworkAdapter& adapter)
{
    if (adapter.kind == AdapterKind::DialUp) return ValueId::DialUpMtu;
    return adapter.mtuKey == AdapterKeyOf(CatalogueRow(ValueId::CardMtu), adapter.device) ? ValueId::CardMtu
                                                                                          : ValueId::AdapterMtu;
}

}  // namespace

void AddAdapterMtuWrites(std::vector<RegistryOperation>& plan, const AdapterChoice& choice, const std::string& mtu)
{
    for (const NetworkAdapter& adapter : ChosenAdapters(choice)) {
        if (adapter.kind == AdapterKind::DialUp) {
            plan.push_back(Write(adapter, ValueId::DialUpProtocolType, std::to_string(kIpProtocolType)));
            plan.push_back(Write(adapter, ValueId::DialUpPppProtocolType, std::to_string(kIpPppProtocolType)));
        }
        plan.push_back(Write(adapter, MtuRowOf(adapter), mtu));
    }
}

void AddAdapterMtuDeletes(std::vector<RegistryOperation>& plan, const std::vector<NetworkAdapter>& listed)
{
    for (const NetworkAdapter& adapter : listed) plan.push_back(Delete(adapter, MtuRowOf(adapter)));
}

std::string AdapterValueName(const std::vector<NetworkAdapter>& adapters, std::string_view subKey,
                             std::string_view valueName)
{
    for (const NetworkAdapter& adapter : adapters)
        if (SameText(adapter.mtuKey, subKey)) return std::string(valueName) + " (" + AdapterName(adapter) + ")";
    return std::string(valueName);
}

std::string MtuTargetText(std::optional<WindowsPlatform> platform, const AdapterChoice& choice,
                          const std::vector<InterfaceInUse>& interfaces)
{
    if (!platform) return "Choose a version of Windows to see where the MTU goes.";
    if (!KeepsMtuPerAdapter(*platform))
        return "The MTU goes to every network transport of " + std::string(PlatformText(*platform)) + ".";
    const auto chosen = ChosenAdapters(choice);
    if (chosen.empty()) return std::string(kNoAdaptersText);
    std::vector<std::string> inUse;
    for (const NetworkAdapter& adapter : chosen)
        if (const auto mtu = MtuInUse(adapter, interfaces)) inUse.push_back(std::to_string(*mtu));
    if (chosen.size() == 1) {
        const std::string to = "The MTU goes to \"" + AdapterName(chosen.front()) + "\"";
        return inUse.empty() ? to + "." : to + ", which uses " + inUse.front() + " now.";
    }
    std::string text = "The MTU goes to all " + std::to_string(chosen.size()) + " adapters";
    if (inUse.empty()) return text + ".";
    text += inUse.size() == chosen.size() ? ", which use " : "; those Windows reports use ";
    for (std::size_t i = 0; i < inUse.size(); ++i)
        text += (i == 0 ? "" : i + 1 == inUse.size() ? " and " : ", ") + inUse[i];
    return text + " now.";
}

std::string AdapterMtuNowText(const AdapterChoice& choice, const std::vector<InterfaceInUse>& interfaces)
{
    const auto chosen = ChosenAdapters(choice);
    if (chosen.empty()) return std::string(kNoAdaptersShortText);
    if (chosen.size() == 1) {
        std::string text = "Now: " + MtuText(chosen.front().configuredMtu);
        if (const auto inUse = MtuInUse(chosen.front(), interfaces)) text += ", in use " + std::to_string(*inUse);
        return text;
    }
    // For all of them, what is set: once when they agree, else each in the list's order.
    const bool agree = std::ranges::all_of(
        chosen, [&](const NetworkAdapter& adapter) { return adapter.configuredMtu == chosen.front().configuredMtu; });
    if (agree) return "Now: " + MtuText(chosen.front().configuredMtu) + " on all " + std::to_string(chosen.size());
    std::string text = "Now: ";
    for (std::size_t i = 0; i < chosen.size(); ++i) text += (i == 0 ? "" : "; ") + MtuText(chosen[i].configuredMtu);
    return text;
}

std::string AdapterName(const NetworkAdapter& adapter)
{
    if (adapter.kind == AdapterKind::DialUp) return "Dial-up, PPPoE and VPN";
    const std::string& first = adapter.connectionName.empty() ? adapter.card : adapter.connectionName;
    if (first.empty()) return adapter.device;
    if (adapter.connectionName.empty() || adapter.card.empty()) return first;
    return adapter.connectionName + " (" + adapter.card + ")";
}

std::string MtuText(std::optional<std::uint32_t> mtu) { return mtu ? std::to_string(*mtu) : "Automatic"; }

}  // namespace quorvane
