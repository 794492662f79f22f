#include "ResponseParser.h"

#include <algorithm>

#include "HugePages.h"
#include "IdExceptions.h"
#include "ResponseLine.h"

void TResponseParser::BeginHead() {
  head_ = TResponseHead();
  headSize_ = 0;
  phase_ = TPhase::StatusLine;
}

namespace {
constexpr std::uint64_t MaxUpFrontBodyReserve = 64 * 1024 * 1024;
}  // namespace

void TResponseParser::BeginBody(TBodyRule rule) {
  // An announced length past the bound is refused before its bytes come.
  if (rule.Framing == TBodyFraming::ContentLength && rule.Length > Limits.MaxBodySize)
    throw EIdException(Limits.BodyTooLargeMessage);
  rule_ = rule;
  remaining_ = rule.Length;
  chunked_ = TChunkedDecoder();
  body_.clear();
  // An announced length is room made once instead of doubling copies as the body grows; a
  // server cannot make it more than a few threads' worth before the bytes really come.
  if (rule.Framing == TBodyFraming::ContentLength) {
    body_.reserve(static_cast<std::size_t>(
        std::min<std::uint64_t>({rule.Length, Limits.MaxBodySize, MaxUpFrontBodyReserve})));
    AdviseHugePages(body_.data(), body_.capacity());
  }
  const bool empty = rule.Framing == TBodyFraming::Empty ||
                     (rule.Framing == TBodyFraming::ContentLength && rule.Length == 0);
  phase_ = empty ? TPhase::Done : TPhase::Body;
}

std::size_t TResponseParser::Feed(std::string_view input) {
  switch (phase_) {
    case TPhase::StatusLine:
    case TPhase::HeaderLines:
      return FeedHead(input);
    case TPhase::Body: {
      const std::size_t consumed = FeedBody(input);
      // Checked after the feed: it overshoots by at most one piece of input.
      if (body_.size() > Limits.MaxBodySize) throw EIdException(Limits.BodyTooLargeMessage);
      return consumed;
    }
    case TPhase::Done:
      break;
  }
  return 0;
}

std::size_t TResponseParser::FeedHead(std::string_view input) {
  std::size_t consumed = 0;
  while (phase_ != TPhase::Done) {
    const std::optional<TResponseLine> line =
        TakeResponseLine(input.substr(consumed), Limits.MaxLineLength);
    if (!line) break;
    consumed += line->Consumed;
    headSize_ += line->Consumed;
    if (headSize_ > Limits.MaxHeadSize) ThrowHeadTooLarge();
    if (phase_ == TPhase::StatusLine) {
      // Empty lines before the status line are passed over, as HTTP/1.1 recipients do: a server
      // may send a stray CR LF after a body whose length left it out.
      if (line->Text.empty()) continue;
      head_.StatusLine = std::string(line->Text);
      head_.StatusCode = StatusCodeOf(line->Text);
      ++statusLinesRead_;
      phase_ = TPhase::HeaderLines;
    } else if (line->Text.empty()) {
      phase_ = TPhase::Done;
    } else {
      head_.Headers.AddLine(line->Text);
    }
  }
  return consumed;
}

std::size_t TResponseParser::FeedBody(std::string_view input) {
  switch (rule_.Framing) {
    case TBodyFraming::ContentLength: {
      const std::size_t take =
          static_cast<std::size_t>(std::min<std::uint64_t>(remaining_, input.size()));
      body_.append(input.substr(0, take));
      remaining_ -= take;
      if (remaining_ == 0) phase_ = TPhase::Done;
      return take;
    }
    case TBodyFraming::Chunked: {
      // The trailer is a second header block: it shares the head's bound.
      const std::size_t consumed =
          chunked_.Feed(input, body_, Limits.MaxLineLength, Limits.MaxHeadSize - headSize_);
      if (chunked_.Done()) phase_ = TPhase::Done;
      return consumed;
    }
    case TBodyFraming::UntilClose:
      body_.append(input);
      return input.size();
    case TBodyFraming::Empty:
      break;
  }
  return 0;
}

void TResponseParser::FeedClose() {
  switch (phase_) {
    case TPhase::StatusLine:
      throw EIdConnClosedGracefully();
    case TPhase::HeaderLines:
      // Once a header line has arrived, the lines so far count as the header block.
      if (head_.Headers.Empty()) throw EIdConnClosedGracefully();
      break;
    case TPhase::Body:
      // A short Content-Length body is kept as it came (BodyBytesMissing() says how short); a
      // cut chunked body is a failure.
      if (rule_.Framing == TBodyFraming::Chunked) throw EIdConnClosedGracefully();
      break;
    case TPhase::Done:
      break;
  }
  phase_ = TPhase::Done;
}
