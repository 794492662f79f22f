/*
 * Runs an Xvfb server as a child process and inspects its windows over one Xlib connection. The
 * constructor has to learn the display number from the server before it can connect, and the other
 * methods use that connection unchecked, so they need Ready() to be true. Searches walk down the
 * window tree, while the outer geometry is found by climbing up it.
 */
#include "VirtualDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>
#include <memory>

#include "HelperProcessLine.h"

namespace {

Display* DisplayOf(void* display) { return static_cast<Display*>(display); }

// Windows come and go while the tree is walked; Xlib's own handler would end the process, and
// leave the program under test running, on the first one that is gone.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Visits `window` and every window below it.
void VisitTree(Display* display, Window window, const std::function<void(Window)>& visit) {
  visit(window);
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  // A window that has vanished yields zero here, so only its subtree is skipped and the walk goes
  // on with its siblings.
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return;
  const std::unique_ptr<Window, decltype(&XFree)> owned(children, &XFree);
  for (unsigned i = 0; i < count; ++i) VisitTree(display, children[i], visit);
}

QString TitleOf(Display* display, Window window) {
  XTextProperty property{};
  if (XGetWMName(display, window, &property) == 0 || property.value == nullptr) return {};
  const std::unique_ptr<unsigned char, decltype(&XFree)> owned(property.value, &XFree);
  return QString::fromUtf8(reinterpret_cast<const char*>(property.value),
                           static_cast<qsizetype>(property.nitems));
}

QRect ScreenRectOf(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) return {};
  int x = 0;
  int y = 0;
  Window child = 0;
  // The attributes give a position relative to the parent, so the window's origin is translated to
  // the root: a client at (4, 20) in a borderless frame at (100, 50) gives (104, 70).
  XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child);
  return {x, y, attributes.width, attributes.height};
}

}  // namespace

TVirtualDisplay::TVirtualDisplay() {
  // The server writes the display number it took to standard output.
  server_.start(QStringLiteral("Xvfb"),
                {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                 QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                 QStringLiteral("tcp")});
  // Without a number display_ stays null and Ready() is false; a line of 7 gives the name ":7".
  const QByteArray number = FirstLineOf(server_, 20000);
  if (number.isEmpty()) return;
  name_ = QStringLiteral(":") + QString::fromLatin1(number);
  display_ = XOpenDisplay(name_.toLatin1().constData());
  // The handler applies to the whole process, not just this connection.
  XSetErrorHandler(&IgnoreError);
}

TVirtualDisplay::~TVirtualDisplay() {
  // Closing talks to the server, so it comes before the server is stopped; IgnoreError does not
  // cover a lost connection.
  if (display_ != nullptr) XCloseDisplay(DisplayOf(display_));
  server_.terminate();
  if (!server_.waitForFinished(10000)) server_.kill();
  server_.waitForFinished();
}

std::vector<unsigned long> TVirtualDisplay::ViewableWindows(const QString& title) const {
  Display* display = DisplayOf(display_);
  std::vector<unsigned long> windows;
  VisitTree(display, DefaultRootWindow(display), [&](Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) != 0 &&
        attributes.map_state == IsViewable && TitleOf(display, window) == title)
      windows.push_back(window);
  });
  return windows;
}

void TVirtualDisplay::SendDeleteWindow(unsigned long window) const {
  Display* display = DisplayOf(display_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window.
  XSendEvent(display, window, False, NoEventMask, &event);
  // Sending only queues the request, and no reply is awaited that would push it out.
  XFlush(display);
}

QRect TVirtualDisplay::OuterGeometry(unsigned long window) const {
  Display* display = DisplayOf(display_);
  // Climb to the child of the root: the frame, or the window itself.
  Window top = window;
  for (;;) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, top, &root, &parent, &children, &count) == 0) return {};
    XFree(children);
    // From a client inside a frame, the first pass moves to the frame and the second stops there;
    // a zero parent means the root itself was passed.
    if (parent == root || parent == 0) break;
    top = parent;
  }
  return ScreenRectOf(display, top);
}

QRect TVirtualDisplay::ClientGeometry(unsigned long window) const {
  return ScreenRectOf(DisplayOf(display_), window);
}

QByteArray TVirtualDisplay::Pixels(unsigned long window, const QRect& area) const {
  XImage* image = XGetImage(DisplayOf(display_), window, area.x(), area.y(),
                            static_cast<unsigned>(area.width()),
                            static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  // Rows keep their padding, and the bytes are copied before the image that owns them is
  // destroyed.
  const QByteArray pixels(image->data, image->bytes_per_line * image->height);
  XDestroyImage(image);
  return pixels;
}
