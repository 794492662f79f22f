#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "HeaderList.h"
#include "TIdCookie.h"

// The client's cookie store, in memory only, for as long as the client lives. It is bounded,
// so a server that sets cookies without end costs neither time nor memory nor a huge Cookie
// header: a cookie of more than MaxCookieBytes (name, value, domain and path) is dropped on
// arrival; a new
// cookie beyond MaxCookiesPerDomain for its domain, or beyond MaxCookies in all, makes room by
// dropping expired cookies and then the oldest (the longest since it was first stored).
class TIdCookieManager {
 public:
  using TTime = std::chrono::system_clock::time_point;

  static constexpr std::size_t MaxCookieBytes = 4096;
  static constexpr std::size_t MaxCookiesPerDomain = 50;
  static constexpr std::size_t MaxCookies = 3000;

  // Stores the cookies that a header block received from `host` sets: every "Set-cookie"
  // value, then every "Set-cookie2" value. One with the domain and name of a stored cookie
  // takes its place, and its age; one that is expired on arrival removes it.
  void AddCookies(const THeaderList& headers, std::string_view host, TTime now);

  // The "Cookie" header for a request to `host` whose directory path is `directory`: the
  // matching cookies as name=value joined by "; ", the longest path first, then the oldest
  // first; empty when none. Expired cookies are removed first.
  std::string CookieHeader(std::string_view host, std::string_view directory, TTime now);

 private:
  using TAge = std::uint64_t;  // the order in which cookies were first stored

  void Store(TIdCookie cookie, TTime now);
  void MakeRoom(const std::string& domain, TTime now);
  void RemoveExpired(TTime now);
  void Remove(TAge age);

  std::map<TAge, TIdCookie> cookies_;
  TAge nextAge_ = 0;
  // Lookups, without regard to case: by domain and name; the ages held for each domain (without
  // its leading "."), whose cookie count is bounded; and the ages by expiry.
  std::map<std::pair<std::string, std::string>, TAge> byDomainAndName_;
  std::map<std::string, std::set<TAge>, std::less<>> byDomain_;
  std::set<std::pair<TTime, TAge>> byExpiry_;
};
