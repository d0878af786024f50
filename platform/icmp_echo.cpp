#include "platform/icmp_echo.h"

#include <winsock.h>

#include <ipexport.h>

#include <vector>

#include "platform/os.h"

namespace quorvane {

// Looked up at run time: the program imports neither library.
struct EchoLibraries::Functions {
    using CreateFile = HANDLE(WINAPI*)();
    using CloseHandle = BOOL(WINAPI*)(HANDLE);
    using SendEcho = DWORD(WINAPI*)(HANDLE, IPAddr, LPVOID, WORD, PIP_OPTION_INFORMATION, LPVOID, DWORD, DWORD);
    using Startup = int(WINAPI*)(WORD, LPWSADATA);
    using HostByName = hostent*(WINAPI*)(const char*);
    using InetAddr = unsigned long(WINAPI*)(const char*);

    CreateFile icmpCreateFile;
    CloseHandle icmpCloseHandle;
    SendEcho icmpSendEcho;
    Startup wsaStartup;
    HostByName getHostByName;
    InetAddr inetAddr;
};

namespace {

template <typename Function>
bool Find(HMODULE library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return function != nullptr;
}

class IcmpEchoSender final : public EchoSender {
public:
    IcmpEchoSender(const EchoLibraries::Functions& functions, HANDLE handle, std::uint32_t address, DWORD timeoutMs)
        : functions_(functions), handle_(handle), address_(address), timeoutMs_(timeoutMs)
    {
    }
    ~IcmpEchoSender() override { functions_.icmpCloseHandle(handle_); }

    EchoReply Send(int packetBytes) override
    {
        const int dataBytes = packetBytes > kEchoHeaderBytes ? packetBytes - kEchoHeaderBytes : 0;
        std::vector<char> data(static_cast<std::size_t>(dataBytes), 'q');
        // Room for one reply, its data, and an ICMP error that carries our header.
        std::vector<char> replies(sizeof(ICMP_ECHO_REPLY) + data.size() + 8 + 64);
        IP_OPTION_INFORMATION options = {};
        options.Ttl = 128;
        options.Flags = IP_FLAG_DF;
        const DWORD count =
            functions_.icmpSendEcho(handle_, address_, data.data(), static_cast<WORD>(data.size()), &options,
                                    replies.data(), static_cast<DWORD>(replies.size()), timeoutMs_);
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
    const EchoLibraries::Functions& functions_;
    HANDLE handle_;
    std::uint32_t address_;
    DWORD timeoutMs_;
};

}  // namespace

EchoLibraries::~EchoLibraries() = default;

std::unique_ptr<EchoLibraries> EchoLibraries::Load(const char* icmpLibrary, const char* socketsLibrary,
                                                   std::string& problem)
{
    auto functions = std::make_unique<Functions>();
    HMODULE icmp = LoadSystemLibrary(icmpLibrary);
    if (!icmp || !Find(icmp, "IcmpCreateFile", functions->icmpCreateFile) ||
        !Find(icmp, "IcmpCloseHandle", functions->icmpCloseHandle) ||
        !Find(icmp, "IcmpSendEcho", functions->icmpSendEcho)) {
        problem = std::string("Echo requests cannot be sent: ") + icmpLibrary +
                  " is missing or incomplete on this system.";
        if (icmp) FreeLibrary(icmp);
        return nullptr;
    }
    HMODULE sockets = LoadSystemLibrary(socketsLibrary);
    if (!sockets || !Find(sockets, "WSAStartup", functions->wsaStartup) ||
        !Find(sockets, "gethostbyname", functions->getHostByName) ||
        !Find(sockets, "inet_addr", functions->inetAddr)) {
        problem = std::string("Host names cannot be looked up: ") + socketsLibrary +
                  " is missing or incomplete on this system.";
        if (sockets) FreeLibrary(sockets);
        FreeLibrary(icmp);
        return nullptr;
    }
    WSADATA data;
    const int started = functions->wsaStartup(MAKEWORD(1, 1), &data);
    if (started != 0) {
        problem = "Windows Sockets 1.1 could not be started (error " + std::to_string(started) + ").";
        FreeLibrary(sockets);
        FreeLibrary(icmp);
        return nullptr;
    }
    std::unique_ptr<EchoLibraries> libraries(new EchoLibraries);
    libraries->functions_ = std::move(functions);
    return libraries;
}

const EchoLibraries* EchoLibraries::System(std::string& problem)
{
    // Kept to the end; a failed load is tried again on the next measurement.
    static std::unique_ptr<EchoLibraries> loaded;
    if (!loaded) loaded = Load("icmp.dll", "wsock32.dll", problem);
    return loaded.get();
}

std::optional<std::uint32_t> EchoLibraries::Resolve(const std::string& host) const
{
    if (host.empty()) return std::nullopt;
    const unsigned long dotted = functions_->inetAddr(host.c_str());
    if (dotted != INADDR_NONE) return static_cast<std::uint32_t>(dotted);
    const hostent* found = functions_->getHostByName(host.c_str());
    if (!found || found->h_addrtype != AF_INET || found->h_length != 4 || !found->h_addr_list[0]) return std::nullopt;
    std::uint32_t address;
    memcpy(&address, found->h_addr_list[0], sizeof address);
    return address;
}

std::unique_ptr<EchoSender> EchoLibraries::OpenEcho(std::uint32_t address, DWORD timeoutMs) const
{
    HANDLE handle = functions_->icmpCreateFile();
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<IcmpEchoSender>(*functions_, handle, address, timeoutMs);
}

std::string SystemEchoService::Prepare()
{
    std::string problem;
    if (!libraries_) libraries_ = EchoLibraries::System(problem);
    return problem;
}

}  // namespace quorvane
