#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "AsciiCase.h"  // SameText, as header names are compared

// The header lines of one response, in the order received.
class THeaderList {
 public:
  // A line "Name: value"; one beginning with a blank or a tab continues the line above it.
  void AddLine(std::string_view line);

  // The value of the first header of that name (compared without regard to case), trimmed as
  // TrimWhiteSpace does; empty when there is none.
  std::string Value(std::string_view name) const;
  // The values of every header of that name, in order, trimmed as TrimWhiteSpace does.
  std::vector<std::string> Values(std::string_view name) const;
  bool Empty() const { return lines_.empty(); }

 private:
  std::vector<std::string> lines_;
};

// `text` without surrounding blanks and tabs.
std::string_view TrimBlanks(std::string_view text);
// `text` without the control characters and blanks (bytes 0x00 to 0x20) around it, as the
// platform's Trim does, so a stray CR before a line's CR LF ends nowhere in a header value.
std::string_view TrimWhiteSpace(std::string_view text);

// Calls `each` with every element of a comma-separated list, trimmed as
// TrimWhiteSpace does; empty ones are skipped.
template <class Each>
void ForEachListElement(std::string_view list, Each each) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view element = TrimWhiteSpace(list.substr(0, comma));
    if (!element.empty()) each(element);
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
}
