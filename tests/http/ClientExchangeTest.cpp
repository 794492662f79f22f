// The real client against a scripted server on loopback: the bytes it sends, the connections it
// opens, and the body or failure each call gives, one row per situation.
#include <gtest/gtest.h>
#include <zlib.h>

#include <charconv>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "IdExceptions.h"
#include "ScriptedServer.h"
#include "TIdHTTP.h"

namespace {

using namespace std::chrono_literals;

// One Get and what must come of it. If RequestLine, RequestHas and RequestLacks are all empty, the
// request itself is not looked at; setting any of them also demands that exactly one request
// reached the server during the call.
struct TCall {
  // Put into the address with no escaping, so blanks, '#', CR LF and even a NUL reach the client's
  // own address handling.
  std::string Number;  // the thread number typed
  // Compared as a whole, so a changed message text fails the row too. The class is the one that
  // ClassOf names.
  std::string Result;  // "body:" and the bytes, or the exception's class, ": " and its message
  // Given without its CR LF. When it is set, the Host header is checked along with it.
  std::string RequestLine = {};              // the first line sent; empty: not checked
  // Given without line ends. Each is looked for with a CR LF on both sides, so the start of a
  // longer line does not count.
  std::vector<std::string> RequestHas = {};  // header lines the request must hold
  // Looked for anywhere in the request, not as whole lines: "Cookie:" rules the header out
  // whatever its value, and "\r\n " rules out a folded header line.
  std::vector<std::string> RequestLacks = {};
  // Slept before the clock for AtLeast starts. The idle-close row waits 200 ms so that the
  // server's close after 20 ms has arrived by then.
  std::chrono::milliseconds PauseBefore{0};
  // A lower limit alone; nothing here checks that a call was quick.
  std::chrono::milliseconds AtLeast{0};  // the call takes at least this long
};

// Where HostFor points the client. The scripted server is started for each row all the same;
// Refusing and Unresolvable rows leave it alone and expect 0 connections.
enum class TServer { Scripted, ScriptedOnIPv6, Refusing, Unresolvable };

// A row is filled in by position, so a row that sets Requests must spell out Server and
// ReadTimeout first, and a new field belongs at the end with a default. All calls of a row go
// through one client, so its cookies, credentials and open connection carry over from call to
// call.
struct TClientCase {
  const char* Name;
  // One exchange for each request, used up in order whichever connection the request comes on:
  // after a close, the next connection goes on with the next exchange.
  std::vector<TExchange> Script;
  std::vector<TCall> Calls;
  // Compared exactly after the last call. This is how a row proves reuse: two calls with 1 here
  // mean that the second went out on the first one's connection.
  int Connections;  // opened by the client in all
  TServer Server = TServer::Scripted;
  std::chrono::milliseconds ReadTimeout{1000};
  // Shows requests that were repeated or held back: 3 for two calls means that one was sent twice,
  // and 1 for four calls that three were refused before sending.
  int Requests = -1;  // received by the server in all; below zero: not checked
  // Requests that went out on a connection the server was closing; below zero: not checked.
  int Unanswered = -1;
};

// GoogleTest finds this by argument-dependent lookup and names a failing row with it; otherwise it
// would dump the bytes of the struct.
void PrintTo(const TClientCase& row, std::ostream* out) { *out << row.Name; }

// The first match wins, and dynamic_cast also accepts classes derived from the one asked for. A
// class that derives from another in this list therefore has to be tested ahead of it, or it would
// be reported under its base's name.
std::string ClassOf(const EIdException& e) {
  if (dynamic_cast<const EIdHTTPProtocolException*>(&e)) return "EIdHTTPProtocolException";
  if (dynamic_cast<const EIdConnClosedGracefully*>(&e)) return "EIdConnClosedGracefully";
  if (dynamic_cast<const EIdNotConnected*>(&e)) return "EIdNotConnected";
  if (dynamic_cast<const EIdSocketError*>(&e)) return "EIdSocketError";
  if (dynamic_cast<const EIdReadTimeout*>(&e)) return "EIdReadTimeout";
  if (dynamic_cast<const EIdReadLnMaxLineLengthExceeded*>(&e))
    return "EIdReadLnMaxLineLengthExceeded";
  // Also the answer for a derived class that has no line above, so a new exception class needs its
  // own test here before a row can expect it by name.
  return "EIdException";
}

// Each line in `headers` must bring its own CR LF, since Content-Length follows directly. The
// length counts bytes, so a body may hold line ends or compressed data. Ok("one") gives a status
// line, "Content-Length: 3", the empty line and "one".
std::string Ok(const std::string& body, const std::string& headers = "") {
  return "HTTP/1.1 200 OK\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

// The explicit zero length tells the client where the response ends, so the connection can serve
// the next call. `headers` follows the same rule as in Ok.
std::string Status(const std::string& statusLine, const std::string& headers = "") {
  return statusLine + "\r\n" + headers + "Content-Length: 0\r\n\r\n";
}

// Leaves the connection open afterwards. If the bytes are no whole response, the client waits
// until its read time-out: Reply("") is a server that stays silent.
TExchange Reply(std::string bytes) { return {{std::move(bytes)}}; }
// The last duration is the wait before the server closes, here none. With an empty string the
// server reads the request and closes without a byte of answer.
TExchange ReplyAndClose(std::string bytes) { return {{std::move(bytes)}, 0ms, 0ms}; }
// No timed close; instead the server closes once the client's next request is on its way, which is
// the moment at which an idle time-out on the server can cross a new request.
TExchange CloseOnNextRequest(std::string bytes) {
  return {{std::move(bytes)}, 0ms, std::nullopt, true};
}

// The 8 is the length of "X-Long: ", so the line has 16384 characters, exactly the client's
// MaxLineLength. Ended by a bare LF it is still read; ended by CR LF the CR counts as one more
// character and the line is too long.
const std::string kLongLine = "X-Long: " + std::string(16384 - 8, 'a');
// The thread body of the first command: code page 932 bytes with CR LF inside.
const std::string kThread =
    "\x96\xBC\x96\xB3\x82\xB5<>sage<>2006/08/03<>\x82\xA0\x82\xA2\r\n2<><><><>\x95\x5C\n";

// Every row starts with a new server and a new client. The connection count follows from the
// script: a response that ends by the server's close, asks for a close or fails part-way costs a
// new connection for the next call. In the cookie row the longer path goes first, so deep=2
// precedes a=1, while the expired cookie and the one for another domain are left out. In the
// stalling error body row the call takes at least 1900 ms although ReadTimeout is 500 ms, so that
// wait does not follow the row's setting.
const std::vector<TClientCase> kCases = {
    {"FirstCommandSendsExactlyTheRequest",
     {Reply(Ok(kThread))},
     {{"1154557058",
       "body:" + kThread,
       "GET /news4vip/dat/1154557058.dat HTTP/1.1",
       {"Accept: text/html, */*", "User-Agent: Monazilla/1.0"},
       {"Cookie:", "Connection:", "Authorization:"}}},
     1},
    {"SecondCallOnTheSameConnection",
     {Reply(Ok("one")), Reply(Ok("two"))},
     {{"1", "body:one"}, {"2", "body:two", "GET /news4vip/dat/2.dat HTTP/1.1"}},
     1},
    {"HttpOneZeroWithKeepAliveKeepsTheConnection",
     {Reply("HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 3\r\n\r\none"),
      Reply(Ok("two"))},
     {{"1", "body:one"}, {"2", "body:two"}},
     1},
    {"ConnectionCloseInAnyCaseOpensANewConnection",
     {Reply(Ok("one", "Connection:  CLOSE \r\n")), Reply(Ok("two"))},
     {{"1", "body:one"}, {"2", "body:two"}},
     2},
    {"ProxyConnectionCloseOpensANewConnection",
     {Reply(Ok("one", "Proxy-Connection: Close\r\n")), Reply(Ok("two"))},
     {{"1", "body:one"}, {"2", "body:two"}},
     2},
    {"BodyEndedByTheServersCloseOpensANewConnection",
     {ReplyAndClose("HTTP/1.1 200 OK\r\n\r\nuntil close"), Reply(Ok("two"))},
     {{"1", "body:until close"}, {"2", "body:two"}},
     2},
    {"IdleCloseIsNoticedBeforeTheNextRequest",
     {{{Ok("one")}, 0ms, 20ms}, Reply(Ok("two"))},
     {{"1", "body:one"}, {"2", "body:two", "", {}, {}, 200ms}},
     2},
    {"EmptyThreadNumber", {Reply(Ok(""))}, {{"", "body:", "GET /news4vip/dat/.dat HTTP/1.1"}}, 1},
    {"BlankBackslashAndDoubleByteGoOutAsTyped",
     {Reply(Ok("a")), Reply(Ok("b"))},
     {{"12 34\x95\\", "body:a", "GET /news4vip/dat/12 34\x95\\.dat HTTP/1.1"},
      {"12\\34", "body:b", "GET /news4vip/dat/12/34.dat HTTP/1.1"}},
     1},
    {"FragmentEndsTheTarget",
     {Reply(Ok("a")), Reply(Ok("b"))},
     {{"12#34", "body:a", "GET /news4vip/dat/12 HTTP/1.1"},
      {"12#3?4", "body:b", "GET /news4vip/dat/12?4.dat HTTP/1.1"}},
     1},
    {"ContentLengthZeroAnd204AreEmpty",
     {Reply(Ok("")), Reply("HTTP/1.1 204 No Content\r\n\r\n"), Reply(Ok("after"))},
     {{"1", "body:"}, {"2", "body:"}, {"3", "body:after"}},
     1},
    // A thread cut short by the server's close is no whole thread; a cut error body leaves the
    // status line as the message.
    {"ShortContentLengthBodyFailsSayingHowMuchCame",
     {ReplyAndClose("HTTP/1.1 200 OK\r\nContent-Length: 3068\r\n\r\n" + std::string(1558, 'x')),
      ReplyAndClose("HTTP/1.1 404 Not Found\r\nContent-Length: 100\r\n\r\npartial"),
      Reply(Ok("next"))},
     {{"1", "EIdException: The server closed the connection after 1,558 of 3,068 bytes."},
      {"2", "EIdHTTPProtocolException: HTTP/1.1 404 Not Found"},
      {"3", "body:next"}},
     3},
    {"BodyInPiecesUntilClose",
     {{{"HTTP/1.1 200 OK\r\n\r\nfirst,", "second,", "third"}, 30ms, 0ms}},
     {{"1", "body:first,second,third"}},
     1},
    {"ChunkedBodyThenTheNextResponseOnTheSameConnection",
     {{{"HTTP/1.1 200 OK\r\nTransfer-Encoding: CHUNKED\r\n\r\n5;x=y\r\nhello\r\n",
        "B\r\n, chunked w\r\nb \r\norld, again\r\n0\r\nTrailer: HTTP/1.1 500 No\r\n\r\n"},
       20ms},
      Reply(Ok("next"))},
     {{"1", "body:hello, chunked world, again"}, {"2", "body:next"}},
     1},
    {"ErrorStatusesFailWithTheStatusLine",
     {Reply("HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot here!"),
      Reply(Status("HTTP/1.1 301 Moved Permanently", "Location: http://127.0.0.1/x\r\n")),
      Reply(Status("HTTP/1.1 302 Found", "Location: /y\r\n")),
      Reply(Status("HTTP/1.1 304 Not Modified")),
      Reply(Status("HTTP/1.1 200 OK", "Location: /z\r\n")), Reply(Status("HTTP/1.0 503 Busy now")),
      Reply(Ok("still fine"))},
     {{"1", "EIdHTTPProtocolException: HTTP/1.1 404 Not Found"},
      {"2", "EIdHTTPProtocolException: HTTP/1.1 301 Moved Permanently"},
      {"3", "EIdHTTPProtocolException: HTTP/1.1 302 Found"},
      {"4", "EIdHTTPProtocolException: HTTP/1.1 304 Not Modified"},
      {"5", "EIdHTTPProtocolException: HTTP/1.1 200 OK"},
      {"6", "EIdHTTPProtocolException: HTTP/1.0 503 Busy now"},
      {"7", "body:still fine"}},
     2},  // the HTTP/1.0 503 closes the connection
    {"ContinueThenOk",
     {{{"HTTP/1.1 100 Continue\r\n\r\n", Ok("after continue")}, 20ms}},
     {{"1", "body:after continue"}},
     1},
    {"SwitchingProtocolsFails",
     {Reply(Status("HTTP/1.1 101 Switching Protocols"))},
     {{"1", "EIdHTTPProtocolException: HTTP/1.1 101 Switching Protocols"}},
     1},
    {"NoStatusNumberFailsWithTheLine",
     {Reply("HTTP/1.1 OK\r\nContent-Length: 0\r\n\r\n")},
     {{"1", "EIdHTTPProtocolException: HTTP/1.1 OK"}},
     1},
    {"LongestHeaderLineWithLineFeedIsRead",
     {Reply("HTTP/1.1 200 OK\r\n" + kLongLine + "\nContent-Length: 2\r\n\r\nok")},
     {{"1", "body:ok"}},
     1},
    {"LongestHeaderLineWithCrLfFailsAndCloses",
     {Reply("HTTP/1.1 200 OK\r\n" + kLongLine + "\r\nContent-Length: 2\r\n\r\nok"), Reply(Ok("b"))},
     {{"1", "EIdReadLnMaxLineLengthExceeded: Max line length exceeded."}, {"2", "body:b"}},
     2},
    {"CookiesSentBackByTheRules",
     {Reply(Ok("one",
               "Set-Cookie: a=1; Path=/\r\n"
               "Set-Cookie: old=x; Path=/; Expires=Thu, 01-Jan-1970 00:00:00 GMT\r\n"
               "Set-Cookie: deep=2; Path=/news4vip/\r\n"
               "Set-Cookie: away=3; Domain=.other.example; Path=/\r\n"
               "Set-Cookie: bare=4\r\n")),
      Reply(Ok("two")), Reply(Ok("three"))},
     {{"1", "body:one", "", {}, {"Cookie:"}},
      {"2", "body:two", "", {"Cookie: deep=2; a=1; bare=4"}},
      {"3", "body:three", "", {"Cookie: deep=2; a=1; bare=4"}}},
     1},
    {"CookiesOfAFailingResponseAreKept",
     {Reply(Status("HTTP/1.1 403 Forbidden", "Set-Cookie: seen=yes; Path=/\r\n")), Reply(Ok("ok"))},
     {{"1", "EIdHTTPProtocolException: HTTP/1.1 403 Forbidden"},
      {"2", "body:ok", "", {"Cookie: seen=yes"}}},
     1},
    {"BasicChallengeSendsEmptyCredentialsFromThenOn",
     {Reply(Status("HTTP/1.1 401 Unauthorized", "WWW-Authenticate: basic realm=\"board\"\r\n")),
      Reply(Ok("in")), Reply(Ok("still in"))},
     {{"1", "EIdHTTPProtocolException: HTTP/1.1 401 Unauthorized", "", {}, {"Authorization:"}},
      {"2", "body:in", "", {"Authorization: Basic Og=="}},
      {"3", "body:still in", "", {"Authorization: Basic Og=="}}},
     1},
    {"RefusedConnection",
     {},
     {{"1", "EIdSocketError: Socket Error # 10061\r\nConnection refused."}},
     0,
     TServer::Refusing},
    {"UnresolvableHost",
     {},
     {{"1", "EIdSocketError: Socket Error # 11001\r\nHost not found."}},
     0,
     TServer::Unresolvable},
    {"AcceptAndCloseWithoutAnswer",
     {ReplyAndClose(""), Reply(Ok("b"))},
     {{"1", "EIdConnClosedGracefully: Connection Closed Gracefully."}, {"2", "body:b"}},
     2},
    {"CloseWithinTheHeadOfA200IsUndefined",
     {ReplyAndClose("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n")},
     {{"1", "EIdException: Undefined situation"}},
     1},
    {"CloseWithinTheHeadOfAChunked404IsNotConnected",
     {ReplyAndClose("HTTP/1.1 404 Not Found\r\nTransfer-Encoding: chunked\r\n")},
     {{"1", "EIdNotConnected: Not Connected"}},
     1},
    {"CloseWithinTheHeadOfAPlain404FailsWithTheStatusLine",
     {ReplyAndClose("HTTP/1.1 404 Not Found\r\nContent-Length: 5\r\n")},
     {{"1", "EIdHTTPProtocolException: HTTP/1.1 404 Not Found"}},
     1},
    {"ErrorBodyStallingTwoSecondsIsAReadTimeout",
     {Reply("HTTP/1.1 404 Not Found\r\nContent-Length: 100\r\n\r\nonly this"), Reply(Ok("b"))},
     {{"1", "EIdReadTimeout: Read Timeout", "", {}, {}, 0ms, 1900ms}, {"2", "body:b"}},
     2,
     TServer::Scripted,
     500ms},
    {"SilentServerIsAReadTimeoutAndTheConnectionIsClosed",
     {Reply(""), Reply(Ok("b"))},
     {{"1", "EIdReadTimeout: Read Timeout", "", {}, {}, 0ms, 300ms}, {"2", "body:b"}},
     2,
     TServer::Scripted,
     300ms},
    {"LineBreaksAndNulInTheNumberAreRefusedBeforeSending",
     {Reply(Ok("b"))},
     {{"1\r\nX-Injected: 1",
       "EIdException: Invalid character in the request address (CR, LF or NUL)."},
      {"1\n", "EIdException: Invalid character in the request address (CR, LF or NUL)."},
      {std::string("1\0", 2),
       "EIdException: Invalid character in the request address (CR, LF or NUL)."},
      {"2", "body:b", "GET /news4vip/dat/2.dat HTTP/1.1", {}, {"X-Injected"}}},
     1,
     TServer::Scripted,
     1000ms,
     1},
};

// Where the older rules showed a wrong page as a success, lost a page, or were refused by
// servers: each row failed with the older rule.
const std::string kChunkedAfterALength =
    "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n18\r\n"
    "a<>b<>c<>d\r\ne<>f<>g<>h\r\n\r\n0\r\n\r\n";
// Expected for lengths that differ, such as 5 and 12. The same value repeated, as in "550, 550",
// counts as one length and succeeds.
const std::string kConflict = "EIdException: Conflicting Content-Length values in the response.";
// Expected for "zz", for "-5" and for a 1 with sixteen zeros, which in hexadecimal is 2^64, one
// more than 64 bits can hold.
const std::string kBadChunk = "EIdException: Invalid chunk size in the response.";
// Ends with the empty line, so rows append chunks directly. To add a header, a row cuts off the
// last two bytes, appends the header line and writes the closing CR LF again.
const std::string kChunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
// Cookies that make a Cookie header of over 2 KB.
const std::string kBigCookies = "Set-Cookie: c0=" + std::string(700, 'a') + "; Path=/\r\n" +
                                "Set-Cookie: c1=" + std::string(700, 'b') + "; Path=/\r\n" +
                                "Set-Cookie: c2=" + std::string(700, 'c') + "; Path=/\r\n";
// The cookies share one path, so they are expected in the order in which they were set. The line
// has 8 + 3 * 703 + 2 * 2 = 2121 characters and must arrive unfolded.
const std::string kBigCookieLine = "Cookie: c0=" + std::string(700, 'a') +
                                   "; c1=" + std::string(700, 'b') +
                                   "; c2=" + std::string(700, 'c');

// `text` compressed by zlib: `windowBits` 16 + MAX_WBITS makes gzip, MAX_WBITS zlib's deflate,
// -MAX_WBITS bare deflate.
std::string Compressed(const std::string& text, int windowBits) {
  // The zeroed members matter: null zalloc and zfree make zlib use its own allocator, and
  // deflateInit2 reads them.
  z_stream stream{};
  // Level 9 is the strongest compression and 8 is zlib's default memory level; `windowBits` alone
  // decides which wrapper the data gets.
  EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // Asked for after deflateInit2, because the bound depends on the stream's settings. It is room
  // enough for a single deflate call to finish.
  std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
  // zlib declares its input pointer without const by default, but deflate only reads through it.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  // zlib now holds a pointer into `out`, so the string must not be resized before deflate has
  // returned.
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  // Z_STREAM_END means that all input and the trailer are written; Z_OK would mean that the output
  // room ran out and the data is incomplete.
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  // Cuts the string from the bound to the bytes really written. Without this, zero bytes would
  // follow the stream, and Ok would count them in Content-Length.
  out.resize(stream.total_out);
  // Frees zlib's internal state; total_out had to be read before this, and `out` does not depend
  // on the stream.
  deflateEnd(&stream);
  return out;
}

// Writes the size as a chunk header wants it: hexadecimal with no prefix and no leading zeros, so
// 26 gives "1a" and 0 gives "0".
std::string HexSize(std::size_t size) {
  // A 64-bit size has at most 16 hexadecimal digits, so to_chars cannot run out of room and its
  // error code needs no check.
  char digits[20];
  // to_chars writes no terminating NUL; the returned pointer is the one sign of where the digits
  // end.
  const auto end = std::to_chars(digits, digits + sizeof digits, size, 16).ptr;
  return std::string(digits, end);
}

// Computed during static initialisation, which runs from top to bottom within a file, so it must
// stay below kThread. Rows cut it on purpose: after 16 bytes to spread it over two chunks, and 4
// bytes before its end, inside the gzip trailer, to make it incomplete.
const std::string kGzipThread = Compressed(kThread, 16 + MAX_WBITS);
// Carries its CR LF, as Ok and Status expect of their headers.
const std::string kGzip = "Content-Encoding: gzip\r\n";

// Where Requests exceeds the number of calls, the client repeated a request. In the row retried
// once, call 2 loses its kept connection and succeeds on a second one; call 3 loses that one, is
// sent again on a third and fails when this closes too; call 4 opens a fourth. That makes 1 + 2 +
// 2 + 1 = 6 requests on 4 connections. Once a whole status line has arrived, a failure is final
// and the request is not sent again.
const std::vector<TClientCase> kHttpRuleCases = {
    // A server may compress the thread although the request asked for no coding: the page is
    // the thread, never the compressed bytes.
    {"GzipCodedBodyIsDecoded",
     {Reply(Ok(kGzipThread, kGzip)),
      Reply(Ok(kGzipThread + Compressed("more", 16 + MAX_WBITS), "Content-Encoding: X-GZIP\r\n")),
      Reply(kChunkedHead.substr(0, kChunkedHead.size() - 2) + kGzip + "\r\n10\r\n" +
            kGzipThread.substr(0, 16) + "\r\n" + HexSize(kGzipThread.size() - 16) + "\r\n" +
            kGzipThread.substr(16) + "\r\n0\r\n\r\n"),
      Reply(Ok("", kGzip)), Reply(Ok("plain", "Content-Encoding: identity\r\n"))},
     {{"1", "body:" + kThread},
      {"2", "body:" + kThread + "more"},
      {"3", "body:" + kThread},
      {"4", "body:"},
      {"5", "body:plain"}},
     1},
    {"DeflateWrappedOrBareIsDecoded",
     {Reply(Ok(Compressed(kThread, MAX_WBITS), "Content-Encoding: deflate\r\n")),
      Reply(Ok(Compressed(kThread, -MAX_WBITS), "Content-Encoding: Deflate\r\n")),
      Reply(Ok(Compressed(kGzipThread, MAX_WBITS), "Content-Encoding: gzip, deflate\r\n"))},
     {{"1", "body:" + kThread}, {"2", "body:" + kThread}, {"3", "body:" + kThread}},
     1},
    {"OtherOrDamagedCodingsFail",
     {Reply(Ok("\x1b[31m", "Content-Encoding: br\r\n")), Reply(Ok("not gzip at all", kGzip)),
      Reply(Ok(kGzipThread.substr(0, kGzipThread.size() - 4), kGzip)),
      Reply(Ok(Compressed(kThread, MAX_WBITS) + "tail", "Content-Encoding: deflate\r\n")),
      Reply(Ok("x", "Content-Encoding: gzip, gzip, gzip, gzip, gzip\r\n")), Reply(Ok("next"))},
     {{"1",
       "EIdException: The server sent the thread compressed as \"br\", which this program "
       "cannot undo (it reads gzip and deflate)."},
      {"2", "EIdException: The server's gzip data is damaged (incorrect header check)."},
      {"3", "EIdException: The server's gzip data ends too early: the thread is cut short."},
      {"4", "EIdException: The server's deflate data is damaged (bytes follow its end)."},
      {"5", "EIdException: The server sent the thread with more content codings than 4."},
      {"6", "body:next"}},
     6},  // a failure part-way through a response closes its connection
    // The status line stays the message; a known cause adds a line saying what to do.
    {"KnownCausesAddWhatToDo",
     {Reply(Status("HTTP/1.1 301 Moved Permanently",
                   "Location: https://127.0.0.1/news4vip/dat/1.dat\r\n")),
      Reply(Status("HTTP/1.1 302 Found", "Location: HTTPS://127.0.0.1:8443/x\r\n")),
      Reply(Status("HTTP/1.1 301 Moved Permanently", "Location: https://other.example/x\r\n")),
      Reply(Status("HTTP/1.1 308 Permanent Redirect", "Location: http://127.0.0.1/x\r\n")),
      Reply(Status("HTTP/1.1 301 Moved Permanently", "Location: https://127.0.0.1:99999/\r\n")),
      Reply("HTTP/1.1 400 Bad Request\r\nContent-Length: 53\r\n\r\n"
            "<center>No required SSL certificate was sent</center>"),
      Reply(Ok("next"))},
     {{"1",
       "EIdHTTPProtocolException: HTTP/1.1 301 Moved Permanently\r\nThe board has moved to "
       "https://127.0.0.1/: use --host https://127.0.0.1."},
      {"2",
       "EIdHTTPProtocolException: HTTP/1.1 302 Found\r\nThe board has moved to "
       "https://127.0.0.1:8443/: use --host https://127.0.0.1:8443."},
      {"3", "EIdHTTPProtocolException: HTTP/1.1 301 Moved Permanently"},
      {"4", "EIdHTTPProtocolException: HTTP/1.1 308 Permanent Redirect"},
      {"5", "EIdHTTPProtocolException: HTTP/1.1 301 Moved Permanently"},
      {"6",
       "EIdHTTPProtocolException: HTTP/1.1 400 Bad Request\r\nThe server wants a client "
       "certificate, which this program does not send."},
      {"7", "body:next"}},
     1},
    // Empty lines before the status line are passed over.
    {"EmptyLinesBeforeTheStatusLineArePassedOver",
     {Reply("\r\n\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"), Reply(Ok("next"))},
     {{"1", "body:ok"}, {"2", "body:next"}},
     1},
    // A stray CR LF on the kept connection, then its close, as the next request goes out: the
    // empty line is no status line, so no answer to the request began, and it is sent again.
    {"StrayLineEndThenCloseOnAKeptConnectionIsRetried",
     {Reply(Ok("one")), ReplyAndClose("\r\n"), Reply(Ok("two"))},
     {{"1", "body:one"}, {"2", "body:two"}},
     2,
     TServer::Scripted,
     1000ms,
     3},
    {"ChunkedFramingWinsOverALengthAndTheConnectionCloses",
     {Reply(kChunkedAfterALength), Reply(Ok("next"))},
     {{"1", "body:a<>b<>c<>d\r\ne<>f<>g<>h\r\n"}, {"2", "body:next"}},
     2},
    {"DifferentLengthsFailAndTheConnectionCloses",
     {Reply("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 12\r\n\r\nhello, world"),
      Reply(Ok("next"))},
     {{"1", kConflict}, {"2", "body:next"}},
     2},
    {"EqualLengthsRepeatedOrListedCountAsOne",
     {Reply("HTTP/1.1 200 OK\r\nContent-Length: 550, 550\r\n\r\n" + std::string(550, 'x')),
      Reply("HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Length: 3\r\n\r\nabc")},
     {{"1", "body:" + std::string(550, 'x')}, {"2", "body:abc"}},
     1},
    {"ChunkSizeThatIsNoNumberFailsAndTheConnectionCloses",
     {Reply(kChunkedHead + "zz\r\nabc\r\n0\r\n\r\n"),
      Reply(kChunkedHead + "-5\r\nabcde\r\n0\r\n\r\n"),
      Reply(kChunkedHead + "3\r\nabc\r\n10000000000000000\r\nabc\r\n0\r\n\r\n"), Reply(Ok("next"))},
     {{"1", kBadChunk}, {"2", kBadChunk}, {"3", kBadChunk}, {"4", "body:next"}},
     4},
    {"EarlyHintsAndEveryOther1xxArePassedOver",
     {{{"HTTP/1.1 103 Early Hints\r\nLink: </s.css>; rel=preload\r\n\r\n",
        "HTTP/1.1 102 Processing\r\n\r\n", Ok("the page")},
       20ms},
      Reply(Ok("next"))},
     {{"1", "body:the page"}, {"2", "body:next"}},
     1},
    {"NotModifiedWithALengthFailsAtOnce",
     {Reply("HTTP/1.1 304 Not Modified\r\nContent-Length: 100\r\n\r\n"),
      Reply("HTTP/1.1 204 No Content\r\nContent-Length: 5\r\n\r\n"), Reply(Ok("next"))},
     {{"1", "EIdHTTPProtocolException: HTTP/1.1 304 Not Modified"},
      {"2", "body:"},
      {"3", "body:next"}},
     1},
    // The server closes 100 ms after an HTTP/1.0 response; the next command comes at once.
    {"HttpOneZeroWithoutKeepAliveClosesTheConnection",
     {{{"HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\none"}, 0ms, 100ms}, Reply(Ok("two"))},
     {{"1", "body:one"}, {"2", "body:two"}},
     2,
     TServer::Scripted,
     1000ms,
     2,
     0},
    // The server closes the kept connection, as an idle time-out does, just after the next
    // request has gone out: nothing of it was answered, so it is sent again on a new connection,
    // and that one gives the page.
    {"KeptConnectionClosedAfterTheRequestWentOutIsRetried",
     {CloseOnNextRequest(Ok("one")), Reply(Ok("two"))},
     {{"1", "body:one"}, {"2", "body:two"}},
     2,
     TServer::Scripted,
     1000ms,
     2,
     1},
    {"KeptConnectionClosedOnTheNextRequestIsRetriedOnce",
     {Reply(Ok("one")), ReplyAndClose(""), Reply(Ok("two")), ReplyAndClose(""), ReplyAndClose(""),
      Reply(Ok("three"))},
     {{"1", "body:one"},
      {"2", "body:two"},
      {"3", "EIdConnClosedGracefully: Connection Closed Gracefully."},
      {"4", "body:three"}},
     4,
     TServer::Scripted,
     1000ms,
     6},
    {"FailureAfterAByteOfTheResponseIsNotRetried",
     {Reply(Ok("one")), ReplyAndClose("HTTP/1.1 200 OK\r\n"), Reply(Ok("three"))},
     {{"1", "body:one"},
      {"2", "EIdConnClosedGracefully: Connection Closed Gracefully."},
      {"3", "body:three"}},
     2,
     TServer::Scripted,
     1000ms,
     3},
    {"TransferEncodingOnTwoLinesIsOneList",
     {Reply("HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\nTransfer-Encoding: chunked\r\n\r\n"
            "5\r\nabcde\r\n0\r\n\r\n"),
      Reply("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n"
            "3\r\n\x1f\x8b\x08\r\n0\r\n\r\n"),
      Reply(Ok("next"))},
     {{"1", "body:abcde"},
      {"2", "EIdException: Unsupported transfer coding in the response: gzip."},
      {"3", "body:next"}},
     2},
    {"ConnectionCloseOnAnyLineCloses",
     {Reply(Ok("one", "Connection: keep-alive\r\nConnection: close\r\n")), Reply(Ok("two"))},
     {{"1", "body:one"}, {"2", "body:two"}},
     2},
    {"ChunkDataNotFollowedByItsLineEndFailsAndCloses",
     {Reply(kChunkedHead + "5\r\nabcdeXX\r\n0\r\n\r\n"), Reply(Ok("next"))},
     {{"1", "EIdException: Invalid chunk data end in the response."}, {"2", "body:next"}},
     2},
    // A stray byte on the kept connection, then its close, before a whole status line: no
    // answer to the request began, so it is sent again.
    {"CloseBeforeAWholeStatusLineOnAKeptConnectionIsRetried",
     {Reply(Ok("one")), ReplyAndClose("H"), Reply(Ok("two"))},
     {{"1", "body:one"}, {"2", "body:two"}},
     2,
     TServer::Scripted,
     1000ms,
     3},
    {"LongCookieHeaderIsOneLine",
     {Reply(Ok("one", kBigCookies)), Reply(Ok("two"))},
     {{"1", "body:one"}, {"2", "body:two", "", {kBigCookieLine}, {"\r\n "}}},
     1},
    {"MaxAgeWinsOverExpiresAndZeroOrLessRemoves",
     {Reply(Ok("one", "Set-Cookie: a=1; Path=/\r\nSet-Cookie: z=1; Path=/\r\n")),
      Reply(Ok("two",
               "Set-Cookie: a=x; Path=/; Max-Age=-1\r\n"
               "Set-Cookie: z=x; Path=/; Max-Age=0\r\n"
               "Set-Cookie: b=3; Path=/; Max-Age=3600; Expires=Thu, 01 Jan 1970 00:00:00 GMT\r\n")),
      Reply(Ok("three"))},
     {{"1", "body:one"},
      {"2", "body:two", "", {"Cookie: a=1; z=1"}},
      {"3", "body:three", "", {"Cookie: b=3"}}},
     1},
    {"IPv6AddressInBrackets",
     {Reply(Ok("over IPv6"))},
     {{"1", "body:over IPv6", "GET /news4vip/dat/1.dat HTTP/1.1"}},
     1,
     TServer::ScriptedOnIPv6},
};

// The result serves both as the address's host and as the expected Host header, so it is worked
// out once for each row: a second call for a Refusing row could give another port.
std::string HostFor(const TClientCase& row, const TScriptedServer& server) {
  switch (row.Server) {
    // The scripted server's own port is passed over here; the connect must fail before any request
    // exists.
    case TServer::Refusing:
      return "127.0.0.1:" + std::to_string(UnusedLoopbackPort());
    case TServer::Unresolvable:
      // A label of more than 63 bytes cannot go into a DNS query, so the resolver answers "no
      // such name" itself, whether or not a name server can be reached.
      return std::string(64, 'n') + ".invalid";
    // The brackets keep the colons of the address apart from the one before the port.
    case TServer::ScriptedOnIPv6:
      return "[::1]:" + std::to_string(server.Port());
    case TServer::Scripted:
      // Leaves the switch for the common return below. With no default label, a compiler can warn
      // when a new enumerator is not handled.
      break;
  }
  return "127.0.0.1:" + std::to_string(server.Port());
}

// Has no members: server and client live in the test body, so nothing passes from one row to the
// next. Both tables run through this one fixture.
class ClientExchange : public testing::TestWithParam<TClientCase> {};

// Plays the calls of a row in order, turns each outcome into one string for comparison, then looks
// at the request that the call caused. The totals are compared after the last call, since a retry
// or a new connection may belong to any of them.
TEST_P(ClientExchange, Calls) {
  const TClientCase& row = GetParam();
  // Declared before the client and so destroyed after it: the server is still there when the
  // client goes.
  TScriptedServer server(row.Script, row.Server == TServer::ScriptedOnIPv6);
  const std::string host = HostFor(row, server);
  TIdHTTP client;
  // Also keeps the run short: a server that falls silent costs the row's time-out, 1 s unless the
  // row says otherwise.
  client.ReadTimeout = row.ReadTimeout;
  // Replaces the library's default agent, which the DesignTimeDefaults test checks.
  client.Request.UserAgent = "Monazilla/1.0";
  // The server's list grows over the whole row; this marks where the current call's part begins.
  std::size_t requestsBefore = 0;
  for (const TCall& call : row.Calls) {
    SCOPED_TRACE("thread number \"" + call.Number + "\"");
    // Kept ahead of the clock, or the pause itself would satisfy AtLeast.
    std::this_thread::sleep_for(call.PauseBefore);
    const auto start = std::chrono::steady_clock::now();
    std::string result;
    try {
      // If Get throws, nothing is assigned and the handler fills in the result. An exception that
      // is not an EIdException leaves the test body, and GoogleTest reports it as a failure.
      result = "body:" + client.Get("http://" + host + "/news4vip/dat/" + call.Number + ".dat");
    } catch (const EIdException& e) {
      result = ClassOf(e) + ": " + e.Message();
    }
    // EXPECT and not ASSERT, so the remaining calls still run and show whether the client
    // recovers.
    EXPECT_EQ(result, call.Result);
    EXPECT_GE(std::chrono::steady_clock::now() - start, call.AtLeast);

    // Held in a local vector, so the reference to its last element below stays valid.
    const std::vector<std::string> requests = server.Requests();
    // Is 2 when the client repeated the request and 0 when it refused the address before sending.
    const std::size_t sent = requests.size() - requestsBefore;
    // Has to come before the `continue`; otherwise the next checked call would count the requests
    // of unchecked ones as its own.
    requestsBefore = requests.size();
    // Calls that are expected to be retried leave these fields empty, because two requests would
    // fail the check that follows.
    if (call.RequestLine.empty() && call.RequestHas.empty() && call.RequestLacks.empty()) continue;
    // ASSERT, because back() on an empty list is undefined, and with exactly one new request the
    // last element is known to be this call's.
    ASSERT_EQ(sent, 1u);
    const std::string& request = requests.back();
    if (!call.RequestLine.empty()) {
      // With no CR LF in the request, find gives npos and the whole text is compared, which shows
      // up as a mismatch.
      EXPECT_EQ(request.substr(0, request.find("\r\n")), call.RequestLine);
      EXPECT_NE(request.find("\r\nHost: " + host + "\r\n"), std::string::npos) << request;
    }
    // The last header line matches as well, since its own CR LF stands before the empty line.
    // "Cookie: seen=yes" does not match a line that goes on with another cookie.
    for (const std::string& line : call.RequestHas)
      EXPECT_NE(request.find("\r\n" + line + "\r\n"), std::string::npos) << request;
    for (const std::string& text : call.RequestLacks)
      EXPECT_EQ(request.find(text), std::string::npos) << request;
  }
  // The test for -1 must come before the cast, which would turn it into a huge unsigned number.
  if (row.Requests >= 0) {
    EXPECT_EQ(server.Requests().size(), static_cast<std::size_t>(row.Requests));
  }
  // A 0 is a real demand: in the HTTP/1.0 row it shows that the client gave up the connection
  // itself and did not send into the server's close 100 ms later.
  if (row.Unanswered >= 0) {
    EXPECT_EQ(server.Unanswered(), row.Unanswered);
  }
  // Checked for every row, unlike the two counts above.
  EXPECT_EQ(server.Connections(), row.Connections);
}

// The row's name becomes the end of the test's name, as in
// Loopback/ClientExchange.Calls/RefusedConnection, so names must be unique within a table and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Loopback, ClientExchange, testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.Name); });
// The separate prefix keeps the two tables apart, so a name has to be unique only within its own
// table.
INSTANTIATE_TEST_SUITE_P(HttpRules, ClientExchange, testing::ValuesIn(kHttpRuleCases),
                         [](const auto& row) { return std::string(row.param.Name); });

// The first request of a run, byte for byte.
TEST(ClientRequest, FirstCommandBytes) {
  // The script holds a single exchange, as the test makes a single call.
  TScriptedServer server({Reply(Ok("x"))});
  TIdHTTP client;
  client.Request.UserAgent = "Monazilla/1.0";
  // The port differs from run to run, so the expected bytes are put together from it.
  const std::string host = "127.0.0.1:" + std::to_string(server.Port());
  EXPECT_EQ(client.Get("http://" + host + "/news4vip/dat/1154557058.dat"), "x");
  // Stops here if nothing arrived, since indexing an empty list is undefined.
  ASSERT_EQ(server.Requests().size(), 1u);
  // Comparing the whole text fixes the order of the headers and the closing empty line, and rules
  // out any header not listed, which the row checks cannot do.
  EXPECT_EQ(server.Requests()[0],
            "GET /news4vip/dat/1154557058.dat HTTP/1.1\r\nHost: " + host +
                "\r\nAccept: text/html, */*\r\nUser-Agent: Monazilla/1.0\r\n\r\n");
}

// The form's values until the view command sets its User-Agent.
TEST(ClientRequest, DesignTimeDefaults) {
  TScriptedServer server({Reply(Ok("x"))});
  // UserAgent is deliberately left unset, so that the default goes out.
  TIdHTTP client;
  EXPECT_EQ(client.Get("http://127.0.0.1:" + std::to_string(server.Port()) + "/"), "x");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_NE(server.Requests()[0].find("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"),
            std::string::npos);
  // Read after a Get whose address names the server's port: a port in the address leaves this
  // setting as it was.
  EXPECT_EQ(client.Port, 80);
  // The limit around which kLongLine is built; if it changes, that line must change with it.
  EXPECT_EQ(client.Limits().MaxLineLength, 16384u);
}

}  // namespace

namespace {

// Another port means another server: the open connection is closed and a new one opened.
TEST(ClientConnection, PortChangeOpensANewConnection) {
  // Two answers, because the client comes back to this server. Reply leaves the connection open,
  // so a second connection can only be the client's doing.
  TScriptedServer first({Reply(Ok("a1")), Reply(Ok("a2"))});
  TScriptedServer second({Reply(Ok("b"))});
  TIdHTTP client;
  // Host and path are the same for both servers, so the port is the one thing that differs between
  // the addresses.
  const auto address = [](const TScriptedServer& server) {
    return "http://127.0.0.1:" + std::to_string(server.Port()) + "/news4vip/dat/1.dat";
  };
  EXPECT_EQ(client.Get(address(first)), "a1");
  EXPECT_EQ(client.Get(address(second)), "b");
  // The return visit is the point: it shows that the connection to the first server was given up
  // when the port changed, not kept aside for later.
  EXPECT_EQ(client.Get(address(first)), "a2");
  // A client that kept one open connection for each server would give 1 here.
  EXPECT_EQ(first.Connections(), 2);
  EXPECT_EQ(second.Connections(), 1);
}

}  // namespace
