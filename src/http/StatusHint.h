#pragma once

// What a user can do about a failing status that has a known cause: a second line after the
// status line.

#include <string>

#include "RequestAddress.h"
#include "ResponseHead.h"

// Said where a server asked for a client certificate, whether by its status or in the handshake.
inline constexpr char ClientCertificateWanted[] =
    "The server wants a client certificate, which this program does not send.";

// For a request to `request` answered by `head` with the error body `body`: the line a user
// needs, or empty when there is none.
// - A redirect of an http board to https on the same host: "The board has moved to
//   https://HOST/: use --host https://HOST."
// - Plain HTTP sent to a TLS port (nginx's 400 "The plain HTTP request was sent to HTTPS port"):
//   "The server speaks TLS on this port: use --host https://HOST:PORT."
// - A server that wanted a client certificate (nginx's 400 "No required SSL certificate was
//   sent"): "The server wants a client certificate, which this program does not send."
std::string StatusHint(const TRequestAddress& request, const TResponseHead& head,
                       const std::string& body);
