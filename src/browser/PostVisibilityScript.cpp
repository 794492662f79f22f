#include "PostVisibilityScript.h"

#include "DocumentScript.h"

QWebEngineScript PostVisibilityScript() {
  // Every post's body is a paragraph; off-screen ones keep the size they last had, or a guess
  // until they are first drawn. Laying a body out apart from the page also clips what overflows
  // it, so a body is as wide as its widest line that cannot wrap (never narrower than the page),
  // and the page scrolls sideways to it.
  return DocumentScript(QStringLiteral("yomikaze-post-visibility"), QStringLiteral(R"(
  const sheet = new CSSStyleSheet();
  sheet.replaceSync('p{content-visibility:auto;contain-intrinsic-size:auto 120px;' +
                    'width:fit-content;min-width:100%}');
  document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
)"));
}
