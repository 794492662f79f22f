#pragma once

// The thread-viewing core: turns a thread number into the thread's page, with no user
// interface of its own. Byte strings hold code page 932 text; view texts are UTF-16.

#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "CodePage.h"
#include "ViewText.h"

// An ordered list of byte strings, never sorted, equal entries allowed.
using TStringList = std::vector<std::string>;
// The lines list: the same, each line a view into the thread file text, which the command keeps
// while it writes the page, so the text is never copied line by line.
using TLineList = std::vector<std::string_view>;
// The fields list: each field a view into its line, so a field is never copied either.
using TFieldList = std::vector<std::string_view>;

// The four leading fields of one thread line, views into it; a field the line lacks is empty.
struct TPostFields {
  std::string_view Name;
  std::string_view Mail;
  std::string_view Date;
  std::string_view Body;
};

// --- Thread address ---

// "http://" + the board server's host + "/news4vip/dat/"; a host given with its scheme
// ("https://name") keeps that scheme instead.
std::string ThreadBaseAddress();
// Sets the board server's host ("name", "name:port", optionally after "https://" or "http://");
// done once, at start.
void SetThreadBoardHost(std::string host);
// The built-in host, used until SetThreadBoardHost is called.
inline constexpr std::string_view DefaultThreadBoardHost = "localhost";
// ThreadBaseAddress() + the thread number exactly as typed + ".dat".
std::string ThreadAddress(std::string_view threadNumber);

// --- Lines and fields ---

// The lines of `text` (up to its first NUL), one at a time and in order; a line ends at CR LF, a
// lone CR or a lone LF. The lines view `text`: they live no longer than it. The command takes
// each as it writes the page, so no list of every line is made and a line is split into its
// fields while it is still in the cache.
class TThreadLines {
 public:
  explicit TThreadLines(std::string_view text);
  // The next line; false after the last.
  bool Next(std::string_view& line);

 private:
  const char* pos_;
  const char* end_;
};

// Empties `lines`, then appends every line of `text`, as TThreadLines gives them.
void SplitThreadLines(std::string_view text, TLineList& lines);

// Empties `fields`, then appends the fields of `line` (separated by "<>", where the "<" is not
// the second byte of a double-byte character) and four empty entries after them. The fields
// view `line`.
void SplitPostFields(std::string_view line, TFieldList& fields,
                     const TLeadByteSet& leadBytes = AnsiLeadBytes());

// --- Page mark-up ---

inline constexpr std::string_view PagePrologue = "<html><body>";
inline constexpr std::string_view PageEpilogue = "</body></html>";

// The fragment of one post: its number, name, mail, date and body, fields inserted unchanged.
std::string ComposePostMarkup(int postNumber, const TPostFields& post);
// The same into `fragment`, whose memory is reused from post to post.
void ComposePostMarkup(int postNumber, const TPostFields& post, std::string& fragment);

// --- The view command ---
// The HTTP client and the view are reached only through the few operations below, so the real
// ones and test doubles fit alike.

// An HTTP client: a request whose User-Agent can be set, and one blocking GET.
template <class Client>
concept ThreadHttpClient = requires(Client& client, const std::string& address) {
  client.Request.UserAgent = std::string();
  { client.Get(address) } -> std::convertible_to<std::string>;
};

// An HTML view: navigate, and write into its current document (read afresh for each write),
// by value or by reference.
template <class View>
concept ThreadHtmlView = requires(View& view, std::string_view piece, std::string& fragment) {
  view.Navigate(std::u16string(u"about:blank"));
  view.DocumentWrite(piece);
  view.DocumentWriteByRef(fragment);
};

// A view that also keeps an index of the posts beside the page: told each post's number and date
// field right before the post's write, so that its reading tools learn where each post starts and
// whose it is from the program, never from the posts' own mark-up.
template <class View>
concept ThreadPostIndex = requires(View& view, int postNumber, std::string_view date) {
  view.IndexPost(postNumber, date);
};

// A view that also shows the thread's title beside the page: told the first line's fifth field,
// as written, once before the first post's write.
template <class View>
concept ThreadTitleView = requires(View& view, std::string_view title) {
  view.ThreadTitle(title);
};

inline constexpr std::string_view ThreadUserAgent = "Monazilla/1.0";

// Fetches the thread and writes it into the view as one page, a numbered block per line.
// Any failure leaves the command unchanged; what was written before it stays in the view.
template <ThreadHttpClient Client, ThreadHtmlView View>
void ViewThread(const std::string& threadNumber, Client& http, View& view) {
  // Clear the previous page first, before the request, so a failed request leaves it blank.
  view.Navigate(std::u16string(u"about:blank"));
  TFieldList fields;
  std::string fragment;
  http.Request.UserAgent = std::string(ThreadUserAgent);
  const std::string text = http.Get(ThreadAddress(threadNumber));
  // Each line is found right before it is split into fields, in the same pass over the text.
  TThreadLines lines(text);
  view.DocumentWrite(PagePrologue);
  std::string_view line;
  for (int i = 0; lines.Next(line); ++i) {
    SplitPostFields(line, fields);
    if constexpr (ThreadTitleView<View>)
      if (i == 0) view.ThreadTitle(fields[4]);
    if constexpr (ThreadPostIndex<View>) view.IndexPost(i + 1, fields[2]);
    ComposePostMarkup(i + 1, {fields[0], fields[1], fields[2], fields[3]}, fragment);
    view.DocumentWriteByRef(fragment);
  }
  view.DocumentWrite(PageEpilogue);
}
