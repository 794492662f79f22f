#include "ResponseHead.h"

#include <charconv>
#include <optional>
#include <vector>

#include "IdExceptions.h"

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

// Whether a list element of any header line of that name is `token`: lines of one name are
// one list.
bool HasToken(const THeaderList& headers, std::string_view name, std::string_view token) {
  bool found = false;
  for (const std::string& value : headers.Values(name))
    ForEachListElement(
        value, [&](std::string_view element) { found = found || SameText(element, token); });
  return found;
}

// Whether the body comes in chunks: "chunked" among the transfer codings of every
// "Transfer-Encoding" line, read as one list. Any other coding than chunked (gzip...) is one
// this client does not undo, so its bytes would be shown as the page: EIdException.
bool Chunked(const THeaderList& headers) {
  bool chunked = false;
  for (const std::string& value : headers.Values("Transfer-Encoding"))
    ForEachListElement(value, [&](std::string_view coding) {
      if (SameText(coding, "chunked")) {
        chunked = true;
      } else if (!SameText(coding, "identity")) {
        throw EIdException("Unsupported transfer coding in the response: " + std::string(coding) +
                           ".");
      }
    });
  return chunked;
}

// The one length that every "Content-Length" header and list element gives (the same number, or
// the same text when it is none); nothing when there is none at all.
std::optional<std::string> AgreedContentLength(const THeaderList& headers) {
  std::optional<std::string> agreed;
  for (const std::string& value : headers.Values("Content-Length"))
    ForEachListElement(value, [&](std::string_view element) {
      if (!agreed) {
        agreed = std::string(element);
        return;
      }
      const auto a = DecimalInteger<std::int64_t>(*agreed);
      const auto b = DecimalInteger<std::int64_t>(element);
      if (a && b ? *a != *b : *agreed != element)
        throw EIdException("Conflicting Content-Length values in the response.");
    });
  return agreed;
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

bool IsInterimStatus(int statusCode) {
  return statusCode >= 100 && statusCode <= 199 && statusCode != 101;
}

TBodyRule BodyRuleOf(const TResponseHead& head) {
  const int code = head.StatusCode;
  if ((code >= 100 && code <= 199) || code == 204 || code == 304) return {TBodyFraming::Empty, 0};
  if (Chunked(head.Headers)) return {TBodyFraming::Chunked, 0};
  const std::optional<std::string> text = AgreedContentLength(head.Headers);
  const std::optional<std::int64_t> length =
      text ? DecimalInteger<std::int64_t>(*text) : std::nullopt;
  if (length && *length > 0)
    return {TBodyFraming::ContentLength, static_cast<std::uint64_t>(*length)};
  if (!length || *length < 0) return {TBodyFraming::UntilClose, 0};
  return {TBodyFraming::Empty, 0};
}

bool ResponseKeepsConnection(const TResponseHead& head) {
  const THeaderList& headers = head.Headers;
  if (HasToken(headers, "Connection", "close") || HasToken(headers, "Proxy-Connection", "close"))
    return false;
  if (!headers.Values("Transfer-Encoding").empty() && !headers.Values("Content-Length").empty())
    return false;
  const std::string_view line = head.StatusLine;
  if (line.starts_with("HTTP/1.0 ") || line == "HTTP/1.0")
    return HasToken(headers, "Connection", "keep-alive");
  return true;
}
