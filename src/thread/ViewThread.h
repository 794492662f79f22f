#pragma once

// The view command. Included by ThreadView.h; the HTTP client and the view are reached only
// through the few operations below, so the real ones and test doubles fit alike.

#include <concepts>
#include <string>
#include <string_view>
#include <utility>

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
    std::string fragment = ComposePostMarkup(i + 1, {std::move(fields[0]), std::move(fields[1]),
                                                     std::move(fields[2]), std::move(fields[3])});
    view.DocumentWriteByRef(fragment);
  }
  view.DocumentWrite(PageEpilogue);
}
