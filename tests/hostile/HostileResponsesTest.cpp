// The real client against a loopback server that misbehaves: every case must end within its
// bound, with the exception and message the user is documented to see, holding no more memory
// than the bytes it was sent call for; and the same client must work for the next command.
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "HeapWatch.h"
#include "HostileServer.h"
#include "IdExceptions.h"
#include "TIdHTTP.h"

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

constexpr std::size_t MiB = 1024 * 1024;
// Shortened in the tests so a stall costs a fraction of a second; the error body keeps its own.
constexpr std::chrono::milliseconds kReadTimeout = 300ms;
// The period of the transfer-rate floor (1,024 bytes in each), shortened from 30 s; longer than
// the error body's 2 s, so a stalled error body still ends by that bound.
constexpr std::chrono::milliseconds kRateFloorPeriod = 2500ms;
// How often a trickling server sends its next piece: well within the read time-out.
constexpr std::chrono::milliseconds kTrickleInterval = 100ms;
// Shortened from 30 s, as the read time-out is.
constexpr std::chrono::milliseconds kSendTimeout = 300ms;
// Shortened so a flood reaches the bound quickly; the shipped bound is far above any thread.
constexpr std::uint64_t kMaxBodySize = 8 * MiB;
// What a client cut off by the body bound may hold: a growing body string's old and new
// storage (three times the bound) and a few receive blocks; far below what the flood sends.
constexpr std::size_t kFloodHeap = 3 * kMaxBodySize + 4 * MiB;
// What the server sends at most of an endless stream: well past every bound.
constexpr std::uint64_t kFloodLimit = 64 * MiB;

const std::string kReset = "Socket Error # 10054\r\nConnection reset by peer.";
const std::string kClosed = "Connection Closed Gracefully.";
const std::string kTimeout = "Read Timeout";
const std::string kHeadTooLarge = "Max header size exceeded.";
const std::string kTooManyInterim = "Max interim responses exceeded.";
const std::string kBodyTooLarge = "Max body size exceeded.";

constexpr std::string_view kOkChunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";

struct THostileCase {
  const char* name;
  THostileServer::TScript script;
  const std::type_info* failure;
  std::string message;
  // The bound that ends the call, for a failure that is a time-out; zero for one that is not.
  std::chrono::milliseconds atLeast{0};
  std::size_t maxHeap = 4 * MiB;  // most the client may hold at once
  std::string threadNumber = "1154557058";
  // The call does work of its own size before the bound starts counting: the bound is only a
  // floor to the whole call.
  bool workBeforeTheBound = false;
};

// A failing row names itself.
void PrintTo(const THostileCase& row, std::ostream* out) { *out << row.name; }

// The server's answer: the request read, then `script`.
THostileServer::TScript Answer(std::function<void(THostileConnection&)> script) {
  return [script](THostileConnection& connection) {
    if (connection.ReadRequestHead()) script(connection);
  };
}

THostileServer::TScript SendThen(std::string bytes, void (THostileConnection::*then)()) {
  return Answer([bytes, then](THostileConnection& c) {
    if (c.Send(bytes)) (c.*then)();
  });
}

THostileServer::TScript SendAndClose(std::string bytes) {
  return Answer([bytes](THostileConnection& c) { c.Send(bytes); });
}

THostileServer::TScript Flood(std::string head, std::string piece) {
  return Answer([head, piece](THostileConnection& c) {
    if (c.Send(head)) c.SendRepeatedly(piece, kFloodLimit);
  });
}

// Sends `head`, then `piece` every kTrickleInterval until the client goes.
THostileServer::TScript Trickle(std::string head, std::string piece) {
  return Answer([head, piece](THostileConnection& c) {
    if (!c.Send(head)) return;
    do std::this_thread::sleep_for(kTrickleInterval);
    while (c.Send(piece));
  });
}

std::string Filler(std::size_t size) { return std::string(size, 'x'); }

// A time-out ends the call at its bound, not before; and well before a second bound of the same
// length would have ended it, busy machine or not. Past that, the call waited on something else.
void ExpectEndedAtItsBound(TClock::duration elapsed, std::chrono::milliseconds bound) {
  EXPECT_GE(elapsed, bound);
  EXPECT_LT(elapsed, 2 * bound);
}

