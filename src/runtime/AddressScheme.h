#pragma once

#include <optional>
#include <string_view>

#include "AsciiCase.h"

// The one rule for the scheme of an address or a board host: the text before its first "://",
// when there is one ("https://HOST" has the scheme "https"; "HOST" has none).
inline std::optional<std::string_view> SchemeOf(std::string_view address) {
  const std::size_t end = address.find("://");
  if (end == std::string_view::npos) return std::nullopt;
  return address.substr(0, end);
}

// The part after the scheme and its "://" (all of `address` when it has none).
inline std::string_view AfterScheme(std::string_view address) {
  const std::optional<std::string_view> scheme = SchemeOf(address);
  return scheme ? address.substr(scheme->size() + 3) : address;
}

// Whether `address` names the scheme https, in any case: its connection is TLS.
inline bool IsHttpsAddress(std::string_view address) {
  const std::optional<std::string_view> scheme = SchemeOf(address);
  return scheme && SameText(*scheme, "https");
}
