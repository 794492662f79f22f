/*
 * Splits and checks server addresses as text, without resolving anything. The views returned point
 * into the caller's text, which must outlive them.
 */
#include "HostPort.h"

#include <arpa/inet.h>

#include <string>

namespace {
bool Bracketed(std::string_view host) {
  return host.size() >= 2 && host.front() == '[' && host.back() == ']';
}
}  // namespace

THostAndPort SplitHostAndPort(std::string_view text) {
  std::size_t hostEnd = text.find(':');
  // For "[::1]:80" the host ends at 5, just past the bracket; a "[" that is never closed falls
  // back to the first colon.
  if (const std::size_t close = text.find(']'); text.starts_with('[') && close != text.npos)
    hostEnd = close + 1 < text.size() ? close + 1 : text.npos;
  if (hostEnd == text.npos) return {text, std::nullopt};
  std::string_view port = text.substr(hostEnd);
  if (port.starts_with(':')) port.remove_prefix(1);
  return {text.substr(0, hostEnd), port};
}

std::optional<std::uint16_t> PortNumber(std::string_view text) {
  // Five digits at most keep the value far from overflow; "00080" passes as 80, "000080" does not.
  if (text.empty() || text.size() > 5) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value == 0 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

bool IsBracketedIPv6Address(std::string_view host) {
  if (!Bracketed(host)) return false;
  in6_addr address{};
  // Copied into a string because inet_pton needs a terminating zero, which a view lacks.
  return inet_pton(AF_INET6, std::string(host.substr(1, host.size() - 2)).c_str(), &address) == 1;
}

std::string_view ResolverName(std::string_view host) {
  return Bracketed(host) ? host.substr(1, host.size() - 2) : host;
}
