#include "ViewScripts.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "DocumentScheme.h"

namespace {

// In the order they run: the posts' layout first, then the reader's tools. Each is joined from
// its parts by the build.
const char* const Scripts[] = {"post-visibility", "reading-tools"};

QWebEngineScript ViewScript(const QString& name, const QString& code) {
  QWebEngineScript script;
  script.setName(QStringLiteral("yomikaze-") + name);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(QStringLiteral("if (location.protocol === '%1:') {\n%2}\n")
                           .arg(QLatin1String(DocumentScheme), code));
  return script;
}

QWebEngineScript CompiledInScript(const char* name) {
  QFile file(QStringLiteral(":/view-scripts/%1.js").arg(QLatin1String(name)));
  // The scripts are part of the program: one missing is a fault of its build.
  if (!file.open(QIODevice::ReadOnly)) qFatal("The view's script %s is missing", name);
  return ViewScript(QLatin1String(name), QString::fromUtf8(file.readAll()));
}

}  // namespace

void InstallViewScripts(QWebEngineScriptCollection& scripts) {
  for (const char* name : Scripts) scripts.insert(CompiledInScript(name));
}

void SetViewState(QWebEngineScriptCollection& scripts, const QJsonObject& values) {
  for (auto value = values.begin(); value != values.end(); ++value) {
    const QString name = QStringLiteral("state-") + value.key();
    for (const QWebEngineScript& earlier : scripts.find(QStringLiteral("yomikaze-") + name))
      scripts.remove(earlier);
    const QJsonObject member{{value.key(), value.value()}};
    scripts.insert(ViewScript(
        name, QStringLiteral("globalThis.viewState = {...globalThis.viewState, ...%1};\n")
                  .arg(ScriptData(QJsonDocument(member)))));
  }
}

QString ScriptData(const QJsonDocument& data) {
  return QString::fromUtf8(data.toJson(QJsonDocument::Compact));
}
