// Every registry value the program can write, one row each: where it lives,
// its type, which Windows read it and what it does. The platform profiles,
// the restore lists, the current-settings list and docs/registry-values.md
// are made from these rows; the Express and Advanced tables name them. A new
// value is one row in core/value_catalogue.cpp under a new ValueId.
#pragma once

#include "core/platforms.h"
#include "core/registry.h"

#include <cstdint>
#include <span>
#include <string_view>

#include "core/detail/hide_windows_macros.h"

namespace quorvane {

// The keys a value is written under, in order: one key, or all ten transport
// keys; none for a value under a key of each network adapter, which only the
// machine's registry lists (its row's adapterKey says where).
using Keys = std::span<const RegistryKey>;
constexpr Keys One(const RegistryKey& key) { return {&key, 1}; }
inline constexpr Keys AllNetTrans{NetTransKeys};

// Which Windows read a value, one bit per WindowsPlatform.
using PlatformSet = std::uint8_t;
constexpr PlatformSet Only(WindowsPlatform platform) { return PlatformSet(1u << static_cast<unsigned>(platform)); }
inline constexpr PlatformSet kWindows9x =
    Only(WindowsPlatform::Windows95) | Only(WindowsPlatform::Windows98) | Only(WindowsPlatform::WindowsMe);
inline constexpr PlatformSet kWindows98Me = Only(WindowsPlatform::Windows98) | Only(WindowsPlatform::WindowsMe);
inline constexpr PlatformSet kWindowsNT =
    Only(WindowsPlatform::WindowsNT4) | Only(WindowsPlatform::Windows2000) | Only(WindowsPlatform::WindowsXP);
inline constexpr PlatformSet kWindows2000XP = Only(WindowsPlatform::Windows2000) | Only(WindowsPlatform::WindowsXP);
inline constexpr PlatformSet kEveryWindows = kWindows9x | kWindowsNT;

// The rows' names, in catalogue order.
enum class ValueId {
    NetTransMtu,
    MstcpReceiveWindow,
    MstcpTtl,
    MstcpPathMtuDiscovery,
    MstcpBlackHoleDetection,
    MstcpMss,
    MstcpRfc1323Options,
    MstcpSelectiveAcks,
    MstcpDuplicateAcks,
    SharedConnectionMtu,
    TcpipGlobalReceiveWindow,
    TcpipReceiveWindow,
    TcpipRfc1323Options,
    TcpipTtl,
    TcpipPathMtuDiscovery,
    TcpipBlackHoleDetection,
    TcpipSelectiveAcks,
    TcpipMss,
    UserConnectionsPerServer,
    UserConnectionsPer1_0Server,
    DefaultUserConnectionsPerServer,
    DefaultUserConnectionsPer1_0Server,
    AdapterMtu,
    CardMtu,
    DialUpProtocolType,
    DialUpPppProtocolType,
    DialUpMtu,
};

// Where an adapter's own name goes in an adapterKey.
inline constexpr std::string_view kAdapterPlaceholder = "<adapter>";

struct CatalogueValue {
    ValueId id;
    Keys keys;
    std::string_view name;
    RegistryValueType type;  // as the Advanced save writes it; the Express tables say where theirs differs
    PlatformSet platforms;
    std::string_view meaning;  // for the user's guide
    // Under HKEY_LOCAL_MACHINE, for a value each network adapter has: the
    // key with kAdapterPlaceholder for the adapter ("{GUID}", or NT4's card
    // service), or the one key of the dial-up entry.
    std::string_view adapterKey = {};

    bool ReadBy(WindowsPlatform platform) const { return (platforms & Only(platform)) != 0; }
};

// Every row, in ValueId order.
std::span<const CatalogueValue> ValueCatalogue();
const CatalogueValue& CatalogueRow(ValueId id);

// Whether a save of this program may write or delete the value: the one
// question asked of anything that would put a value back on the program's
// behalf. Key and value names are compared without regard to case, as the
// registry does.
// An adapter's value counts for any adapter name that is one plain key name.
bool IsCatalogueValue(RegistryRoot root, std::string_view subKey, std::string_view valueName);

// Whether the value lives under a network adapter's key (or the dial-up
// entry's), which only this machine's registry lists.
bool IsAdapterValue(RegistryRoot root, std::string_view subKey, std::string_view valueName);

// Whether a save of this program may make the key: one holding a row's
// values, or one above it; an adapter's key for any adapter name that is one
// plain key name.
bool IsCatalogueKey(RegistryRoot root, std::string_view subKey);

// The row's adapterKey for one adapter ("{GUID}" or "El90x1").
std::string AdapterKeyOf(const CatalogueValue& row, std::string_view adapter);
// One key name of letters, digits, braces, '-' and '_': what an adapter's
// name must be before it becomes part of a key path.
bool IsPlainKeyName(std::string_view name);

}  // namespace quorvane

#include "core/detail/restore_windows_macros.h"
