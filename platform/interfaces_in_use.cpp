/*
 * Lists each row of the IP helper's interface table with its description, type and MTU. Where an
 * index matches, it adds the adapter name from GetAdaptersInfo. Both tables are fetched through
 * Table, which grows a byte buffer until the call fits, and an empty buffer ends the listing
 * early. Both functions are looked up at run time, so a missing one gives an empty list or no
 * names.
 */
#include "platform/interfaces_in_use.h"

#include "platform/os.h"

#include <windows.h>
#include <iphlpapi.h>

#include <algorithm>
#include <cstdint>

namespace quorvane {

namespace {

using GetIfTableFunction = DWORD(WINAPI*)(PMIB_IFTABLE, PULONG, BOOL);
using GetAdaptersInfoFunction = DWORD(WINAPI*)(PIP_ADAPTER_INFO, PULONG);
constexpr char kIpHelper[] = "iphlpapi.dll";
constexpr DWORD kPointToPoint = 23;  // IF_TYPE_PPP

// Asks twice at most: first for the size, then for the table, as another
// program may add an interface between the two.
template <typename Ask>
std::vector<std::uint8_t> Table(Ask ask)
{
    std::vector<std::uint8_t> buffer(4096);
    // Up to three calls are made. Each size error replaces the buffer with the size the call asked
    // for, e.g. 4096 bytes then 6000. Any other error, or a third miss, gives an empty buffer.
    for (int attempt = 0; attempt < 3; ++attempt) {
        ULONG size = static_cast<ULONG>(buffer.size());
        const DWORD result = ask(buffer.data(), &size);
        if (result == NO_ERROR) return buffer;
        if (result != ERROR_INSUFFICIENT_BUFFER && result != ERROR_BUFFER_OVERFLOW) break;
        buffer.assign(size, 0);
    }
    return {};
}

// Interface index to "{GUID}", where GetAdaptersInfo exists (2000/XP).
std::vector<std::pair<DWORD, std::string>> AdapterNames()
{
    std::vector<std::pair<DWORD, std::string>> names;
    const auto getAdaptersInfo = SystemFunction<GetAdaptersInfoFunction>(kIpHelper, "GetAdaptersInfo");
    if (!getAdaptersInfo) return names;
    const auto buffer = Table([&](std::uint8_t* data, ULONG* size) {
        return getAdaptersInfo(reinterpret_cast<PIP_ADAPTER_INFO>(data), size);
    });
    if (buffer.empty()) return names;
    // The adapters form a linked list through Next inside the buffer; strnlen keeps a name that
    // has no terminator within its array.
    for (auto info = reinterpret_cast<const IP_ADAPTER_INFO*>(buffer.data()); info; info = info->Next)
        names.emplace_back(info->Index, std::string(info->AdapterName, strnlen(info->AdapterName,
                                                                                sizeof info->AdapterName)));
    return names;
}

}  // namespace

std::vector<InterfaceInUse> InterfacesInUse()
{
    std::vector<InterfaceInUse> interfaces;
    const auto getIfTable = SystemFunction<GetIfTableFunction>(kIpHelper, "GetIfTable");
    if (!getIfTable) return interfaces;
    const auto buffer = Table([&](std::uint8_t* data, ULONG* size) {
        return getIfTable(reinterpret_cast<PMIB_IFTABLE>(data), size, FALSE);
    });
    if (buffer.empty()) return interfaces;
    const auto names = AdapterNames();
    const auto* table = reinterpret_cast<const MIB_IFTABLE*>(buffer.data());
    // The loop is bounded by the rows that really fit after the count field, so a count larger
    // than the buffer holds is never read past.
    const std::size_t fits = (buffer.size() - offsetof(MIB_IFTABLE, table)) / sizeof(MIB_IFROW);
    for (std::size_t i = 0; i < std::min<std::size_t>(table->dwNumEntries, fits); ++i) {
        const MIB_IFROW& row = table->table[i];
        InterfaceInUse in;
        const DWORD length = std::min<DWORD>(row.dwDescrLen, sizeof row.bDescr);
        // The description is cut to the stated length and to the array size, then at the first
        // NUL.
        in.description.assign(reinterpret_cast<const char*>(row.bDescr), strnlen(reinterpret_cast<const char*>(row.bDescr), length));
        in.pointToPoint = row.dwType == kPointToPoint;
        in.mtu = row.dwMtu;
        for (const auto& [index, name] : names)
            if (index == row.dwIndex) in.adapterName = name;
        interfaces.push_back(std::move(in));
    }
    return interfaces;
}

}  // namespace quorvane
