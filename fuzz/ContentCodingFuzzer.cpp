// A body under a content coding, undone with a small bound: the decoded body never passes the
// bound, the bound is the only thing that decides whether a body that decodes fits, and every
// failure says something. The first input byte picks the "Content-Encoding" line; the rest is
// the body.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ContentCoding.h"
#include "FuzzCheck.h"
#include "IdExceptions.h"

namespace {

// Small, so that a few kilobytes of input reach it and pass it many times over.
constexpr std::uint64_t kMaxBodySize = 64 * 1024;
const std::string kTooLarge = "Max body size exceeded.";

constexpr std::string_view kCodings[] = {"gzip",          "deflate",       "x-gzip",
                                         "gzip, deflate", "deflate, gzip", "identity, gzip"};

struct TOutcome {
  bool Decoded = false;
  std::string Text;  // the body, or the failure's message
};

TOutcome Decode(const THeaderList& headers, const std::string& body, std::uint64_t maxSize) {
  try {
    return {true, DecodeContent(headers, body, maxSize, kTooLarge)};
  } catch (const EIdException& failure) {
    return {false, failure.Message()};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  THeaderList headers;
  headers.AddLine("Content-Encoding: " +
                  std::string(kCodings[data[0] % (sizeof kCodings / sizeof kCodings[0])]));
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);

  const TOutcome bounded = Decode(headers, body, kMaxBodySize);
  FUZZ_CHECK(!bounded.Text.empty() || bounded.Decoded);
  if (!bounded.Decoded) {
    // Past the bound, or bad data: a larger bound may only turn the first into a body.
    if (bounded.Text != kTooLarge)
      FUZZ_CHECK(Decode(headers, body, 4 * kMaxBodySize).Text == bounded.Text);
    return 0;
  }
  FUZZ_CHECK(bounded.Text.size() <= kMaxBodySize);
  // A bound of exactly the decoded size fits it; one byte less does not.
  const TOutcome exact = Decode(headers, body, bounded.Text.size());
  FUZZ_CHECK(exact.Decoded && exact.Text == bounded.Text);
  if (!bounded.Text.empty()) {
    const TOutcome under = Decode(headers, body, bounded.Text.size() - 1);
    FUZZ_CHECK(!under.Decoded && under.Text == kTooLarge);
  }
  return 0;
}
