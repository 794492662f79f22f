#pragma once

// What a GET makes of its address: the server to connect to and the request target.

#include <cstdint>
#include <string>
#include <string_view>

struct TRequestAddress {
  std::string Host;       // as written in the address, without the port (an IPv6 one in brackets)
  std::uint16_t Port{};   // the address's port, or the client's default port
  std::string Target;     // the request line's target
  std::string Directory;  // the target's directory path, which cookie paths are matched against
};

// Splits `address` ("scheme://host[:port]/path", the host possibly "[IPv6 address]"). Bytes are
// sent as they stand except that a backslash becomes "/" (unless it is the second byte of a
// double-byte character) and a fragment is dropped. Throws EIdException for a port that is not a
// number from 1 to 65535.
TRequestAddress ParseRequestAddress(std::string_view address, std::uint16_t defaultPort);