// A client with the tests' shortened bounds.
void ShortenBounds(TIdHTTP& http) {
  http.ReadTimeout = kReadTimeout;
  http.Limits().MaxBodySize = kMaxBodySize;
  http.SendTimeout = kSendTimeout;
  http.MinTransferPeriod = kRateFloorPeriod;
}

class HostileServerTest : public testing::TestWithParam<THostileCase> {};

TEST_P(HostileServerTest, FailsWithinItsBoundWithTheDocumentedMessage) {
  const THostileCase& row = GetParam();
  int connections = 0;
  THostileServer server([&](THostileConnection& connection) {
    if (connections++ == 0) return row.script(connection);
    // Later connections are served well: the client must recover.
    if (connection.ReadRequestHead())
      connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
  });
  TIdHTTP http;
  ShortenBounds(http);

  HeapWatch::Reset();
  const auto start = TClock::now();
  try {
    const std::string body = http.Get(server.ThreadAddress(row.threadNumber));
    ADD_FAILURE() << "returned a body of " << body.size() << " bytes";
  } catch (const EIdException& failure) {
    EXPECT_EQ(typeid(failure), *row.failure) << typeid(failure).name();
    EXPECT_EQ(failure.Message(), row.message);
  } catch (const std::exception& other) {
    ADD_FAILURE() << "not a failure of the client: " << typeid(other).name() << ": "
                  << other.what();
  }
  // A failure that is not a time-out is bounded by what it checks (the message, the memory
  // held), not by how busy the machine is.
  const auto elapsed = TClock::now() - start;
  if (row.workBeforeTheBound)
    EXPECT_GE(elapsed, row.atLeast);
  else if (row.atLeast > 0ms)
    ExpectEndedAtItsBound(elapsed, row.atLeast);
  EXPECT_LE(HeapWatch::PeakBytes(), row.maxHeap);
  EXPECT_LE(HeapWatch::LargestBytes(), row.maxHeap);

  EXPECT_EQ(http.Get(server.ThreadAddress()), "ok");
}

const std::string kMiBOfData = Filler(MiB);

