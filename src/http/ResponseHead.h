#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "HeaderList.h"

// The status line and header block of one response.
struct TResponseHead {
  std::string StatusLine;
  int StatusCode = -1;
  THeaderList Headers;
};

// The decimal number after the status line's first blank (blanks around it skipped); -1 when
// there is none.
int StatusCodeOf(std::string_view statusLine);

// How the body of a response is delimited.
enum class TBodyFraming { Empty, ContentLength, Chunked, UntilClose };

struct TBodyRule {
  TBodyFraming Framing = TBodyFraming::Empty;
  std::uint64_t Length = 0;  // for ContentLength
};

// An interim response (1xx but 101) is passed over: the final response follows it.
bool IsInterimStatus(int statusCode);

// The first rule that applies: no body for 1xx, 204 and 304, whatever the headers say; chunked
// coding (it wins over a "Content-Length"; "Transfer-Encoding" lines are one list, and a coding
// other than chunked fails with EIdException "Unsupported transfer coding in the response: X."); a
// "Content-Length" above 0; no valid "Content-Length" (read until the server closes); a
// "Content-Length" of 0. Equal lengths, in repeated headers or as a list ("5, 5"), count as one;
// different ones fail with EIdException "Conflicting Content-Length values in the response.", as
// the body's end cannot be known.
TBodyRule BodyRuleOf(const TResponseHead& head);

// Whether the connection may serve the next request after this response: no "Connection" line
// holding "close" (nor a "Proxy-Connection" one), and for an HTTP/1.0 response "Connection:
// keep-alive"; never after a response that sent a "Transfer-Encoding" beside a length, whose
// sender cannot be trusted to have ended where it said.
bool ResponseKeepsConnection(const TResponseHead& head);
