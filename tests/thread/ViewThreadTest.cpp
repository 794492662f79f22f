#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Exception.h"
#include "ThreadCore.h"

namespace {

// Records every operation of one command in order, as one readable line each.
using Journal = std::vector<std::string>;

struct FakeHttp {
  struct {
    std::string UserAgent = "Mozilla/3.0 (compatible; Indy Library)";
  } Request;
  std::string body;
  bool fail = false;
  Journal* journal;

  std::string Get(const std::string& address) {
    journal->push_back("GET " + address + " UA=" + Request.UserAgent);
    if (fail) throw Exception("HTTP/1.1 404 Not Found");
    return body;
  }
};

struct FakeView {
  Journal* journal;
  int failAtWrite = -1;  // index of the write that fails, counted from 0
  int writes = 0;

  void Navigate(const std::u16string& address) {
    journal->push_back("navigate " + std::string(address.begin(), address.end()));
  }
  void DocumentWrite(std::string_view piece) { Write("value ", std::string(piece)); }
  void DocumentWriteByRef(std::string& fragment) { Write("ref ", fragment); }

 private:
  void Write(const std::string& how, const std::string& piece) {
    if (writes++ == failAtWrite) throw Exception("write failed");
    journal->push_back(how + piece);
  }
};

std::string Fragment(int number, const TPostFields& post) {
  return "ref " + ComposePostMarkup(number, post);
}

class ViewThreadTest : public testing::Test {
 protected:
  Journal journal;
  FakeHttp http{{}, "", false, &journal};
  FakeView view{&journal};

  void SetUp() override { SetThreadBoardHost("board.test"); }
  void TearDown() override { SetThreadBoardHost(std::string(DefaultThreadBoardHost)); }
};

TEST_F(ViewThreadTest, WritesPrologueOneFragmentPerLineAndEpilogue) {
  struct Row {
    std::string body;
    Journal writes;
  };
  const Row rows[] = {
      {"", {}},
      {"a<>b<>c<>d\n", {Fragment(1, {"a", "b", "c", "d"})}},
      {"n1<>sage<>d1<>b1<>title\n\nn3<>\n",
       {Fragment(1, {"n1", "sage", "d1", "b1"}), Fragment(2, {}), Fragment(3, {"n3", "", "", ""})}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.body);
    journal.clear();
    http.body = row.body;
    ViewThread("1154557058", http, view);
    Journal expected{"navigate about:blank",
                     "GET http://board.test/news4vip/dat/1154557058.dat UA=Monazilla/1.0",
                     "value <html><body>"};
    expected.insert(expected.end(), row.writes.begin(), row.writes.end());
    expected.push_back("value </body></html>");
    EXPECT_EQ(journal, expected);
  }
}

TEST_F(ViewThreadTest, NumbersPostsByLinePositionWithoutGaps) {
  std::string body;
  for (int i = 0; i < 12; ++i) body += (i % 3 == 0 ? "" : "x") + std::string("\n");
  http.body = body;
  ViewThread("1", http, view);
  ASSERT_EQ(journal.size(), 2u + 1u + 12u + 1u);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(journal[3 + i].rfind("ref " + std::to_string(i + 1) + " : ", 0), 0u) << i;
}

TEST_F(ViewThreadTest, ThreadNumberGoesIntoTheAddressUnchanged) {
  const std::pair<std::string, std::string> rows[] = {
      {"", "http://board.test/news4vip/dat/.dat"},
      {" 12 34 ", "http://board.test/news4vip/dat/ 12 34 .dat"},
      {"\x82\xA0#x", "http://board.test/news4vip/dat/\x82\xA0#x.dat"},
  };
  for (const auto& [number, address] : rows) {
    journal.clear();
    ViewThread(number, http, view);
    EXPECT_EQ(journal.at(1), "GET " + address + " UA=Monazilla/1.0");
  }
}

TEST_F(ViewThreadTest, FailedRequestLeavesTheBlankPageAndTheNextCommandWorks) {
  http.fail = true;
  EXPECT_THROW(ViewThread("1", http, view), Exception);
  EXPECT_EQ(journal, (Journal{"navigate about:blank",
                              "GET http://board.test/news4vip/dat/1.dat UA=Monazilla/1.0"}));
  http.fail = false;
  http.body = "a\n";
  journal.clear();
  ViewThread("1", http, view);
  EXPECT_EQ(journal.size(), 5u);
  EXPECT_EQ(journal.front(), "navigate about:blank");
}

TEST_F(ViewThreadTest, FailedWriteKeepsWhatWasWrittenAndPropagatesTheSameFailure) {
  http.body = "a\nb\nc\n";
  view.failAtWrite = 2;  // prologue, post 1, then post 2 fails
  try {
    ViewThread("1", http, view);
    FAIL() << "the failure did not leave the command";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "write failed");
  }
  ASSERT_EQ(journal.size(), 4u);
  EXPECT_EQ(journal[2], "value <html><body>");
  EXPECT_EQ(journal[3], Fragment(1, {"a", "", "", ""}));
}

TEST_F(ViewThreadTest, FailedNavigateStopsBeforeTheRequest) {
  struct FailingView : FakeView {
    void Navigate(const std::u16string&) { throw std::runtime_error("navigate failed"); }
  } failing{{&journal}};
  EXPECT_THROW(ViewThread("1", http, failing), std::runtime_error);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
