#pragma once

// UTF-8, the text of this platform's terminals and command lines, to and from UTF-16.

#include <optional>
#include <string>
#include <string_view>

// The UTF-16 text of `utf8`, or nothing when `utf8` is not well-formed UTF-8.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);

// Appends the UTF-8 form of `text` to `out`; an unpaired surrogate becomes U+FFFD.
void AppendUtf8(std::u16string_view text, std::string& out);
