#pragma once

// Reads a response from bytes handed to it; it does no I/O of its own. The socket loop feeds it
// what arrives, keeps what it does not consume for the next feed, and reports the server's close.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ChunkedDecoder.h"
#include "ResponseHead.h"

// Bounds on what one response may hold; each failing the call when passed.
struct TResponseLimits {
  // The longest line of a response head or of the chunked coding, a CR counted:
  // EIdReadLnMaxLineLengthExceeded.
  std::size_t MaxLineLength = 16384;
  // Against a server that never stops sending, each an EIdException: the bytes of one head (its
  // lines with their line ends, and a chunked body's trailer lines with them), the interim (1xx)
  // responses before the final one, and the bytes of one body once its transfer coding is
  // removed (far above any thread's size).
  std::size_t MaxHeadSize = 1024 * 1024;
  int MaxInterimResponses = 100;
  std::uint64_t MaxBodySize = std::uint64_t{1} << 30;
  // What a body above MaxBodySize fails with; a "Content-Length" above it fails before any byte
  // of the body is read.
  std::string BodyTooLargeMessage = "Max body size exceeded.";
};

class TResponseParser {
 public:
  TResponseLimits Limits;

  // Starts reading a status line and its header block (again, after an interim response). Empty
  // lines before the status line are passed over; they count against the head's bound.
  void BeginHead();
  // Starts reading a body delimited by `rule`.
  void BeginBody(TBodyRule rule);

  // Consumes what it can of `input` (never past the end of the head or body being read) and
  // returns how many bytes that was. Throws EIdReadLnMaxLineLengthExceeded, and EIdException
  // when the head or the body grows past its bound or a chunk size is no number.
  std::size_t Feed(std::string_view input);
  // The server has closed the connection: ends the head or body being read where that is
  // allowed, or throws EIdConnClosedGracefully. Bytes not consumed by then are an unfinished
  // line that is dropped.
  void FeedClose();
  // The head or body begun last is complete.
  bool Done() const { return phase_ == TPhase::Done; }

  const TResponseHead& Head() const { return head_; }
  // Some byte of the head begun last has been read (an empty line before its status line too).
  bool HeadBegun() const { return phase_ != TPhase::StatusLine || headSize_ > 0; }
  // How many complete status lines this parser has read, interim responses' included.
  std::uint64_t StatusLinesRead() const { return statusLinesRead_; }
  // Of a "Content-Length" body that the server's close cut short: the bytes announced, and those
  // that never came (0 for a whole body, or one delimited otherwise).
  std::uint64_t BodyBytesAnnounced() const { return rule_.Length; }
  std::uint64_t BodyBytesMissing() const { return remaining_; }
  // While a "Content-Length" body is read: the bytes it still lacks, which may be received
  // straight into it by ReceiveBody (0 for any other body, and in the head).
  std::uint64_t DirectBodyRoom() const {
    return phase_ == TPhase::Body && rule_.Framing == TBodyFraming::ContentLength ? remaining_ : 0;
  }
  // Calls `receive(body)`, which appends at most DirectBodyRoom() bytes to the body, counts
  // them, and returns what `receive` returned.
  template <class Receive>
  bool ReceiveBody(Receive receive) {
    const std::size_t before = body_.size();
    const bool result = receive(body_);
    remaining_ -= body_.size() - before;
    if (remaining_ == 0) phase_ = TPhase::Done;
    return result;
  }
  // The body read so far; moved out.
  std::string TakeBody() { return std::move(body_); }

 private:
  enum class TPhase { StatusLine, HeaderLines, Body, Done };
  std::size_t FeedHead(std::string_view input);
  std::size_t FeedBody(std::string_view input);

  TPhase phase_ = TPhase::Done;
  TResponseHead head_;
  std::size_t headSize_ = 0;
  std::uint64_t statusLinesRead_ = 0;
  TBodyRule rule_;
  std::uint64_t remaining_ = 0;  // of a Content-Length body
  TChunkedDecoder chunked_;
  std::string body_;
};
