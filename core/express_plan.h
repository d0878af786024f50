// The fixed plans of the Express tab: one ordered list of operations for each
// Windows version and connection type.
#pragma once

#include "core/platforms.h"
#include "core/registry.h"
#include "core/value_catalogue.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvane {

// In the order the option buttons are tested.
enum class ConnectionType { Cable, Dedicated, DialIn, Restore };
inline constexpr std::array<ConnectionType, 4> kConnectionTypes = {ConnectionType::Cable, ConnectionType::Dedicated,
                                                                   ConnectionType::DialIn, ConnectionType::Restore};

// The option buttons' captions, as the user reads them.
constexpr std::string_view ConnectionText(ConnectionType connection)
{
    constexpr std::array<std::string_view, 4> kTexts = {"High-Speed provider", "Dedicated Connection [with PPPoE]",
                                                        "Dial-in service", "Restore Windows Defaults"};
    return kTexts[static_cast<std::size_t>(connection)];
}

// A platform's values in the order its restore deletes them: as its Express
// save writes them, each value that save leaves out (the MSS) right after
// the one before it in the catalogue.
std::vector<ValueId> RestoreOrder(WindowsPlatform platform);

struct ProfileValue {
    RegistryKey key;
    std::string_view valueName;
};

// Every value that belongs to a platform, one per key, in restore order.
std::vector<ProfileValue> PlatformProfile(WindowsPlatform platform);

std::vector<RegistryOperation> ExpressPlan(WindowsPlatform platform, ConnectionType connection);

// The first selected of (Cable, Dedicated, DialIn, Restore), if any.
std::optional<ConnectionType> FirstSelectedConnection(const std::array<bool, 4>& selected);

}  // namespace quorvane
