#pragma once

// An HTML view for the headless mode: every view text goes to a stream as UTF-8, the pieces
// one after another with nothing between them.

#include <cstdio>
#include <string>
#include <string_view>

class TTextView {
 public:
  explicit TTextView(std::FILE* out) : out_(out) {}

  // A stream cannot take back what it was given: a new page simply begins with the next write.
  void Navigate(const std::u16string& /*address*/) {}

  void DocumentWrite(std::string_view piece);
  void DocumentWriteByRef(std::string& fragment);

 private:
  std::FILE* out_;
  std::string utf8_;  // reused, so a piece costs no allocation once the longest has been seen
};
