/*
 * Plays a fixed list of exchanges to whoever connects on the loopback address. One thread accepts
 * connections and starts a thread for each, which collects a request, takes the next exchange and
 * sends its pieces. The script position and the request log are shared by all connections under
 * one mutex, so exchanges go out in the order requests are completed, whichever connection they
 * come on. Every wait is cut into short slices that look at the stop flag, which lets the
 * destructor join the threads.
 */
#include "ScriptedServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// Longest single wait for a socket, and so roughly how late a thread notices the stop flag.
constexpr std::chrono::milliseconds kTick{10};
// How long a connection waits for a request it is scripted to close on.
constexpr std::chrono::milliseconds kRequestWait{10000};

// A socket bound to an ephemeral port of the IPv4 or IPv6 loopback address; sets `port`.
int LoopbackSocket(bool ipv6, std::uint16_t& port) {
  sockaddr_storage address{};
  socklen_t length;
  if (ipv6) {
    auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
    v6.sin6_family = AF_INET6;
    v6.sin6_addr = in6addr_loopback;
    length = sizeof v6;
  } else {
    auto& v4 = reinterpret_cast<sockaddr_in&>(address);
    v4.sin_family = AF_INET;
    v4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    length = sizeof v4;
  }
  const int s = socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("cannot bind a loopback socket");
  // Port 0 was bound, so the number the system chose is known only after getsockname has
  // overwritten the address.
  port = ntohs(ipv6 ? reinterpret_cast<sockaddr_in6&>(address).sin6_port
                    : reinterpret_cast<sockaddr_in&>(address).sin_port);
  return s;
}

// A closed peer counts as readable too; the recv that follows then returns 0.
bool Readable(int s) {
  pollfd entry{s, POLLIN, 0};
  return poll(&entry, 1, static_cast<int>(kTick.count())) > 0;
}

}  // namespace

std::uint16_t UnusedLoopbackPort() {
  std::uint16_t port = 0;
  close(LoopbackSocket(false, port));  // bound once, never listened on: connecting is refused
  return port;
}

TScriptedServer::TScriptedServer(std::vector<TExchange> script, bool ipv6)
    : script_(std::move(script)) {
  listener_ = LoopbackSocket(ipv6, port_);
  if (listen(listener_, 16) != 0) throw std::runtime_error("cannot listen");
  // Started last, because the loop uses the listening socket at once.
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

TScriptedServer::~TScriptedServer() {
  stopping_ = true;
  // The acceptor goes first: it alone adds to servers_, so the vector no longer changes while it
  // is walked.
  acceptor_.join();
  for (std::thread& server : servers_) server.join();
  close(listener_);
}

std::vector<std::string> TScriptedServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool TScriptedServer::Sleep(std::chrono::milliseconds wait) const {
  const auto end = std::chrono::steady_clock::now() + wait;
  while (!stopping_ && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(kTick / 5);
  return !stopping_;
}

// The request is recorded even when the script is used up, so a surplus request still shows in
// Requests().
std::optional<TExchange> TScriptedServer::NextExchange(std::string request) {
  std::lock_guard lock(mutex_);
  requests_.push_back(std::move(request));
  if (next_ == script_.size()) return std::nullopt;
  return script_[next_++];
}

void TScriptedServer::AcceptLoop() {
  while (!stopping_) {
    if (!Readable(listener_)) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    ++connections_;
    servers_.emplace_back([this, connection] { Serve(connection); });
  }
}

void TScriptedServer::Serve(int connection) {
  std::string received;
  while (!stopping_) {
    const std::size_t end = received.find("\r\n\r\n");
    if (end == std::string::npos) {
      if (!Readable(connection)) continue;
      char block[4096];
      const ssize_t n = recv(connection, block, sizeof block, 0);
      if (n <= 0) break;  // the client closed
      received.append(block, static_cast<std::size_t>(n));
      continue;
    }
    const std::optional<TExchange> exchange = NextExchange(received.substr(0, end + 4));
    // Bytes after the empty line stay and count as the start of the next request.
    received.erase(0, end + 4);
    if (!exchange) break;
    bool sent = true;
    for (std::size_t i = 0; sent && i < exchange->Pieces.size(); ++i) {
      if (i > 0 && !Sleep(exchange->Pause)) sent = false;
      const std::string& piece = exchange->Pieces[i];
      // MSG_NOSIGNAL turns a client that has gone into an error here instead of a signal that
      // would end the test process.
      if (sent && send(connection, piece.data(), piece.size(), MSG_NOSIGNAL) < 0) sent = false;
    }
    if (!sent) break;
    if (exchange->CloseOnNextRequest) {
      const auto deadline = std::chrono::steady_clock::now() + kRequestWait;
      while (!stopping_ && received.empty() && !Readable(connection) &&
             std::chrono::steady_clock::now() < deadline) {
      }
    } else if (exchange->CloseAfter) {
      Sleep(*exchange->CloseAfter);
    } else {
      continue;
    }
    // Unread bytes make the close a reset, as with a real server that has stopped reading.
    char byte;
    // Peeks without waiting, so a quiet or closed connection is not counted.
    if (!received.empty() || recv(connection, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0) ++unanswered_;
    break;
  }
  close(connection);
}
