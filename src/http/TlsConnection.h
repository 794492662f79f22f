#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "ByteStream.h"
#include "TcpConnection.h"

struct ssl_st;  // OpenSSL's SSL, kept out of the client's headers

// TLS over one TCP connection: the bytes the client sends and reads travel encrypted, with the
// same bounds as bare TCP. The server's certificate is always verified (chain to the system's
// trust store, validity dates, the host's name or address); there is no way to turn that off.
class TTlsConnection : public TByteStream {
 public:
  explicit TTlsConnection(TTcpConnection& tcp) : tcp_(tcp) {}
  TTlsConnection(const TTlsConnection&) = delete;
  TTlsConnection& operator=(const TTlsConnection&) = delete;
  ~TTlsConnection() override;

  // Connects to `host` (as an address writes it: a name, a dotted IPv4 address, or an IPv6
  // address in brackets) at `port` and makes the TLS handshake, before any request byte. The
  // TCP connect and the handshake share the one bound `timeout`, past which the connect fails
  // with error 10060. A handshake that fails throws EIdTLSError naming the cause.
  void Connect(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout);

  bool Connected() const override { return session_ != nullptr && tcp_.Connected(); }
  // Sends the TLS close alert when the session is sound, then closes the TCP connection.
  void Disconnect() override;
  bool ClosedByServer() const override { return closedByServer_; }

  void Send(std::string_view bytes, std::chrono::milliseconds timeout) override;
  // The server's close counts only with its TLS close alert. An end of the TCP connection
  // without it may be an attacker cutting the data short, so it fails with EIdTLSError.
  bool ReadInto(std::string& target, std::size_t most, std::chrono::milliseconds timeout) override;
  bool QuietFor(std::chrono::milliseconds wait) override;

  std::string& InputBuffer() override { return input_; }

 private:
  // Raises what a failed TLS call (its SSL_get_error code `error`) means for reading or sending,
  // and marks the session unusable.
  [[noreturn]] void ThrowFailure(int error);

  TTcpConnection& tcp_;
  ssl_st* session_ = nullptr;
  bool sound_ = false;  // the session may still send its close alert
  bool closedByServer_ = false;
  std::string input_;
};
