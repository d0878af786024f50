#include "core/mtu_search.h"

#include <algorithm>

namespace quorvane {

namespace {

enum class SizeVerdict { Passes, TooBig, Refused, Stopped };

class Search {
public:
    Search(EchoSender& echo, SearchObserver& observer) : echo_(echo), observer_(observer) {}

    SearchResult Run()
    {
        std::vector<std::uint32_t> roundTrips;
        for (int i = 0; i < kSmallRequests; ++i) {
            EchoReply reply;
            if (!Send(SearchStage::RoundTrip, kSmallestPathMtu, kLongestWaitMs, reply))
                return Finish(SearchOutcome::Stopped);
            if (reply.status == EchoStatus::Reply) {
                roundTrips.push_back(reply.roundTripMs);
            } else {
                result_.lastFailure = reply.status;
            }
        }
        if (roundTrips.empty()) return Finish(SearchOutcome::NotAnswering);
        wait_ = WaitAfterRoundTrips(*std::max_element(roundTrips.begin(), roundTrips.end()));
        result_.roundTripMs = MedianRoundTrip(std::move(roundTrips));

        // One look at each common size, top down, until one gets through:
        // 1500 then costs one request, and a black hole little more than a
        // wait per common size above it.
        for (const int size : kCommonMtus) {
            const SizeVerdict verdict = Try(size, 1);
            if (verdict == SizeVerdict::Stopped) return Finish(SearchOutcome::Stopped);
            Apply(size, verdict);
            if (verdict == SizeVerdict::Passes) break;
        }
        // The common size itself is the likeliest answer.
        if (passes_ > kSmallestPathMtu && passes_ < upper_) {
            const SizeVerdict verdict = Try(passes_ + 1, 1);
            if (verdict == SizeVerdict::Stopped) return Finish(SearchOutcome::Stopped);
            Apply(passes_ + 1, verdict);
        }
        for (;;) {
            while (passes_ < upper_) {
                const int size = passes_ + (upper_ - passes_ + 1) / 2;
                const SizeVerdict verdict = Try(size, kTriesPerSize);
                if (verdict == SizeVerdict::Stopped) return Finish(SearchOutcome::Stopped);
                Apply(size, verdict);
            }
            if (passes_ == kLargestPathMtu) break;
            const int above = passes_ + 1;
            const SizeVerdict again = Try(above, kTriesPerSize);
            if (again == SizeVerdict::Stopped) return Finish(SearchOutcome::Stopped);
            if (again != SizeVerdict::Passes) break;
            if (above >= ceiling_) return Finish(SearchOutcome::Fragments);
            // Its refusal was a loss: search on above it.
            passes_ = above;
            upper_ = ceiling_ - 1;
        }
        result_.largestMtu = passes_;
        return Finish(SearchOutcome::Found);
    }

private:
    bool Send(SearchStage stage, int size, std::uint32_t waitMs, EchoReply& reply)
    {
        if (observer_.Trying(stage, size, result_.requests)) return false;
        reply = echo_.Send(size, waitMs);
        ++result_.requests;
        return true;
    }

    SizeVerdict Try(int size, int tries)
    {
        for (int attempt = 0; attempt < tries; ++attempt) {
            EchoReply reply;
            if (!Send(SearchStage::LargestSize, size, wait_, reply)) return SizeVerdict::Stopped;
            if (reply.status == EchoStatus::Reply) return SizeVerdict::Passes;
            if (reply.status == EchoStatus::TooBig) return SizeVerdict::TooBig;
        }
        return SizeVerdict::Refused;
    }

    void Apply(int size, SizeVerdict verdict)
    {
        if (verdict == SizeVerdict::Passes) {
            passes_ = size;
            return;
        }
        if (verdict == SizeVerdict::TooBig) ceiling_ = std::min(ceiling_, size);
        upper_ = size - 1;
    }

    SearchResult Finish(SearchOutcome outcome)
    {
        result_.outcome = outcome;
        return result_;
    }

    EchoSender& echo_;
    SearchObserver& observer_;
    SearchResult result_;
    std::uint32_t wait_ = kLongestWaitMs;
    int passes_ = kSmallestPathMtu;      // the largest size known to get through
    int ceiling_ = kLargestPathMtu + 1;  // the smallest size the path refused as too big
    int upper_ = kLargestPathMtu;        // the largest size still in question
};

}  // namespace

SearchResult FindLargestMtu(EchoSender& echo, SearchObserver& observer) { return Search(echo, observer).Run(); }

std::uint32_t WaitAfterRoundTrips(std::uint32_t slowestMs)
{
    if (slowestMs >= kLongestWaitMs / 4) return kLongestWaitMs;
    return std::max(4 * slowestMs, kShortestWaitMs);
}

std::uint32_t MedianRoundTrip(std::vector<std::uint32_t> roundTrips)
{
    if (roundTrips.empty()) return 0;
    std::sort(roundTrips.begin(), roundTrips.end());
    const std::size_t middle = roundTrips.size() / 2;
    if (roundTrips.size() % 2 == 1) return roundTrips[middle];
    // Halves first: two round trips near 2^32 ms must not overflow.
    const std::uint32_t low = roundTrips[middle - 1], high = roundTrips[middle];
    return low / 2 + high / 2 + (low % 2 + high % 2) / 2;
}

}  // namespace quorvane