INSTANTIATE_TEST_SUITE_P(
    Resets, HostileServerTest,
    testing::Values(
        THostileCase{"BeforeTheStatusLine", Answer(&THostileConnection::Reset),
                     &typeid(EIdSocketError), kReset},
        THostileCase{"InTheHead",
                     SendThen("HTTP/1.1 200 OK\r\nContent-Ty", &THostileConnection::Reset),
                     &typeid(EIdSocketError), kReset},
        THostileCase{"InALengthBody",
                     SendThen("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + Filler(5000),
                              &THostileConnection::Reset),
                     &typeid(EIdSocketError), kReset},
        THostileCase{"InABodyUntilClose",
                     SendThen("HTTP/1.1 200 OK\r\n\r\n" + Filler(5000), &THostileConnection::Reset),
                     &typeid(EIdSocketError), kReset},
        THostileCase{"InAChunkedBody",
                     SendThen(std::string(kOkChunked) + "1000\r\n" + Filler(100),
                              &THostileConnection::Reset),
                     &typeid(EIdSocketError), kReset}),
    [](const auto& row) { return row.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Stalls, HostileServerTest,
    testing::Values(
        THostileCase{"BeforeTheStatusLine", Answer(&THostileConnection::Stall),
                     &typeid(EIdReadTimeout), kTimeout, kReadTimeout},
        THostileCase{"InTheStatusLine", SendThen("HTTP/1.1 2", &THostileConnection::Stall),
                     &typeid(EIdReadTimeout), kTimeout, kReadTimeout},
        THostileCase{
            "InTheHead",
            SendThen("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n", &THostileConnection::Stall),
            &typeid(EIdReadTimeout), kTimeout, kReadTimeout},
        THostileCase{"InALengthBody",
                     SendThen("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc",
                              &THostileConnection::Stall),
                     &typeid(EIdReadTimeout), kTimeout, kReadTimeout},
        THostileCase{"InABodyUntilClose",
                     SendThen("HTTP/1.0 200 OK\r\n\r\nabc", &THostileConnection::Stall),
                     &typeid(EIdReadTimeout), kTimeout, kReadTimeout},
        THostileCase{"InAChunkedBody",
                     SendThen(std::string(kOkChunked) + "5\r\nab", &THostileConnection::Stall),
                     &typeid(EIdReadTimeout), kTimeout, kReadTimeout},
        // A failure response's body waits 2,000 ms, whatever the client's own setting.
        THostileCase{"InAnErrorBody",
                     SendThen("HTTP/1.1 404 Not Found\r\nContent-Length: 10\r\n\r\nabc",
                              &THostileConnection::Stall),
                     &typeid(EIdReadTimeout), kTimeout, 2000ms}),
    [](const auto& row) { return row.param.name; });

// A byte now and then keeps every read within its time-out; the rate floor ends the call at the
// end of the first period that falls short.
INSTANTIATE_TEST_SUITE_P(
    Trickles, HostileServerTest,
    testing::Values(THostileCase{"OneHeadByteAtATime", Trickle("HTTP/1.1 200 OK\r\nX-Slow: ", "a"),
                                 &typeid(EIdReadTimeout), kTimeout, kRateFloorPeriod},
                    THostileCase{"OneBodyByteAtATime",
                                 Trickle("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n", "x"),
                                 &typeid(EIdReadTimeout), kTimeout, kRateFloorPeriod},
                    THostileCase{"OneChunkAtATime", Trickle(std::string(kOkChunked), "1\r\nx\r\n"),
                                 &typeid(EIdReadTimeout), kTimeout, kRateFloorPeriod},
                    THostileCase{
                        "OneErrorBodyByteAtATime",
                        Trickle("HTTP/1.1 404 Not Found\r\nContent-Length: 100000\r\n\r\n", "x"),
                        &typeid(EIdReadTimeout), kTimeout, kRateFloorPeriod}),
    [](const auto& row) { return row.param.name; });

// A request far larger than the buffers between client and server (a thread number of 24 MiB)
// to a server that reads nothing: sending has its bound too.
const std::string kHugeThreadNumber(24 * MiB, '1');

INSTANTIATE_TEST_SUITE_P(Sends, HostileServerTest,
                         testing::Values(THostileCase{
                             "ToAServerThatReadsNothing", &THostileConnection::IgnoreEverything,
                             &typeid(EIdSocketError),
                             "Socket Error # 10060\r\nConnection timed out.", kSendTimeout,
                             16 * kHugeThreadNumber.size(), kHugeThreadNumber, true}),
                         [](const auto& row) { return row.param.name; });

INSTANTIATE_TEST_SUITE_P(
    TruncatedChunkedBodies, HostileServerTest,
    testing::Values(
        THostileCase{"InTheData", SendAndClose(std::string(kOkChunked) + "10\r\nabc"),
                     &typeid(EIdConnClosedGracefully), kClosed},
        THostileCase{"InASizeLine", SendAndClose(std::string(kOkChunked) + "5\r\nhello\r\n1"),
                     &typeid(EIdConnClosedGracefully), kClosed},
        THostileCase{"BeforeTheLastChunk", SendAndClose(std::string(kOkChunked) + "5\r\nhello\r\n"),
                     &typeid(EIdConnClosedGracefully), kClosed},
        THostileCase{"InTheTrailer",
                     SendAndClose(std::string(kOkChunked) + "5\r\nhello\r\n0\r\nX-Sum: 1\r\n"),
                     &typeid(EIdConnClosedGracefully), kClosed},
        // The largest size there is: memory grows only with the data that really comes.
        THostileCase{"AfterAHugeChunkSize",
                     SendAndClose(std::string(kOkChunked) + "ffffffffffffffff\r\n" + kMiBOfData),
                     &typeid(EIdConnClosedGracefully), kClosed, 0ms, 4 * MiB}),
    [](const auto& row) { return row.param.name; });

INSTANTIATE_TEST_SUITE_P(
    EndlessStreams, HostileServerTest,
    testing::Values(
        THostileCase{"InterimResponses", Flood("", "HTTP/1.1 100 Continue\r\n\r\n"),
                     &typeid(EIdException), kTooManyInterim},
        THostileCase{"EarlyHints", Flood("", "HTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n"),
                     &typeid(EIdException), kTooManyInterim},
        // Each interim head sets a cookie of a new name; the store must not grow without end.
        THostileCase{"InterimResponsesSettingCookies", Answer([](THostileConnection& c) {
                       for (int i = 0; i < 10000; ++i)
                         if (!c.Send("HTTP/1.1 100 Continue\r\nSet-cookie: c" + std::to_string(i) +
                                     "=" + Filler(1000) + "; path=/\r\n\r\n"))
                           return;
                     }),
                     &typeid(EIdException), kTooManyInterim},
        THostileCase{"HeaderLines",
                     Flood("HTTP/1.1 200 OK\r\n", "X-Filler: " + Filler(100) + "\r\n"),
                     &typeid(EIdException), kHeadTooLarge},
        THostileCase{"ContinuationLines", Flood("HTTP/1.1 200 OK\r\nX-Filler: a\r\n", " b\r\n"),
                     &typeid(EIdException), kHeadTooLarge},
        // The trailer is header lines too, and shares the head's bound.
        THostileCase{"TrailerLines",
                     Flood(std::string(kOkChunked) + "5\r\nhello\r\n0\r\n",
                           "X-Trailer: " + Filler(100) + "\r\n"),
                     &typeid(EIdException), kHeadTooLarge},
        THostileCase{"StatusLine", Flood("", Filler(4096)), &typeid(EIdReadLnMaxLineLengthExceeded),
                     "Max line length exceeded."},
        THostileCase{"BodyUntilClose", Flood("HTTP/1.1 200 OK\r\n\r\n", kMiBOfData),
                     &typeid(EIdException), kBodyTooLarge, 0ms, kFloodHeap},
        THostileCase{"HugeContentLength",
                     Flood("HTTP/1.1 200 OK\r\nContent-Length: 1099511627776\r\n\r\n", kMiBOfData),
                     &typeid(EIdException), kBodyTooLarge, 0ms, kFloodHeap},
        THostileCase{"HugeChunkSize",
                     Flood(std::string(kOkChunked) + "ffffffffffffffff\r\n", kMiBOfData),
                     &typeid(EIdException), kBodyTooLarge, 0ms, kFloodHeap},
        THostileCase{"Chunks", Flood(std::string(kOkChunked), "1000\r\n" + Filler(4096) + "\r\n"),
                     &typeid(EIdException), kBodyTooLarge, 0ms, kFloodHeap},
        THostileCase{"ErrorBody", Flood("HTTP/1.1 404 Not Found\r\n\r\n", kMiBOfData),
                     &typeid(EIdException), kBodyTooLarge, 0ms, kFloodHeap},
        // Empty lines before a status line count against the head's bound.
        THostileCase{"EmptyLinesBeforeTheStatusLine", Flood("", "\r\n"), &typeid(EIdException),
                     kHeadTooLarge}),
    [](const auto& row) { return row.param.name; });

// Four times the body bound of zeros, compressed by zlib into a few kilobytes.
std::string CompressedZeros() {
  const std::string zeros(4 * kMaxBodySize, '\0');
  uLongf size = compressBound(static_cast<uLong>(zeros.size()));
  std::string compressed(size, '\0');
  EXPECT_EQ(
      compress2(reinterpret_cast<Bytef*>(compressed.data()), &size,
                reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uLong>(zeros.size()), 9),
      Z_OK);
  compressed.resize(size);
  return compressed;
}

// A small body whose decoding would be far larger than the bound: the decoded bytes count
// against it, and no more than the bound is ever made.
INSTANTIATE_TEST_SUITE_P(
    CompressedBombs, HostileServerTest,
    testing::Values(THostileCase{
        "DeflateOfFourTimesTheBound", SendAndClose([] {
          const std::string body = CompressedZeros();
          return "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: " +
                 std::to_string(body.size()) + "\r\n\r\n" + body;
        }()),
        &typeid(EIdException), kBodyTooLarge, 0ms, kFloodHeap}),
    [](const auto& row) { return row.param.name; });

// A server that misbehaves in ways that must not cost the user a command: every command gives
// its body, and the client opens a new connection exactly where the old one cannot be trusted.
struct TRecoveryCase {
  const char* name;
  // Serves the connection accepted as number `index` (from 0).
  std::function<void(THostileConnection&, int index)> script;
  int commands;
  int connections;                     // the client opens in all
  std::chrono::milliseconds pause{0};  // between commands
  std::string body = "ok";
};

void PrintTo(const TRecoveryCase& row, std::ostream* out) { *out << row.name; }

const std::string kOk = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";

// Answers every request on the connection with `reply`.
void ServeEach(THostileConnection& c, const std::string& reply) {
  while (c.ReadRequestHead() && c.Send(reply)) {
  }
}

// Answers the first request with kOk, then, while the client is idle, sends `stray`; the
// connection stays open (and answers) when `keepOpen`, or closes.
void StrayWhileIdle(THostileConnection& c, const std::string& stray, bool keepOpen) {
  if (!c.ReadRequestHead() || !c.Send(kOk)) return;
  std::this_thread::sleep_for(20ms);
  if (c.Send(stray) && keepOpen) ServeEach(c, kOk);
}

class HostileServerRecovery : public testing::TestWithParam<TRecoveryCase> {};

TEST_P(HostileServerRecovery, EveryCommandSucceeds) {
  const TRecoveryCase& row = GetParam();
  int accepted = 0;
  THostileServer server([&](THostileConnection& c) { row.script(c, accepted++); });
  TIdHTTP http;
  ShortenBounds(http);
  for (int command = 1; command <= row.commands; ++command) {
    SCOPED_TRACE("command " + std::to_string(command));
    try {
      EXPECT_EQ(http.Get(server.ThreadAddress()), row.body);
    } catch (const EIdException& failure) {
      ADD_FAILURE() << typeid(failure).name() << ": \"" << failure.Message() << '"';
    }
    std::this_thread::sleep_for(row.pause);
  }
  EXPECT_EQ(server.Connections(), row.connections);
}

INSTANTIATE_TEST_SUITE_P(
    Loopback, HostileServerRecovery,
    testing::Values(
        // The stray CR LF would be read as the next status line, and that line as a header.
        TRecoveryCase{
            "StrayLineEndAfterALengthBody",
            [](THostileConnection& c, int index) { ServeEach(c, index == 0 ? kOk + "\r\n" : kOk); },
            3, 2},
        TRecoveryCase{"ByteThenCloseWhileIdle",
                      [](THostileConnection& c, int index) {
                        if (index == 0) return StrayWhileIdle(c, "X", false);
                        ServeEach(c, kOk);
                      },
                      3, 2, 200ms},
        TRecoveryCase{"ByteWhileIdleOnAKeptConnection",
                      [](THostileConnection& c, int index) {
                        if (index == 0) return StrayWhileIdle(c, "X", true);
                        ServeEach(c, kOk);
                      },
                      3, 2, 200ms},
        // Read as a length of 2, not as a body up to the close: no wait, no second connection.
        TRecoveryCase{"StrayCarriageReturnAfterTheContentLength",
                      [](THostileConnection& c, int) {
                        ServeEach(c, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\r\n\r\nok");
                      },
                      3, 1},
        // A slow line (about 2.5 KB/s) stays above the rate floor for more than one period.
        TRecoveryCase{"SlowLineAboveTheRateFloor",
                      [](THostileConnection& c, int) {
                        while (c.ReadRequestHead() &&
                               c.Send("HTTP/1.1 200 OK\r\nContent-Length: 7680\r\n\r\n")) {
                          for (int piece = 0; piece < 30; ++piece) {
                            std::this_thread::sleep_for(kTrickleInterval);
                            if (!c.Send(Filler(256))) return;
                          }
                        }
                      },
                      1, 1, 0ms, Filler(7680)}),
    [](const auto& row) { return row.param.name; });

// A host whose SYNs go unanswered fails at the connect bound with the message for 10060, and
// the client goes on to the next server.
TEST(HostileServer, SilentHostFailsAtTheConnectBound) {
  constexpr std::chrono::milliseconds kConnectTimeout = 500ms;
  const TSilentHost silent;
  TIdHTTP http;
  http.SystemConnectTimeout = kConnectTimeout;
  const auto start = TClock::now();
  try {
    http.Get("http://127.0.0.1:" + std::to_string(silent.Port()) + "/news4vip/dat/1.dat");
    ADD_FAILURE() << "connected to a silent host";
  } catch (const EIdSocketError& failure) {
    EXPECT_EQ(failure.Message(), "Socket Error # 10060\r\nConnection timed out.");
    EXPECT_EQ(failure.LastError(), 10060);
  }
  ExpectEndedAtItsBound(TClock::now() - start, kConnectTimeout);

  THostileServer server([](THostileConnection& c) { ServeEach(c, kOk); });
  EXPECT_EQ(http.Get(server.ThreadAddress()), "ok");
}

// A server that accepts the TCP connection and never answers the TLS handshake: the handshake
// is part of connecting, so it fails at the connect bound, counted from the connect's start,
// before any request byte.
TEST(HostileServer, StalledTlsHandshakeFailsAtTheConnectBound) {
  constexpr std::chrono::milliseconds kConnectTimeout = 500ms;
  THostileServer server([](THostileConnection& c) { c.Stall(); });
  TIdHTTP http;
  http.SystemConnectTimeout = kConnectTimeout;
  const auto start = TClock::now();
  try {
    http.Get("https://127.0.0.1:" + std::to_string(server.Port()) + "/news4vip/dat/1.dat");
    ADD_FAILURE() << "a body from a server that never answered the handshake";
  } catch (const EIdSocketError& failure) {
    EXPECT_EQ(failure.Message(), "Socket Error # 10060\r\nConnection timed out.");
  }
  const auto elapsed = TClock::now() - start;
  EXPECT_GE(elapsed, kConnectTimeout);
  EXPECT_LE(elapsed, kConnectTimeout + 2s);
}

// A name's addresses are tried in order, and all of them within the one connect bound: two
// silent addresses end the connect at the bound, not at twice it; a refusing address passes
// the turn to the next.
TEST(HostileServer, AddressesAreTriedInOrderWithinTheOneConnectBound) {
  constexpr std::chrono::milliseconds kConnectTimeout = 500ms;
  const TSilentHost first, second;
  std::vector<TPeerAddress> peers = TTcpConnection::Resolve("127.0.0.1", first.Port());
  const std::vector<TPeerAddress> more = TTcpConnection::Resolve("127.0.0.1", second.Port());
  peers.insert(peers.end(), more.begin(), more.end());
  TTcpConnection connection;
  const auto start = TClock::now();
  try {
    connection.Connect(peers, kConnectTimeout);
    ADD_FAILURE() << "connected to a silent host";
  } catch (const EIdSocketError& failure) {
    EXPECT_EQ(failure.LastError(), 10060);
  }
  // Two bounds would end it at twice the one.
  ExpectEndedAtItsBound(TClock::now() - start, kConnectTimeout);

  THostileServer server([](THostileConnection& c) { ServeEach(c, kOk); });
  peers = TTcpConnection::Resolve("::1", server.Port());  // nothing listens there: refused
  const std::vector<TPeerAddress> listening = TTcpConnection::Resolve("127.0.0.1", server.Port());
  peers.insert(peers.end(), listening.begin(), listening.end());
  connection.Connect(peers, kConnectTimeout);
  connection.Send("GET / HTTP/1.1\r\n\r\n", kConnectTimeout);
  while (connection.InputBuffer().size() < kOk.size() && !connection.ClosedByServer() &&
         connection.ReadMore(2s)) {
  }
  EXPECT_EQ(connection.InputBuffer(), kOk);
}

// A body far larger than any thread, but within the shipped bound, arrives whole; the client
// holds it with no more than a growing string's slack on top.
TEST(HostileServer, BodyFarLargerThanAnyThreadArrivesWhole) {
  constexpr std::size_t kSize = 48 * MiB;
  THostileServer server(Answer([](THostileConnection& c) {
    if (c.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")) c.SendRepeatedly(kMiBOfData, kSize);
  }));
  TIdHTTP http;
  HeapWatch::Reset();
  const std::string body = http.Get(server.ThreadAddress());
  EXPECT_EQ(body.size(), kSize);
  EXPECT_EQ(body.find_first_not_of('x'), std::string::npos);
  EXPECT_LE(HeapWatch::PeakBytes(), 3 * kSize + MiB);
}

}  // namespace
