#pragma once

// "HOST[:PORT]" as an address names its server. HOST is a name, a dotted IPv4 address, or an
// IPv6 address in brackets ("[::1]:8080"), whose colons are not the port's.

#include <cstdint>
#include <optional>
#include <string_view>

struct THostAndPort {
  std::string_view Host;                 // as written, brackets included
  std::optional<std::string_view> Port;  // the text after the host's ":", when there is one
};

// Splits at the first ":", or for a bracketed host right after its "]" (any text there is
// taken for the port, so "[::1]x" has the port "x").
THostAndPort SplitHostAndPort(std::string_view text);

// A port written as decimal digits, from 1 to 65535; nothing for any other text.
std::optional<std::uint16_t> PortNumber(std::string_view text);

// Whether `host` is an IPv6 address in brackets.
bool IsBracketedIPv6Address(std::string_view host);

// The name the resolver is given: a bracketed host without its brackets, any other as written.
std::string_view ResolverName(std::string_view host);
