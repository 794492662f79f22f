#include "ViewScripts.h"

#include <QFile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "DocumentScheme.h"

namespace {

// In the order they run: the posts' layout and links first, then what reads the posts.
constexpr const char* ScriptNames[] = {"post-visibility", "document-base", "reply-references"};

QWebEngineScript ViewScript(const QString& name) {
  QFile file(QStringLiteral(":/view-scripts/%1.js").arg(name));
  // The scripts are part of the program: one missing is a fault of its build.
  if (!file.open(QIODevice::ReadOnly)) qFatal("The view's script %s is missing", qPrintable(name));
  QWebEngineScript script;
  script.setName(QStringLiteral("yomikaze-") + name);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(QStringLiteral("if (location.protocol === '%1:') {\n%2\n}\n")
                           .arg(QLatin1String(DocumentScheme), QString::fromUtf8(file.readAll())));
  return script;
}

}  // namespace

void InstallViewScripts(QWebEngineScriptCollection& scripts) {
  for (const char* name : ScriptNames) scripts.insert(ViewScript(QLatin1String(name)));
}
