#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeaderFolding.h"
#include "RequestHead.h"

namespace {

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
  fields.Port = 8080;
  fields.Authorization = "Basic Og==";
  fields.Cookie = "a=1; b=2";
  EXPECT_EQ(BuildRequestHead(fields),
            "GET /news4vip/dat/1.dat HTTP/1.1\r\nHost: board.example:8080\r\nAccept: text/html, "
            "*/*\r\nUser-Agent: Monazilla/1.0\r\nAuthorization: Basic Og==\r\nCookie: a=1; "
            "b=2\r\n\r\n");
}

struct TFoldRow {
  const char* Name;
  std::string Line;
  std::size_t Limit;
  std::vector<std::string> Lines;
};

TEST(HeaderFolding, Rows) {
  const std::vector<TFoldRow> rows = {
      {"WithinTheLimitStaysWhole", "Cookie: a=1; b=2", 16, {"Cookie: a=1; b=2"}},
      {"BreaksAfterTheLastBlankWithinTheLimit",
       "Cookie: a=1; b=2; c=3",
       16,
       {"Cookie: a=1;", " b=2; c=3"}},
      {"CommaStaysBeforeTheBreakAndSeparatorsAfterItGo",
       "Accept: aaaa, bbbb,  , cccc",
       13,
       {"Accept: aaaa,", " bbbb,  ,", " cccc"}},
      {"TabIsABreakAndStaysAtTheEnd", "X: aaaa\tbbbb", 8, {"X: aaaa\t", " bbbb"}},
      {"NeverInsideQuotes", "X: \"a b c d\" e", 10, {"X:", " \"a b c d\"", " e"}},
      {"NoPlaceWithinTheLimitBreaksAtTheFirstAfterIt",
       "X: aaaaaaaaaa bb",
       8,
       {"X:", " aaaaaaaaaa", " bb"}},
      {"NoPlaceAtAllStaysWhole", "X:aaaaaaaaaaaa", 8, {"X:aaaaaaaaaaaa"}},
      {"SeparatorsAtTheEndAreNoBreak", "X:aaaaaaaaaa  ", 8, {"X:aaaaaaaaaa  "}},
      {"LinesExactlyAtTheLimitStay", std::string(1024, 'a'), 1024, {std::string(1024, 'a')}},
  };
  for (const TFoldRow& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(FoldHeaderLine(row.Line, row.Limit), row.Lines);
  }
}

// A long cookie list folds at the default limit, and no piece is longer than it.
TEST(HeaderFolding, LongCookieHeaderInRequest) {
  TRequestHeadFields fields;
  fields.Target = "/";
  fields.Host = "h";
  fields.Port = 80;
  std::string cookie;
  for (int i = 0; i < 200; ++i) cookie += (i ? "; c" : "c") + std::to_string(i) + "=value";
  fields.Cookie = cookie;
  const std::string head = BuildRequestHead(fields);
  std::size_t start = 0, continuations = 0;
  for (std::size_t end; (end = head.find("\r\n", start)) != std::string::npos; start = end + 2) {
    EXPECT_LE(end - start, 1024u);
    continuations += head[start] == ' ';
  }
  EXPECT_GE(continuations, 1u);
  // The pieces joined again give the list back, blanks aside.
  std::string joined;
  const std::size_t cookieStart = head.find("Cookie: ") + 8;
  for (char c : head.substr(cookieStart, head.size() - 4 - cookieStart))
    if (c != '\r' && c != '\n' && c != ' ') joined += c;
  std::string expected;
  for (char c : cookie)
    if (c != ' ') expected += c;
  EXPECT_EQ(joined, expected);
}

}  // namespace
