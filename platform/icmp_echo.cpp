/*
 * Loads the echo and socket libraries at run time into one Functions record, starts Windows
 * Sockets 1.1, and serves name lookups and echo senders from that record. Load hands the record to
 * a new EchoLibraries only when every function is found and WSAStartup succeeds. Resolve and Open
 * then call through its pointers. Each IcmpEchoSender keeps a reference to the record, so the
 * EchoLibraries it came from must outlive it.
 */
#include "platform/icmp_echo.h"

#include "platform/handles.h"
#include "platform/os.h"

#include <winsock.h>

#include <ipexport.h>

#include <vector>

namespace quorvane {

// Looked up at run time: the program imports neither library.
struct EchoLibraries::Functions {
    using CreateFile = HANDLE(WINAPI*)();
    using CloseHandle = BOOL(WINAPI*)(HANDLE);
    using SendEcho = DWORD(WINAPI*)(HANDLE, IPAddr, LPVOID, WORD, PIP_OPTION_INFORMATION, LPVOID, DWORD, DWORD);
    using Startup = int(WINAPI*)(WORD, LPWSADATA);
    using Cleanup = int(WINAPI*)();
    using HostByName = hostent*(WINAPI*)(const char*);
    using InetAddr = unsigned long(WINAPI*)(const char*);

    // Declared first, freed last.
    ModuleHandle icmp;
    ModuleHandle sockets;
    CreateFile icmpCreateFile = nullptr;
    CloseHandle icmpCloseHandle = nullptr;
    SendEcho icmpSendEcho = nullptr;
    Startup wsaStartup = nullptr;
    Cleanup wsaCleanup = nullptr;
    HostByName getHostByName = nullptr;
    InetAddr inetAddr = nullptr;
    // Set only after WSAStartup has succeeded, so the destructor calls WSACleanup only for a
    // started session; the module members are destroyed after the body, sockets before icmp.
    bool socketsStarted = false;

    ~Functions()
    {
        if (socketsStarted) wsaCleanup();
    }
};

namespace {

// Stores the named export in function and reports whether it was found; FunctionIn gives nullptr
// for a null module, so a library that failed to load makes every lookup in it fail.
template <typename Function>
bool Find(const ModuleHandle& library, const char* name, Function& function)
{
    function = FunctionIn<Function>(library.Get(), name);
    return function != nullptr;
}

// Holds its echo handle, closed with the library's own function.
class IcmpEchoSender final : public EchoSender {
public:
    IcmpEchoSender(const EchoLibraries::Functions& functions, HANDLE handle, std::uint32_t address)
        : functions_(functions), handle_(handle), address_(address)
    {
    }
    ~IcmpEchoSender() override { functions_.icmpCloseHandle(handle_); }
    IcmpEchoSender(const IcmpEchoSender&) = delete;
    IcmpEchoSender& operator=(const IcmpEchoSender&) = delete;

