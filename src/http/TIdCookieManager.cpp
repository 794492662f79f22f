/*
 * Cookies live in one map ordered by age, and three indexes lead to those ages: by domain and
 * name, by domain alone, and by expiry. Storing and removing change the map and its indexes
 * together, so an age found in an index is looked up without a check. Building a header first
 * drops expired cookies, then collects candidates by domain, filters them and sorts them.
 */
#include "TIdCookieManager.h"

#include <algorithm>
#include <vector>

namespace {

std::pair<std::string, std::string> DomainAndName(const TIdCookie& cookie) {
  return {LowerText(cookie.Domain), LowerText(cookie.Name)};
}

// ".example" and "example" reach the same hosts, so they share one bound.
std::string BoundedDomain(std::string_view domain) {
  if (domain.starts_with('.')) domain.remove_prefix(1);
  return LowerText(domain);
}

}  // namespace

void TIdCookieManager::AddCookies(const THeaderList& headers, std::string_view host, TTime now) {
  for (const char* name : {"Set-cookie", "Set-cookie2"})
    for (const std::string& value : headers.Values(name))
      if (auto cookie = ParseSetCookie(value, host, now)) Store(std::move(*cookie), now);
}

void TIdCookieManager::Store(TIdCookie cookie, TTime now) {
  if (cookie.Name.size() + cookie.Value.size() + cookie.Domain.size() + cookie.Path.size() >
      MaxCookieBytes)
    return;
  auto key = DomainAndName(cookie);
  // A cookie that arrives expired (Max-Age 0 or less, an Expires past) removes its namesake.
  if (cookie.Expires && *cookie.Expires <= now) {
    if (const auto same = byDomainAndName_.find(key); same != byDomainAndName_.end())
      Remove(same->second);
    return;
  }
  if (const auto same = byDomainAndName_.find(key); same != byDomainAndName_.end()) {
    // The domain and name are equal but for case, so both lookups by domain stay right and only
    // the expiry entry changes. The old one is erased while the stored cookie still holds its
    // time.
    const TAge age = same->second;
    TIdCookie& stored = cookies_.at(age);
    if (stored.Expires) byExpiry_.erase({*stored.Expires, age});
    if (cookie.Expires) byExpiry_.emplace(*cookie.Expires, age);
    stored = std::move(cookie);
    return;
  }
  std::string domain = BoundedDomain(cookie.Domain);
  // Room is made before the insertion, so the new cookie can't be evicted itself. This may erase
  // the domain's whole set, which the [] below then creates again.
  MakeRoom(domain, now);
  const TAge age = nextAge_++;
  byDomainAndName_.emplace(std::move(key), age);
  byDomain_[std::move(domain)].insert(age);
  if (cookie.Expires) byExpiry_.emplace(*cookie.Expires, age);
  cookies_.emplace(age, std::move(cookie));
}

void TIdCookieManager::MakeRoom(const std::string& domain, TTime now) {
  const auto full = [&] {
    const auto held = byDomain_.find(domain);
    return cookies_.size() >= MaxCookies ||
           (held != byDomain_.end() && held->second.size() >= MaxCookiesPerDomain);
  };
  if (!full()) return;
  RemoveExpired(now);
  // Looked up afresh, since removing expired cookies may have erased this domain's set.
  if (const auto held = byDomain_.find(domain);
      held != byDomain_.end() && held->second.size() >= MaxCookiesPerDomain)
    Remove(*held->second.begin());
  // With 3000 cookies in all and 50 in this domain, the removal above already leaves 2999, so no
  // second cookie is lost.
  if (cookies_.size() >= MaxCookies) Remove(cookies_.begin()->first);
}

void TIdCookieManager::RemoveExpired(TTime now) {
  while (!byExpiry_.empty() && byExpiry_.begin()->first <= now) Remove(byExpiry_.begin()->second);
}

// The age must be stored. It is taken by value because callers read it from index entries that are
// erased here. The cookie itself goes last, as its fields give the index keys.
void TIdCookieManager::Remove(TAge age) {
  const auto stored = cookies_.find(age);
  const TIdCookie& cookie = stored->second;
  byDomainAndName_.erase(DomainAndName(cookie));
  const auto held = byDomain_.find(BoundedDomain(cookie.Domain));
  held->second.erase(age);
  if (held->second.empty()) byDomain_.erase(held);
  if (cookie.Expires) byExpiry_.erase({*cookie.Expires, age});
  cookies_.erase(stored);
}

std::string TIdCookieManager::CookieHeader(std::string_view host, std::string_view directory,
                                           TTime now) {
  RemoveExpired(now);
  // Only the domains the host lies in can match it: the host itself and what follows each ".".
  std::vector<std::pair<TAge, const TIdCookie*>> sent;
  const std::string lowerHost = LowerText(host);
  // For "a.b.example" this looks up "a.b.example", "b.example" and "example".
  for (std::string_view domain = lowerHost;;) {
    if (const auto held = byDomain_.find(domain); held != byDomain_.end())
      for (const TAge age : held->second) {
        const TIdCookie& cookie = cookies_.at(age);
        // The path test is a case-sensitive prefix match, which an empty path passes.
        if (HostMatchesCookieDomain(host, cookie.Domain) && directory.starts_with(cookie.Path) &&
            !cookie.Secure && !cookie.Value.empty())
          sent.emplace_back(age, &cookie);
      }
    const std::size_t dot = domain.find('.');
    if (dot == std::string_view::npos) break;
    domain.remove_prefix(dot + 1);
  }
  std::sort(sent.begin(), sent.end(), [](const auto& a, const auto& b) {
    if (a.second->Path.size() != b.second->Path.size())
      return a.second->Path.size() > b.second->Path.size();
    return a.first < b.first;
  });
  std::string header;
  for (const auto& [age, cookie] : sent) {
    if (!header.empty()) header += "; ";
    header += cookie->Name + "=" + cookie->Value;
  }
  return header;
}
