// The client against Debian's nginx, started by the test on a loopback port with the sample
// board as its root: two commands share one TCP connection, and a 404's message is nginx's
// status line.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "IdExceptions.h"
#include "LoopbackListening.h"
#include "ScriptedServer.h"
#include "TIdHTTP.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kNginx = "/usr/sbin/nginx";
const fs::path kSampleBoard = YOMIKAZE_SAMPLE_BOARD;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class NginxInterop : public testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kNginx)) GTEST_SKIP() << kNginx << " is not installed (Debian: nginx-light)";
    char pattern[] = "/tmp/yomikaze-nginx-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    port_ = UnusedLoopbackPort();
    const std::string d = dir_.string();
    std::ofstream(dir_ / "nginx.conf")
        << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
        << "pid " << d << "/nginx.pid;\nerror_log " << d << "/error.log;\n"
        << "events { worker_connections 16; }\nhttp {\n"
        << "  log_format connections '$connection $connection_requests $status \"$request\"';\n"
        << "  access_log " << d << "/access.log connections;\n"
        << "  log_format sizes '$request_length';\n"
        << "  access_log " << d << "/sizes.log sizes;\n"
        << "  client_body_temp_path " << d << "/body;\n  proxy_temp_path " << d << "/proxy;\n"
        << "  fastcgi_temp_path " << d << "/fastcgi;\n  uwsgi_temp_path " << d << "/uwsgi;\n"
        << "  scgi_temp_path " << d
        << "/scgi;\n"
        // A board whose cookies grow large needs room for a long header line: nginx's own
        // default (8 KB) refuses longer ones whatever the client does.
        << "  large_client_header_buffers 4 512k;\n"
        << "  server { listen 127.0.0.1:" << port_ << "; root " << kSampleBoard.string()
        << ";\n"
        // A board that serves its stored .gz files as they are, whatever the request asked for.
        << "    location /gz/ { alias " << d << "/gz/; gzip_static always; }\n  }\n}\n";
    nginx_ = fork();
    ASSERT_GE(nginx_, 0);
    if (nginx_ == 0) {
      execl(kNginx.c_str(), "nginx", "-p", d.c_str(), "-c", (d + "/nginx.conf").c_str(), "-e",
            (d + "/error.log").c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_TRUE(WaitUntilListening()) << ReadFile(dir_ / "error.log");
  }

  void TearDown() override {
    if (nginx_ > 0) {
      kill(nginx_, SIGTERM);
      waitpid(nginx_, nullptr, 0);
    }
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // Up to 3 s.
  bool WaitUntilListening() const { return LoopbackListening(port_, 300); }

  std::string Address(const std::string& number) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/news4vip/dat/" + number + ".dat";
  }

  // The access log: "<connection> <request on it> <status> "<request line>"" per request; or
  // with `file` "sizes.log", the bytes of each request.
  // nginx writes a line once its response has gone out, which may be after the client has it.
  std::vector<std::string> AccessLog(std::size_t lines, const char* file = "access.log") const {
    std::vector<std::string> log;
    for (int attempt = 0; attempt < 200; ++attempt) {
      log = Lines(ReadFile(dir_ / file));
      if (log.size() >= lines) break;
      std::this_thread::sleep_for(10ms);
    }
    return log;
  }

  fs::path dir_;
  std::uint16_t port_ = 0;
  pid_t nginx_ = -1;
};

std::string ConnectionOf(const std::string& logLine) {
  return logLine.substr(0, logLine.find(' '));
}

