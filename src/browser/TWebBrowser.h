#pragma once

// The HTML view `WebBrowser1` of the main window: hosts the web browser control and passes
// the view command's calls to it.

#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>

#include "ComPtr.h"

class QWebEngineProfile;
class QWebEngineView;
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

 private:
  // The engine shows the document once control is back in the event loop: the view command
  // writes a whole page without returning to it.
  void ScheduleLoad();
  void LoadDocument();

  QWebEngineView* view_;
  QWebEngineProfile* profile_;
  QTimer loadTimer_;
  unsigned loads_ = 0;
  TComPtr<TWebBrowserControl> control_;
  std::unique_ptr<TWebBrowserAutomation> automation_;
};
