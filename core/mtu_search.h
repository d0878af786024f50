// Finds the largest packet a path carries whole, and its round trip, over a
// small echo interface that the platform implements (or a test simulates).
#pragma once

#include <cstdint>
#include <vector>

namespace quorvane {

enum class EchoStatus { Reply, TooBig, TimedOut, Unreachable, Failed };

struct EchoReply {
    EchoStatus status = EchoStatus::Failed;
    std::uint32_t roundTripMs = 0;  // for a Reply
};

// One echo request with "don't fragment" set. `packetBytes` is the whole IP
// packet: 20 bytes of IP header and 8 of ICMP header, then the data. No
// reply within `waitMs` is TimedOut.
class EchoSender {
public:
    virtual ~EchoSender() = default;
    virtual EchoReply Send(int packetBytes, std::uint32_t waitMs) = 0;
};

inline constexpr int kEchoHeaderBytes = 28;
inline constexpr int kSmallestPathMtu = 68;  // every IPv4 link carries this much
inline constexpr int kLargestPathMtu = 1500;
inline constexpr int kSmallRequests = 5;
inline constexpr int kTriesPerSize = 3;
// The small requests wait this long for a reply; later requests about four
// times the slowest of their replies, within these bounds, so that a size
// that gets no answer costs little on a fast line.
inline constexpr std::uint32_t kLongestWaitMs = 900;
inline constexpr std::uint32_t kShortestWaitMs = 200;
// The MTUs most lines have, largest first.
inline constexpr int kCommonMtus[] = {1500, 1492, 1480, 1472, 1468, 1460, 1454, 1450, 1400, 1300, 1006, 576};

enum class SearchStage { RoundTrip, LargestSize };

// Told before each request; answers whether the search should stop.
class SearchObserver {
public:
    virtual ~SearchObserver() = default;
    virtual bool Trying(SearchStage stage, int packetBytes, int requestsSoFar) = 0;
};

enum class SearchOutcome {
    Found,         // largestMtu and roundTripMs hold the answer
    NotAnswering,  // none of the small requests got a reply; nothing else was sent
    Fragments,     // a size the path refused as too big later came back: it ignores "don't fragment"
    Stopped,       // the observer asked to stop
};

struct SearchResult {
    SearchOutcome outcome = SearchOutcome::Stopped;
    int largestMtu = 0;
    std::uint32_t roundTripMs = 0;
    int requests = 0;
    EchoStatus lastFailure = EchoStatus::TimedOut;  // what the small requests got, for NotAnswering
};

// First kSmallRequests requests of the smallest size (none answered: not
// answering); then the largest size from 68 to 1500 that gets through. The
// common MTUs are looked at first, top down, one request each; the first
// that gets through and the one above it bracket the answer, and the size
// just above the lower one is looked at once, the likeliest answer being
// the common size itself. Between them the interval is halved, where a
// size passes when any of kTriesPerSize tries gets a reply; "too big"
// refuses it at once, timeouts and other failures after its tries, so a
// path that drops large packets silently gives the same answer as one that
// says "too big". When the halving ends, the size just above the answer is
// tried once more, with every try: a lost reply cannot then lower the
// answer (the search goes on upwards), and a size refused as too big that
// now comes back shows a path that fragments.
SearchResult FindLargestMtu(EchoSender& echo, SearchObserver& observer);

// How long a request after the small ones waits, from the slowest of their replies.
std::uint32_t WaitAfterRoundTrips(std::uint32_t slowestMs);

// The middle reply; for an even count, the mean of the middle two, rounded down.
std::uint32_t MedianRoundTrip(std::vector<std::uint32_t> roundTrips);

}  // namespace quorvane
