#include "TIdCookieManager.h"

#include <algorithm>

void TIdCookieManager::AddCookies(const THeaderList& headers, std::string_view host, TTime now) {
  for (const char* name : {"Set-cookie", "Set-cookie2"})
    for (const std::string& value : headers.Values(name))
      if (auto cookie = ParseSetCookie(value, host, now)) Store(std::move(*cookie));
}

void TIdCookieManager::Store(TIdCookie cookie) {
  const auto same = std::find_if(cookies_.begin(), cookies_.end(), [&](const TIdCookie& stored) {
    return SameText(stored.Domain, cookie.Domain) && SameText(stored.Name, cookie.Name);
  });
  if (same != cookies_.end())
    *same = std::move(cookie);
  else
    cookies_.push_back(std::move(cookie));
}

std::string TIdCookieManager::CookieHeader(std::string_view host, std::string_view directory,
                                           TTime now) {
  std::erase_if(cookies_, [&](const TIdCookie& c) { return c.Expires && *c.Expires <= now; });
  std::vector<const TIdCookie*> sent;
  for (const TIdCookie& cookie : cookies_)
    if (HostMatchesCookieDomain(host, cookie.Domain) && directory.starts_with(cookie.Path) &&
        !cookie.Secure && !cookie.Value.empty())
      sent.push_back(&cookie);
  std::stable_sort(sent.begin(), sent.end(), [](const TIdCookie* a, const TIdCookie* b) {
    return a->Path.size() > b->Path.size();
  });
  std::string header;
  for (const TIdCookie* cookie : sent) {
    if (!header.empty()) header += "; ";
    header += cookie->Name + "=" + cookie->Value;
  }
  return header;
}
