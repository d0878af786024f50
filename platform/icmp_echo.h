// Echo requests through icmp.dll and host names through wsock32.dll, both on
// every Windows we run on. They are loaded the first time a measurement
// needs them, so start-up does not pay for them and a system without one
// still starts, and kept until the program ends: a worker may still be
// inside one when its window has gone.
#pragma once

#include "core/mtu_search.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quorvane {

inline constexpr DWORD kEchoTimeoutMs = 900;  // a stop waits for at most one request

class EchoLibraries {
public:
    // The libraries of this Windows, loaded on the first call, Windows
    // Sockets 1.1 started. Nothing when one of them is missing; `problem`
    // then says which, for the user.
    static const EchoLibraries* System(std::string& problem);

    // Loads the two libraries by these names, for tests that ask for ones
    // that do not exist. Nothing on failure, with `problem` for the user.
    static std::unique_ptr<EchoLibraries> Load(const char* icmpLibrary, const char* socketsLibrary,
                                               std::string& problem);

    // A dotted address as it is, or a name looked up; in network order.
    // Nothing when the name cannot be found. Blocks while the lookup runs.
    std::optional<std::uint32_t> Resolve(const std::string& host) const;

    // A sender to `address`, or nullptr when the system gives no echo handle.
    std::unique_ptr<EchoSender> OpenEcho(std::uint32_t address, DWORD timeoutMs = kEchoTimeoutMs) const;

    struct Functions;
    ~EchoLibraries();

private:
    EchoLibraries() = default;
    std::unique_ptr<Functions> functions_;
};

// What a measurement needs of the system; tests put a simulated line in its place.
class EchoService {
public:
    virtual ~EchoService() = default;
    // On the window's thread, before a measurement: empty when echo
    // requests can be sent, otherwise the message for the user.
    virtual std::string Prepare() = 0;
    // On the worker thread, after Prepare succeeded.
    virtual std::optional<std::uint32_t> Resolve(const std::string& host) = 0;
    virtual std::unique_ptr<EchoSender> Open(std::uint32_t address) = 0;
};

class SystemEchoService final : public EchoService {
public:
    std::string Prepare() override;
    std::optional<std::uint32_t> Resolve(const std::string& host) override { return libraries_->Resolve(host); }
    std::unique_ptr<EchoSender> Open(std::uint32_t address) override { return libraries_->OpenEcho(address); }

private:
    const EchoLibraries* libraries_ = nullptr;
};

}  // namespace quorvane
