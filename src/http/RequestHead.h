#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What goes into one GET's request line and headers.
struct TRequestHeadFields {
  std::string Target;
  std::string Version = "1.1";
  std::string Host;
  std::uint16_t Port{};
  std::uint16_t DefaultPort = 80;  // of the address's scheme: the "Host" header names no other
  std::string Accept;
  std::string UserAgent;
  std::optional<std::string> Authorization;
  std::optional<std::string> Cookie;
};

// The request line, the header lines (never folded, however long) and the empty line, each ending
// in CR LF, as one buffer to send at once.
std::string BuildRequestHead(const TRequestHeadFields& fields);
