#include "TlsFailure.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ControlEscapes.h"
#include "SocketErrors.h"
#include "StatusHint.h"

namespace {

// A file of trusted authorities named by SSL_CERT_FILE that cannot be read trusts nothing, so
// every certificate fails: said, with the reason, after the failure.
std::string UnreadableTrustFile() {
  const char* file = std::getenv("SSL_CERT_FILE");
  if (file == nullptr || *file == '\0') return "";
  const int readable = open(file, O_RDONLY | O_CLOEXEC);
  if (readable >= 0) {
    close(readable);
    return "";
  }
  return " The file that SSL_CERT_FILE names could not be read (" + EscapeControls(file) + ": " +
         std::strerror(errno) + ").";
}

// Saying why the certificate failed, as a user can act on it.
std::string CertificateProblem(long result, std::string_view host) {
  switch (result) {
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
    case X509_V_ERR_ERROR_IN_CERT_NOT_BEFORE_FIELD:
    case X509_V_ERR_ERROR_IN_CERT_NOT_AFTER_FIELD:
      return "The server's certificate has expired or is not yet valid (or this computer's date "
             "is wrong).";
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      return "The server's certificate is issued for another name, not " + std::string(host) + ".";
    default:
      return "The server's certificate is not trusted (" +
             std::string(X509_verify_cert_error_string(result)) + ")." + UnreadableTrustFile();
  }
}

bool NoAcceptableVersion(int reason) {
  return reason == SSL_R_UNSUPPORTED_PROTOCOL || reason == SSL_R_TLSV1_ALERT_PROTOCOL_VERSION ||
         reason == SSL_R_NO_PROTOCOLS_AVAILABLE || reason == SSL_R_VERSION_TOO_LOW;
}

// A first answer whose bytes are no TLS record: most likely a plain HTTP server's "HTTP/1.1 400".
bool NotTls(int reason) {
  return reason == SSL_R_WRONG_VERSION_NUMBER || reason == SSL_R_PACKET_LENGTH_TOO_LONG;
}

// The connection's end without the TLS close alert.
[[noreturn]] void ThrowTruncated() { throw EIdTLSTruncated(); }

// A failure of the socket under the session, or its close (errno 0).
[[noreturn]] void ThrowSocketFailure(int errnoValue) {
  if (errnoValue == 0) ThrowTruncated();
  throw SocketError(WinsockErrorOfErrno(errnoValue));
}

std::string LibraryReason(unsigned long code) {
  const char* reason = ERR_reason_error_string(code);
  return reason != nullptr ? reason : "unknown reason";
}

}  // namespace

void ThrowHandshakeFailure(const SSL* session, int error, std::string_view host) {
  const int errnoValue = errno;
  const unsigned long code = ERR_peek_last_error();
  ERR_clear_error();
  const long verified = SSL_get_verify_result(session);
  if (verified != X509_V_OK) throw EIdTLSError(CertificateProblem(verified, host));
  if (error == SSL_ERROR_SYSCALL && code == 0) {
    if (errnoValue == 0) throw EIdConnClosedGracefully();
    throw SocketError(WinsockErrorOfErrno(errnoValue));
  }
  const int reason = ERR_GET_REASON(code);
  if (reason == SSL_R_UNEXPECTED_EOF_WHILE_READING) throw EIdConnClosedGracefully();
  if (NoAcceptableVersion(reason)) {
    const bool onlyLatest =
        SSL_CTX_get_min_proto_version(SSL_get_SSL_CTX(session)) >= TLS1_3_VERSION;
    throw EIdTLSError(std::string("The server speaks no acceptable TLS version (") +
                      (onlyLatest ? "TLS 1.3" : "TLS 1.2") + " or later is needed).");
  }
  if (reason == SSL_R_TLSV13_ALERT_CERTIFICATE_REQUIRED) throw EIdTLSError(ClientCertificateWanted);
  if (NotTls(reason))
    throw EIdTLSError(
        "The server does not speak TLS on this port (it may serve plain HTTP "
        "there: an http:// address).");
  throw EIdTLSError("The TLS handshake failed: " + LibraryReason(code) + ".");
}

void ThrowExchangeFailure(int error) {
  const int errnoValue = errno;
  const unsigned long code = ERR_peek_last_error();
  ERR_clear_error();
  if (error == SSL_ERROR_SYSCALL && code == 0) ThrowSocketFailure(errnoValue);
  if (ERR_GET_REASON(code) == SSL_R_UNEXPECTED_EOF_WHILE_READING) ThrowTruncated();
  // Over TLS 1.3 the server's refusal of a client without a certificate comes after the
  // handshake, with the first read.
  if (ERR_GET_REASON(code) == SSL_R_TLSV13_ALERT_CERTIFICATE_REQUIRED)
    throw EIdTLSError(ClientCertificateWanted);
  throw EIdTLSError("TLS error: " + LibraryReason(code) + ".");
}
