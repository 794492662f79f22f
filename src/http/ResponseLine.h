#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// One line at the start of `input`: the bytes up to the next LF, less one CR right before it.
struct TResponseLine {
  std::string_view Text;
  std::size_t Consumed{};  // the line and its LF
};

// The line, or nothing while its LF has not arrived. Throws EIdReadLnMaxLineLengthExceeded as
// soon as more than `maxLineLength` bytes (a CR counted) stand before the LF, or would.
std::optional<TResponseLine> TakeResponseLine(std::string_view input, std::size_t maxLineLength);

// A response head, or a chunked body's trailer, that grows past its bound: EIdException
// "Max header size exceeded.".
[[noreturn]] void ThrowHeadTooLarge();
