#pragma once

// The calls of the HTML view's wrapper on the web browser control, free of any window:
// navigation, the control's Document property and the document's write.

#include <string>
#include <string_view>

#include "ComPtr.h"
#include "Dispatch.h"
#include "WebBrowser2.h"

class TWebBrowserAutomation {
 public:
  // `control` is the control object; its IDispatch is taken now for the property reads.
  explicit TWebBrowserAutomation(TComPtr<IUnknown> control);

  void Navigate(const std::u16string& address);
  // The control's current document, read afresh.
  TComPtr<IDispatch> Document();
  // Writes the piece into the current document.
  void DocumentWrite(std::string_view piece);
  // The same with the text passed by reference; after success the fragment holds it as the
  // document left it.
  void DocumentWriteByRef(std::string& fragment);

 private:
  void Write(std::string_view piece, std::string* byReference);

  TComPtr<IUnknown> control_;
  TComPtr<IDispatch> controlDispatch_;
  TComPtr<IWebBrowser2> browser_;  // obtained at the first Navigate and kept
  std::u16string viewText_;        // each piece's view text, in memory reused from piece to piece
};
