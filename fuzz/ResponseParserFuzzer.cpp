// A response fed to the parser in pieces of arbitrary sizes: every way of cutting the same bytes
// must read the same heads, the same body and the same failure. The first input byte says how
// many of the following bytes give the piece sizes; the rest is the response.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "FuzzCheck.h"
#include "IdExceptions.h"
#include "ResponseParser.h"

namespace {

// A short line limit lets small inputs reach the over-long line failure.
constexpr std::size_t kMaxLineLength = 64;

struct TOutcome {
  std::vector<std::string> Heads;  // status line, code and header values of every head read
  std::string Body;
  std::string Failure;   // class and message, or empty
  std::size_t Unread{};  // bytes left after the response (the start of a next one)
  bool operator==(const TOutcome&) const = default;
};

std::string Describe(const TResponseHead& head) {
  std::string text = head.StatusLine + "|" + std::to_string(head.StatusCode);
  for (const char* name : {"Content-Length", "Transfer-Encoding", "Connection", "Location"})
    text += "|" + head.Headers.Value(name);
  for (const std::string& cookie : head.Headers.Values("Set-cookie")) text += "|" + cookie;
  return text;
}

// The socket loop's part: interim 100 heads are read past, the final head's rule reads the
// body, and the server closes after the last piece.
class TFeeder {
 public:
  explicit TFeeder(TOutcome& outcome) : outcome_(outcome) {
    parser_.MaxLineLength = kMaxLineLength;
    parser_.BeginHead();
  }

  // True once the response is complete.
  bool Feed(std::string_view piece) {
    pending_ += piece;
    for (;;) {
      pending_.erase(0, parser_.Feed(pending_));
      if (!parser_.Done()) return false;
      if (inBody_) return true;
      NextPart();
    }
  }

  void Close() {
    while (!inBody_ || !parser_.Done()) {
      parser_.FeedClose();
      if (!inBody_) NextPart();
    }
  }

  void Finish() {
    outcome_.Body = parser_.TakeBody();
    outcome_.Unread = pending_.size();
  }

 private:
  void NextPart() {
    const TResponseHead& head = parser_.Head();
    outcome_.Heads.push_back(Describe(head));
    if (head.StatusCode == 100) {
      parser_.BeginHead();
    } else {
      inBody_ = true;
      parser_.BeginBody(BodyRuleOf(head.Headers));
    }
  }

  TOutcome& outcome_;
  TResponseParser parser_;
  std::string pending_;
  bool inBody_ = false;
};

TOutcome Read(std::string_view response, const std::vector<std::size_t>& pieceSizes) {
  TOutcome outcome;
  TFeeder feeder(outcome);
  try {
    std::size_t at = 0;
    bool complete = false;
    for (std::size_t i = 0; !complete && at < response.size(); ++i) {
      const std::size_t size = pieceSizes[i % pieceSizes.size()];
      complete = feeder.Feed(response.substr(at, size));
      at += size;
    }
    if (!complete) feeder.Close();
    feeder.Finish();
    // What came after the response is not the parser's; count it from the end of the input.
    outcome.Unread += response.size() - std::min(at, response.size());
  } catch (const EIdException& failure) {
    outcome = TOutcome{};
    outcome.Failure = std::string(typeid(failure).name()) + ": " + failure.Message();
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t sizeBytes = std::min<std::size_t>(data[0] % 8, size - 1);
  std::vector<std::size_t> chosen;
  for (std::size_t i = 1; i <= sizeBytes; ++i) chosen.push_back(data[i] % 32 + 1u);
  if (chosen.empty()) chosen.push_back(1);
  const std::string_view response(reinterpret_cast<const char*>(data) + 1 + sizeBytes,
                                  size - 1 - sizeBytes);

  const TOutcome whole = Read(response, {response.size() + 1});
  FUZZ_CHECK(whole.Body.size() <= response.size());
  FUZZ_CHECK(Read(response, chosen) == whole);
  FUZZ_CHECK(Read(response, {1}) == whole);
  return 0;
}
