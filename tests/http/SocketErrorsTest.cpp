/*
 * Checks how system and resolver errors become Winsock-style numbers and the messages built from
 * them. A code is first translated by WinsockErrorOfErrno or WinsockErrorOfResolver, and
 * SocketError then makes the exception whose text is compared, so most rows cover both steps at
 * once.
 */
#include <gtest/gtest.h>
#include <netdb.h>

#include <cerrno>
#include <vector>

#include "SocketErrors.h"

namespace {

struct TErrnoRow {
  int ErrnoValue;
  const char* Message;
};

// The texts are compared exactly, including the trailing blank after 10035 and the missing full
// stop after 10066.
TEST(SocketErrors, ErrnoToWinsockMessage) {
  const std::vector<TErrnoRow> rows = {
      {ECONNREFUSED, "Socket Error # 10061\r\nConnection refused."},
      {ETIMEDOUT, "Socket Error # 10060\r\nConnection timed out."},
      {ECONNRESET, "Socket Error # 10054\r\nConnection reset by peer."},
      {ECONNABORTED, "Socket Error # 10053\r\nSoftware caused connection abort."},
      {EPIPE, "Socket Error # 10058\r\nCannot send or receive after socket is closed."},
      {ENETUNREACH, "Socket Error # 10051\r\nNetwork is unreachable."},
      {EHOSTUNREACH, "Socket Error # 10065\r\nNo route to host."},
      {EWOULDBLOCK, "Socket Error # 10035\r\nOperation would block. "},
      {ENOTEMPTY, "Socket Error # 10066\r\nDirectory not empty"},
      {EMFILE, "Socket Error # 10024\r\nToo many open files."},
      {EIO, "Socket Error # 5\r\n"},  // no Winsock counterpart, no text
  };
  for (const TErrnoRow& row : rows) {
    SCOPED_TRACE(row.Message);
    const EIdSocketError error = SocketError(WinsockErrorOfErrno(row.ErrnoValue));
    EXPECT_EQ(error.Message(), row.Message);
  }
}

TEST(SocketErrors, ResolverFailures) {
  EXPECT_EQ(SocketError(WinsockErrorOfResolver(EAI_NONAME, 0)).Message(),
            "Socket Error # 11001\r\nHost not found.");
  // A number without a text still keeps the line break.
  EXPECT_EQ(SocketError(WinsockErrorOfResolver(EAI_AGAIN, 0)).Message(),
            "Socket Error # 11002\r\n");
  // EAI_SYSTEM means the reason is in errno, so the second argument decides here.
  EXPECT_EQ(WinsockErrorOfResolver(EAI_SYSTEM, ECONNREFUSED), 10061);
  EXPECT_EQ(SocketError(11001).LastError(), 11001);
}

}  // namespace
