#pragma once

#include <string>
#include <string_view>

// Whether `host` can name the board server: a name or address of letters, digits, ".", "-" and
// "_", or an IPv6 address in brackets ("[::1]"), with an optional ":PORT" (1-65535), after an
// optional "https://" (TLS, port 443 by default) or "http://" (as without a scheme), in any case.
// The command line and the settings file both check it.
bool IsValidBoardHost(std::string_view host);

// Why `host` was refused, in UTF-8: "'HOST' is not a host name or address with an optional port
// (1-65535)", or for another scheme "'HOST' has the scheme 'X': only https:// and http:// are
// read".
std::string InvalidBoardHostReason(std::string_view host);
