/*
 * Checks the request head as exact text: each test fills a TRequestHeadFields, passes it to
 * BuildRequestHead and compares the result or searches it. Header order, line ends and the closing
 * empty line are all part of the expectation, so a harmless-looking reordering fails here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "RequestHead.h"

namespace {

// DefaultPort is left as constructed, so the bare host in the first expectation also relies on it
// starting out as 80.
TEST(RequestHead, HeaderOrderAndHostPort) {
  TRequestHeadFields fields;
  fields.Target = "/news4vip/dat/1.dat";
  fields.Host = "board.example";
  fields.Port = 80;
  fields.Accept = "text/html, */*";
  fields.UserAgent = "Monazilla/1.0";
  EXPECT_EQ(BuildRequestHead(fields),
            "GET /news4vip/dat/1.dat HTTP/1.1\r\nHost: board.example\r\nAccept: text/html, "
            "*/*\r\nUser-Agent: Monazilla/1.0\r\n\r\n");
  // The struct is reused: port 8080 now shows after the host, and the two optional lines appear
  // after User-Agent.
  fields.Port = 8080;
  fields.Authorization = "Basic Og==";
  fields.Cookie = "a=1; b=2";
  EXPECT_EQ(BuildRequestHead(fields),
            "GET /news4vip/dat/1.dat HTTP/1.1\r\nHost: board.example:8080\r\nAccept: text/html, "
            "*/*\r\nUser-Agent: Monazilla/1.0\r\nAuthorization: Basic Og==\r\nCookie: a=1; "
            "b=2\r\n\r\n");
}

// Over https the "Host" header names the port only when it is not 443, as over http when it is
// not 80.
TEST(RequestHead, HostPortAgainstTheSchemesDefault) {
  TRequestHeadFields fields;
  fields.Target = "/";
  fields.Host = "[::1]";
  fields.DefaultPort = 443;
  for (const auto& [port, host] : {std::pair<std::uint16_t, const char*>{443, "[::1]"},
                                   std::pair<std::uint16_t, const char*>{80, "[::1]:80"}}) {
    fields.Port = port;
    const std::string head = BuildRequestHead(fields);
    // The line ends on both sides make this match a whole line, so "[::1]" cannot be found inside
    // "[::1]:80".
    EXPECT_NE(head.find(std::string("\r\nHost: ") + host + "\r\n"), std::string::npos) << head;
  }
}

// Servers refuse folded header lines: a Cookie line of any length goes out as one line.
TEST(RequestHead, LongHeaderLinesAreNeverFolded) {
  for (const std::size_t length : {std::size_t{1025}, std::size_t{2048}, std::size_t{200000}}) {
    SCOPED_TRACE(length);
    TRequestHeadFields fields;
    fields.Target = "/";
    fields.Host = "h";
    fields.Port = 80;
    std::string cookie;
    // Blanks and commas in the values offer a folding writer places to break the line.
    for (int i = 0; cookie.size() < length; ++i)
      cookie += (i ? "; c" : "c") + std::to_string(i) + "=a b,c";
    fields.Cookie = cookie;
    // Accept and User-Agent are written even when empty, while an empty Authorization leaves no
    // line.
    EXPECT_EQ(
        BuildRequestHead(fields),
        "GET / HTTP/1.1\r\nHost: h\r\nAccept: \r\nUser-Agent: \r\nCookie: " + cookie + "\r\n\r\n");
  }
}

}  // namespace
