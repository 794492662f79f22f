#pragma once

// The thread-viewing core: turns a thread number into the thread's page, with no user
// interface of its own. Byte strings hold code page 932 text; view texts are UTF-16.

#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CodePage.h"
#include "ViewText.h"

// An ordered list of byte strings, never sorted, equal entries allowed.
using TStringList = std::vector<std::string>;
// The lines list: the same, each line a view into the thread file text, which the command keeps
// while it writes the page, so the text is never copied line by line.
using TLineList = std::vector<std::string_view>;

// The four leading fields of one thread line; a field the line lacks is empty.
struct TPostFields {
  std::string Name;
  std::string Mail;
  std::string Date;
  std::string Body;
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

// Empties `lines`, then appends every line of `text` (up to its first NUL); a line ends at
// CR LF, a lone CR or a lone LF. The lines view `text`: they live no longer than it.
void SplitThreadLines(std::string_view text, TLineList& lines);

// Empties `fields`, then appends the fields of `line` (separated by "<>", where the "<" is not
// the second byte of a double-byte character) and four empty entries after them.
void SplitPostFields(std::string_view line, TStringList& fields,
                     const TLeadByteSet& leadBytes = AnsiLeadBytes());

// --- Page mark-up ---

inline constexpr std::string_view PagePrologue = "<html><body>";
inline constexpr std::string_view PageEpilogue = "</body></html>";

// The fragment of one post: its number, name, mail, date and body, fields inserted unchanged.
std::string ComposePostMarkup(int postNumber, const TPostFields& post);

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

inline constexpr std::string_view ThreadUserAgent = "Monazilla/1.0";

// Fetches the thread and writes it into the view as one page, a numbered block per line.
// Any failure leaves the command unchanged; what was written before it stays in the view.
template <ThreadHttpClient Client, ThreadHtmlView View>
void ViewThread(const std::string& threadNumber, Client& http, View& view) {
  // Clear the previous page first, before the request, so a failed request leaves it blank.
  view.Navigate(std::u16string(u"about:blank"));
  TLineList lines;
  TStringList fields;
  http.Request.UserAgent = std::string(ThreadUserAgent);
  const std::string text = http.Get(ThreadAddress(threadNumber));
  SplitThreadLines(text, lines);
  view.DocumentWrite(PagePrologue);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    SplitPostFields(lines[i], fields);
    if constexpr (ThreadPostIndex<View>) view.IndexPost(i + 1, fields[2]);
    std::string fragment = ComposePostMarkup(i + 1, {std::move(fields[0]), std::move(fields[1]),
                                                     std::move(fields[2]), std::move(fields[3])});
    view.DocumentWriteByRef(fragment);
  }
  view.DocumentWrite(PageEpilogue);
}
