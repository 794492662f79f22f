/*
 * Checks cookie storage, HTTP date reading and Basic credentials with tables of inputs and exact
 * expected results. Raw header lines go through Headers into a THeaderList, AddCookies puts them
 * in a TIdCookieManager, and CookieHeader then gives the line for one host, directory and moment.
 * Times are offsets from the fixed kNow, so results do not hang on the day of the run. A cookie
 * row starts with a new store, while the steps inside a bounds row share one. The date and
 * credential tables need no store and call their functions directly.
 */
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

// Lines go in one by one and in the order given. Rows depend on that order: a later Set-Cookie
// line may replace or remove what an earlier one of the same block stored.
THeaderList Headers(const std::vector<std::string>& lines) {
  THeaderList headers;
  for (const std::string& line : lines) headers.AddLine(line);
  return headers;
}

// One header block and one request. Fields left out at the end of a row take their defaults, so
// most rows say nothing of Later and ask at the moment of storing.
struct TCookieRow {
  const char* Name;
  std::vector<std::string> SetCookieLines;  // received from "board.example"
  // Differs from "board.example" in the rows on domain matching, which ask whether a cookie from
  // that host also goes to this one.
  std::string RequestHost;
  // Held against the cookie's Path as a prefix: "/news4vip/dat/" begins with "/news4vip/" and gets
  // that cookie, but not one for "/other/".
  std::string Directory;
  // Compared byte for byte, so the order of the cookies, the "; " between them and blanks kept in
  // a value all count.
  std::string Cookie;  // the header sent; empty: none
  // Max-Age=60 is tried at 59 s (still sent) and at 61 s (gone); the rows leave the exact 60th
  // second open.
  seconds Later{0};    // how long after storing the request goes out
};

TEST(CookieStore, Rows) {
  // A replacement keeps the old place but takes the new spelling: a=1, b=2, then A=3 gives "A=3;
  // b=2". Cookies from Set-Cookie go ahead of those from Set-Cookie2, even if the Set-Cookie2 line
  // came first. A malformed Max-Age such as "+5", "1x" or "-" counts as absent, so those cookies
  // are still sent a day later.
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
      // Mended: the value keeps the blanks before its ";" (they were trimmed).
      {"ValueUnchangedAfterFirstEquals",
       {"Set-Cookie:  n=a=b c ; path=/"},
       "board.example",
       "/",
       "n=a=b c "},
      {"ValueKeepsBlankBeforeAttributes",
       {"Set-Cookie: a=b ;Path=/"},
       "board.example",
       "/",
       "a=b "},
      {"ValueKeepsBlanksAndTabsAroundIt",
       {"Set-Cookie: a= \tb\t ; Path=/"},
       "board.example",
       "/",
       "a= \tb\t "},
      {"BlankOnlyValueIsSent", {"Set-Cookie: a= ; Path=/"}, "board.example", "/", "a= "},
      // The name and the attributes are read without their surrounding blanks, as before.
      {"NameTrimmed", {"Set-Cookie: a \t=b; Path=/"}, "board.example", "/", "a=b"},
      {"MaxAgeNameAndValueTrimmed",
       {"Set-Cookie: a=b; \tMax-Age = 0 ; Path=/"},
       "board.example",
       "/",
       ""},
      {"TrimmedPathStillMatches",
       {"Set-Cookie: a=b;  Path = /news4vip/ "},
       "board.example",
       "/news4vip/dat/",
       "a=b"},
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
      // Max-Age wins over Expires, whichever comes first.
      {"MaxAgeWinsOverALaterExpires",
       {"Set-Cookie: a=1; Path=/; Max-Age=60; Expires=Sun, 06 Nov 2033 08:49:37 GMT"},
       "board.example",
       "/",
       "",
       seconds(120)},
      {"MaxAgeWinsOverAnExpiresPast",
       {"Set-Cookie: a=1; Path=/; Expires=Thu, 01 Jan 1970 00:00:00 GMT; Max-Age=60"},
       "board.example",
       "/",
       "a=1",
       seconds(59)},
      {"NegativeMaxAgeRemovesAStoredCookie",
       {"Set-Cookie: a=1; Path=/", "Set-Cookie: a=2; Path=/; Max-Age=-1"},
       "board.example",
       "/",
       ""},
      {"MaxAgeThatIsNoNumberIsIgnored",
       {"Set-Cookie: a=1; Path=/; Max-Age=+5; Max-Age=1x", "Set-Cookie: b=2; Path=/; Max-Age=-"},
       "board.example",
       "/",
       "a=1; b=2",
       hours(24)},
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
    // The expectation below does not stop the loop on failure, so the row's name has to go with
    // each message to tell which row it was.
    SCOPED_TRACE(row.Name);
    // A new store for each row: the rows reuse the name "a" on the same host, and a cookie left
    // from one would turn up in the next one's header.
    TIdCookieManager store;
    store.AddCookies(Headers(row.SetCookieLines), "board.example", kNow);
    EXPECT_EQ(store.CookieHeader(row.RequestHost, row.Directory, kNow + row.Later), row.Cookie);
  }
}

