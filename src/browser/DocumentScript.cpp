/*
 * Builds main-frame scripts whose source runs only under the document scheme.
 */
#include "DocumentScript.h"

#include "DocumentScheme.h"

QWebEngineScript DocumentScript(const QString& name, const QString& source) {
  QWebEngineScript script;
  script.setName(name);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(false);
  // One arg call fills both places, so a "%1" inside the source stays untouched.
  script.setSourceCode(QStringLiteral("if (location.protocol === '%1:') {\n%2\n}\n")
                           .arg(QLatin1String(DocumentScheme), source));
  return script;
}
