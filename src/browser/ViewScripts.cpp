#include "ViewScripts.h"

#include <QFile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "DocumentScheme.h"

namespace {

// In the order they run: the posts' layout first, then the reader's tools. Each is joined from
// its parts by the build.
const char* const Scripts[] = {"post-visibility", "reading-tools"};

QWebEngineScript ViewScript(const char* name) {
  QFile file(QStringLiteral(":/view-scripts/%1.js").arg(QLatin1String(name)));
  // The scripts are part of the program: one missing is a fault of its build.
  if (!file.open(QIODevice::ReadOnly)) qFatal("The view's script %s is missing", name);
  QWebEngineScript script;
  script.setName(QStringLiteral("yomikaze-") + QLatin1String(name));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(QStringLiteral("if (location.protocol === '%1:') {\n%2}\n")
                           .arg(QLatin1String(DocumentScheme), QString::fromUtf8(file.readAll())));
  return script;
}

}  // namespace

void InstallViewScripts(QWebEngineScriptCollection& scripts) {
  for (const char* name : Scripts) scripts.insert(ViewScript(name));
}
