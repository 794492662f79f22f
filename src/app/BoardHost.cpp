#include "BoardHost.h"

#include <optional>

#include "AddressScheme.h"
#include "AsciiCase.h"
#include "ControlEscapes.h"
#include "HostPort.h"

namespace {
bool IsHostNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

bool IsKnownScheme(std::string_view scheme) {
  return SameText(scheme, "https") || SameText(scheme, "http");
}

bool IsHostName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!IsHostNameCharacter(c)) return false;
  return true;
}
}  // namespace

// The host becomes part of every thread address, so anything that would change the address's
// shape (a "/", a blank, a second ":" outside brackets) is refused here rather than sent.
bool IsValidBoardHost(std::string_view host) {
  if (const std::optional<std::string_view> scheme = SchemeOf(host)) {
    if (!IsKnownScheme(*scheme)) return false;
    host = AfterScheme(host);
  }
  const THostAndPort split = SplitHostAndPort(host);
  if (!IsHostName(split.Host) && !IsBracketedIPv6Address(split.Host)) return false;
  return !split.Port || PortNumber(*split.Port).has_value();
}

std::string InvalidBoardHostReason(std::string_view host) {
  if (const std::optional<std::string_view> scheme = SchemeOf(host);
      scheme && !IsKnownScheme(*scheme))
    return "'" + EscapeControls(host) + "' has the scheme '" + EscapeControls(*scheme) +
           "': only https:// and http:// are read";
  return "'" + EscapeControls(host) +
         "' is not a host name or address with an optional port (1-65535)";
}
