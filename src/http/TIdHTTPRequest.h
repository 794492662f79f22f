#pragma once

#include <cstdint>
#include <string>

// The request settings of the client, with the values the form gives them.
struct TIdHTTPRequest {
  std::string UserAgent = "Mozilla/3.0 (compatible; Indy Library)";
  std::string Accept = "text/html, */*";
  std::int64_t ContentLength = -1;  // no "Content-Length" header
  std::int64_t ContentRangeStart = 0;
  std::int64_t ContentRangeEnd = 0;  // both 0: no "Range" header
  bool BasicAuthentication = false;  // no credentials sent unasked
};
