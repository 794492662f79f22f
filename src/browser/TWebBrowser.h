#pragma once

// The HTML view `WebBrowser1` of the main window: hosts the web browser control and passes
// the view command's calls to it.

#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ComPtr.h"

class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineView;
class TDocumentSchemeHandler;
class TLoadingStill;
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

  // Told, from the event loop, when the view could not show its document even after a second
  // try (its engine's renderer ended, or the load failed): an EOleError with a message for the
  // user.
  std::function<void(std::exception_ptr)> OnShowFailure;

 private:
  // The engine shows the document once control is back in the event loop: the view command
  // writes a whole page without returning to it.
  void ScheduleLoad();
  void LoadDocument();
  // Loads the current document from memory at an address of its own.
  void ShowDocument();
  void LoadingChanged(const QWebEngineLoadingInfo& info);
  // An address the document was loaded from before the latest load.
  bool IsEarlierLoad(const QUrl& address) const;
  void RendererEnded();
  void Failed(const char16_t* reason);
  void Recover();

  QWebEngineView* view_;
  QWebEngineProfile* profile_;
  TDocumentSchemeHandler* documentHandler_;
  TLoadingStill* still_;
  QTimer loadTimer_;
  unsigned loads_ = 0;
  QUrl address_;  // of the document's latest load
  // The engine reports one failure in more than one way; they are taken together.
  QTimer recoverTimer_;
  const char16_t* failure_ = nullptr;
  bool retried_ = false;  // the document was shown again after a failure and has not loaded yet
  TComPtr<TWebBrowserControl> control_;
  std::unique_ptr<TWebBrowserAutomation> automation_;
};
