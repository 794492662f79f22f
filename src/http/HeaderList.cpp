/*
 * Stores header lines whole and splits them at the colon only when a value is asked for. AddLine
 * joins folded lines as they come, so lookups see each header as one line; lines must therefore be
 * added in the order received.
 */
#include "HeaderList.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Without the cast, bytes from 0x80 up would be negative where char is signed and would be trimmed
// as white space.
bool IsWhiteSpace(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view TrimWhiteSpace(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

void THeaderList::AddLine(std::string_view line) {
  // A first line that begins with a blank has nothing to continue and is stored as it is.
  if (!line.empty() && IsBlank(line.front()) && !lines_.empty()) {
    lines_.back() += ' ';
    lines_.back() += TrimBlanks(line);
  } else {
    lines_.emplace_back(line);
  }
}

std::vector<std::string> THeaderList::Values(std::string_view name) const {
  std::vector<std::string> values;
  for (const std::string& line : lines_) {
    // Only the first colon splits, so "Host: a:80" yields "a:80"; a line without one matches no
    // name.
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos && SameText(std::string_view(line).substr(0, colon), name))
      values.emplace_back(TrimWhiteSpace(std::string_view(line).substr(colon + 1)));
  }
  return values;
}

std::string THeaderList::Value(std::string_view name) const {
  std::vector<std::string> values = Values(name);
  return values.empty() ? std::string() : std::move(values.front());
}
