/*
 * Plays scripted TCP peers on 127.0.0.1. A server's single thread accepts one connection at a time
 * and runs the script on it, and the connection closes when the script returns. Waits go through
 * short polls that watch a shared stop flag, so the destructor can end a script blocked on a peer.
 * A silent host has no thread: it keeps its accept queue full so that further connects go
 * unanswered.
 */
#include "HostileServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <system_error>

namespace {

// The server re-checks for its stop this often while it waits.
constexpr int kPollMs = 20;
constexpr std::size_t kBatchBytes = 64 * 1024;

[[noreturn]] void ThrowErrno(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// Waits until `socket` is ready for `events` or the server stops; false when stopping.
bool WaitFor(int socket, short events, const std::atomic<bool>& stopping) {
  pollfd entry{socket, events, 0};
  while (!stopping) {
    const int ready = poll(&entry, 1, kPollMs);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
  return false;
}

// Listens on an ephemeral port of 127.0.0.1 with `backlog`; sets `port`.
int LoopbackListener(int backlog, std::uint16_t& port) {
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) ThrowErrno("socket");
  // The port stays zero, so the kernel picks a free one, which getsockname reads back.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener, backlog) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(listener);
    ThrowErrno("listen on 127.0.0.1");
  }
  port = ntohs(address.sin_port);
  return listener;
}

}  // namespace

THostileConnection::THostileConnection(int socket, const std::atomic<bool>& stopping)
    : socket_(socket), stopping_(stopping) {}

THostileConnection::~THostileConnection() {
  if (socket_ >= 0) close(socket_);
}

// The whole head is searched after each recv, so a blank line split between two reads is still
// found. False means closed, failed or stopping.
bool THostileConnection::ReadRequestHead() {
  std::string& head = requestHead_;
  head.clear();
  char buffer[4096];
  while (head.find("\r\n\r\n") == std::string::npos) {
    if (!WaitFor(socket_, POLLIN, stopping_)) return false;
    const ssize_t got = recv(socket_, buffer, sizeof buffer, 0);
    if (got <= 0) return false;
    head.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

bool THostileConnection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    if (!WaitFor(socket_, POLLOUT, stopping_)) return false;
    // MSG_DONTWAIT keeps a large send from blocking past the stop flag; MSG_NOSIGNAL turns a
    // closed peer into an error instead of a SIGPIPE that would end the test process.
    const ssize_t sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
      if (errno == EAGAIN || errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Sends whole batches, so `limit` is rounded up: a 25-byte piece gives batches of 2,622 copies,
// 65,550 bytes. `piece` must not be empty, or the batch would never fill. A batch that fails
// partway is not counted.
std::uint64_t THostileConnection::SendRepeatedly(std::string_view piece, std::uint64_t limit) {
  // Small pieces go out many at a time, so the stream is as fast as the client can read.
  std::string batch(piece);
  while (batch.size() < kBatchBytes) batch += piece;
  std::uint64_t total = 0;
  while (total < limit && Send(batch)) total += batch.size();
  return total;
}

// Reads and discards, so the client's sends succeed while it waits for an answer.
void THostileConnection::Stall() {
  char buffer[4096];
  while (WaitFor(socket_, POLLIN, stopping_))
    if (recv(socket_, buffer, sizeof buffer, 0) <= 0) return;
}

void THostileConnection::IgnoreEverything() {
  // POLLIN is not requested: unread data would wake every poll at once.
  pollfd entry{socket_, POLLRDHUP, 0};
  while (!stopping_)
    if (poll(&entry, 1, kPollMs) > 0 && (entry.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0)
      return;
}

void THostileConnection::Reset() {
  // Lingering for zero seconds makes close send a RST instead of a normal FIN.
  const linger abort{1, 0};
  setsockopt(socket_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  close(socket_);
  // Keeps the destructor from closing the descriptor again.
  socket_ = -1;
}

THostileServer::THostileServer(TScript script) : script_(std::move(script)) {
  // Listening starts before the thread, so the port is known and clients can queue once the
  // constructor returns.
  listener_ = LoopbackListener(8, port_);
  thread_ = std::thread([this] { Serve(); });
}

THostileServer::~THostileServer() {
  stopping_ = true;
  // The thread polls the listener, so it must end before the close.
  thread_.join();
  close(listener_);
}

std::string THostileServer::ThreadAddress(std::string_view threadNumber) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/news4vip/dat/" +
         std::string(threadNumber) + ".dat";
}

void THostileServer::Serve() {
  while (WaitFor(listener_, POLLIN, stopping_)) {
    const int socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) continue;
    ++connections_;
    THostileConnection connection(socket, stopping_);
    script_(connection);
  }
}

TSilentHost::TSilentHost() {
  // On Linux a backlog of 0 still queues one connection; the one made below takes that place and
  // is never accepted, so later SYNs are dropped.
  listener_ = LoopbackListener(0, port_);
  queued_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port_);
  if (queued_ < 0 || connect(queued_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    // Saved first because close may overwrite errno.
    const int error = errno;
    if (queued_ >= 0) close(queued_);
    close(listener_);
    throw std::system_error(error, std::generic_category(), "fill the backlog");
  }
}

TSilentHost::~TSilentHost() {
  close(queued_);
  close(listener_);
}
