// Arbitrary bytes as a thread file: split into lines and fields, compose every fragment and
// convert it to view text, checking what the page depends on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "ThreadCore.h"

namespace {

std::size_t CountLineBreakBytes(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += (c == '\r' || c == '\n') ? 1 : 0;
  return count;
}

// The line's own fields, rejoined with the separator, must give the line back byte for byte.
void CheckFields(std::string_view line, const TFieldList& fields) {
  FUZZ_CHECK(fields.size() >= 5);
  for (std::size_t i = fields.size() - 4; i < fields.size(); ++i) FUZZ_CHECK(fields[i].empty());
  std::string rejoined(fields[0]);
  for (std::size_t i = 1; i + 4 < fields.size(); ++i) {
    rejoined += "<>";
    rejoined += fields[i];
  }
  FUZZ_CHECK(rejoined == line);
}

void CheckFragment(int postNumber, const TPostFields& post, const std::string& fragment) {
  const std::size_t digits = std::to_string(postNumber).size();
  FUZZ_CHECK(fragment.size() == digits + 57 + post.Name.size() + post.Mail.size() +
                                    post.Date.size() + post.Body.size());
  FUZZ_CHECK(fragment.starts_with(std::to_string(postNumber) + " : "));
  FUZZ_CHECK(fragment.ends_with("</p><hr>"));
  FUZZ_CHECK(ToViewText(fragment).size() <= fragment.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view read = text.substr(0, text.find('\0'));

  TLineList lines;
  SplitThreadLines(text, lines);
  std::size_t lineBytes = 0;
  for (const std::string_view line : lines) {
    FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos);
    lineBytes += line.size();
  }
  // Only break bytes are dropped, and nothing after the first NUL is read.
  FUZZ_CHECK(lineBytes + CountLineBreakBytes(read) == read.size());
  FUZZ_CHECK(lines.size() <= read.size());

  TFieldList fields;
  const TLeadByteSet noLeadBytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SplitPostFields(lines[i], fields, noLeadBytes);
    CheckFields(lines[i], fields);
    const std::size_t singleByteCount = fields.size();
    SplitPostFields(lines[i], fields);
    CheckFields(lines[i], fields);
    // Lead bytes can only hide separators, never add them.
    FUZZ_CHECK(fields.size() <= singleByteCount);

    const int postNumber = static_cast<int>(i) + 1;
    const TPostFields post{fields[0], fields[1], fields[2], fields[3]};
    CheckFragment(postNumber, post, ComposePostMarkup(postNumber, post));
  }
  FUZZ_CHECK(ToViewText(text).size() <= text.size());
  return 0;
}
