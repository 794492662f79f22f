#include "HostSettingText.h"

#include <algorithm>

#include "AsciiCase.h"
#include "BoardHost.h"
#include "ControlEscapes.h"
#include "EHostSetting.h"

namespace {
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool IsGeneralSection(std::string_view name) {
  // QSettings takes the section of keys without a group in any case.
  return std::ranges::equal(name, std::string_view("general"),
                            [](char a, char b) { return LowerAscii(a) == b; });
}

EHostSetting Malformed(int lineNumber, std::string_view why) {
  return EHostSetting("line " + std::to_string(lineNumber) + ": " + std::string(why));
}

// A valid host is written as it stands; QSettings may also quote it, or follow it with a
// comment. Escapes and lists never appear in a valid host, so they are refused, not decoded.
std::string HostValue(std::string_view value, int lineNumber) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
    value = value.substr(1, value.size() - 2);
  else
    value = Trim(value.substr(0, value.find(';')));
  if (value.find_first_of("\"\\,") != std::string_view::npos)
    throw Malformed(lineNumber,
                    "Host '" + EscapeControls(value) + "' has quotes, escapes or a list");
  return std::string(value);
}
}  // namespace

std::optional<std::string> ReadHostSettingText(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::optional<std::string> host;
  int hostLineNumber = 0;
  bool inGeneral = true;  // keys before any section belong to [General]
  for (int lineNumber = 1; !text.empty(); ++lineNumber) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == ';') continue;
    if (line.back() == '\\') throw Malformed(lineNumber, "a line continued by a backslash");
    if (line.front() == '[') {
      if (line.back() != ']') throw Malformed(lineNumber, "a section header without ']'");
      inGeneral = IsGeneralSection(line.substr(1, line.size() - 2));
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
      throw Malformed(lineNumber, "neither a section, KEY=VALUE nor a comment");
    if (!inGeneral || Trim(line.substr(0, equals)) != "Host") continue;
    // As with QSettings, the last Host counts.
    host = HostValue(Trim(line.substr(equals + 1)), lineNumber);
    hostLineNumber = lineNumber;
  }
  if (host && !IsValidBoardHost(*host))
    throw Malformed(hostLineNumber, "Host " + InvalidBoardHostReason(*host));
  return host;
}

std::string HostSettingText(std::string_view host) {
  return "[General]\nHost=" + std::string(host) + "\n";
}
