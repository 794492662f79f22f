// Arbitrary text as one "WWW-Authenticate" value through the challenge reader: it must end, and
// every scheme it finds must be a whole token of the text, standing where a challenge may begin.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "AuthChallenges.h"
#include "FuzzCheck.h"

namespace {

bool IsTokenChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view value(reinterpret_cast<const char*>(data), size);
  const char* previousEnd = value.data();
  for (const std::string_view scheme : ChallengeSchemes(value)) {
    FUZZ_CHECK(!scheme.empty());
    FUZZ_CHECK(scheme.data() >= previousEnd &&
               scheme.data() + scheme.size() <= value.data() + value.size());
    for (const char c : scheme) FUZZ_CHECK(IsTokenChar(c));
    // A scheme begins a list element: only blanks stand between it and a comma or the start.
    const std::string_view before = value.substr(0, scheme.data() - value.data());
    const std::size_t last = before.find_last_not_of(" \t");
    FUZZ_CHECK(last == std::string_view::npos || before[last] == ',');
    previousEnd = scheme.data() + scheme.size();
  }
  return 0;
}
