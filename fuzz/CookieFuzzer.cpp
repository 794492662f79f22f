// Arbitrary "Set-cookie" header blocks through the cookie store, and arbitrary text as HTTP
// dates. The first input byte picks the request host; the rest are header lines.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "HeaderList.h"
#include "HttpDate.h"
#include "TIdCookie.h"
#include "TIdCookieManager.h"

namespace {

using std::chrono::system_clock;

constexpr std::string_view kHosts[] = {"127.0.0.1", "localhost", "board.example", "a.board.example",
                                       "x.y.z.example"};

std::vector<std::string_view> SplitOn(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at; (at = text.find(separator)) != std::string_view::npos;) {
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  parts.push_back(text);
  return parts;
}

// A date that reads back: written again in the RFC 1123 form, it must read as the same time.
void CheckDate(std::string_view text) {
  const auto date = ParseHttpDate(text);
  if (!date) return;
  const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(*date)};
  const std::chrono::hh_mm_ss time{*date - std::chrono::floor<std::chrono::days>(*date)};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char again[64];
  std::snprintf(again, sizeof again, "%02u %s %04d %02ld:%02ld:%02ld GMT",
                static_cast<unsigned>(day.day()), kMonths[static_cast<unsigned>(day.month()) - 1],
                static_cast<int>(day.year()), static_cast<long>(time.hours().count()),
                static_cast<long>(time.minutes().count()),
                static_cast<long>(time.seconds().count()));
  FUZZ_CHECK(ParseHttpDate(again) == date);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view host = kHosts[data[0] % std::size(kHosts)];
  const std::string_view block(reinterpret_cast<const char*>(data) + 1, size - 1);
  const system_clock::time_point now{std::chrono::seconds(1154557058)};

  THeaderList headers;
  for (std::string_view line : SplitOn(block, "\n")) {
    headers.AddLine(line);
    CheckDate(line);
  }
  std::vector<TIdCookie> accepted;
  for (const char* name : {"Set-cookie", "Set-cookie2"}) {
    for (const std::string& value : headers.Values(name)) {
      const auto cookie = ParseSetCookie(value, host, now);
      if (!cookie) continue;
      FUZZ_CHECK(HostMatchesCookieDomain(host, cookie->Domain));
      FUZZ_CHECK(cookie->Name.find(';') == std::string::npos);
      FUZZ_CHECK(cookie->Value.find(';') == std::string::npos);
      accepted.push_back(*cookie);
    }
  }

  // Every cookie sent back is one the block set, for this host, not secure, with a value.
  TIdCookieManager store;
  store.AddCookies(headers, host, now);
  const std::string sent = store.CookieHeader(host, "/news4vip/dat/", now);
  if (sent.empty()) return 0;
  const std::vector<std::string_view> parts = SplitOn(sent, "; ");
  FUZZ_CHECK(parts.size() <= accepted.size());
  // A host sets cookies for itself or its parent domain, each domain bounded.
  FUZZ_CHECK(parts.size() <= 2 * TIdCookieManager::MaxCookiesPerDomain);
  for (std::string_view part : parts) {
    FUZZ_CHECK(part.size() <= TIdCookieManager::MaxCookieBytes + 1);  // name "=" value
    bool known = false;
    for (const TIdCookie& cookie : accepted)
      known = known ||
              (!cookie.Secure && !cookie.Value.empty() && part == cookie.Name + "=" + cookie.Value);
    FUZZ_CHECK(known);
  }
  return 0;
}
