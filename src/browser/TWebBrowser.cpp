#include "TWebBrowser.h"

#include <QDesktopServices>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "CodePage.h"
#include "DocumentScheme.h"
#include "EOleSysError.h"
#include "LinkAddress.h"
#include "PostVisibilityScript.h"
#include "ReplyReferenceScript.h"
#include "TDocumentSchemeHandler.h"
#include "TFindBar.h"
#include "TLoadingStill.h"
#include "TThreadPage.h"
#include "TThreadView.h"
#include "TViewZoom.h"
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

  view_ = new TThreadView([this](const QUrl& link) { return LinkAddressOf(link); }, this);
  // Off the record: no files, caches or history of the program's own.
  profile_ = new QWebEngineProfile(this);
  documentHandler_ =
      new TDocumentSchemeHandler([this] { return control_->CurrentInput(); }, profile_);
  profile_->installUrlSchemeHandler(DocumentScheme, documentHandler_);
  auto* page = page_ = new TThreadPage(
      profile_, [this](const QUrl& link) { FollowLink(link); }, view_);
  // Posts are outside input, and the page needs no scripts.
  page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  page->scripts().insert(PostVisibilityScript());
  page->scripts().insert(ReplyReferenceScript());
  view_->setPage(page);
  still_ = new TLoadingStill(view_, [this] { documentHandler_->ReleaseDocument(); });
  connect(page, &QWebEnginePage::loadingChanged, this, &TWebBrowser::LoadingChanged);
  connect(page, &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status) {
            if (status != QWebEnginePage::NormalTerminationStatus) RendererEnded();
          });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_, 1);
  findBar_ = new TFindBar(page, this);
  layout->addWidget(findBar_);
  setFocusProxy(view_);  // the window's tab order reaches the page through its host
  auto* find = new QShortcut(QKeySequence::Find, this);
  find->setContext(Qt::WindowShortcut);  // the page is all there is to find in
  connect(find, &QShortcut::activated, findBar_, &TFindBar::Open);
  zoom_ = new TViewZoom(view_, this);

  loadTimer_.setSingleShot(true);
  loadTimer_.setInterval(0);
  connect(&loadTimer_, &QTimer::timeout, this, &TWebBrowser::LoadDocument);
  recoverTimer_.setSingleShot(true);
  recoverTimer_.setInterval(0);
  connect(&recoverTimer_, &QTimer::timeout, this, &TWebBrowser::Recover);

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

void TWebBrowser::SetThreadAddress(std::string_view address) {
  const std::u16string text = MultiByteToWideChar(CP_ACP, address);
  threadAddress_ = QUrl(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
}

void TWebBrowser::ScheduleLoad() {
  if (!loadTimer_.isActive()) loadTimer_.start();
}

void TWebBrowser::LoadDocument() {
  retried_ = false;
  recoverTimer_.stop();
  ShowDocument();
}

void TWebBrowser::ShowDocument() {
  // A new address for every load, so the engine never reuses an earlier answer, and the only
  // address at which the document is served.
  address_ = DocumentAddress(++loads_, threadAddress_);
  documentHandler_->Expect(address_);
  page_->Expect(address_);
  zoom_->Reapply();
  page_->load(address_);
}

void TWebBrowser::LoadingChanged(const QWebEngineLoadingInfo& info) {
  zoom_->Reapply();
  const bool ours = info.url() == address_;
  switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
      if (ours) still_->LoadStarted();
      break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
      if (ours) {
        retried_ = false;
        still_->LoadEnded();
      }
      break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
      if (ours) still_->LoadEnded();
      break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      if (ours) still_->LoadEnded();
      // An earlier load of ours that failed is over already; a link of a post that leads
      // nowhere is a failed load like ours.
      if (!IsEarlierLoad(info.url())) Failed(u"HTML ビューがページを読み込めませんでした");
      break;
  }
}

bool TWebBrowser::IsEarlierLoad(const QUrl& address) const {
  if (address.scheme() != QLatin1String(DocumentScheme)) return false;
  const QString host = address.host();
  bool number = false;
  const unsigned load = host.startsWith(QLatin1String("page-")) ? host.mid(5).toUInt(&number) : 0;
  return number && load < loads_;
}

void TWebBrowser::FollowLink(const QUrl& link) {
  const QUrl address = LinkAddressOf(link);
  if (!address.isEmpty()) QDesktopServices::openUrl(address);
}

QUrl TWebBrowser::LinkAddressOf(const QUrl& link) const {
  return LinkAddress(link, address_, threadAddress_);
}

void TWebBrowser::RendererEnded() {
  still_->LoadEnded();
  Failed(u"HTML ビューの表示プロセスが異常終了したため、ページを表示できませんでした");
}

void TWebBrowser::Failed(const char16_t* reason) {
  if (recoverTimer_.isActive()) return;
  failure_ = reason;
  recoverTimer_.start();
}

void TWebBrowser::Recover() {
  if (!retried_) {
    retried_ = true;
    ShowDocument();
    return;
  }
  // Shown twice without success: the user hears of it, and the next command starts afresh.
  retried_ = false;
  if (!OnShowFailure) return;
  OnShowFailure(std::make_exception_ptr(EOleError(WideCharToMultiByte(CP_ACP, failure_))));
}
