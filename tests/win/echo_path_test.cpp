// The Windows echo adapter. Run by tests/echo_path.sh inside network
// namespaces of its own, where QUORVANE_ECHO_HOST names a test host behind
// a router whose far link carries 1400 bytes and which drops fragments.
#include "platform/icmp_echo.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quorvane {
namespace {

class NeverStop final : public SearchObserver {
public:
    bool Trying(SearchStage, int, int) override { return false; }
};

TEST(EchoLibraries, NamesTheLibraryThatCannotBeLoaded)
{
    const struct {
        const char* icmp;
        const char* sockets;
        const char* named;
    } cases[] = {
        {"no_such_icmp.dll", "wsock32.dll", "no_such_icmp.dll"},
        {"icmp.dll", "no_such_wsock32.dll", "no_such_wsock32.dll"},
        {"kernel32.dll", "wsock32.dll", "kernel32.dll"},  // there, but without the echo functions
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_EQ(EchoLibraries::Load(c.icmp, c.sockets, problem), nullptr) << c.named;
        EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
    }
}

class EchoPath : public testing::Test {
protected:
    void SetUp() override
    {
        const char* host = std::getenv("QUORVANE_ECHO_HOST");
        if (!host) GTEST_SKIP() << "only inside the namespaces tests/echo_path.sh makes";
        host_ = host;
        std::string problem;
        libraries_ = EchoLibraries::System(problem);
        ASSERT_NE(libraries_, nullptr) << problem;
    }

    // The whole search, as a measurement runs it.
    SearchResult SearchTo(const std::string& host)
    {
        const auto address = libraries_->Resolve(host);
        if (!address) ADD_FAILURE() << host << " not resolved";
        const auto echo = address ? libraries_->OpenEcho(*address) : nullptr;
        if (!echo) return {};
        NeverStop observer;
        return FindLargestMtu(*echo, observer);
    }

    std::string host_;
    const EchoLibraries* libraries_ = nullptr;
};

TEST_F(EchoPath, FindsTheFarLinksMtu)
{
    const SearchResult result = SearchTo(host_);
    EXPECT_EQ(result.outcome, SearchOutcome::Found);
    EXPECT_EQ(result.largestMtu, 1400);
    EXPECT_LE(result.roundTripMs, 100u);
    std::printf("%d requests, round trip %u ms\n", result.requests, static_cast<unsigned>(result.roundTripMs));
}

TEST_F(EchoPath, ReportsAnAddressWhereNoHostAnswers)
{
    const SearchResult result = SearchTo("198.18.1.9");  // on the far link, where nothing has this address
    EXPECT_EQ(result.outcome, SearchOutcome::NotAnswering);
    EXPECT_EQ(result.requests, kSmallRequests);
}

TEST_F(EchoPath, TakesDottedAddressesAndRefusesUnknownNames)
{
    EXPECT_EQ(libraries_->Resolve("198.18.1.2"), std::optional<std::uint32_t>(0x020112c6));  // network order
    EXPECT_EQ(libraries_->Resolve("no-such-host.invalid"), std::nullopt);
    EXPECT_EQ(libraries_->Resolve(""), std::nullopt);
}

}  // namespace
}  // namespace quorvane
