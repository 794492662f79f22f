#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// One blocking TCP connection over IPv4 with the bytes received and not yet used. Failures are
// EIdSocketError in Winsock's numbering.
class TTcpConnection {
 public:
  TTcpConnection() = default;
  TTcpConnection(const TTcpConnection&) = delete;
  TTcpConnection& operator=(const TTcpConnection&) = delete;
  ~TTcpConnection();

  // A dotted IPv4 address is used as it stands; a name is resolved and its first IPv4 address
  // used. A connect that has not completed within `timeout` fails with error 10060.
  void Connect(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout);
  void Disconnect();
  bool Connected() const { return socket_ >= 0; }
  // The server has been found to close its side (end of data seen).
  bool ClosedByServer() const { return closedByServer_; }

  // Sends all of `bytes`.
  void Send(std::string_view bytes);
  // Waits at most `timeout` (zero or less: without limit) for data, and appends what arrives
  // to InputBuffer(); marks ClosedByServer() instead when the server has closed. False when
  // the time passed with nothing.
  bool ReadMore(std::chrono::milliseconds timeout);
  // True when nothing is waiting to be read and for `wait` neither a byte nor a close arrives.
  bool QuietFor(std::chrono::milliseconds wait);

  std::string& InputBuffer() { return input_; }

 private:
  // Waits for the socket to become readable; false when `timeout` passed first.
  bool WaitReadable(std::chrono::milliseconds timeout);

  int socket_ = -1;
  bool closedByServer_ = false;
  std::string input_;
};
