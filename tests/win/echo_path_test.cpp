// The Windows echo adapter. Run by tests/echo_path.sh inside network
// namespaces of its own, where QUORVANE_ECHO_HOST names a test host behind
// a router whose far link carries 1400 bytes and which drops fragments.
#include "platform/icmp_echo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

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

// Passes each request on and keeps what it got.
class RecordingSender final : public EchoSender {
public:
    explicit RecordingSender(EchoSender& sender) : sender_(sender) {}
    EchoReply Send(int packetBytes, std::uint32_t waitMs) override
    {
        const EchoReply reply = sender_.Send(packetBytes, waitMs);
        sent.push_back({packetBytes, reply.status});
        return reply;
    }
    struct Request {
        int packetBytes;
        EchoStatus status;
    };
    std::vector<Request> sent;

private:
    EchoSender& sender_;
};

class EchoPath : public testing::Test {
protected:
    void SetUp() override
    {
        const char* host = std::getenv("QUORVANE_ECHO_HOST");
        if (!host) GTEST_SKIP() << "only inside the namespaces tests/echo_path.sh makes";
        host_ = host;
        std::string problem;
        libraries_ = EchoLibraries::Load("icmp.dll", "wsock32.dll", problem);
        ASSERT_NE(libraries_, nullptr) << problem;
    }

    // The whole search, as a measurement runs it; what each request got in `sent`.
    SearchResult SearchTo(const std::string& host, std::vector<RecordingSender::Request>* sent = nullptr)
    {
        const auto address = libraries_->Resolve(host);
        if (!address) ADD_FAILURE() << host << " not resolved";
        const auto echo = address ? libraries_->Open(*address) : nullptr;
        if (!echo) return {};
        RecordingSender recording(*echo);
        NeverStop observer;
        const SearchResult result = FindLargestMtu(recording, observer);
        if (sent) *sent = recording.sent;
        return result;
    }

    std::string host_;
    std::unique_ptr<EchoLibraries> libraries_;
};

TEST_F(EchoPath, FindsTheFarLinksMtu)
{
    std::vector<RecordingSender::Request> sent;
    const SearchResult result = SearchTo(host_, &sent);
    EXPECT_EQ(result.outcome, SearchOutcome::Found);
    EXPECT_EQ(result.largestMtu, 1400);
    // The round trip was measured: every small request got its reply.
    ASSERT_GE(sent.size(), static_cast<std::size_t>(kSmallRequests));
    for (int i = 0; i < kSmallRequests; ++i) {
        EXPECT_EQ(sent[i].packetBytes, kSmallestPathMtu) << i;
        EXPECT_EQ(sent[i].status, EchoStatus::Reply) << i;
    }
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
