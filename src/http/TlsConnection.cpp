#include "TlsConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "Deadline.h"
#include "HostPort.h"
#include "SocketErrors.h"
#include "TlsContext.h"
#include "TlsFailure.h"

namespace {

bool IsAddressLiteral(const std::string& name) {
  in6_addr address{};
  return inet_pton(AF_INET, name.c_str(), &address) == 1 ||
         inet_pton(AF_INET6, name.c_str(), &address) == 1;
}

short EventsWanted(int error) { return error == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN; }

bool WantsSocket(int error) {
  return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
}

// The socket under a session, as OpenSSL's own socket BIO reads it, but written with send() and
// MSG_NOSIGNAL, as the bare TCP connection writes: a write to a connection the server has
// closed then fails with EPIPE instead of raising SIGPIPE, which would end the program.
int SendWithoutSignal(BIO* socketBio, const char* data, int length) {
  int handle = -1;
  BIO_get_fd(socketBio, &handle);
  errno = 0;
  const auto sent =
      static_cast<int>(send(handle, data, static_cast<std::size_t>(length), MSG_NOSIGNAL));
  BIO_clear_retry_flags(socketBio);
  if (sent <= 0 && BIO_sock_should_retry(sent) != 0) BIO_set_retry_write(socketBio);
  return sent;
}

const BIO_METHOD* SocketWithoutSignal() {
  static BIO_METHOD* const method = [] {
    const BIO_METHOD* socketMethod = BIO_s_socket();
    BIO_METHOD* made = BIO_meth_new(BIO_TYPE_SOCKET, "socket without SIGPIPE");
    if (made == nullptr) return made;
    BIO_meth_set_write(made, SendWithoutSignal);
    BIO_meth_set_read(made, BIO_meth_get_read(socketMethod));
    BIO_meth_set_puts(made, BIO_meth_get_puts(socketMethod));
    BIO_meth_set_ctrl(made, BIO_meth_get_ctrl(socketMethod));
    BIO_meth_set_create(made, BIO_meth_get_create(socketMethod));
    BIO_meth_set_destroy(made, BIO_meth_get_destroy(socketMethod));
    return made;
  }();
  return method;
}

}  // namespace

TTlsConnection::~TTlsConnection() { Disconnect(); }

void TTlsConnection::Connect(const std::string& host, std::uint16_t port,
                             std::chrono::milliseconds timeout) {
  Disconnect();
  SSL_CTX* context = SharedTlsContext();
  const std::string name(ResolverName(host));
  // The lookup has its own bound, the resolver's; the connect bound starts after it.
  const std::vector<TPeerAddress> peers = TTcpConnection::Resolve(name, port);
  const TDeadline deadline(timeout);
  tcp_.Connect(peers, timeout);
  // The handshake and every later call wait in poll() with their own bounds.
  const int flags = fcntl(tcp_.Handle(), F_GETFL);
  if (flags < 0 || fcntl(tcp_.Handle(), F_SETFL, flags | O_NONBLOCK) != 0) {
    const int failure = errno;
    Disconnect();
    throw SocketError(WinsockErrorOfErrno(failure));
  }

  session_ = SSL_new(context);
  BIO* const socketBio =
      SocketWithoutSignal() != nullptr ? BIO_new(SocketWithoutSignal()) : nullptr;
  if (session_ == nullptr || socketBio == nullptr) {
    BIO_free(socketBio);
    Disconnect();
    ERR_clear_error();
    throw EIdTLSError("The TLS library could not start a session.");
  }
  BIO_set_fd(socketBio, tcp_.Handle(), BIO_NOCLOSE);
  SSL_set_bio(session_, socketBio, socketBio);
  X509_VERIFY_PARAM* check = SSL_get0_param(session_);
  bool named = false;
  if (IsAddressLiteral(name)) {
    named = X509_VERIFY_PARAM_set1_ip_asc(check, name.c_str()) == 1;
  } else {
    // The server's name goes out (SNI) so a server of many names shows the right certificate;
    // an address is never sent as a name.
    // Names count only in the certificate's DNS names (subjectAltName), as browsers read them,
    // never in its subject's common name.
    X509_VERIFY_PARAM_set_hostflags(
        check, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS | X509_CHECK_FLAG_NEVER_CHECK_SUBJECT);
    named = X509_VERIFY_PARAM_set1_host(check, name.c_str(), name.size()) == 1 &&
            SSL_set_tlsext_host_name(session_, name.c_str()) == 1;
  }
  if (!named) {
    Disconnect();
    ERR_clear_error();
    throw EIdTLSError("The TLS library could not take the server's name " + host + ".");
  }

  for (;;) {
    ERR_clear_error();
    const int result = SSL_connect(session_);
    if (result == 1) break;
    const int error = SSL_get_error(session_, result);
    if (WantsSocket(error)) {
      if (!deadline.Passed() && tcp_.WaitFor(EventsWanted(error), deadline.Left())) continue;
      Disconnect();
      throw SocketError(WSAETIMEDOUT);
    }
    try {
      ThrowHandshakeFailure(session_, error, host);
    } catch (...) {
      Disconnect();
      throw;
    }
  }
  sound_ = true;
}

