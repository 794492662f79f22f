#include "ViewScripts.h"

#include <QFile>
#include <QStringList>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "DocumentScheme.h"

namespace {

struct TViewScript {
  const char* Name;
  QStringList Parts;  // files of scripts/, joined in this order into one block
};

// In the order they run: the posts' layout and links first, then the reader's tools.
const TViewScript Scripts[] = {
    {"post-visibility", {"post-visibility"}},
    {"reading-tools",
     {"reading/dom", "reading/posts", "reading/confinement", "reading/overlays",
      "reading/references", "reading/thread-index", "reading/decorations", "reading/popups",
      "reading/way-back", "reading/reader"}},
};

QString ScriptPart(const QString& name) {
  QFile file(QStringLiteral(":/view-scripts/%1.js").arg(name));
  // The scripts are part of the program: one missing is a fault of its build.
  if (!file.open(QIODevice::ReadOnly)) qFatal("The view's script %s is missing", qPrintable(name));
  return QString::fromUtf8(file.readAll());
}

QWebEngineScript ViewScript(const TViewScript& parts) {
  QString source;
  for (const QString& part : parts.Parts) source += ScriptPart(part) + QLatin1Char('\n');
  QWebEngineScript script;
  script.setName(QStringLiteral("yomikaze-") + QLatin1String(parts.Name));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(QStringLiteral("if (location.protocol === '%1:') {\n%2}\n")
                           .arg(QLatin1String(DocumentScheme), source));
  return script;
}

}  // namespace

void InstallViewScripts(QWebEngineScriptCollection& scripts) {
  for (const TViewScript& script : Scripts) scripts.insert(ViewScript(script));
}
