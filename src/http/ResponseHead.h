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

// The first rule that applies: a "Content-Length" above 0; chunked coding; no valid
// "Content-Length" (read until the server closes); a "Content-Length" of 0.
TBodyRule BodyRuleOf(const THeaderList& headers);
