#pragma once

// The HTML view `WebBrowser1` of the main window: hosts the web browser control and passes
// the view command's calls to it.

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ComPtr.h"
#include "PostMarks.h"
#include "TLinkPolicy.h"

class QWebEngineLoadingInfo;
class TDeferredCall;
class TEngineView;
class TFindBar;
class THiding;
class TLoadingStill;
class TThreadPage;
class TThreadUpdate;
class TViewProfile;
class TViewRecovery;
class TViewZoom;
class TWebBrowserAutomation;
class TWebBrowserControl;

class TWebBrowser : public QWidget {
 public:
  // `controlData` is the control's persisted state from the form description (156 bytes).
  // Raises EOleError when it is malformed, EOleSysError when the web engine is not set up.
  TWebBrowser(QWidget* parent, std::string_view controlData);
  ~TWebBrowser() override;

  void Navigate(const std::u16string& address);
  // Writes a piece into the current document, which is read afresh for every write.
  void DocumentWrite(std::string_view piece);
  // The same, passing the text by reference; the fragment receives it back as the document
  // left it.
  void DocumentWriteByRef(std::string& fragment);
  // The post written next is `postNumber`, with this date field: the reading tools' index.
  void IndexPost(int postNumber, std::string_view date);
  // The thread's title as its first line writes it (mark-up and character references as
  // written): shown by the reading tools above the first post.
  void ThreadTitle(std::string_view title);

  // The address of the thread that the next page shows, for its relative links (code page 932
  // bytes, as the view command builds it).
  void SetThreadAddress(std::string_view address);

  // What the reader hides in this view.
  THiding& Hiding() { return *hiding_; }

  // Told, from the event loop, when the view could not show its document even after a second
  // try (its engine's renderer ended, or the load failed): an EOleError with a message for the
  // user.
  std::function<void(std::exception_ptr)> OnShowFailure;

 private:
  // Loads the current document from memory at an address of its own.
  void ShowDocument();
  void LoadingChanged(const QWebEngineLoadingInfo& info);
  void FocusChanged(QWidget* old, QWidget* now);
  void KeepFocus();
  // An address under the host of a load before the latest: the page refuses to go anywhere
  // else, so it can only be an earlier load of the document.
  bool IsEarlierLoad(const QUrl& address) const;
  void RendererEnded();

  TEngineView* view_;
  TViewProfile* profile_;
  TThreadPage* page_;
  TLoadingStill* still_;
  TFindBar* findBar_;
  TViewZoom* zoom_;
  TLinkPolicy links_;
  TDeferredCall* load_;
  TThreadUpdate* update_;
  TViewRecovery* recovery_;
  unsigned loads_ = 0;
  // Whether the page had the focus as the latest load began, and where the focus went as the
  // page's widget went away meanwhile.
  bool focusedAtLoad_ = false;
  bool focusLeft_ = false;
  QPointer<QWidget> focusMovedTo_;
  QUrl address_;  // of the document's latest load
  TComPtr<TWebBrowserControl> control_;
  std::shared_ptr<TPostMarks> marks_;  // of the current document
  QString title_;                      // of the current document
  std::unique_ptr<TWebBrowserAutomation> automation_;
  std::unique_ptr<THiding> hiding_;
};