void TTlsConnection::Disconnect() {
  if (session_ != nullptr) {
    if (sound_ && tcp_.Connected()) {
      // One try at the close alert; the server's answer to it is not waited for.
      SSL_shutdown(session_);
      ERR_clear_error();
    }
    SSL_free(session_);
  }
  session_ = nullptr;
  sound_ = false;
  closedByServer_ = false;
  input_.clear();
  tcp_.Disconnect();
}

void TTlsConnection::ThrowFailure(int error) {
  sound_ = false;
  ThrowExchangeFailure(error);
}

void TTlsConnection::Send(std::string_view bytes, std::chrono::milliseconds timeout) {
  const TDeadline deadline(timeout);
  while (!bytes.empty()) {
    ERR_clear_error();
    std::size_t written = 0;
    const int result = SSL_write_ex(session_, bytes.data(), bytes.size(), &written);
    if (result == 1) {
      bytes.remove_prefix(written);
      continue;
    }
    const int error = SSL_get_error(session_, result);
    if (!WantsSocket(error)) ThrowFailure(error);
    if (deadline.Passed() || !tcp_.WaitFor(EventsWanted(error), deadline.Left())) {
      // What is left unsent can never be delivered.
      sound_ = false;
      tcp_.ResetOnClose();
      throw SocketError(WSAETIMEDOUT);
    }
  }
}

bool TTlsConnection::ReadInto(std::string& target, std::size_t most,
                              std::chrono::milliseconds timeout) {
  const TDeadline deadline(timeout);
  const std::size_t before = target.size();
  for (;;) {
    ERR_clear_error();
    target.resize(before + most);
    std::size_t received = 0;
    const int result = SSL_read_ex(session_, target.data() + before, most, &received);
    target.resize(before + (result == 1 ? received : 0));
    if (result == 1) return true;
    const int error = SSL_get_error(session_, result);
    if (error == SSL_ERROR_ZERO_RETURN) {
      closedByServer_ = true;
      return true;
    }
    if (!WantsSocket(error)) ThrowFailure(error);
    if (deadline.Passed() || !tcp_.WaitFor(EventsWanted(error), deadline.Left())) return false;
  }
}

bool TTlsConnection::QuietFor(std::chrono::milliseconds wait) {
  if (!input_.empty() || SSL_has_pending(session_)) return false;
  // A look of at least a millisecond: zero would mean no limit.
  const TDeadline deadline(std::max(wait, std::chrono::milliseconds(1)));
  for (;;) {
    pollfd entry{tcp_.Handle(), POLLIN, 0};
    if (poll(&entry, 1, deadline.PollMilliseconds()) == 0) return true;
    // What arrived may be TLS's own messages alone (a session ticket after the handshake),
    // which leave the connection as quiet as before.
    ERR_clear_error();
    char byte;
    std::size_t received = 0;
    const int result = SSL_peek_ex(session_, &byte, 1, &received);
    const int error = result == 1 ? SSL_ERROR_NONE : SSL_get_error(session_, result);
    // After a fatal error the session may send nothing more, its close alert neither.
    if (error != SSL_ERROR_NONE && error != SSL_ERROR_WANT_READ && error != SSL_ERROR_ZERO_RETURN)
      sound_ = false;
    if (error != SSL_ERROR_WANT_READ || SSL_has_pending(session_)) {
      ERR_clear_error();
      return false;
    }
    if (deadline.Passed()) return true;
  }
}
