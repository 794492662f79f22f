#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "HeaderList.h"
#include "TIdCookie.h"

// The client's cookie store, in memory only, for as long as the client lives.
class TIdCookieManager {
 public:
  using TTime = std::chrono::system_clock::time_point;

  // Stores the cookies that a header block received from `host` sets: every "Set-cookie"
  // value, then every "Set-cookie2" value. One with the domain and name of a stored cookie
  // takes its place.
  void AddCookies(const THeaderList& headers, std::string_view host, TTime now);

  // The "Cookie" header for a request to `host` whose directory path is `directory`: the
  // matching cookies as name=value joined by "; ", the longest path first; empty when none.
  // Expired cookies are removed first.
  std::string CookieHeader(std::string_view host, std::string_view directory, TTime now);

 private:
  void Store(TIdCookie cookie);
  std::vector<TIdCookie> cookies_;
};
