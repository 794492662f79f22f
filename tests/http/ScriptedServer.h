#pragma once

// A loopback HTTP server that answers requests from a script, for driving the real client over
// real sockets. Each request (read up to its empty line) takes the next exchange of the script;
// a request with no exchange left gets its connection closed.

#include <arpa/inet.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct TExchange {
  std::vector<std::string> Pieces;  // sent in order, with Pause before every piece but the first
  std::chrono::milliseconds Pause{0};
  // Close the connection this long after the last piece; without it the connection stays open
  // and waits for the next request.
  std::optional<std::chrono::milliseconds> CloseAfter = std::nullopt;
  // Close the connection, unread, as soon as bytes of the next request arrive (within the
  // server's wait bound): the request surely went out and is surely not answered.
  bool CloseOnNextRequest = false;
};

class TScriptedServer {
 public:
  // Listens on 127.0.0.1, or on ::1 when `ipv6`.
  explicit TScriptedServer(std::vector<TExchange> script, bool ipv6 = false);
  ~TScriptedServer();

  std::uint16_t Port() const { return port_; }
  // Every request received, in order, as bytes.
  std::vector<std::string> Requests() const;
  int Connections() const { return connections_; }
  // Connections closed (at CloseAfter, or on the next request) with bytes of a further request
  // unread: requests that went out on a connection the server was closing.
  int Unanswered() const { return unanswered_; }

 private:
  void AcceptLoop();
  void Serve(int connection);
  // Waits up to `wait`, or less when the server stops; false when it stops.
  bool Sleep(std::chrono::milliseconds wait) const;
  std::optional<TExchange> NextExchange(std::string request);

  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::atomic<int> unanswered_{0};
  mutable std::mutex mutex_;
  std::vector<TExchange> script_;
  std::size_t next_ = 0;
  std::vector<std::string> requests_;
  std::vector<std::thread> servers_;
  std::thread acceptor_;
};

// A loopback port on which nothing listens.
std::uint16_t UnusedLoopbackPort();
