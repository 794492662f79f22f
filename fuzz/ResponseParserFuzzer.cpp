// A response fed to the parser in pieces of arbitrary sizes: every way of cutting the same bytes
// must read the same heads, the same body and the same failure. The first input byte says how
// many of the following bytes give the piece sizes; the rest is the response.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "FuzzCheck.h"
#include "IdExceptions.h"
#include "ResponseReader.h"

namespace {

// Short limits let small inputs reach the over-long line and the interim-response failures.
constexpr std::size_t kMaxLineLength = 64;
constexpr int kMaxInterimResponses = 3;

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

// The response's bytes in pieces of the chosen sizes, over and over; then the server closes.
class TPieces : public TByteSource {
 public:
  TPieces(std::string_view response, const std::vector<std::size_t>& sizes)
      : response_(response), sizes_(sizes) {}

  std::string& Input() override { return input_; }
  bool ReadMore() override {
    if (at_ >= response_.size()) return false;
    const std::size_t size = sizes_[next_++ % sizes_.size()];
    input_ += response_.substr(at_, size);
    at_ += size;
    return true;
  }
  // Body bytes straight into the body, in the same pieces (cut shorter where the room ends).
  bool ReadMoreInto(std::string& target, std::size_t most) override {
    if (at_ >= response_.size()) return false;
    const std::size_t size = std::min(sizes_[next_++ % sizes_.size()], most);
    target += response_.substr(at_, size);
    at_ += size;
    return true;
  }
  // The bytes not used by the response: the start of a next one.
  std::size_t Unread() const {
    return input_.size() + response_.size() - std::min(at_, response_.size());
  }

 private:
  std::string_view response_;
  const std::vector<std::size_t>& sizes_;
  std::string input_;
  std::size_t at_ = 0;
  std::size_t next_ = 0;
};

TOutcome Read(std::string_view response, const std::vector<std::size_t>& pieceSizes) {
  TOutcome outcome;
  TResponseParser parser;
  parser.Limits.MaxLineLength = kMaxLineLength;
  parser.Limits.MaxInterimResponses = kMaxInterimResponses;
  TPieces source(response, pieceSizes);
  try {
    ReadFinalHead(parser, source,
                  [&](const TResponseHead& head) { outcome.Heads.push_back(Describe(head)); });
    const TResponseHead& head = parser.Head();
    // Every head but the final one was interim, and there were no more of them than allowed.
    FUZZ_CHECK(!IsInterimStatus(head.StatusCode));
    FUZZ_CHECK(outcome.Heads.size() <= kMaxInterimResponses + 1u);
    const TBodyRule rule = BodyRuleOf(head);
    const int code = head.StatusCode;
    // 1xx, 204 and 304 have no body whatever their headers say; chunked wins over any length.
    if ((code >= 100 && code <= 199) || code == 204 || code == 304)
      FUZZ_CHECK(rule.Framing == TBodyFraming::Empty);
    else if (head.Headers.Value("Transfer-Encoding").find("chunked") != std::string::npos)
      FUZZ_CHECK(rule.Framing == TBodyFraming::Chunked);
    parser.BeginBody(rule);
    ReadUntilDone(parser, source);
    outcome.Body = parser.TakeBody();
    if (rule.Framing == TBodyFraming::ContentLength) FUZZ_CHECK(outcome.Body.size() <= rule.Length);
    outcome.Unread = source.Unread();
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

  const TOutcome whole = Read(response, {response.size() + 1});  // all at once
  FUZZ_CHECK(whole.Body.size() <= response.size());
  FUZZ_CHECK(Read(response, chosen) == whole);
  FUZZ_CHECK(Read(response, {1}) == whole);
  return 0;
}
