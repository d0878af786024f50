#include "core/mtu_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace quorvane {
namespace {

// How a path treats a request larger than its MTU.
enum class Oversized { SaysTooBig, Drops, TooBigOnceThenFragments };

struct PathShape {
    int mtu = 1500;
    Oversized oversized = Oversized::SaysTooBig;
    double loss = 0;          // share of requests lost on the way, either way
    bool everyOther = false;  // the host answers every other request that reaches it
    bool silent = false;      // the host answers nothing
};

class SimulatedPath final : public EchoSender {
public:
    SimulatedPath(const PathShape& shape, unsigned seed) : shape_(shape), random_(seed) {}

    EchoReply Send(int packetBytes) override
    {
        // 45, 300, 44, 46, 45, ...: the median of five is 45, whatever one slow reply took.
        constexpr std::uint32_t kRoundTrips[] = {45, 300, 44, 46, 45};
        const std::uint32_t roundTrip = kRoundTrips[sent_++ % 5];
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
        return {EchoStatus::Reply, roundTrip};
    }

private:
    PathShape shape_;
    std::mt19937 random_;
    int sent_ = 0;
    int reachedHost_ = 0;
    bool saidTooBig_ = false;
};

class NeverStop final : public SearchObserver {
public:
    bool Trying(SearchStage, int, int) override { return false; }
};

TEST(FindLargestMtu, GivesEachPathsAnswerWithinItsBudget)
{
    const struct {
        std::string name;
        PathShape path;
        SearchOutcome outcome;
        int mtu;
        int budget;  // requests
    } cases[] = {
        {"1500 says too big", {1500}, SearchOutcome::Found, 1500, 6},
        {"1492 says too big", {1492}, SearchOutcome::Found, 1492, 20},
        {"1400 says too big", {1400}, SearchOutcome::Found, 1400, 20},
        {"576 says too big", {576}, SearchOutcome::Found, 576, 20},
        {"1500 black hole", {1500, Oversized::Drops}, SearchOutcome::Found, 1500, 6},
        {"1492 black hole", {1492, Oversized::Drops}, SearchOutcome::Found, 1492, 35},
        {"1400 black hole", {1400, Oversized::Drops}, SearchOutcome::Found, 1400, 35},
        {"576 black hole", {576, Oversized::Drops}, SearchOutcome::Found, 576, 35},
        {"1400, 30% lost", {1400, Oversized::SaysTooBig, 0.3}, SearchOutcome::Found, 1400, 60},
        {"1400 black hole, 30% lost", {1400, Oversized::Drops, 0.3}, SearchOutcome::Found, 1400, 60},
        {"1492, every other answered", {1492, Oversized::SaysTooBig, 0, true}, SearchOutcome::Found, 1492, 30},
        {"576 black hole, every other answered", {576, Oversized::Drops, 0, true}, SearchOutcome::Found, 576, 40},
        {"never answers", {1500, Oversized::SaysTooBig, 0, false, true}, SearchOutcome::NotAnswering, 0,
         kSmallRequests},
        {"too big once, then fragments", {1400, Oversized::TooBigOnceThenFragments}, SearchOutcome::Fragments, 0, 20},
    };
    for (const auto& c : cases) {
        // Several seeds: the answer must not hang on one lucky run of losses.
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SimulatedPath path(c.path, seed);
            NeverStop observer;
            const SearchResult result = FindLargestMtu(path, observer);
            EXPECT_EQ(result.outcome, c.outcome) << c.name << ", seed " << seed;
            if (c.outcome == SearchOutcome::Found) {
                EXPECT_EQ(result.largestMtu, c.mtu) << c.name << ", seed " << seed;
                if (c.path.loss == 0 && !c.path.everyOther) {
                    EXPECT_EQ(result.roundTripMs, 45u) << c.name;
                }
            }
            EXPECT_LE(result.requests, c.budget) << c.name << ", seed " << seed;
        }
    }
}

TEST(FindLargestMtu, ReportsWhatTheSmallRequestsGotFromAHostThatNeverAnswers)
{
    class Unreachable final : public EchoSender {
    public:
        EchoReply Send(int packetBytes) override
        {
            sizes.push_back(packetBytes);
            return {EchoStatus::Unreachable};
        }
        std::vector<int> sizes;
    } echo;
    NeverStop observer;
    const SearchResult result = FindLargestMtu(echo, observer);
    EXPECT_EQ(result.outcome, SearchOutcome::NotAnswering);
    EXPECT_EQ(result.lastFailure, EchoStatus::Unreachable);
    EXPECT_EQ(echo.sizes, std::vector<int>(kSmallRequests, kSmallestPathMtu));
}

TEST(FindLargestMtu, StopsBeforeTheRequestTheObserverRefuses)
{
    class StopAfter final : public SearchObserver {
    public:
        explicit StopAfter(int requests) : requests_(requests) {}
        bool Trying(SearchStage stage, int, int requestsSoFar) override
        {
            stages.push_back(stage);
            return requestsSoFar >= requests_;
        }
        std::vector<SearchStage> stages;

    private:
        int requests_;
    };
    for (const int stopAfter : {0, 3, kSmallRequests, kSmallRequests + 4}) {
        SimulatedPath path({1400}, 1);
        StopAfter observer(stopAfter);
        const SearchResult result = FindLargestMtu(path, observer);
        EXPECT_EQ(result.outcome, SearchOutcome::Stopped) << stopAfter;
        EXPECT_EQ(result.requests, stopAfter);
        ASSERT_EQ(observer.stages.size(), static_cast<std::size_t>(stopAfter) + 1);
        EXPECT_EQ(observer.stages.back(),
                  stopAfter < kSmallRequests ? SearchStage::RoundTrip : SearchStage::LargestSize);
    }
}

TEST(MedianRoundTrip, TakesTheMiddleReply)
{
    const struct {
        std::vector<std::uint32_t> roundTrips;
        std::uint32_t median;
    } cases[] = {
        {{}, 0},
        {{70}, 70},
        {{90, 10, 50}, 50},
        {{10, 20}, 15},
        {{10, 21}, 15},
        {{300, 20, 40, 10000}, 170},
        {{4294967295u, 4294967295u}, 4294967295u},
        {{4294967295u, 4294967293u}, 4294967294u},
    };
    for (const auto& c : cases) EXPECT_EQ(MedianRoundTrip(c.roundTrips), c.median) << c.roundTrips.size();
}

}  // namespace
}  // namespace quorvane
