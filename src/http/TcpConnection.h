#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// One blocking TCP connection over IPv4 with the bytes received and not yet used. Failures are
// EIdSocketError in Winsock's numbering; a read that waits too long is EIdReadTimeout.
class TTcpConnection {
 public:
  TTcpConnection() = default;
  TTcpConnection(const TTcpConnection&) = delete;
  TTcpConnection& operator=(const TTcpConnection&) = delete;
  ~TTcpConnection();

  // A dotted IPv4 address is used as it stands; a name is resolved and its first IPv4 address
  // used. Waits as long as the system's connect does.
  void Connect(const std::string& host, std::uint16_t port);
  void Disconnect();
  bool Connected() const { return socket_ >= 0; }
  // The server has been found to close its side (end of data seen).
  bool ClosedByServer() const { return closedByServer_; }

  // Sends all of `bytes`.
  void Send(std::string_view bytes);
  // Waits at most `timeout` (zero or less: without limit) for data, and appends what arrives
  // to InputBuffer(); marks ClosedByServer() instead when the server has closed.
  void ReadMore(std::chrono::milliseconds timeout);
  // Looks for at most `wait` whether the server has closed an idle connection, keeping any
  // bytes that arrived; true when it has (a reset counts as a close).
  bool ServerClosedWithin(std::chrono::milliseconds wait);

  std::string& InputBuffer() { return input_; }

 private:
  // Waits for the socket to become readable; false when `timeout` passed first.
  bool WaitReadable(std::chrono::milliseconds timeout);

  int socket_ = -1;
  bool closedByServer_ = false;
  std::string input_;
};
