#pragma once

#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One address of a server, of either family, with its port.
struct TPeerAddress {
  sockaddr_storage Address{};
  socklen_t Length = 0;
};

// One blocking TCP connection, over IPv4 or IPv6, with the bytes received and not yet used.
// Failures are EIdSocketError in Winsock's numbering.
class TTcpConnection {
 public:
  TTcpConnection() = default;
  TTcpConnection(const TTcpConnection&) = delete;
  TTcpConnection& operator=(const TTcpConnection&) = delete;
  ~TTcpConnection();

  // The addresses of `host` (a name, or a dotted IPv4 or an IPv6 address without brackets) at
  // `port`, of both families, in the resolver's order.
  static std::vector<TPeerAddress> Resolve(const std::string& host, std::uint16_t port);

  // Connects to the addresses of `host` (as Resolve gives them).
  void Connect(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout);
  // Tries `peers` in order until one accepts; all of them share the one bound `timeout`, past
  // which the connect fails with error 10060. Otherwise the last address's failure is raised.
  void Connect(const std::vector<TPeerAddress>& peers, std::chrono::milliseconds timeout);
  void Disconnect();
  bool Connected() const { return socket_ >= 0; }
  // The server has been found to close its side (end of data seen).
  bool ClosedByServer() const { return closedByServer_; }
  // The bytes received on this connection since it was opened.
  std::uint64_t BytesReceived() const { return received_; }

  // Sends all of `bytes`; when that has not been done within `timeout` (zero or less: without
  // limit), as to a server that reads nothing, fails with error 10060 as a send time-out does on
  // Windows.
  void Send(std::string_view bytes, std::chrono::milliseconds timeout);
  // Waits at most `timeout` (zero or less: without limit) for data, and appends what arrives
  // to InputBuffer(); marks ClosedByServer() instead when the server has closed. False when
  // the time passed with nothing.
  bool ReadMore(std::chrono::milliseconds timeout);
  // True when nothing is waiting to be read and for `wait` neither a byte nor a close arrives.
  bool QuietFor(std::chrono::milliseconds wait);

  std::string& InputBuffer() { return input_; }

 private:
  // Waits for the socket to become ready for `events`; false when `timeout` passed first.
  bool WaitFor(short events, std::chrono::milliseconds timeout);

  int socket_ = -1;
  bool closedByServer_ = false;
  std::uint64_t received_ = 0;
  std::string input_;
};
