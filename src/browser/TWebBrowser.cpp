#include "TWebBrowser.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "DocumentScheme.h"
#include "EOleSysError.h"
#include "TDocumentSchemeHandler.h"
#include "TWebBrowserAutomation.h"
#include "TWebBrowserControl.h"
#include "WebBrowserControlData.h"
#include "WebEngineStartup.h"

namespace {

TControlExtent CheckedExtent(std::string_view controlData) {
  if (!WebEngineInitialized()) throw EOleSysError({}, CO_E_NOTINITIALIZED);
  return ReadControlDataExtent(controlData);
}

}  // namespace

TWebBrowser::TWebBrowser(QWidget* parent, std::string_view controlData) : QWidget(parent) {
  const TControlExtent extent = CheckedExtent(controlData);
  resize(HimetricToPixels(extent.Width, logicalDpiX()),
         HimetricToPixels(extent.Height, logicalDpiY()));

  view_ = new QWebEngineView(this);
  // Off the record: no files, caches or history of the program's own.
  profile_ = new QWebEngineProfile(this);
  profile_->installUrlSchemeHandler(
      DocumentScheme,
      new TDocumentSchemeHandler([this] { return control_->CurrentInput(); }, profile_));
  auto* page = new QWebEnginePage(profile_, view_);
  // Posts are outside input, and the page needs no scripts.
  page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  view_->setPage(page);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  setFocusProxy(view_);  // the window's tab order reaches the page through its host

  loadTimer_.setSingleShot(true);
  loadTimer_.setInterval(0);
  connect(&loadTimer_, &QTimer::timeout, this, &TWebBrowser::LoadDocument);

  control_ = MakeComObject<TWebBrowserControl>([this] { ScheduleLoad(); });
  automation_ = std::make_unique<TWebBrowserAutomation>(control_);
}

TWebBrowser::~TWebBrowser() {
  automation_.reset();
  control_->Detach();
  // The page goes before its profile, and the scheme handler with the profile.
  delete view_;
  delete profile_;
}

void TWebBrowser::Navigate(const std::u16string& address) { automation_->Navigate(address); }

void TWebBrowser::DocumentWrite(std::string_view piece) { automation_->DocumentWrite(piece); }

void TWebBrowser::DocumentWriteByRef(std::string& fragment) {
  automation_->DocumentWriteByRef(fragment);
}

void TWebBrowser::ScheduleLoad() {
  if (!loadTimer_.isActive()) loadTimer_.start();
}

void TWebBrowser::LoadDocument() {
  // A new address for every load, so the engine never reuses an earlier answer.
  view_->page()->load(QUrl(QStringLiteral("%1:page/%2").arg(DocumentScheme).arg(++loads_)));
}
