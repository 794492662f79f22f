#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "BasicCredentials.h"
#include "HeaderList.h"
#include "HttpDate.h"
#include "TIdCookieManager.h"

namespace {

using namespace std::chrono;

// 2006-08-03 00:00:00 UTC, a fixed "now".
const system_clock::time_point kNow = sys_days(year(2006) / 8 / 3);

THeaderList Headers(const std::vector<std::string>& lines) {
  THeaderList headers;
  for (const std::string& line : lines) headers.AddLine(line);
  return headers;
}

struct TCookieRow {
  const char* Name;
  std::vector<std::string> SetCookieLines;  // received from "board.example"
  std::string RequestHost;
  std::string Directory;
  std::string Cookie;  // the header sent; empty: none
  seconds Later{0};    // how long after storing the request goes out
};

TEST(CookieStore, Rows) {
  const std::vector<TCookieRow> rows = {
      {"PathSlashSentOnLaterRequests",
       {"Set-Cookie: a=1; Path=/"},
       "board.example",
       "/news4vip/dat/",
       "a=1"},
      {"LongerPathFirst",
       {"Set-Cookie: short=1; Path=/", "Set-Cookie: long=2; Path=/news4vip/"},
       "board.example",
       "/news4vip/dat/",
       "long=2; short=1"},
      {"EqualPathsKeepTheirOrder",
       {"Set-Cookie: b=1; Path=/", "Set-Cookie: a=2; Path=/"},
       "board.example",
       "/x/",
       "b=1; a=2"},
      {"PathNotAPrefixIsNotSent",
       {"Set-Cookie: a=1; Path=/other/"},
       "board.example",
       "/news4vip/dat/",
       ""},
      {"NoPathIsSentEverywhere", {"Set-Cookie: a=1"}, "board.example", "/news4vip/dat/", "a=1"},
      {"ValueUnchangedAfterFirstEquals",
       {"Set-Cookie:  n=a=b c ; path=/"},
       "board.example",
       "/",
       "n=a=b c"},
      {"EmptyValueIsNotSent", {"Set-Cookie: a=; Path=/"}, "board.example", "/", ""},
      {"SecureIsNotSent", {"Set-Cookie: a=1; Path=/; secure"}, "board.example", "/", ""},
      {"ExpiredNeverSent",
       {"Set-Cookie: a=1; Path=/; Expires=Thu, 01-Jan-1970 00:00:01 GMT"},
       "board.example",
       "/",
       ""},
      {"FutureExpirySent",
       {"Set-Cookie: a=1; Path=/; expires=Sun, 06 Nov 2033 08:49:37 GMT"},
       "board.example",
       "/",
       "a=1"},
      // Dates beyond the clock's range stay in the future or the past, never wrap around.
      {"ExpiresAfterTheClocksRangeStaysFuture",
       {"Set-Cookie: a=1; Path=/; expires=Sun, 06 Nov 4088 08:49:37 GMT"},
       "board.example",
       "/",
       "a=1"},
      {"ExpiresBeforeTheClocksRangeIsPast",
       {"Set-Cookie: a=1; Path=/; expires=Mon, 01 Jan 1601 00:00:00 GMT"},
       "board.example",
       "/",
       ""},
      {"UnreadableExpiresMeansNoExpiry",
       {"Set-Cookie: a=1; Path=/; Expires=someday"},
       "board.example",
       "/",
       "a=1",
       hours(24 * 365 * 50)},
      {"MaxAgeZeroExpiresAtOnce", {"Set-Cookie: a=1; Path=/; Max-Age=0"}, "board.example", "/", ""},
      {"MaxAgeStillValid",
       {"Set-Cookie: a=1; Path=/; Max-Age=60"},
       "board.example",
       "/",
       "a=1",
       seconds(59)},
      {"MaxAgePassed",
       {"Set-Cookie: a=1; Path=/; Max-Age=60"},
       "board.example",
       "/",
       "",
       seconds(61)},
      {"ExpiresWinsOverMaxAge",
       {"Set-Cookie: a=1; Path=/; Max-Age=60; Expires=Sun, 06 Nov 2033 08:49:37 GMT"},
       "board.example",
       "/",
       "a=1",
       seconds(120)},
      {"HugeMaxAgeDoesNotOverflow",
       {"Set-Cookie: a=1; Path=/; Max-Age=99999999999999999"},
       "board.example",
       "/",
       "a=1",
       hours(24)},
      {"SameDomainAndNameReplaces",
       {"Set-Cookie: a=1; Path=/", "Set-Cookie: b=2; Path=/", "Set-Cookie: A=3; Path=/"},
       "board.example",
       "/",
       "A=3; b=2"},
      {"SetCookie2AfterSetCookie",
       {"Set-Cookie2: b=2; Version=1", "Set-Cookie: a=1"},
       "board.example",
       "/",
       "a=1; b=2"},
      {"OtherDomainDroppedOnArrival",
       {"Set-Cookie: a=1; Path=/; Domain=.other.example"},
       "other.example",
       "/",
       ""},
      {"DomainWithoutDotMustBeTheHost",
       {"Set-Cookie: a=1; Domain=example"},
       "board.example",
       "/",
       ""},
      {"ParentDomainSentToSiblings",
       {"Set-Cookie: a=1; Domain=.example"},
       "www.example",
       "/",
       "a=1"},
      // Mended: a host that merely contains the domain as text gets nothing.
      {"HostContainingTheDomainTextGetsNothing",
       {"Set-Cookie: a=1; Domain=.example"},
       "badexample",
       "/",
       ""},
      {"HostEndingInTheDomainTextGetsNothing", {"Set-Cookie: a=1"}, "notboard.example", "/", ""},
      {"HostContainingTheHostTextGetsNothing", {"Set-Cookie: a=1"}, "board.example.evil", "/", ""},
      {"SubdomainOfTheHostGetsIt", {"Set-Cookie: a=1"}, "www.board.example", "/", "a=1"},
      {"DomainComparedWithoutCase", {"Set-Cookie: a=1"}, "BOARD.Example", "/", "a=1"},
      // Mended: a bare CR would split the Cookie header it is sent back in.
      {"CarriageReturnInValueIsDropped",
       {"Set-Cookie: a=1\rX-Injected: 1", "Set-Cookie: b=2"},
       "board.example",
       "/",
       "b=2"},
      {"CarriageReturnInNameIsDropped", {"Set-Cookie: a\r=1"}, "board.example", "/", ""},
  };
  for (const TCookieRow& row : rows) {
    SCOPED_TRACE(row.Name);
    TIdCookieManager store;
    store.AddCookies(Headers(row.SetCookieLines), "board.example", kNow);
    EXPECT_EQ(store.CookieHeader(row.RequestHost, row.Directory, kNow + row.Later), row.Cookie);
  }
}

struct TDateRow {
  const char* Text;
  std::optional<sys_seconds> Date;
};

TEST(HttpDate, Rows) {
  const sys_seconds nov6 = sys_days(year(1994) / 11 / 6) + hours(8) + minutes(49) + seconds(37);
  const std::vector<TDateRow> rows = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", nov6},
      {"Sunday, 06-Nov-94 08:49:37 GMT", nov6},
      {"Sun Nov  6 08:49:37 1994", nov6},
      {"Sun, 06-Nov-1994 08:49:37 GMT", nov6},
      {"sun, 06 nov 1994 08:49:37 utc", nov6},
      {"Thu, 01-Jan-70 00:00:00 GMT", sys_seconds(seconds(0))},
      {"Wed, 01-Jan-31 00:00:00 GMT", sys_days(year(2031) / 1 / 1)},
      {"Sun, 31 Feb 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 PST", std::nullopt},
      {"06 Nov 1994", std::nullopt},
      {"", std::nullopt},
      {"tomorrow", std::nullopt},
  };
  for (const TDateRow& row : rows) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(ParseHttpDate(row.Text), row.Date);
  }
}

TEST(BasicCredentials, ChallengeAndValue) {
  EXPECT_EQ(BasicAuthorization("", ""), "Basic Og==");
  EXPECT_EQ(BasicAuthorization("Aladdin", "open sesame"), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
  const std::vector<std::pair<std::vector<std::string>, bool>> rows = {
      {{"WWW-Authenticate: Basic realm=\"board\""}, true},
      {{"www-authenticate: BASIC"}, true},
      {{"WWW-Authenticate: Digest realm=\"x\", nonce=\"y\", Basic realm=\"z\""}, true},
      {{"WWW-Authenticate: Digest realm=\"x\"", "WWW-Authenticate: basic realm=\"z\""}, true},
      {{"WWW-Authenticate: Digest realm=\"x\", basic=1"}, false},
      {{"WWW-Authenticate: Basicish"}, false},
      {{"Proxy-Authenticate: Basic"}, false},
  };
  for (const auto& [lines, offered] : rows) {
    SCOPED_TRACE(lines.front());
    EXPECT_EQ(OffersBasicScheme(Headers(lines)), offered);
  }
}

}  // namespace
