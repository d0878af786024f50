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
            if (!Send(SearchStage::RoundTrip, kSmallestPathMtu, reply)) return Finish(SearchOutcome::Stopped);
            if (reply.status == EchoStatus::Reply) {
                roundTrips.push_back(reply.roundTripMs);
            } else {
                result_.lastFailure = reply.status;
            }
        }
        if (roundTrips.empty()) return Finish(SearchOutcome::NotAnswering);
        result_.roundTripMs = MedianRoundTrip(std::move(roundTrips));

        int passes = kSmallestPathMtu;      // the largest size known to get through
        int ceiling = kLargestPathMtu + 1;  // the smallest size the path refused as too big
        int upper = kLargestPathMtu;        // the largest size still in question
        bool first = true;
        for (;;) {
            while (passes < upper) {
                // 1500 first: the commonest answer costs one request.
                const int size = first ? upper : passes + (upper - passes + 1) / 2;
                first = false;
                switch (Try(size)) {
                case SizeVerdict::Stopped: return Finish(SearchOutcome::Stopped);
                case SizeVerdict::Passes: passes = size; break;
                case SizeVerdict::TooBig: ceiling = std::min(ceiling, size); [[fallthrough]];
                case SizeVerdict::Refused: upper = size - 1; break;
                }
            }
            if (passes == kLargestPathMtu) break;
            const int above = passes + 1;
            const SizeVerdict again = Try(above);
            if (again == SizeVerdict::Stopped) return Finish(SearchOutcome::Stopped);
            if (again != SizeVerdict::Passes) break;
            if (above >= ceiling) return Finish(SearchOutcome::Fragments);
            // Its refusal was a loss: search on above it.
            passes = above;
            upper = ceiling - 1;
        }
        result_.largestMtu = passes;
        return Finish(SearchOutcome::Found);
    }

private:
    bool Send(SearchStage stage, int size, EchoReply& reply)
    {
        if (observer_.Trying(stage, size, result_.requests)) return false;
        reply = echo_.Send(size);
        ++result_.requests;
        return true;
    }

    SizeVerdict Try(int size)
    {
        for (int attempt = 0; attempt < kTriesPerSize; ++attempt) {
            EchoReply reply;
            if (!Send(SearchStage::LargestSize, size, reply)) return SizeVerdict::Stopped;
            if (reply.status == EchoStatus::Reply) return SizeVerdict::Passes;
            if (reply.status == EchoStatus::TooBig) return SizeVerdict::TooBig;
        }
        return SizeVerdict::Refused;
    }

    SearchResult Finish(SearchOutcome outcome)
    {
        result_.outcome = outcome;
        return result_;
    }

    EchoSender& echo_;
    SearchObserver& observer_;
    SearchResult result_;
};

}  // namespace

SearchResult FindLargestMtu(EchoSender& echo, SearchObserver& observer) { return Search(echo, observer).Run(); }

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
