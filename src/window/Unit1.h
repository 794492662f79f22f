#pragma once

// The form unit of the main window.

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "TButton.h"
#include "TEdit.h"
#include "TForm.h"
#include "TIdHTTP.h"
#include "TLabel.h"
#include "TPanel.h"
#include "TStatusBar.h"
#include "TWebBrowser.h"

// The largest thread body the window takes; --print keeps the client's own, larger bound.
inline constexpr std::uint64_t WindowMaxBodySize = std::uint64_t{64} << 20;

class TForm1 : public TForm {
 public:
  // Makes the HTML view from its parent and its stored state; it may throw.
  using TWebBrowserFactory =
      std::function<TWebBrowser*(QWidget* parent, std::string_view controlData)>;

  TForm1();
  explicit TForm1(TWebBrowserFactory createWebBrowser);

  // The components, in the form's declaration order; the window owns them all.
  TButton* Button1 = nullptr;
  TWebBrowser* WebBrowser1 = nullptr;
  TPanel* Panel1 = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  std::unique_ptr<TIdHTTP> IdHTTP1;  // bodies above WindowMaxBodySize refused
  TEdit* Edit1 = nullptr;
  TLabel* Label1 = nullptr;

  // Views the thread whose number Edit1 holds. Failures leave it for the application's
  // exception display.
  void Button1Click(QObject* Sender);

 protected:
  QWidget* CreateComponent(std::string_view name, std::string_view className, QWidget* parent,
                           std::span<const TFormRow> rows) override;
  std::function<void()> MethodAddress(std::string_view name) override;

 private:
  // Hides what the reader keeps hidden in the file at `path`; a file that cannot be read is
  // named in the status bar.
  void UseHidingFile(const QString& path);

  TWebBrowserFactory createWebBrowser_;
};

// The main window, from the moment its instance exists until it is destroyed.
extern TForm1* Form1;

// The rows the main window is built from.
std::span<const TFormRow> Form1Description();
