#include "ScriptedServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

constexpr std::chrono::milliseconds kTick{10};

int LoopbackSocket(sockaddr_in& address) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("cannot bind a loopback socket");
  return s;
}

bool Readable(int s) {
  pollfd entry{s, POLLIN, 0};
  return poll(&entry, 1, static_cast<int>(kTick.count())) > 0;
}

}  // namespace

std::uint16_t UnusedLoopbackPort() {
  sockaddr_in address;
  const int s = LoopbackSocket(address);
  close(s);  // bound once, never listened on: connecting is refused
  return ntohs(address.sin_port);
}

TScriptedServer::TScriptedServer(std::vector<TExchange> script) : script_(std::move(script)) {
  sockaddr_in address;
  listener_ = LoopbackSocket(address);
  port_ = ntohs(address.sin_port);
  if (listen(listener_, 16) != 0) throw std::runtime_error("cannot listen");
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

TScriptedServer::~TScriptedServer() {
  stopping_ = true;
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
    received.erase(0, end + 4);
    if (!exchange) break;
    bool sent = true;
    for (std::size_t i = 0; sent && i < exchange->Pieces.size(); ++i) {
      if (i > 0 && !Sleep(exchange->Pause)) sent = false;
      const std::string& piece = exchange->Pieces[i];
      if (sent && send(connection, piece.data(), piece.size(), MSG_NOSIGNAL) < 0) sent = false;
    }
    if (!sent) break;
    if (exchange->CloseAfter) {
      Sleep(*exchange->CloseAfter);
      break;
    }
  }
  close(connection);
}
