// What a misbehaving response leaves in the client for the next command: the real client
// against a loopback server, whose second request is checked.
#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "HostileServer.h"
#include "IdExceptions.h"
#include "TIdHTTP.h"

namespace {

using namespace std::chrono_literals;

constexpr std::string_view kOk = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";

// A server that answers the first request with `first` and closes, then answers the next with
// kOk and hands over the head of that second request.
class TSecondRequest {
 public:
  explicit TSecondRequest(std::string first)
      : server_([this, first](THostileConnection& connection) {
          if (!connection.ReadRequestHead()) return;
          if (connections_++ == 0) {
            connection.Send(first);
          } else if (connection.Send(kOk) && connections_ == 2) {
            head_.set_value(connection.RequestHead());
          }
        }) {}

  std::string Address() const { return server_.ThreadAddress(); }
  // The second request's head; empty if it does not come within the bound.
  std::string Head() {
    auto head = head_.get_future();
    return head.wait_for(10s) == std::future_status::ready ? head.get() : std::string();
  }

 private:
  int connections_ = 0;
  std::promise<std::string> head_;
  THostileServer server_;  // last: its thread stops before the members it uses go
};

// The processor time this thread has used: unlike the time passed, a loaded machine does not
// inflate it.
std::chrono::nanoseconds ThreadCpuTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The value of the header `name` in a request head, or nothing.
std::optional<std::string> HeaderValue(const std::string& head, const std::string& name) {
  const std::size_t at = head.find("\r\n" + name + ": ");
  if (at == std::string::npos) return std::nullopt;
  const std::size_t start = at + name.size() + 4;
  return head.substr(start, head.find("\r\n", start) - start);
}

TEST(HostileClientState, ThirtyThousandCookiesInOneHeadCostLittleAndBoundTheNextCookieHeader) {
  constexpr int kCookies = 30000;
  std::string response = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n";
  for (int i = 0; i < kCookies; ++i)
    response += "Set-Cookie: c" + std::to_string(i) + "=v; Path=/\r\n";
  response += "\r\nok";
  ASSERT_LT(response.size(), 1024u * 1024u);  // within the head bound: the client must read it
  TSecondRequest server(response);
  TIdHTTP http;

  const auto cpuStart = ThreadCpuTime();
  EXPECT_EQ(http.Get(server.Address()), "ok");
  // Quadratic storing took seconds of processor time here; tens of milliseconds now, a few
  // hundred under the sanitizers. Processor time of this thread: a busy machine does not count.
  EXPECT_LE(ThreadCpuTime() - cpuStart, 2s);

  EXPECT_EQ(http.Get(server.Address()), "ok");
  // The newest cookies of the domain, in the order they came.
  std::string expected;
  for (int i = kCookies - static_cast<int>(TIdCookieManager::MaxCookiesPerDomain); i < kCookies;
       ++i)
    expected += (expected.empty() ? "" : "; ") + ("c" + std::to_string(i)) + "=v";
  EXPECT_EQ(HeaderValue(server.Head(), "Cookie"), expected);
}

struct TChallengeRow {
  const char* Name;
  std::string Challenges;                    // header lines of the 401 response
  std::optional<std::string> Authorization;  // on the next request
};

void PrintTo(const TChallengeRow& row, std::ostream* out) { *out << row.Name; }

class HostileChallengeTest : public testing::TestWithParam<TChallengeRow> {};

TEST_P(HostileChallengeTest, OnlyABasicSchemeBringsCredentials) {
  const TChallengeRow& row = GetParam();
  TSecondRequest server("HTTP/1.1 401 Unauthorized\r\n" + row.Challenges +
                        "Content-Length: 0\r\nConnection: close\r\n\r\n");
  TIdHTTP http;
  try {
    http.Get(server.Address());
    ADD_FAILURE() << "a 401 did not fail";
  } catch (const EIdHTTPProtocolException& failure) {
    EXPECT_EQ(failure.Message(), "HTTP/1.1 401 Unauthorized");
  }
  EXPECT_EQ(http.Get(server.Address()), "ok");
  EXPECT_EQ(HeaderValue(server.Head(), "Authorization"), row.Authorization);
}

INSTANTIATE_TEST_SUITE_P(
    Challenges, HostileChallengeTest,
    testing::Values(
        // Mended: "Basic" inside a quoted parameter once brought credentials.
        TChallengeRow{"DigestQuotingBasic",
                      "WWW-Authenticate: Digest realm=\"a, Basic b\", nonce=\"x\"\r\n",
                      std::nullopt},
        TChallengeRow{"DigestWithBasicParameter",
                      "WWW-Authenticate: Digest realm=\"x\", basic=1\r\n", std::nullopt},
        TChallengeRow{"Basic", "WWW-Authenticate: Basic realm=\"x\"\r\n", "Basic Og=="},
        TChallengeRow{"LowerCaseBasic", "WWW-Authenticate: basic\r\n", "Basic Og=="},
        TChallengeRow{"BasicAfterDigestInOneHeader",
                      "WWW-Authenticate: Digest realm=\"x\", nonce=\"y\", Basic realm=\"z\"\r\n",
                      "Basic Og=="},
        TChallengeRow{"BasicInASecondHeader",
                      "WWW-Authenticate: Digest realm=\"x\"\r\nWWW-Authenticate: BASIC\r\n",
                      "Basic Og=="}),
    [](const auto& row) { return row.param.Name; });

}  // namespace
