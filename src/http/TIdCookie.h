#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

struct TIdCookie {
  std::string Name;
  std::string Value;
  std::string Domain;
  std::string Path;  // empty when the server gave none: sent with every request
  std::optional<std::chrono::system_clock::time_point> Expires;
  bool Secure = false;
};

// The cookie of one "Set-cookie" or "Set-cookie2" value received from `host` at `now`; nothing
// when its Domain does not match that host.
std::optional<TIdCookie> ParseSetCookie(std::string_view value, std::string_view host,
                                        std::chrono::system_clock::time_point now);

// Whether a request to `host` may carry a cookie of `domain`: the host is the domain itself or
// lies below it (a host that merely contains the domain's text does not).
bool HostMatchesCookieDomain(std::string_view host, std::string_view domain);
