#include "BoardHost.h"

#include <charconv>

namespace {
bool IsHostNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}
}  // namespace

// The host becomes part of every thread address, so anything that would change the address's
// shape (a "/", a blank, a second ":") is refused here rather than sent.
bool IsValidBoardHost(std::string_view host) {
  const std::size_t colon = host.find(':');
  const std::string_view name = host.substr(0, colon);
  if (name.empty()) return false;
  for (char c : name)
    if (!IsHostNameCharacter(c)) return false;
  if (colon == std::string_view::npos) return true;
  const std::string_view port = host.substr(colon + 1);
  unsigned value = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  return !port.empty() && port.size() <= 5 && error == std::errc() &&
         end == port.data() + port.size() && value >= 1 && value <= 65535;
}

std::string InvalidBoardHostReason(std::string_view host) {
  return "'" + std::string(host) +
         "' is not a host name or address with an optional port (1-65535)";
}
