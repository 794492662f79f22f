// Over TLS the exchange keeps the bounds of bare TCP: Debian's `openssl s_server`, with a
// throwaway certificate that the client trusts through SSL_CERT_FILE, completes the handshake
// and then sends nothing, or stops reading (its output is a pipe nobody reads) while a long
// request is still going out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "IdExceptions.h"
#include "LoopbackListening.h"
#include "TIdHTTP.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr std::chrono::milliseconds kBound = 300ms;

std::uint16_t FreeLoopbackPort() {
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

// An environment variable set for the life of the object, then put back.
class TEnvironmentSetting {
 public:
  TEnvironmentSetting(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~TEnvironmentSetting() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  TEnvironmentSetting(const TEnvironmentSetting&) = delete;
  TEnvironmentSetting& operator=(const TEnvironmentSetting&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// `openssl s_server` on a loopback port with a self-signed certificate for 127.0.0.1. Its
// standard input stays open and empty (at its end it would close the connection) and its
// standard output, where it writes what it receives, is never read.
class TOpenSslServer {
 public:
  TOpenSslServer() {
    char pattern[] = "/tmp/yomikaze-tls-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    folder_ = pattern;
    const std::string made =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 -subj "
        "/CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
        (folder_ / "key.pem").string() + " -out " + Certificate() + " 2>/dev/null";
    if (std::system(made.c_str()) != 0) return;
    port_ = FreeLoopbackPort();
    if (pipe(input_) != 0 || pipe(output_) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input_[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output_[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string accept = "127.0.0.1:" + std::to_string(port_);
    const std::string key = (folder_ / "key.pem").string();
    const std::string certificate = Certificate();
    const char* arguments[] = {
        "openssl", "s_server",          "-quiet", "-accept",   accept.c_str(),
        "-cert",   certificate.c_str(), "-key",   key.c_str(), nullptr};
    if (posix_spawnp(&pid_, "openssl", &actions, nullptr, const_cast<char* const*>(arguments),
                     environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(input_[0]);
    close(output_[1]);
  }
  ~TOpenSslServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    close(input_[1]);
    close(output_[0]);
    if (!folder_.empty()) fs::remove_all(folder_);
  }
  TOpenSslServer(const TOpenSslServer&) = delete;
  TOpenSslServer& operator=(const TOpenSslServer&) = delete;

  // Whether it listens, waiting for it up to 10 s (a TCP probe, which it then passes over).
  bool Listening() const { return pid_ > 0 && LoopbackListening(port_, 1000); }
  std::string Certificate() const { return (folder_ / "cert.pem").string(); }
  const fs::path& Folder() const { return folder_; }
  std::string Address(const std::string& number) const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/news4vip/dat/" + number + ".dat";
  }

 private:
  fs::path folder_;
  std::uint16_t port_ = 0;
  int input_[2] = {-1, -1};
  int output_[2] = {-1, -1};
  pid_t pid_ = -1;
};

struct TTlsBoundRow {
  const char* Name;
  std::string ThreadNumber;
  std::string Message;
};

void PrintTo(const TTlsBoundRow& row, std::ostream* out) { *out << row.Name; }

class HostileTls : public testing::TestWithParam<TTlsBoundRow> {};

TEST_P(HostileTls, EndsAtItsBound) {
  const TTlsBoundRow& row = GetParam();
  const TOpenSslServer server;
  ASSERT_TRUE(server.Listening()) << "openssl s_server did not start";
  // This server's certificate alone is trusted, for this test alone.
  const TEnvironmentSetting file("SSL_CERT_FILE", server.Certificate());
  const TEnvironmentSetting folder("SSL_CERT_DIR", server.Folder().string());
  TIdHTTP http;
  http.ReadTimeout = kBound;
  http.SendTimeout = kBound;
  const auto start = TClock::now();
  try {
    const std::string body = http.Get(server.Address(row.ThreadNumber));
    ADD_FAILURE() << "returned a body of " << body.size() << " bytes";
  } catch (const EIdException& failure) {
    EXPECT_EQ(failure.Message(), row.Message);
  }
  // Not before the bound; and a call that waited on something without a bound would not end.
  const auto elapsed = TClock::now() - start;
  EXPECT_GE(elapsed, kBound);
  EXPECT_LT(elapsed, 10 * kBound + 5s);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, HostileTls,
    testing::Values(
        TTlsBoundRow{"SilenceAfterTheHandshakeIsAReadTimeout", "1154557058", "Read Timeout"},
        // 24 MiB of thread number: far more than the buffers between client and server hold.
        TTlsBoundRow{"ServerThatStopsReadingIsASendTimeout", std::string(24 * 1024 * 1024, '1'),
                     "Socket Error # 10060\r\nConnection timed out."}),
    [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
