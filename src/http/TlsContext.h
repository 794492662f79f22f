#pragma once

// The TLS settings every connection of the program shares: the system's trust store (so
// SSL_CERT_FILE and SSL_CERT_DIR work as for other OpenSSL programs), certificate verification
// always on, TLS 1.2 at least (or the OpenSSL configuration's MinProtocol when it is stricter), no
// renegotiation and no compression.

struct ssl_ctx_st;  // OpenSSL's SSL_CTX

// The one context, made on first use, and again when SSL_CERT_FILE or SSL_CERT_DIR has changed
// since. Throws EIdTLSError when the TLS library cannot make it.
ssl_ctx_st* SharedTlsContext();
