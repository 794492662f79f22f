#include "ResponseReader.h"

#include "IdExceptions.h"

void ReadUntilDone(TResponseParser& parser, TByteSource& source) {
  std::string& input = source.Input();
  for (;;) {
    input.erase(0, parser.Feed(input));
    if (parser.Done()) return;
    if (!source.ReadMore()) {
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
