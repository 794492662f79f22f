#include "PostVisibilityScript.h"

#include "DocumentScheme.h"

QWebEngineScript PostVisibilityScript() {
  QWebEngineScript script;
  script.setName(QStringLiteral("yomikaze-post-visibility"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(false);
  // Every post's body is a paragraph; off-screen ones keep the height they last had, or a guess
  // until they are first drawn.
  script.setSourceCode(QStringLiteral(R"(
if (location.protocol === '%1:') {
  const sheet = new CSSStyleSheet();
  sheet.replaceSync('p{content-visibility:auto;contain-intrinsic-size:auto 120px}');
  document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
}
)")
                           .arg(DocumentScheme));
  return script;
}
