#include "TlsContext.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <memory>

#include "IdExceptions.h"

namespace {

struct TContextDeleter {
  void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};

std::unique_ptr<SSL_CTX, TContextDeleter> MakeContext() {
  std::unique_ptr<SSL_CTX, TContextDeleter> context(SSL_CTX_new(TLS_client_method()));
  if (!context || SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION) != 1 ||
      SSL_CTX_set_default_verify_paths(context.get()) != 1) {
    ERR_clear_error();
    throw EIdTLSError("The TLS library could not be set up.");
  }
  SSL_CTX_set_verify(context.get(), SSL_VERIFY_PEER, nullptr);
  SSL_CTX_set_options(context.get(), SSL_OP_NO_RENEGOTIATION | SSL_OP_NO_COMPRESSION);
  // Fewer, larger reads from the socket: up to 128 KiB of records at a time instead of a record
  // (16 KiB at most) or its header alone.
  SSL_CTX_set_read_ahead(context.get(), 1);
  SSL_CTX_set_default_read_buffer_len(context.get(), 128 * 1024);
  // A write retried after a wait passes the same bytes again, possibly from a moved buffer.
  SSL_CTX_set_mode(context.get(), SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  return context;
}

}  // namespace

SSL_CTX* SharedTlsContext() {
  static const std::unique_ptr<SSL_CTX, TContextDeleter> context = MakeContext();
  return context.get();
}