    EchoReply Send(int packetBytes, std::uint32_t waitMs) override
    {
        // The data length is the packet size less kEchoHeaderBytes, never below zero, so a
        // packetBytes at or under that size sends an empty echo.
        const int dataBytes = packetBytes > kEchoHeaderBytes ? packetBytes - kEchoHeaderBytes : 0;
        std::vector<char> data(static_cast<std::size_t>(dataBytes), 'q');
        // Room for one reply, its data, and an ICMP error that carries our header.
        std::vector<char> replies(sizeof(ICMP_ECHO_REPLY) + data.size() + 8 + 64);
        IP_OPTION_INFORMATION options = {};
        options.Ttl = 128;
        // Don't Fragment keeps a too-large packet from being split on the way, so it can come back
        // as IP_PACKET_TOO_BIG.
        options.Flags = IP_FLAG_DF;
        const DWORD count =
            functions_.icmpSendEcho(handle_, address_, data.data(), static_cast<WORD>(data.size()), &options,
                                    replies.data(), static_cast<DWORD>(replies.size()), waitMs);
        // With a reply in the buffer, its own Status decides; with none, the last error is matched
        // against the same IP_ codes, and anything unlisted becomes Failed.
        const DWORD status =
            count > 0 ? reinterpret_cast<const ICMP_ECHO_REPLY*>(replies.data())->Status : GetLastError();
        switch (status) {
        case IP_SUCCESS:
            return {EchoStatus::Reply, reinterpret_cast<const ICMP_ECHO_REPLY*>(replies.data())->RoundTripTime};
        case IP_PACKET_TOO_BIG: return {EchoStatus::TooBig};
        case IP_REQ_TIMED_OUT: return {EchoStatus::TimedOut};
        case IP_DEST_NET_UNREACHABLE:
        case IP_DEST_HOST_UNREACHABLE:
        case IP_DEST_PROT_UNREACHABLE:
        case IP_DEST_PORT_UNREACHABLE: return {EchoStatus::Unreachable};
        default: return {EchoStatus::Failed};
        }
    }

private:
    // A reference, not a copy, so it is valid only while the owning EchoLibraries lives.
    const EchoLibraries::Functions& functions_;
    HANDLE handle_;
    std::uint32_t address_;
};

}  // namespace

EchoLibraries::~EchoLibraries() = default;

std::unique_ptr<EchoLibraries> EchoLibraries::Load(const char* icmpLibrary, const char* socketsLibrary,
                                                   std::string& problem)
{
    // Built first and moved into the result only at the end, so any early return destroys a
    // half-filled record without calling WSACleanup, as socketsStarted is still false.
    auto functions = std::make_unique<Functions>();
    functions->icmp.Reset(LoadSystemLibrary(icmpLibrary));
    if (!Find(functions->icmp, "IcmpCreateFile", functions->icmpCreateFile) ||
        !Find(functions->icmp, "IcmpCloseHandle", functions->icmpCloseHandle) ||
        !Find(functions->icmp, "IcmpSendEcho", functions->icmpSendEcho)) {
        problem = std::string("Echo requests cannot be sent: ") + icmpLibrary +
                  " is missing or incomplete on this system.";
        return nullptr;
    }
    functions->sockets.Reset(LoadSystemLibrary(socketsLibrary));
    if (!Find(functions->sockets, "WSAStartup", functions->wsaStartup) ||
        !Find(functions->sockets, "WSACleanup", functions->wsaCleanup) ||
        !Find(functions->sockets, "gethostbyname", functions->getHostByName) ||
        !Find(functions->sockets, "inet_addr", functions->inetAddr)) {
        problem = std::string("Host names cannot be looked up: ") + socketsLibrary +
                  " is missing or incomplete on this system.";
        return nullptr;
    }
    WSADATA data;
    const int started = functions->wsaStartup(MAKEWORD(1, 1), &data);
    if (started != 0) {
        problem = "Windows Sockets 1.1 could not be started (error " + std::to_string(started) + ").";
        return nullptr;
    }
    functions->socketsStarted = true;
    std::unique_ptr<EchoLibraries> libraries(new EchoLibraries);
    libraries->functions_ = std::move(functions);
    return libraries;
}

std::optional<std::uint32_t> EchoLibraries::Resolve(const std::string& host)
{
    if (host.empty()) return std::nullopt;
    const unsigned long dotted = functions_->inetAddr(host.c_str());
    if (dotted != INADDR_NONE) return static_cast<std::uint32_t>(dotted);
    const hostent* found = functions_->getHostByName(host.c_str());
    // Only an IPv4 answer with four-byte addresses and at least one entry is accepted, and only
    // its first address is used.
    if (!found || found->h_addrtype != AF_INET || found->h_length != 4 || !found->h_addr_list[0]) return std::nullopt;
    std::uint32_t address;
    memcpy(&address, found->h_addr_list[0], sizeof address);
    return address;
}

std::unique_ptr<EchoSender> EchoLibraries::Open(std::uint32_t address)
{
    HANDLE handle = functions_->icmpCreateFile();
    // IcmpCreateFile reports failure with INVALID_HANDLE_VALUE, not null.
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<IcmpEchoSender>(*functions_, handle, address);
}

// A failed load is tried again on the next measurement.
std::shared_ptr<EchoLine> SystemEchoService::Prepare(std::string& problem)
{
    // The unique_ptr from Load converts into the shared_ptr; a null result leaves libraries_ empty
    // and returns nullptr with problem set.
    if (!libraries_) libraries_ = EchoLibraries::Load("icmp.dll", "wsock32.dll", problem);
    return libraries_;
}

}  // namespace quorvane
