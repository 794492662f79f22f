#pragma once

// An X server of our own for tests of the program as a process: Xvfb on a free display
// number, reached through Xlib for what the tools on the command line cannot do.

#include <QByteArray>
#include <QProcess>
#include <QRect>
#include <QString>
#include <vector>

class TVirtualDisplay {
 public:
  // Starts the server; Ready() tells whether it came up.
  TVirtualDisplay();
  ~TVirtualDisplay();
  TVirtualDisplay(const TVirtualDisplay&) = delete;
  TVirtualDisplay& operator=(const TVirtualDisplay&) = delete;

  bool Ready() const { return display_ != nullptr; }
  // ":N", for DISPLAY.
  const QString& Name() const { return name_; }

  // The viewable client windows titled `title`, at any depth (a window manager reparents
  // them into its frames), in stacking order.
  std::vector<unsigned long> ViewableWindows(const QString& title) const;
  // Asks the window to close as a window manager does: WM_DELETE_WINDOW of WM_PROTOCOLS.
  void SendDeleteWindow(unsigned long window) const;
  // The outer rectangle on the screen of the top-level window that holds `window`: its
  // frame under a window manager, the window itself without one.
  QRect OuterGeometry(unsigned long window) const;
  // The window's own rectangle on the screen, without any frame.
  QRect ClientGeometry(unsigned long window) const;
  // The pixels of `area` of the window (in its own coordinates) as they are on the screen now,
  // row by row; empty when they cannot be read.
  QByteArray Pixels(unsigned long window, const QRect& area) const;

 private:
  QProcess server_;
  QString name_;
  void* display_ = nullptr;
};
