#pragma once

#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ByteStream.h"

// One address of a server, of either family, with its port.
struct TPeerAddress {
  sockaddr_storage Address{};
  socklen_t Length = 0;
};

// One blocking TCP connection, over IPv4 or IPv6, with the bytes received and not yet used.
// Failures are EIdSocketError in Winsock's numbering.
class TTcpConnection : public TByteStream {
 public:
  TTcpConnection() = default;
  TTcpConnection(const TTcpConnection&) = delete;
  TTcpConnection& operator=(const TTcpConnection&) = delete;
  ~TTcpConnection() override;

  // The addresses of `host` (a name, or a dotted IPv4 or an IPv6 address without brackets) at
  // `port`, of both families, in the resolver's order.
  static std::vector<TPeerAddress> Resolve(const std::string& host, std::uint16_t port);

  // Connects to the addresses of `host` (as Resolve gives them).
  void Connect(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout);
  // Tries `peers` in order until one accepts; all of them share the one bound `timeout`, past
  // which the connect fails with error 10060. Otherwise the last address's failure is raised.
  void Connect(const std::vector<TPeerAddress>& peers, std::chrono::milliseconds timeout);
  void Disconnect() override;
  bool Connected() const override { return socket_ >= 0; }
  bool ClosedByServer() const override { return closedByServer_; }

  void Send(std::string_view bytes, std::chrono::milliseconds timeout) override;
  bool ReadInto(std::string& target, std::size_t most, std::chrono::milliseconds timeout) override;
  bool QuietFor(std::chrono::milliseconds wait) override;

  std::string& InputBuffer() override { return input_; }

  // For a layer that speaks through this connection's socket (TLS): the socket, which it may
  // make non-blocking; a wait for it to become ready for `events` (false when `timeout`, zero
  // or less meaning no limit, passed first); and a close that resets the connection instead of
  // leaving the system to push unsent bytes at a server that reads nothing.
  int Handle() const { return socket_; }
  bool WaitFor(short events, std::chrono::milliseconds timeout);
  void ResetOnClose();

 private:
  int socket_ = -1;
  bool closedByServer_ = false;
  std::string input_;
};
