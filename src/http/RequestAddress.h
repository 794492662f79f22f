#pragma once

// What a GET makes of its address: the server to connect to and the request target.

#include <cstdint>
#include <string>
#include <string_view>

// The port of an https address that names none.
inline constexpr std::uint16_t HttpsDefaultPort = 443;

struct TRequestAddress {
  bool Secure = false;    // an https address: the connection is TLS
  std::string Host;       // as written in the address, without the port (an IPv6 one in brackets)
  std::uint16_t Port{};   // the address's port, or the default port of its scheme
  std::string Target;     // the request line's target
  std::string Directory;  // the target's directory path, which cookie paths are matched against
};

// Splits `address` ("scheme://host[:port]/path", the host possibly "[IPv6 address]"); the scheme
// "https" (in any case) makes it Secure with the default port 443, any other scheme is plain with
// `defaultPort`. Bytes are
// sent as they stand except that a backslash becomes "/" (unless it is the second byte of a
// double-byte character) and a fragment is dropped. Throws EIdException for a port that is not a
// number from 1 to 65535.
TRequestAddress ParseRequestAddress(std::string_view address, std::uint16_t defaultPort);
