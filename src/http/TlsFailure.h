#pragma once

// What a failed TLS handshake or exchange means, in the user's words.

#include <openssl/types.h>

#include <string_view>

#include "IdExceptions.h"

// Throws the failure of a handshake with `host` (as the address writes it) that ended with the
// SSL_get_error code `error`: EIdTLSError for a certificate that is not trusted, out of its
// dates or issued for another name, for no acceptable TLS version, for a server that does not
// speak TLS on that port, or with the TLS library's own reason; the socket's error for a reset;
// the close's failure for a close.
[[noreturn]] void ThrowHandshakeFailure(const SSL* session, int error, std::string_view host);

// Throws the failure of a read or send on an established session that ended with the
// SSL_get_error code `error`.
[[noreturn]] void ThrowExchangeFailure(int error);
