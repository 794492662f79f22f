#include "DisplayedExceptionMessage.h"

#include <string_view>

#include "CodePage.h"

namespace {
// The last character must be found from the start: a trail byte can itself be a lead byte
// value, so looking back from the end cannot tell where the last character begins.
std::string_view LastCharacter(std::string_view text) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); i += AnsiCharacterLength(text, i)) start = i;
  return text.substr(start);
}
}  // namespace

std::string DisplayedExceptionMessage(const std::string& message) {
  // string_view compares its bytes as unsigned values, so every double-byte character is
  // greater than ".".
  if (message.empty() || LastCharacter(message) <= std::string_view(".")) return message;
  return message + ".";
}