TEST_F(NginxInterop, TwoCommandsOnOneConnectionAndA404) {
  const std::string thread = ReadFile(kSampleBoard / "news4vip/dat/1154557058.dat");
  ASSERT_FALSE(thread.empty());
  TIdHTTP client;
  client.Request.UserAgent = "Monazilla/1.0";

  EXPECT_EQ(client.Get(Address("1154557058")), thread);
  EXPECT_EQ(client.Get(Address("1154557058")), thread);
  try {
    client.Get(Address("404404404"));
    ADD_FAILURE() << "a missing thread gave a body";
  } catch (const EIdHTTPProtocolException& e) {
    EXPECT_EQ(e.Message(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(e.ErrorCode(), 404);
    EXPECT_NE(e.ErrorMessage().find("404"), std::string::npos);  // nginx's page, read whole
  }
  // The connection survives the failure response too.
  EXPECT_EQ(client.Get(Address("1154557058")), thread);

  const std::vector<std::string> log = AccessLog(4);
  ASSERT_EQ(log.size(), 4u) << ReadFile(dir_ / "access.log");
  const std::string connection = ConnectionOf(log[0]);
  const std::vector<std::string> expected = {
      connection + " 1 200 \"GET /news4vip/dat/1154557058.dat HTTP/1.1\"",
      connection + " 2 200 \"GET /news4vip/dat/1154557058.dat HTTP/1.1\"",
      connection + " 3 404 \"GET /news4vip/dat/404404404.dat HTTP/1.1\"",
      connection + " 4 200 \"GET /news4vip/dat/1154557058.dat HTTP/1.1\""};
  EXPECT_EQ(log, expected);
}

// nginx's gzip_static always sends a stored .dat.gz, with "Content-Encoding: gzip", to a
// request that asked for no coding: the thread is the decoded file, never the compressed bytes.
TEST_F(NginxInterop, StoredGzipFileGivesTheThread) {
  const std::string thread = ReadFile(kSampleBoard / "news4vip/dat/1154557058.dat");
  fs::create_directories(dir_ / "gz");
  const std::string gzip = (dir_ / "gz/1154557058.dat.gz").string();
  gzFile file = gzopen(gzip.c_str(), "wb9");
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(gzwrite(file, thread.data(), static_cast<unsigned>(thread.size())),
            static_cast<int>(thread.size()));
  ASSERT_EQ(gzclose(file), Z_OK);
  ASSERT_LT(fs::file_size(gzip), thread.size());
  TIdHTTP client;
  client.Request.UserAgent = "Monazilla/1.0";

  EXPECT_EQ(client.Get("http://127.0.0.1:" + std::to_string(port_) + "/gz/1154557058.dat"), thread);
  const std::vector<std::string> log = AccessLog(1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(" 200 \"GET /gz/1154557058.dat HTTP/1.1\""), std::string::npos) << log[0];
}

// nginx answers 400 Bad Request to a folded header line: a board's cookies of any size go out
// in one Cookie line that it accepts. The cookies come from a scripted server on the same host
// (cookies do not depend on the port), 2 KB of them and 200 KB (the store's bound for a domain:
// 50 cookies of 4 KB).
struct TCookieSizeRow {
  const char* Name;
  int Cookies;
  std::size_t ValueBytes;
};

void PrintTo(const TCookieSizeRow& row, std::ostream* out) { *out << row.Name; }

class NginxInteropCookieSizes : public NginxInterop,
                                public testing::WithParamInterface<TCookieSizeRow> {
 protected:
  void SetUp() override { NginxInterop::SetUp(); }
  void TearDown() override { NginxInterop::TearDown(); }
};

TEST_P(NginxInteropCookieSizes, LongCookieLineIsAccepted) {
  const TCookieSizeRow& row = GetParam();
  std::string setCookies;
  std::size_t cookieBytes = 0;
  for (int i = 0; i < row.Cookies; ++i) {
    const std::string cookie = "c" + std::to_string(i) + "=" + std::string(row.ValueBytes, 'v');
    setCookies += "Set-Cookie: " + cookie + "; Path=/\r\n";
    cookieBytes += cookie.size() + 2;
  }
  TScriptedServer cookieServer(
      {{{"HTTP/1.1 200 OK\r\n" + setCookies + "Content-Length: 0\r\n\r\n"}}});
  TIdHTTP client;
  client.Request.UserAgent = "Monazilla/1.0";
  client.Get("http://127.0.0.1:" + std::to_string(cookieServer.Port()) + "/");

  const std::string thread = ReadFile(kSampleBoard / "news4vip/dat/1154557058.dat");
  EXPECT_EQ(client.Get(Address("1154557058")), thread);
  const std::vector<std::string> log = AccessLog(1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(" 200 \"GET /news4vip/dat/1154557058.dat HTTP/1.1\""), std::string::npos)
      << log[0];
  // The whole cookie list reached nginx.
  const std::vector<std::string> sizes = AccessLog(1, "sizes.log");
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_GT(std::stoul(sizes[0]), cookieBytes);
}

INSTANTIATE_TEST_SUITE_P(Cookies, NginxInteropCookieSizes,
                         testing::Values(TCookieSizeRow{"TwoKilobytes", 4, 500},
                                         TCookieSizeRow{"TwoHundredKilobytes", 50, 4000}),
                         [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
