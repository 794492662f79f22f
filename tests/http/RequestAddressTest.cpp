#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IdExceptions.h"
#include "RequestAddress.h"

namespace {

struct TAddressRow {
  std::string Address;
  std::string Host;
  unsigned Port;
  std::string Target;
  std::string Directory;
};

TEST(RequestAddress, TargetRules) {
  const std::vector<TAddressRow> rows = {
      {"http://localhost/news4vip/dat/1154557058.dat", "localhost", 80,
       "/news4vip/dat/1154557058.dat", "/news4vip/dat/"},
      {"http://127.0.0.1:8080/news4vip/dat/.dat", "127.0.0.1", 8080, "/news4vip/dat/.dat",
       "/news4vip/dat/"},
      // Blanks, "%", control bytes and bytes above 127 go out as typed.
      {"http://h/news4vip/dat/1 2%41\x01\xB1.dat", "h", 80, "/news4vip/dat/1 2%41\x01\xB1.dat",
       "/news4vip/dat/"},
      // A backslash is a slash, also for the directory that cookie paths are matched against.
      {"http://h/news4vip/dat/12\\34.dat", "h", 80, "/news4vip/dat/12/34.dat", "/news4vip/dat/12/"},
      // ... but not the second byte of a double-byte character (0x95 0x5C), even twice over.
      {"http://h/news4vip/dat/\x95\\\x95\\.dat", "h", 80, "/news4vip/dat/\x95\\\x95\\.dat",
       "/news4vip/dat/"},
      // A lead byte at the very end pairs with nothing.
      {"http://h/a\\\x95", "h", 80, "/a/\x95", "/a/"},
      // A fragment in the document ends it.
      {"http://h/news4vip/dat/12#34.dat", "h", 80, "/news4vip/dat/12", "/news4vip/dat/"},
      // The document's fragment is cut and the query after it is kept.
      {"http://h/news4vip/dat/12#3?4.dat", "h", 80, "/news4vip/dat/12?4.dat", "/news4vip/dat/"},
      // With "=" as the query start when there is no "?".
      {"http://h/news4vip/dat/1#2=3.dat", "h", 80, "/news4vip/dat/1=3.dat", "/news4vip/dat/"},
      // A fragment in the query is cut when the document has none.
      {"http://h/dat/read?x=1#frag", "h", 80, "/dat/read?x=1", "/dat/"},
      // A "#" in the directory path stays.
      {"http://h/news4vip/dat/1#2/3.dat", "h", 80, "/news4vip/dat/1#2/3.dat", "/news4vip/dat/1#2/"},
      // Slashes in the query do not make the directory longer.
      {"http://h/dir/doc?a/b", "h", 80, "/dir/doc?a/b", "/dir/"},
      {"http://h", "h", 80, "/", "/"},
      // An IPv6 address keeps its brackets (the Host header writes them); its colons are not
      // the port's.
      {"http://[::1]:8080/news4vip/dat/1.dat", "[::1]", 8080, "/news4vip/dat/1.dat",
       "/news4vip/dat/"},
      {"http://[2001:db8::1]/x", "[2001:db8::1]", 80, "/x", "/"},
  };
  for (const TAddressRow& row : rows) {
    SCOPED_TRACE(row.Address);
    const TRequestAddress parsed = ParseRequestAddress(row.Address, 80);
    EXPECT_EQ(parsed.Host, row.Host);
    EXPECT_EQ(parsed.Port, row.Port);
    EXPECT_EQ(parsed.Target, row.Target);
    EXPECT_EQ(parsed.Directory, row.Directory);
  }
}

// https (in any case) goes over TLS, port 443 unless the address names one; any other scheme is
// plain with the client's default port.
TEST(RequestAddress, SchemeAndItsDefaultPort) {
  struct TSchemeRow {
    const char* Address;
    bool Secure;
    unsigned Port;
  };
  for (const TSchemeRow& row :
       {TSchemeRow{"https://h/x", true, 443}, TSchemeRow{"HTTPS://[::1]/x", true, 443},
        TSchemeRow{"https://h:80/x", true, 80}, TSchemeRow{"http://h/x", false, 80},
        TSchemeRow{"http://h:443/x", false, 443}, TSchemeRow{"h/x", false, 80}}) {
    SCOPED_TRACE(row.Address);
    const TRequestAddress parsed = ParseRequestAddress(row.Address, 80);
    EXPECT_EQ(parsed.Secure, row.Secure);
    EXPECT_EQ(parsed.Port, row.Port);
    EXPECT_EQ(parsed.Target, "/x");
  }
}

TEST(RequestAddress, PortThatIsNoPortFails) {
  for (const char* address :
       {"http://h:/x", "http://h:0/x", "http://h:65536/x", "http://h:8o/x", "http://h:123456/x",
        "http://::1/x", "http://[::1]x/y", "http://[::1]:/x", "http://[::1]:0/x"}) {
    SCOPED_TRACE(address);
    EXPECT_THROW(ParseRequestAddress(address, 80), EIdException);
  }
}

}  // namespace
