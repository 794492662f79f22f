/*
 * Runs the whole command that shows a thread against a fake HTTP client and a fake view, and
 * checks the order of what it does to them. Both fakes write into one shared journal, so a single
 * comparison covers calls across the two: navigate, GET, prologue, one fragment a line, epilogue.
 * Failures are thrown from each stage in turn to show what has been done by then. A richer view
 * adds the title and the post index, which must leave the written page the same.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Exception.h"
#include "ThreadCore.h"

namespace {

// Records every operation of one command in order, as one readable line each.
using Journal = std::vector<std::string>;

// Starts with an agent other than the expected Monazilla/1.0, so the journal shows that the
// command sets the agent before it asks.
struct FakeHttp {
  struct {
    std::string UserAgent = "Mozilla/3.0 (compatible; Indy Library)";
  } Request;
  std::string body;
  bool fail = false;
  Journal* journal;

  std::string Get(const std::string& address) {
    // Noted before the throw, so a failed request still shows in the journal.
    journal->push_back("GET " + address + " UA=" + Request.UserAgent);
    if (fail) throw Exception("HTTP/1.1 404 Not Found");
    return body;
  }
};

struct FakeView {
  Journal* journal;
  // The count of writes starts at 0 and goes up, so -1 matches no write.
  int failAtWrite = -1;  // index of the write that fails, counted from 0
  int writes = 0;

  void Navigate(const std::u16string& address) {
    // Narrows each UTF-16 unit to one char, which keeps the address readable only while it is
    // ASCII.
    journal->push_back("navigate " + std::string(address.begin(), address.end()));
  }
  void DocumentWrite(std::string_view piece) { Write("value ", std::string(piece)); }
  // Takes a changeable string, so the caller must hand over a named one; the "ref" mark tells this
  // way of writing from the "value" one used for prologue and epilogue.
  void DocumentWriteByRef(std::string& fragment) { Write("ref ", fragment); }

 private:
  void Write(const std::string& how, const std::string& piece) {
    // Throws before the piece is noted, so the journal holds only writes that succeeded.
    if (writes++ == failAtWrite) throw Exception("write failed");
    journal->push_back(how + piece);
  }
};

// Builds the expected entry with the real composer, so these tests check numbering, splitting and
// order, not the mark-up itself.
std::string Fragment(int number, const TPostFields& post) {
  return "ref " + ComposePostMarkup(number, post);
}

class ViewThreadTest : public testing::Test {
 protected:
  Journal journal;
  FakeHttp http{{}, "", false, &journal};
  FakeView view{&journal};

  void SetUp() override { SetThreadBoardHost("board.test"); }
  // The host outlives the fixture, so it is put back for whatever test runs next.
  void TearDown() override { SetThreadBoardHost(std::string(DefaultThreadBoardHost)); }
};

TEST_F(ViewThreadTest, WritesPrologueOneFragmentPerLineAndEpilogue) {
  struct Row {
    std::string body;
    Journal writes;
  };
  // An empty body still gives a prologue and an epilogue. An empty line is still a post: in the
  // last row it takes number 2, and the line after it gets 3.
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
  // Navigate and GET, the prologue, twelve posts, the epilogue: 16 entries, with the first post at
  // index 3.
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
  // Writes count from 0, so index 2 is the third one.
  view.failAtWrite = 2;  // prologue, post 1, then post 2 fails
  try {
    ViewThread("1", http, view);
    FAIL() << "the failure did not leave the command";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "write failed");
  }
  // Navigate, GET, prologue and post 1; no epilogue follows a failed write.
  ASSERT_EQ(journal.size(), 4u);
  EXPECT_EQ(journal[2], "value <html><body>");
  EXPECT_EQ(journal[3], Fragment(1, {"a", "", "", ""}));
}

TEST_F(ViewThreadTest, FailedNavigateStopsBeforeTheRequest) {
  struct FailingView : FakeView {
    // Hides the base's Navigate rather than overriding it, which works because the command calls
    // the view by its own type.
    void Navigate(const std::u16string&) { throw std::runtime_error("navigate failed"); }
  } failing{{&journal}};
  EXPECT_THROW(ViewThread("1", http, failing), std::runtime_error);
  EXPECT_TRUE(journal.empty());
}

// A view that also shows the thread's title and indexes its posts.
struct TitledView : FakeView {
  void ThreadTitle(std::string_view title) { journal->push_back("title " + std::string(title)); }
  void IndexPost(int postNumber, std::string_view date) {
    journal->push_back("index " + std::to_string(postNumber) + " " + std::string(date));
  }
};

struct TTitleRow {
  const char* Name;
  std::string Body;
  Journal Told;  // what the view is told beside its writes, in order
};

class ThreadTitleTest : public ViewThreadTest, public testing::WithParamInterface<TTitleRow> {};

TEST_P(ThreadTitleTest, IsTheFirstLinesFifthFieldToldOnceBeforeTheFirstPost) {
  TitledView titled{{&journal}};
  http.body = GetParam().Body;
  ViewThread("1", http, titled);
  Journal told;
  for (const std::string& entry : journal)
    if (entry.rfind("title ", 0) == 0 || entry.rfind("index ", 0) == 0) told.push_back(entry);
  EXPECT_EQ(told, GetParam().Told);
  // The page is written as by a view without the title (the requests are the client's).
  Journal plain;
  // Runs the same client again with a plain view. The client still notes its GET in the first
  // journal, so GET entries are dropped before the two are compared.
  FakeView untitled{&plain};
  ViewThread("1", http, untitled);
  Journal written;
  for (const std::string& entry : journal)
    if (entry.rfind("title ", 0) != 0 && entry.rfind("index ", 0) != 0 &&
        entry.rfind("GET ", 0) != 0)
      written.push_back(entry);
  EXPECT_EQ(written, plain);
}

// Only the first line can give the title: without a fifth field there it is told as empty, and
// "Late" on the second line is not taken. An empty file has no first line, so nothing is told.
INSTANTIATE_TEST_SUITE_P(
    Threads, ThreadTitleTest,
    testing::Values(
        TTitleRow{"titled",
                  "n<>m<>d1<>b<>Title &amp; <b>x</b>\nn<>m<>d2<>b\n",
                  {"title Title &amp; <b>x</b>", "index 1 d1", "index 2 d2"}},
        TTitleRow{"fields_after_the_title", "n<>m<>d1<>b<>T<>more\n", {"title T", "index 1 d1"}},
        TTitleRow{"no_fifth_field",
                  "n<>m<>d1<>b\nn<>m<>d2<>b<>Late\n",
                  {"title ", "index 1 d1", "index 2 d2"}},
        TTitleRow{
            "empty_first_line", "\nn<>m<>d2<>b<>Late\n", {"title ", "index 1 ", "index 2 d2"}},
        TTitleRow{"empty_file", "", {}}),
    [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
