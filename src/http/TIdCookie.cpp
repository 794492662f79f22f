#include "TIdCookie.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "HeaderList.h"
#include "HttpDate.h"

namespace {

using std::chrono::system_clock;

// What the server may set: the domain itself, or with a leading "." the host's parent domain.
bool DomainAcceptedFromHost(std::string_view domain, std::string_view host) {
  if (SameText(domain, host)) return true;
  const std::size_t dot = host.find('.');
  return domain.starts_with('.') && dot != std::string_view::npos &&
         SameText(domain, host.substr(dot));
}

// A Max-Age value: an optional "-" and digits. Nothing for any other text, which is ignored.
std::optional<system_clock::time_point> ExpiryAfter(std::string_view maxAge,
                                                    system_clock::time_point now) {
  const bool negative = maxAge.starts_with('-');
  const std::string_view digits = maxAge.substr(negative ? 1 : 0);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  // Zero or less: the cookie is expired at once, and so removed.
  if (negative || digits.find_first_not_of('0') == std::string_view::npos)
    return system_clock::time_point::min();
  std::int64_t seconds = std::numeric_limits<std::int64_t>::max();
  std::from_chars(digits.data(), digits.data() + digits.size(), seconds);  // too large: kept max
  // Far futures are kept within what the clock can hold.
  const auto room =
      std::chrono::duration_cast<std::chrono::seconds>(system_clock::time_point::max() - now);
  return now + std::min(std::chrono::seconds(seconds), room);
}

// A date the clock cannot hold (before 1678 or after 2261) is kept at the clock's nearest end:
// converting it unchecked would overflow.
system_clock::time_point ClockTime(std::chrono::sys_seconds date) {
  constexpr auto earliest =
      std::chrono::ceil<std::chrono::seconds>(system_clock::time_point::min());
  constexpr auto latest = std::chrono::floor<std::chrono::seconds>(system_clock::time_point::max());
  return std::clamp(date, earliest, latest);
}

}  // namespace

bool HostMatchesCookieDomain(std::string_view host, std::string_view domain) {
  if (domain.starts_with('.')) domain.remove_prefix(1);
  if (domain.empty()) return false;
  if (SameText(host, domain)) return true;
  return host.size() > domain.size() && host[host.size() - domain.size() - 1] == '.' &&
         SameText(host.substr(host.size() - domain.size()), domain);
}

std::optional<TIdCookie> ParseSetCookie(std::string_view value, std::string_view host,
                                        system_clock::time_point now) {
  TIdCookie cookie;
  std::optional<system_clock::time_point> maxAgeExpiry;
  std::size_t start = 0;
  for (bool first = true; start <= value.size(); first = false) {
    std::size_t end = value.find(';', start);
    if (end == std::string_view::npos) end = value.size();
    const std::string_view asSent = value.substr(start, end - start);
    const std::string_view part = TrimBlanks(asSent);
    start = end + 1;
    const std::size_t equals = part.find('=');
    const std::string_view name = TrimBlanks(part.substr(0, equals));
    const std::string_view text =
        equals == std::string_view::npos ? std::string_view() : TrimBlanks(part.substr(equals + 1));
    if (first) {
      cookie.Name = std::string(name);
      // The value is every byte after the "=" up to the ";", blanks included.
      const std::size_t valueStart = asSent.find('=');
      cookie.Value =
          std::string(valueStart == std::string_view::npos ? "" : asSent.substr(valueStart + 1));
    } else if (SameText(name, "Path")) {
      cookie.Path = std::string(text);
    } else if (SameText(name, "Domain")) {
      cookie.Domain = std::string(text);
    } else if (SameText(name, "Expires")) {
      if (const auto date = ParseHttpDate(text)) cookie.Expires = ClockTime(*date);
    } else if (SameText(name, "Max-Age")) {
      if (const auto expiry = ExpiryAfter(text, now)) maxAgeExpiry = expiry;
    } else if (SameText(name, "Secure")) {
      cookie.Secure = true;
    }
  }
  // A bare CR or a NUL would break the Cookie header the cookie is sent back in.
  if ((cookie.Name + cookie.Value).find_first_of(std::string_view("\r\0", 2)) != std::string::npos)
    return std::nullopt;
  // Max-Age wins over Expires; an Expires that cannot be read leaves the cookie without expiry.
  if (maxAgeExpiry) cookie.Expires = maxAgeExpiry;
  if (cookie.Domain.empty())
    cookie.Domain = std::string(host);
  else if (!DomainAcceptedFromHost(cookie.Domain, host))
    return std::nullopt;
  return cookie;
}
