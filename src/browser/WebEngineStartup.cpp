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
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);
  }
  initialized = SchemeRegistered();
  return initialized;
}

void UninitializeWebEngine() { initialized = false; }

bool WebEngineInitialized() { return initialized; }
