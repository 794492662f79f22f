#include "TlsContext.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

#include "IdExceptions.h"

namespace {

struct TContextDeleter {
  void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
};

// TLS 1.2 at least, or the stricter floor an administrator set in the OpenSSL configuration
// (MinProtocol), which the new context already holds (0: none).
bool RaiseVersionFloor(SSL_CTX* context) {
  const long configured = SSL_CTX_get_min_proto_version(context);
  return (configured != 0 && configured >= TLS1_2_VERSION) ||
         SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) == 1;
}

std::unique_ptr<SSL_CTX, TContextDeleter> MakeContext() {
  std::unique_ptr<SSL_CTX, TContextDeleter> context(SSL_CTX_new(TLS_client_method()));
  if (!context || !RaiseVersionFloor(context.get()) ||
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

// The trust store is read when a context is made: SSL_CERT_FILE and SSL_CERT_DIR as they are
// then, unset ones told apart from empty ones.
std::string TrustSettings() {
  std::string settings;
  for (const char* name : {"SSL_CERT_FILE", "SSL_CERT_DIR"}) {
    const char* value = std::getenv(name);
    settings += value == nullptr ? std::string(1, '\0') : std::string(value) + '\n';
  }
  return settings;
}

}  // namespace

SSL_CTX* SharedTlsContext() {
  // Made again when the trust settings change (a test that trusts an authority of its own for a
  // while), so what is trusted never depends on which connection came first. Connections hold a
  // reference of their own to the context they were made with.
  static std::mutex guard;
  static std::unique_ptr<SSL_CTX, TContextDeleter> context;
  static std::string madeFor;
  const std::lock_guard<std::mutex> lock(guard);
  std::string settings = TrustSettings();
  if (!context || settings != madeFor) {
    context = MakeContext();
    madeFor = std::move(settings);
  }
  return context.get();
}
