#include "core/mtu_search.h"

#include "tests/core/simulated_path.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace quorvane {
namespace {

using test::Oversized;
using test::PathShape;
using test::SimulatedPath;

class NeverStop final : public SearchObserver {
public:
    bool Trying(SearchStage, int, int) override { return false; }
};

// The budgets: the small requests, one look at each common size down to
// the answer's bracket, one at the size above the lower end, the halving of
// the rest with every try per size, and the final check with every try.
constexpr int kCommonLooks = static_cast<int>(std::size(kCommonMtus));
constexpr int kHalvings = 11;  // 1432 sizes from 68 to 1500
constexpr int kLosslessBudget = kSmallRequests + kCommonLooks + 1 + (kHalvings + 1) * kTriesPerSize;

TEST(FindLargestMtu, GivesEachPathsAnswerWithinItsBudget)
{
    const struct {
        std::string name;
        PathShape path;
        SearchOutcome outcome;
        int mtu;
        int budget;  // requests
    } cases[] = {
        {"1500 says too big", {1500}, SearchOutcome::Found, 1500, kSmallRequests + 1},
        {"1400 says too big", {1400}, SearchOutcome::Found, 1400, kLosslessBudget},
        {"1000 says too big", {1000}, SearchOutcome::Found, 1000, kLosslessBudget},
        {"576 says too big", {576}, SearchOutcome::Found, 576, kLosslessBudget},
        {"300 says too big", {300}, SearchOutcome::Found, 300, kLosslessBudget},
        {"1500 black hole", {1500, Oversized::Drops}, SearchOutcome::Found, 1500, kSmallRequests + 1},
        {"1492 black hole", {1492, Oversized::Drops}, SearchOutcome::Found, 1492, kLosslessBudget},
        {"1400 black hole", {1400, Oversized::Drops}, SearchOutcome::Found, 1400, kLosslessBudget},
        {"1497 black hole", {1497, Oversized::Drops}, SearchOutcome::Found, 1497, kLosslessBudget},
        {"576 black hole", {576, Oversized::Drops}, SearchOutcome::Found, 576, kLosslessBudget},
        {"300 black hole", {300, Oversized::Drops}, SearchOutcome::Found, 300, kLosslessBudget},
        // A lost reply may send the search below the answer once more per loss.
        {"1400, 30% lost", {1400, Oversized::SaysTooBig, 0.3}, SearchOutcome::Found, 1400, 2 * kLosslessBudget},
        {"1400 black hole, 30% lost", {1400, Oversized::Drops, 0.3}, SearchOutcome::Found, 1400,
         2 * kLosslessBudget},
        {"1492, every other answered", {1492, Oversized::SaysTooBig, 0, true}, SearchOutcome::Found, 1492,
         2 * kLosslessBudget},
        {"576 black hole, every other answered", {576, Oversized::Drops, 0, true}, SearchOutcome::Found, 576,
         2 * kLosslessBudget},
        {"never answers", {1500, Oversized::SaysTooBig, 0, false, true}, SearchOutcome::NotAnswering, 0,
         kSmallRequests},
        {"too big once, then fragments", {1400, Oversized::TooBigOnceThenFragments}, SearchOutcome::Fragments, 0,
         kLosslessBudget},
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

// A path with a common MTU that says "too big" costs the small requests, a
// look at each common size down to its own, then the size above it twice.
TEST(FindLargestMtu, FindsEachCommonMtuWithItsRequestCount)
{
    const struct {
        int mtu;
        int requests;
    } cases[] = {
        {1500, 6}, {1492, 9}, {1480, 10}, {1472, 11}, {1468, 12}, {1460, 13},
        {1454, 14}, {1450, 15}, {1400, 16}, {1300, 17}, {1006, 18}, {576, 19},
    };
    for (const auto& c : cases) {
        SimulatedPath path({c.mtu}, 1);
        NeverStop observer;
        const SearchResult result = FindLargestMtu(path, observer);
        EXPECT_EQ(result.outcome, SearchOutcome::Found) << c.mtu;
        EXPECT_EQ(result.largestMtu, c.mtu);
        EXPECT_EQ(result.requests, c.requests) << c.mtu;
    }
}

// A size that gets no answer costs about four of the line's round trips,
// so a black hole on a fast line is found in seconds; on a slow line the
// wait is the longest one.
TEST(FindLargestMtu, FindsABlackHoleOnAFastLineWithinThreeSeconds)
{
    const struct {
        int mtu;
        std::uint32_t lineMs;
        double seconds;  // at most, simulated
    } cases[] = {
        {1492, 1, 3.0},
        {1400, 1, 3.0},
        {1492, 300, 5 * 0.3 + 0.3 + (1 + 1 + kTriesPerSize) * 0.9},
    };
    for (const auto& c : cases) {
        SimulatedPath path({c.mtu, Oversized::Drops, 0, false, false, c.lineMs}, 1);
        NeverStop observer;
        const SearchResult result = FindLargestMtu(path, observer);
        EXPECT_EQ(result.largestMtu, c.mtu) << c.mtu << " on " << c.lineMs << " ms";
        EXPECT_LE(path.Seconds(), c.seconds + 1e-9) << c.mtu << " on " << c.lineMs << " ms";
    }
}

TEST(WaitAfterRoundTrips, IsFourRoundTripsWithinItsBounds)
{
    const struct {
        std::uint32_t slowestMs, waitMs;
    } cases[] = {
        {0, kShortestWaitMs}, {1, kShortestWaitMs}, {50, kShortestWaitMs}, {51, 204}, {120, 480},
        {224, 896}, {225, kLongestWaitMs}, {300, kLongestWaitMs}, {4294967295u, kLongestWaitMs},
    };
    for (const auto& c : cases) EXPECT_EQ(WaitAfterRoundTrips(c.slowestMs), c.waitMs) << c.slowestMs;
}

TEST(FindLargestMtu, ReportsWhatTheSmallRequestsGotFromAHostThatNeverAnswers)
{
    class Unreachable final : public EchoSender {
    public:
        EchoReply Send(int packetBytes, std::uint32_t waitMs) override
        {
            EXPECT_EQ(waitMs, kLongestWaitMs);  // nothing known of the line yet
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