// "Set-Cookie: PREFIXi=v; Path=/" for i from `first` on, `count` lines, each `attributes` added.
std::vector<std::string> NumberedCookies(const std::string& prefix, int first, int count,
                                         const std::string& attributes = "") {
  std::vector<std::string> lines;
  // `attributes` is appended right after "Path=/", so it must bring its own "; ": prefix "e",
  // first 0, count 1 and "; Max-Age=10" give "Set-Cookie: e0=v; Path=/; Max-Age=10".
  for (int i = first; i < first + count; ++i)
    lines.push_back("Set-Cookie: " + prefix + std::to_string(i) + "=v; Path=/" + attributes);
  return lines;
}

// The Cookie header that lists those cookies in that order.
std::string NumberedHeader(const std::string& prefix, int first, int count) {
  std::string header;
  // The parentheses around the conditional matter: without them the name and value would belong to
  // its second branch, and the header would stay empty. First 1 and count 2 with "c" give "c1=v;
  // c2=v".
  for (int i = first; i < first + count; ++i)
    header += (header.empty() ? "" : "; ") + prefix + std::to_string(i) + "=v";
  return header;
}

// Takes `lines` by value and extends that copy, so the caller's list is unchanged. `more` comes
// last, which lets a row fill a domain first and then send a replacement.
std::vector<std::string> Joined(std::vector<std::string> lines,
                                const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// One AddCookies call. Steps run in the order listed, and that order, not At, makes one cookie
// older than another when both arrive at the same second.
struct TStoreStep {
  // Also the domain of cookies that name none, so it decides which domain's bound they count
  // against.
  std::string Host;  // the host the header block came from
  std::vector<std::string> SetCookieLines;
  // Decides what has expired when the step's cookies need room: a cookie with Max-Age=10 stored at
  // 0 is already dead for a step at 20 s.
  seconds At{0};  // after kNow
};

struct TBoundRow {
  const char* Name;
  std::vector<TStoreStep> Steps;
  std::string RequestHost;
  // Counted from kNow, not from the last step.
  seconds RequestAt;
  std::string Cookie;
};

TEST(CookieStore, BoundsAndEviction) {
  constexpr int kPerDomain = static_cast<int>(TIdCookieManager::MaxCookiesPerDomain);
  // The two rows past the bound in all need this to be a multiple of kPerDomain. With, say, 50 per
  // domain and 200 in all, five hosts send 250 and exactly the 50 of h0 give way; with 220 in all
  // only 30 would go, and h0 would keep 20.
  constexpr int kInAll = static_cast<int>(TIdCookieManager::MaxCookies);
  // The host's length is part of a cookie's size: name "a", these 13 bytes and the path "/" take
  // 15, which leaves MaxCookieBytes - 15 for the value.
  const std::string host = "board.example";
  // The longest value a cookie "a" of this host with the path "/" may have.
  const std::size_t room = TIdCookieManager::MaxCookieBytes - std::string("a" + host + "/").size();
  // Enough hosts of kPerDomain cookies each to pass the bound in all by one host's worth.
  std::vector<TStoreStep> manyHosts;
  // The `<=` adds the one host that overflows the store. Each host is a step of its own, so h0
  // holds the oldest cookies and h1 the next.
  for (int h = 0; h <= kInAll / kPerDomain; ++h)
    manyHosts.push_back(
        {"h" + std::to_string(h) + ".example", NumberedCookies("c", 0, kPerDomain)});
  // The three refused cookies in CookieTooLargeIsDropped are each one byte over the limit, by
  // value, path and name in turn. For the path: 1 for "a", 1 for "2", 13 for the host and room + 1
  // for the slashes make room + 16, where room + 15 is the limit.
  const std::vector<TBoundRow> rows = {
      {"DomainFullHoldsAll",
       {{host, NumberedCookies("c", 0, kPerDomain)}},
       host,
       seconds(0),
       NumberedHeader("c", 0, kPerDomain)},
      {"OneMoreThanTheDomainHoldsDropsTheOldest",
       {{host, NumberedCookies("c", 0, kPerDomain + 1)}},
       host,
       seconds(0),
       NumberedHeader("c", 1, kPerDomain)},
      {"ThirtyThousandInOneHeadKeepTheNewest",
       {{host, NumberedCookies("c", 0, 30000)}},
       host,
       seconds(0),
       NumberedHeader("c", 30000 - kPerDomain, kPerDomain)},
      // A replaced cookie keeps its age and its place, and takes no more room.
      {"ReplacingTakesNoRoom",
       {{host, Joined(NumberedCookies("c", 0, kPerDomain), {"Set-Cookie: C0=v; Path=/"})}},
       host,
       seconds(0),
       "C0=v; " + NumberedHeader("c", 1, kPerDomain - 1)},
      {"ReplacedKeepsItsAge",
       {{host, Joined(NumberedCookies("c", 0, kPerDomain), {"Set-Cookie: c0=w; Path=/"})},
        {host, NumberedCookies("n", 0, 1)}},
       host,
       seconds(0),
       NumberedHeader("c", 1, kPerDomain - 1) + "; n0=v"},
      // Expired cookies give way before the oldest live one.
      {"ExpiredGiveWayFirst",
       {{host, Joined(NumberedCookies("c", 0, kPerDomain - 1),
                      NumberedCookies("e", 0, 1, "; Max-Age=10"))},
        {host, NumberedCookies("n", 0, 1), seconds(20)}},
       host,
       seconds(20),
       NumberedHeader("c", 0, kPerDomain - 1) + "; n0=v"},
      {"DomainAndItsDottedFormShareTheBound",
       {{"www.example", NumberedCookies("c", 0, kPerDomain, "; Domain=.example")},
        {"example", NumberedCookies("d", 0, 1)}},
       "example",
       seconds(0),
       NumberedHeader("c", 1, kPerDomain - 1) + "; d0=v"},
      {"DomainsHaveBoundsOfTheirOwn",
       {{host, NumberedCookies("c", 0, kPerDomain)},
        {"other.example", NumberedCookies("o", 0, kPerDomain)}},
       host,
       seconds(0),
       NumberedHeader("c", 0, kPerDomain)},
      // Past the bound in all, the oldest cookies of the whole store give way.
      {"PastTheBoundInAllTheOldestHostLosesAll", manyHosts, "h0.example", seconds(0), ""},
      {"PastTheBoundInAllTheNextHostKeepsAll", manyHosts, "h1.example", seconds(0),
       NumberedHeader("c", 0, kPerDomain)},
      {"CookieOfTheLargestSizeIsKept",
       {{host, {"Set-Cookie: a=" + std::string(room, 'x') + "; Path=/"}}},
       host,
       seconds(0),
       "a=" + std::string(room, 'x')},
      // A cookie too large is dropped on arrival, and the one it would replace stays; its path
      // and domain count, as the store keeps them.
      {"CookieTooLargeIsDropped",
       {{host,
         {"Set-Cookie: a=1; Path=/", "Set-Cookie: a=" + std::string(room + 1, 'x') + "; Path=/",
          "Set-Cookie: a=2; Path=/" + std::string(room, '/'),
          "Set-Cookie: " + std::string(room + 1, 'n') + "=v; Path=/"}}},
       host,
       seconds(0),
       "a=1"},
      // Lookup by domain and name ignores case in both.
      {"DomainAndNameComparedWithoutCase",
       {{"Board.Example", {"Set-Cookie: a=1; Path=/"}}, {host, {"Set-Cookie: A=2; Path=/"}}},
       host,
       seconds(0),
       "A=2"},
      {"DomainWithAndWithoutDotAreDifferentCookies",
       {{"www.example", {"Set-Cookie: a=1; Path=/; Domain=.example"}},
        {"example", {"Set-Cookie: a=2; Path=/"}}},
       "example",
       seconds(0),
       "a=1; a=2"},
  };
  for (const TBoundRow& row : rows) {
    SCOPED_TRACE(row.Name);
    // One store for all steps of the row, since a later step must meet the cookies of the earlier
    // ones for eviction to show.
    TIdCookieManager store;
    for (const TStoreStep& step : row.Steps)
      store.AddCookies(Headers(step.SetCookieLines), step.Host, kNow + step.At);
    // This directory matches Path=/, so such a cookie missing from the header was dropped, evicted
    // or expired, not held back by its path.
    EXPECT_EQ(store.CookieHeader(row.RequestHost, "/news4vip/dat/", kNow + row.RequestAt),
              row.Cookie);
  }
}

struct TDateRow {
  const char* Text;
  // In UTC; nullopt means the text must be refused as a whole, not read in part.
  std::optional<sys_seconds> Date;
};

TEST(HttpDate, Rows) {
  // One moment that the first five rows spell in different ways, so they must agree to the second.
  const sys_seconds nov6 = sys_days(year(1994) / 11 / 6) + hours(8) + minutes(49) + seconds(37);
  // Two-digit years 94 and 70 belong to the 1900s and 31 to the 2000s; the rows leave open where
  // between 31 and 70 the turn lies. Values out of range are refused, not carried over: 31 Feb
  // does not become a day in March, nor 24:00:00 the next midnight.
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
    // Comparing optionals keeps the 1970 row, a valid date of zero seconds, apart from a refused
    // text.
    EXPECT_EQ(ParseHttpDate(row.Text), row.Date);
  }
}

