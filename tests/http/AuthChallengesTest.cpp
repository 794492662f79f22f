#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "AuthChallenges.h"

namespace {

struct TChallengeRow {
  std::string_view Value;  // one WWW-Authenticate value
  std::vector<std::string_view> Schemes;
};

TEST(AuthChallenges, SchemesByGrammar) {
  const std::vector<TChallengeRow> rows = {
      {"Basic", {"Basic"}},
      {"Basic realm=\"board\"", {"Basic"}},
      {"Basic dXNlcjpwYXNz", {"Basic"}},
      {"Newauth realm=\"apps\", type=1, title=\"Login to \\\"apps\\\"\", Basic realm=\"simple\"",
       {"Newauth", "Basic"}},
      {"Digest realm=\"a, Basic b\", nonce=\"x\"", {"Digest"}},
      {"Digest realm=\"x\", Basic", {"Digest", "Basic"}},
      {"Digest, Basic", {"Digest", "Basic"}},
      {" , ,Digest ,, Basic ,", {"Digest", "Basic"}},
      {"Digest realm = \"x\" , basic = 1", {"Digest"}},
      // A token68, padding included, belongs to the scheme before it.
      {"Negotiate Basic", {"Negotiate"}},
      {"Negotiate a/b+c==, Basic", {"Negotiate", "Basic"}},
      {"Digest realm=\"escaped \\\" quote, Basic x\", Bearer", {"Digest", "Bearer"}},
      // An unterminated quoted string runs to the end.
      {"Digest realm=\"open, Basic", {"Digest"}},
      {"Digest realm=\"x\\", {"Digest"}},
      // What fits no challenge is passed over up to the next comma outside quotes.
      {"\"Basic\", Bearer", {"Bearer"}},
      {"=Basic, Bearer", {"Bearer"}},
      {"Basic\"x\", Bearer", {"Bearer"}},
      {"Digest realm==\"a, Basic b\", Bearer", {"Digest", "Bearer"}},
      {"Digest realm=(x, Basic", {"Digest", "Basic"}},
      {"Digest a=b Basic c, Bearer", {"Digest", "Bearer"}},
      {"Digest, a=\"x\"$ Basic, Bearer", {"Digest", "Bearer"}},
      {"Digest realm=\"x\" Basic", {"Digest"}},
      {"", {}},
  };
  for (const TChallengeRow& row : rows) {
    SCOPED_TRACE(row.Value);
    EXPECT_EQ(ChallengeSchemes(row.Value), row.Schemes);
  }
}

}  // namespace
