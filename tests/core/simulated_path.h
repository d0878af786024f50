// A path for the MTU search, simulated: its MTU, how it treats larger
// requests, its losses, and the time each request takes, added up.
#pragma once

#include "core/mtu_search.h"

#include <cstdint>
#include <random>

namespace quorvane::test {

// How a path treats a request larger than its MTU.
enum class Oversized { SaysTooBig, Drops, TooBigOnceThenFragments };

struct PathShape {
    int mtu = 1500;
    Oversized oversized = Oversized::SaysTooBig;
    double loss = 0;          // share of requests lost on the way, either way
    bool everyOther = false;  // the host answers every other request that reaches it
    bool silent = false;      // the host answers nothing
    std::uint32_t lineMs = 0;  // every round trip; 0 for 45, 300, 44, 46, 45, ... (a median of 45)
};

class SimulatedPath final : public EchoSender {
public:
    SimulatedPath(const PathShape& shape, unsigned seed) : shape_(shape), random_(seed) {}

    EchoReply Send(int packetBytes, std::uint32_t waitMs) override
    {
        const EchoReply reply = Answer(packetBytes);
        // A refusal comes back as fast as a reply; nothing, after the wait.
        seconds_ += (reply.status == EchoStatus::TimedOut ? waitMs : RoundTrip()) / 1000.0;
        ++sent_;
        return reply;
    }

    // Simulated time from the first request to the last answer.
    double Seconds() const { return seconds_; }

private:
    std::uint32_t RoundTrip() const
    {
        constexpr std::uint32_t kRoundTrips[] = {45, 300, 44, 46, 45};
        return shape_.lineMs ? shape_.lineMs : kRoundTrips[sent_ % 5];
    }

    EchoReply Answer(int packetBytes)
    {
        if (std::bernoulli_distribution(shape_.loss)(random_)) return {EchoStatus::TimedOut};
        if (packetBytes > shape_.mtu) {
            switch (shape_.oversized) {
            case Oversized::SaysTooBig: return {EchoStatus::TooBig};
            case Oversized::Drops: return {EchoStatus::TimedOut};
            case Oversized::TooBigOnceThenFragments:
                if (!saidTooBig_) {
                    saidTooBig_ = true;
                    return {EchoStatus::TooBig};
                }
                break;
            }
        }
        if (shape_.silent) return {EchoStatus::TimedOut};
        if (shape_.everyOther && reachedHost_++ % 2 == 1) return {EchoStatus::TimedOut};
        return {EchoStatus::Reply, RoundTrip()};
    }

    PathShape shape_;
    std::mt19937 random_;
    int sent_ = 0;
    int reachedHost_ = 0;
    bool saidTooBig_ = false;
    double seconds_ = 0;
};

}  // namespace quorvane::test
