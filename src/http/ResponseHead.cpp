#include "ResponseHead.h"

#include <charconv>
#include <optional>

namespace {

// A decimal integer with an optional sign and nothing else; nothing when it is none or does
// not fit.
template <class Integer>
std::optional<Integer> DecimalInteger(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  Integer value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool ContainsChunked(std::string_view value) {
  constexpr std::string_view word = "chunked";
  for (std::size_t i = 0; i + word.size() <= value.size(); ++i)
    if (SameText(value.substr(i, word.size()), word)) return true;
  return false;
}

}  // namespace

int StatusCodeOf(std::string_view statusLine) {
  const std::size_t blank = statusLine.find(' ');
  if (blank == std::string_view::npos) return -1;
  std::string_view rest = statusLine.substr(blank + 1);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  rest = rest.substr(0, rest.find(' '));
  return DecimalInteger<int>(rest).value_or(-1);
}

TBodyRule BodyRuleOf(const THeaderList& headers) {
  const std::optional<std::int64_t> length =
      DecimalInteger<std::int64_t>(headers.Value("Content-Length"));
  if (length && *length > 0)
    return {TBodyFraming::ContentLength, static_cast<std::uint64_t>(*length)};
  if (ContainsChunked(headers.Value("Transfer-Encoding"))) return {TBodyFraming::Chunked, 0};
  if (!length || *length < 0) return {TBodyFraming::UntilClose, 0};
  return {TBodyFraming::Empty, 0};
}
