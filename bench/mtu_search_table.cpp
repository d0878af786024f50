// Requests and simulated seconds from "Start" to the answer of the MTU
// search, over simulated paths: clean, "too big" and black holes, on a fast
// and a slow line. A reply or a refusal takes the line's round trip, a lost
// request the search's wait.
#include "core/mtu_search.h"
#include "tests/core/simulated_path.h"

#include <cstdio>

namespace {

using namespace quorvane;
using test::Oversized;
using test::PathShape;

class NeverStop final : public SearchObserver {
public:
    bool Trying(SearchStage, int, int) override { return false; }
};

}  // namespace

int main()
{
    const struct {
        const char* name;
        PathShape path;
    } paths[] = {
        {"clean 1500", {1500}},
        {"1492 too big", {1492}},
        {"1480 too big", {1480}},
        {"1492 black hole", {1492, Oversized::Drops}},
        {"1400 black hole", {1400, Oversized::Drops}},
    };
    std::printf("%-16s %6s %5s %9s %9s\n", "path", "line", "MTU", "requests", "seconds");
    for (const std::uint32_t lineMs : {1u, 300u})
        for (const auto& row : paths) {
            PathShape shape = row.path;
            shape.lineMs = lineMs;
            test::SimulatedPath path(shape, 1);
            NeverStop observer;
            const SearchResult result = FindLargestMtu(path, observer);
            std::printf("%-16s %3u ms %5d %9d %9.2f\n", row.name, static_cast<unsigned>(lineMs), result.largestMtu,
                        result.requests, path.Seconds());
        }
    return 0;
}
