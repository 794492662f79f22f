#include "TThreadUpdate.h"

#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "ViewScripts.h"

TThreadUpdate::TThreadUpdate(QWebEnginePage* page, QObject* parent)
    : QObject(parent), page_(page) {}

void TThreadUpdate::Prepare(const QUrl& thread, const TPostMarks& posts,
                            const std::function<void()>& load) {
  loading_ = {thread, posts.size(), posts.empty() ? 0 : posts.back().Number};
  const unsigned ask = ++asks_;
  if (shown_.Count == 0 || loading_.Thread != shown_.Thread || loading_.Count < shown_.Count ||
      loading_.Last < shown_.Last) {
    SetViewState(page_->scripts(), {{QStringLiteral("update"), QJsonValue()}});
    load();
    return;
  }
  // The answer comes from the page shown, before the new document replaces it; a page that does
  // not answer in time (busy, or its renderer gone) leaves the reader at the top, new posts
  // still marked.
  const auto answered = [self = QPointer(this), ask, since = shown_.Last,
                         load](const QVariant& place) {
    if (!self || ask != self->asks_) return;
    ++self->asks_;
    QJsonObject update{{QStringLiteral("since"), since}};
    const QVariantMap at = place.toMap();
    if (at.contains(QStringLiteral("number")))
      update.insert(QStringLiteral("top"), QJsonObject::fromVariantMap(at));
    SetViewState(self->page_->scripts(), {{QStringLiteral("update"), update}});
    load();
  };
  page_->runJavaScript(QStringLiteral("readingPlace()"), QWebEngineScript::ApplicationWorld,
                       answered);
  QTimer::singleShot(PlaceAnswerBoundMs, this, [answered] { answered(QVariant()); });
}

void TThreadUpdate::Shown() { shown_ = loading_; }

void TThreadUpdate::Lost() { shown_ = {}; }
