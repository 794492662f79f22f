#include "WebEngineStartup.h"

#include <QCoreApplication>
#include <QWebEngineUrlScheme>

#include "DocumentScheme.h"

namespace {
bool initialized = false;

bool SchemeRegistered() {
  return QWebEngineUrlScheme::schemeByName(DocumentScheme).name() == DocumentScheme;
}

}  // namespace

bool InitializeWebEngine() {
  if (!SchemeRegistered()) {
    // The engine takes schemes and attributes only before the application object exists.
    if (QCoreApplication::instance()) return false;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QWebEngineUrlScheme scheme(DocumentScheme);
    // Each load has a host of its own: a site of its own, so the engine lays it out in a fresh
    // renderer while the one holding the previous page is torn down beside it.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    QWebEngineUrlScheme::registerScheme(scheme);
  }
  initialized = SchemeRegistered();
  return initialized;
}

void UninitializeWebEngine() { initialized = false; }

bool WebEngineInitialized() { return initialized; }
