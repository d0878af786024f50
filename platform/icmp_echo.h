// Echo requests through icmp.dll and host names through wsock32.dll, both on
// every Windows we run on. They are loaded the first time a measurement
// needs them, so start-up does not pay for them and a system without one
// still starts, and freed only when neither the program nor any worker
// holds them: a worker may still be inside one when its window has gone.
#pragma once

#include "core/mtu_search.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace quorvane {

// What a measurement's worker calls, on its own thread. Shared by the worker
// and the program, so that it lasts as long as a worker may be inside it,
// however long a name lookup takes.
class EchoLine {
public:
    virtual ~EchoLine() = default;
    // A dotted address as it is, or a name looked up; in network order.
    // Nothing when the name cannot be found. Blocks while the lookup runs.
    virtual std::optional<std::uint32_t> Resolve(const std::string& host) = 0;
    // A sender to `address`, or nullptr when the system gives no echo handle.
    virtual std::unique_ptr<EchoSender> Open(std::uint32_t address) = 0;
};

class EchoLibraries final : public EchoLine {
public:
    // Loads the two libraries by these names from the system folder (the
    // system's are "icmp.dll" and "wsock32.dll"), Windows Sockets 1.1
    // started. Nothing when one of them is missing; `problem` then says
    // which, for the user.
    static std::unique_ptr<EchoLibraries> Load(const char* icmpLibrary, const char* socketsLibrary,
                                               std::string& problem);

    std::optional<std::uint32_t> Resolve(const std::string& host) override;
    std::unique_ptr<EchoSender> Open(std::uint32_t address) override;

    struct Functions;
    // Windows Sockets stopped, then both libraries freed.
    ~EchoLibraries() override;

private:
    EchoLibraries() = default;
    std::unique_ptr<Functions> functions_;
};

// What a measurement needs of the system; tests put a simulated line in its place.
class EchoService {
public:
    virtual ~EchoService() = default;
    // On the window's thread, before a measurement: what its worker calls,
    // or nothing, with the message for the user in `problem`.
    virtual std::shared_ptr<EchoLine> Prepare(std::string& problem) = 0;
};

// The libraries are loaded the first time a measurement needs them and kept
// while the program or a worker still holds them.
class SystemEchoService final : public EchoService {
public:
    std::shared_ptr<EchoLine> Prepare(std::string& problem) override;

private:
    std::shared_ptr<EchoLine> libraries_;
};

}  // namespace quorvane
