#include "ResponseReader.h"

#include <algorithm>
#include <cstdint>

#include "IdExceptions.h"

namespace {

// The rest of a body of known length, received straight into it with no copy between.
bool ReceiveIntoBody(TResponseParser& parser, TByteSource& source) {
  const auto most =
      static_cast<std::size_t>(std::min<std::uint64_t>(parser.DirectBodyRoom(), SIZE_MAX));
  return parser.ReceiveBody([&](std::string& body) { return source.ReadMoreInto(body, most); });
}

}  // namespace

void ReadUntilDone(TResponseParser& parser, TByteSource& source) {
  std::string& input = source.Input();
  for (;;) {
    input.erase(0, parser.Feed(input));
    if (parser.Done()) return;
    const bool more = input.empty() && parser.DirectBodyRoom() > 0 ? ReceiveIntoBody(parser, source)
                                                                   : source.ReadMore();
    if (!more) {
      parser.FeedClose();
      input.clear();  // an unfinished line that nothing can complete any more
      return;
    }
  }
}

void ReadFinalHead(TResponseParser& parser, TByteSource& source,
                   const std::function<void(const TResponseHead&)>& eachHead) {
  for (int interim = 0;; ++interim) {
    parser.BeginHead();
    ReadUntilDone(parser, source);
    eachHead(parser.Head());
    if (!IsInterimStatus(parser.Head().StatusCode)) return;
    if (interim == parser.Limits.MaxInterimResponses)
      throw EIdException("Max interim responses exceeded.");
  }
}
