#pragma once

// A loopback server that misbehaves on purpose: each accepted connection is handed to a script
// that may stall, reset or flood it. One connection at a time, on its own thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

// The server's side of one accepted connection.
class THostileConnection {
 public:
  THostileConnection(int socket, const std::atomic<bool>& stopping);
  // Closes gracefully unless the script has reset the connection.
  ~THostileConnection();
  THostileConnection(const THostileConnection&) = delete;
  THostileConnection& operator=(const THostileConnection&) = delete;

  // Reads up to and including the empty line that ends the request head; false if the client
  // closed first.
  bool ReadRequestHead();
  // The bytes that the last ReadRequestHead received.
  const std::string& RequestHead() const { return requestHead_; }
  // Sends all of `bytes`; false once the client has gone (closed, reset or timed out).
  bool Send(std::string_view bytes);
  // Sends `piece` again and again until the client goes or `limit` bytes are out (so a client
  // without a bound fails a test instead of hanging it); returns the bytes sent.
  std::uint64_t SendRepeatedly(std::string_view piece, std::uint64_t limit);
  // Waits, sending nothing, until the client goes or the server stops.
  void Stall();
  // Waits, reading and sending nothing, until the client goes or the server stops: the client's
  // request fills the buffers between them and its send blocks.
  void IgnoreEverything();
  // Aborts the connection with a TCP reset (linger with a zero time-out, then close).
  void Reset();

 private:
  int socket_;
  const std::atomic<bool>& stopping_;
  std::string requestHead_;
};

class THostileServer {
 public:
  using TScript = std::function<void(THostileConnection&)>;

  // Listens on an ephemeral port of 127.0.0.1 and runs `script` for every connection.
  explicit THostileServer(TScript script);
  ~THostileServer();
  THostileServer(const THostileServer&) = delete;
  THostileServer& operator=(const THostileServer&) = delete;

  std::uint16_t Port() const { return port_; }
  // "http://127.0.0.1:PORT/news4vip/dat/" followed by `threadNumber` and ".dat".
  std::string ThreadAddress(std::string_view threadNumber = "1154557058") const;
  // The connections accepted so far.
  int Connections() const { return connections_; }

 private:
  void Serve();

  TScript script_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

// A loopback port that never answers a connect, as a host that is down or behind a filter: its
// listener's backlog (0) is full with one connection that is never accepted, so the system
// drops every further SYN.
class TSilentHost {
 public:
  TSilentHost();
  ~TSilentHost();
  TSilentHost(const TSilentHost&) = delete;
  TSilentHost& operator=(const TSilentHost&) = delete;

  std::uint16_t Port() const { return port_; }

 private:
  int listener_ = -1;
  int queued_ = -1;
  std::uint16_t port_ = 0;
};
