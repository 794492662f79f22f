#pragma once

// The text of the settings file: an INI file in the form Qt's QSettings reads and writes, whose
// key Host in the section [General] names the board server.

#include <optional>
#include <string>
#include <string_view>

// The Host of `text`, or nothing when it has none. Throws EHostSetting ("line N: why") for a line
// that is neither blank, a comment, a section header nor KEY=VALUE, and for a Host value that is
// not a valid board host or is in a form (escapes, lists) that a valid one never needs.
std::optional<std::string> ReadHostSettingText(std::string_view text);

// The file's text for a valid board host, as QSettings writes it.
std::string HostSettingText(std::string_view host);
