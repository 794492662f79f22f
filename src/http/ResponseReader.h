#pragma once

// The one loop that reads a response: it feeds the parser what a byte source delivers. The
// client's source is its socket; the tests and the fuzz target hand over pieces of bytes.

#include <functional>
#include <string>

#include "ResponseParser.h"

class TByteSource {
 public:
  virtual ~TByteSource() = default;
  // Bytes received and not yet used: what the parser leaves of them stays for the next response.
  virtual std::string& Input() = 0;
  // Waits for more bytes and appends them to Input(); false once the source has closed and
  // nothing more will come. Throws what the source fails with (a time-out, a socket error).
  virtual bool ReadMore() = 0;
  // The same, but the bytes may go straight onto the end of `target` (at most `most` of them)
  // instead of Input(): for body bytes that need no parsing. This one leaves them in Input().
  virtual bool ReadMoreInto(std::string& /*target*/, std::size_t /*most*/) { return ReadMore(); }
};

// Feeds `parser` until the head or body begun last is complete, or the source closes (then
// the parser decides whether that ends it, and an unfinished line is dropped).
void ReadUntilDone(TResponseParser& parser, TByteSource& source);

// Reads heads until the final one, passing over interim ones (1xx but 101), at most
// parser.Limits.MaxInterimResponses of them; more fail with EIdException "Max interim responses
// exceeded.". `eachHead` sees every head read, interim ones included.
void ReadFinalHead(TResponseParser& parser, TByteSource& source,
                   const std::function<void(const TResponseHead&)>& eachHead);
