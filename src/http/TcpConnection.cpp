#include "TcpConnection.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Deadline.h"
#include "SocketErrors.h"

namespace {

// Connects the non-blocking socket `s`; the Winsock number of the failure, 0 on success. A
// host that never answers (its SYNs dropped) is given up at `deadline` as 10060, as Windows
// gives up after about 21 s where Linux waits about 127 s.
int ConnectBy(int s, const TPeerAddress& peer, const TDeadline& deadline) {
  if (connect(s, reinterpret_cast<const sockaddr*>(&peer.Address), peer.Length) == 0) return 0;
  if (errno != EINPROGRESS) return WinsockErrorOfErrno(errno);
  pollfd entry{s, POLLOUT, 0};
  for (;;) {
    if (deadline.Passed()) return WSAETIMEDOUT;
    const int ready = poll(&entry, 1, deadline.PollMilliseconds());
    if (ready > 0) break;
    if (ready < 0 && errno != EINTR) return WinsockErrorOfErrno(errno);
  }
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  return error == 0 ? 0 : WinsockErrorOfErrno(error);
}

// A connected socket to `peer`, or -1 with the Winsock number of the failure in `error`. Reads
// and sends wait in poll() with their own bounds.
int SocketConnectedTo(const TPeerAddress& peer, const TDeadline& deadline, int& error) {
  const int s = socket(peer.Address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) {
    error = WinsockErrorOfErrno(errno);
    return -1;
  }
  error = ConnectBy(s, peer, deadline);
  if (error == 0) return s;
  close(s);
  return -1;
}

}  // namespace

TTcpConnection::~TTcpConnection() { Disconnect(); }

std::vector<TPeerAddress> TTcpConnection::Resolve(const std::string& host, std::uint16_t port) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const int error = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
  if (error != 0 || found == nullptr) throw SocketError(WinsockErrorOfResolver(error, errno));
  std::vector<TPeerAddress> peers;
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    if (entry->ai_addrlen > sizeof(sockaddr_storage)) continue;
    TPeerAddress& peer = peers.emplace_back();
    std::memcpy(&peer.Address, entry->ai_addr, entry->ai_addrlen);
    peer.Length = entry->ai_addrlen;
  }
  freeaddrinfo(found);
  return peers;
}

void TTcpConnection::Connect(const std::string& host, std::uint16_t port,
                             std::chrono::milliseconds timeout) {
  // The lookup has its own bound, the resolver's; the connect bound starts after it.
  Connect(Resolve(host, port), timeout);
}

void TTcpConnection::Connect(const std::vector<TPeerAddress>& peers,
                             std::chrono::milliseconds timeout) {
  Disconnect();
  const TDeadline deadline(timeout);
  int error = WSAHOST_NOT_FOUND;
  for (const TPeerAddress& peer : peers) {
    if (deadline.Passed()) {
      error = WSAETIMEDOUT;
      break;
    }
    const int s = SocketConnectedTo(peer, deadline, error);
    if (s < 0) continue;
    if (fcntl(s, F_SETFL, fcntl(s, F_GETFL) & ~O_NONBLOCK) != 0) {
      error = WinsockErrorOfErrno(errno);
      close(s);
      break;
    }
    socket_ = s;
    return;
  }
  throw SocketError(error);
}

void TTcpConnection::Disconnect() {
  if (socket_ >= 0) close(socket_);
  socket_ = -1;
  closedByServer_ = false;
  input_.clear();  // nothing of one connection is read on the next
}

void TTcpConnection::Send(std::string_view bytes, std::chrono::milliseconds timeout) {
  const TDeadline deadline(timeout);
  while (!bytes.empty()) {
    if (deadline.Passed() || !WaitFor(POLLOUT, deadline.Left())) {
      // What is left unsent can never be delivered.
      ResetOnClose();
      throw SocketError(WSAETIMEDOUT);
    }
    const ssize_t sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      throw SocketError(WinsockErrorOfErrno(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

void TTcpConnection::ResetOnClose() {
  const linger abort{1, 0};
  setsockopt(socket_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
}

bool TTcpConnection::WaitFor(short events, std::chrono::milliseconds timeout) {
  pollfd entry{socket_, events, 0};
  for (;;) {
    const int ready = poll(&entry, 1, timeout.count() > 0 ? static_cast<int>(timeout.count()) : -1);
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR) throw SocketError(WinsockErrorOfErrno(errno));
  }
}

bool TTcpConnection::ReadInto(std::string& target, std::size_t most,
                              std::chrono::milliseconds timeout) {
  if (!WaitFor(POLLIN, timeout)) return false;
  const std::size_t before = target.size();
  target.resize(before + most);
  ssize_t received;
  do received = recv(socket_, target.data() + before, most, 0);
  while (received < 0 && errno == EINTR);
  const int receiveErrno = errno;
  target.resize(before + (received > 0 ? static_cast<std::size_t>(received) : 0));
  if (received > 0) return true;
  const int error = received < 0 ? WinsockErrorOfErrno(receiveErrno) : 0;
  // An abort or shutdown with received bytes still unread ends the connection quietly: those
  // bytes are read first, and the next read finds the connection closed.
  if (error == 0 || ((error == 10053 || error == 10058) && !input_.empty())) {
    closedByServer_ = true;
    return true;
  }
  throw SocketError(error);
}

bool TTcpConnection::QuietFor(std::chrono::milliseconds wait) {
  if (!input_.empty()) return false;
  pollfd entry{socket_, POLLIN, 0};
  return poll(&entry, 1, static_cast<int>(wait.count())) == 0;
}
