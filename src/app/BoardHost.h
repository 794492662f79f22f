#pragma once

#include <string>
#include <string_view>

// Whether `host` can name the board server: a name or address of letters, digits, ".", "-" and
// "_", or an IPv6 address in brackets ("[::1]"), with an optional ":PORT" (1-65535). The command
// line and the settings file both check it.
bool IsValidBoardHost(std::string_view host);

// Why `host` was refused, in UTF-8: "'HOST' is not a host name or address with an optional port
// (1-65535)".
std::string InvalidBoardHostReason(std::string_view host);
