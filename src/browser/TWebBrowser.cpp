#include "TWebBrowser.h"

#include <QApplication>
#include <QJsonObject>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "CodePage.h"
#include "DocumentAddress.h"
#include "EOleSysError.h"
#include "EngineAccessibility.h"
#include "HidingMenu.h"
#include "PosterId.h"
#include "ReadingMenu.h"
#include "TDeferredCall.h"
#include "TEngineView.h"
#include "TFindBar.h"
#include "THiding.h"
#include "TLoadingStill.h"
#include "TThreadPage.h"
#include "TThreadUpdate.h"
#include "TViewProfile.h"
#include "TViewRecovery.h"
#include "TViewZoom.h"
#include "TWebBrowserAutomation.h"
#include "TWebBrowserControl.h"
#include "ViewScripts.h"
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

  // Before the engine starts with the view's profile.
  const bool accessible = EnableEngineAccessibility();
  view_ = new TEngineView([this](const QUrl& link) { return links_.AddressOf(link); }, this);
  profile_ = new TViewProfile(
      [this] {
        return TServedDocument{control_->CurrentInput(), marks_};
      },
      this);
  auto* page = page_ = new TThreadPage(
      profile_, [this](const QUrl& link) { links_.Follow(link); }, view_);
  // Posts are outside input, and the page needs no scripts.
  page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  InstallViewScripts(page->scripts());
  // The posts' spoken text costs the tools a pass over the page: made only for a listener.
  if (accessible) SetViewState(page->scripts(), QJsonObject{{"accessible", true}});
  view_->setPage(page);
  hiding_ = std::make_unique<THiding>(page);
  view_->SetMenuItems([this](QMenu& menu, const QVariantMap& context, const QString& selected) {
    AddReadingItems(menu, *page_, context);
    AddHidingItems(menu, *hiding_, context.value(QStringLiteral("post")).toMap(), selected);
  });
  still_ = new TLoadingStill(view_, [this] { profile_->ReleaseDocument(); });
  connect(page, &QWebEnginePage::loadingChanged, this, &TWebBrowser::LoadingChanged);
  connect(qApp, &QApplication::focusChanged, this, &TWebBrowser::FocusChanged);
  connect(page, &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status) {
            if (status != QWebEnginePage::NormalTerminationStatus) RendererEnded();
          });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_, 1);
  // The page is all there is to find in: the bar's keys work anywhere in the window.
  findBar_ = new TFindBar(page, this, this);
  layout->addWidget(findBar_);
  setFocusProxy(view_);  // the window's tab order reaches the page through its host
  zoom_ = new TViewZoom(view_, this);

  update_ = new TThreadUpdate(page, this);
  load_ = new TDeferredCall(
      [this] {
        recovery_->Reset();
        update_->Prepare(links_.ThreadAddress(), marks_ ? *marks_ : TPostMarks(),
                         [this] { ShowDocument(); });
      },
      this);
  recovery_ = new TViewRecovery([this] { ShowDocument(); },
                                [this](std::exception_ptr failure) {
                                  if (OnShowFailure) OnShowFailure(failure);
                                },
                                this);

  control_ = MakeComObject<TWebBrowserControl>([this] { load_->Schedule(); });
  automation_ = std::make_unique<TWebBrowserAutomation>(control_);
}

TWebBrowser::~TWebBrowser() {
  automation_.reset();
  control_->Detach();
  delete update_;  // before the page, which may answer its last ask as it goes
  // The page goes before its profile, and the scheme handler with the profile.
  delete view_;
  delete profile_;
}

void TWebBrowser::Navigate(const std::u16string& address) {
  automation_->Navigate(address);
  marks_ = std::make_shared<TPostMarks>();
  title_.clear();
}

void TWebBrowser::DocumentWrite(std::string_view piece) { automation_->DocumentWrite(piece); }

void TWebBrowser::DocumentWriteByRef(std::string& fragment) {
  automation_->DocumentWriteByRef(fragment);
}

void TWebBrowser::IndexPost(int postNumber, std::string_view date) {
  if (!marks_) return;  // no document to write into
  marks_->push_back({control_->CurrentInput().size(), postNumber, PosterIdOfDate(date)});
}

void TWebBrowser::ThreadTitle(std::string_view title) {
  if (!marks_) return;  // no document to show it with
  const std::u16string text = MultiByteToWideChar(CP_ACP, title);
  title_ = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

void TWebBrowser::SetThreadAddress(std::string_view address) {
  const std::u16string text = MultiByteToWideChar(CP_ACP, address);
  const QString thread = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  links_.SetThreadAddress(QUrl(thread));
  hiding_->ShowThread(thread);
}

void TWebBrowser::ShowDocument() {
  // A new address for every load, so the engine never reuses an earlier answer, and the only
  // address at which the document is served.
  address_ = DocumentAddress(++loads_, links_.ThreadAddress());
  links_.SetDocumentAddress(address_);
  profile_->Expect(address_);
  page_->Expect(address_);
  zoom_->Reapply();
  focusedAtLoad_ = view_->hasFocus();
  focusLeft_ = false;
  SetViewState(page_->scripts(), QJsonObject{{"title", title_}});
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
        recovery_->Succeeded();
        still_->LoadEnded();
        update_->Shown();
        KeepFocus();
      }
      break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
      if (ours) still_->LoadEnded();
      break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      if (ours) {
        still_->LoadEnded();
        update_->Lost();
      }
      // An earlier load of ours that failed is over already; a link of a post that leads
      // nowhere is a failed load like ours.
      if (!IsEarlierLoad(info.url()))
        recovery_->Failed(u"HTML ビューがページを読み込めませんでした");
      break;
  }
}

void TWebBrowser::FocusChanged(QWidget* old, QWidget* now) {
  // The page's widget hidden behind the still, or replaced by the engine's widget for the new
  // document, passes the focus on by itself: not the reader's move.
  if (focusedAtLoad_ && old != nullptr && view_->isAncestorOf(old) && !old->isVisible() &&
      !(now != nullptr && view_->isAncestorOf(now))) {
    focusLeft_ = true;
    focusMovedTo_ = now;
  }
}

void TWebBrowser::KeepFocus() {
  // A press from the page (F5) leaves the reader's keys with the page.
  if (focusLeft_ && QApplication::focusWidget() == focusMovedTo_)
    view_->setFocus(Qt::OtherFocusReason);
  focusedAtLoad_ = focusLeft_ = false;
}

bool TWebBrowser::IsEarlierLoad(const QUrl& address) const {
  const std::optional<unsigned> load = LoadOfAddress(address);
  return load && *load < loads_;
}

void TWebBrowser::RendererEnded() {
  still_->LoadEnded();
  update_->Lost();
  recovery_->Failed(u"HTML ビューの表示プロセスが異常終了したため、ページを表示できませんでした");
}
