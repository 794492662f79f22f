/*
 * Looks up installed faces for two Japanese font names and sets them as the standard, sans-serif
 * and fixed-width fonts of one browser's page.
 */
#include "ViewFonts.h"

#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "CharsetFont.h"
#include "TWebBrowser.h"

void UseJapaneseViewFonts(TWebBrowser& browser) {
  auto* view = browser.findChild<QWebEngineView*>();
  // A browser with no QWebEngineView among its children is left as it is, without an error.
  if (view == nullptr) return;
  // The engine asks fontconfig for these names, so they must be installed faces.
  const QString gothic =
      CharsetFontFamily(QString::fromUtf16(u"ＭＳ Ｐゴシック"), "SHIFTJIS_CHARSET");
  const QString fixed = CharsetFontFamily(QString::fromUtf16(u"ＭＳ ゴシック"), "SHIFTJIS_CHARSET");
  QWebEngineSettings* settings = view->page()->settings();
  settings->setFontFamily(QWebEngineSettings::StandardFont, gothic);
  settings->setFontFamily(QWebEngineSettings::SansSerifFont, gothic);
  settings->setFontFamily(QWebEngineSettings::FixedFont, fixed);
}
