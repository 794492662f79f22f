#include "TcpConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "SocketErrors.h"

namespace {

constexpr std::size_t ReceiveBlock = 64 * 1024;

in_addr ResolveIPv4(const std::string& host) {
  in_addr address{};
  if (inet_pton(AF_INET, host.c_str(), &address) == 1) return address;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  const int error = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  if (error != 0 || found == nullptr) throw SocketError(WinsockErrorOfResolver(error, errno));
  address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return address;
}

// Connects the non-blocking socket `s`; the Winsock number of the failure, 0 on success. A
// host that never answers (its SYNs dropped) is given up after `timeout` as 10060, as Windows
// gives up after about 21 s where Linux waits about 127 s.
int ConnectWithin(int s, const sockaddr_in& peer, std::chrono::milliseconds timeout) {
  if (connect(s, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0) return 0;
  if (errno != EINPROGRESS) return WinsockErrorOfErrno(errno);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  pollfd entry{s, POLLOUT, 0};
  for (;;) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return WSAETIMEDOUT;
    const int ready = poll(&entry, 1, static_cast<int>(left.count()));
    if (ready > 0) break;
    if (ready < 0 && errno != EINTR) return WinsockErrorOfErrno(errno);
  }
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  return error == 0 ? 0 : WinsockErrorOfErrno(error);
}

}  // namespace

TTcpConnection::~TTcpConnection() { Disconnect(); }

void TTcpConnection::Connect(const std::string& host, std::uint16_t port,
                             std::chrono::milliseconds timeout) {
  Disconnect();
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  peer.sin_port = htons(port);
  peer.sin_addr = ResolveIPv4(host);
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (s < 0) throw SocketError(WinsockErrorOfErrno(errno));
  const int error = ConnectWithin(s, peer, timeout);
  // Reads and sends block again; each read waits in poll() with its own bound.
  if (error != 0 || fcntl(s, F_SETFL, fcntl(s, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(s);
    throw SocketError(error != 0 ? error : WinsockErrorOfErrno(errno));
  }
  socket_ = s;
}

void TTcpConnection::Disconnect() {
  if (socket_ >= 0) close(socket_);
  socket_ = -1;
  closedByServer_ = false;
  input_.clear();  // nothing of one connection is read on the next
}

void TTcpConnection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      throw SocketError(WinsockErrorOfErrno(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

bool TTcpConnection::WaitReadable(std::chrono::milliseconds timeout) {
  pollfd entry{socket_, POLLIN, 0};
  for (;;) {
    const int ready = poll(&entry, 1, timeout.count() > 0 ? static_cast<int>(timeout.count()) : -1);
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR) throw SocketError(WinsockErrorOfErrno(errno));
  }
}

bool TTcpConnection::ReadMore(std::chrono::milliseconds timeout) {
  if (!WaitReadable(timeout)) return false;
  char block[ReceiveBlock];
  ssize_t received;
  do received = recv(socket_, block, sizeof block, 0);
  while (received < 0 && errno == EINTR);
  if (received > 0) {
    input_.append(block, static_cast<std::size_t>(received));
    return true;
  }
  const int error = received < 0 ? WinsockErrorOfErrno(errno) : 0;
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
