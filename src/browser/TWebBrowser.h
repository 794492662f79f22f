#pragma once

// The HTML view `WebBrowser1` of the main window: a host for the web browser control.

#include <QWidget>
#include <string>
#include <string_view>

class TWebBrowser : public QWidget {
 public:
  // `controlData` is the control's persisted state from the form description (156 bytes).
  TWebBrowser(QWidget* parent, std::string_view controlData);
  ~TWebBrowser() override;

  void Navigate(const std::u16string& address);
  // Writes a piece into the current document, which is read afresh for every write.
  void DocumentWrite(std::string_view piece);
  // The same, passing the text by reference; the fragment receives it back as the document
  // left it.
  void DocumentWriteByRef(std::string& fragment);
};