TEST(BasicCredentials, ChallengeAndValue) {
  // "Og==" is the Base64 of a lone ":", so the separator is there even when name and password are
  // both empty.
  EXPECT_EQ(BasicAuthorization("", ""), "Basic Og==");
  EXPECT_EQ(BasicAuthorization("Aladdin", "open sesame"), "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==");
  // The flag says whether Basic is offered. Commas separate both parameters and challenges, so
  // "Basic" after a Digest parameter opens a new challenge, while "basic=1" in the same place is
  // one more parameter. The scheme must match as a whole word, in either case, and in
  // WWW-Authenticate.
  const std::vector<std::pair<std::vector<std::string>, bool>> rows = {
      {{"WWW-Authenticate: Basic realm=\"board\""}, true},
      {{"www-authenticate: BASIC"}, true},
      {{"WWW-Authenticate: Digest realm=\"x\", nonce=\"y\", Basic realm=\"z\""}, true},
      {{"WWW-Authenticate: Digest realm=\"x\"", "WWW-Authenticate: basic realm=\"z\""}, true},
      {{"WWW-Authenticate: Digest realm=\"x\", basic=1"}, false},
      // Mended: a word in a quoted string is not a scheme.
      {{"WWW-Authenticate: Digest realm=\"a, Basic b\", nonce=\"x\""}, false},
      {{"WWW-Authenticate: Basicish"}, false},
      {{"Proxy-Authenticate: Basic"}, false},
  };
  for (const auto& [lines, offered] : rows) {
    // Needs at least one line in each row; a row of several lines is named by its first.
    SCOPED_TRACE(lines.front());
    EXPECT_EQ(OffersBasicScheme(Headers(lines)), offered);
  }
}

}  // namespace
