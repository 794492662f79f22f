/*
 * Holds the hiding rules in two parts: poster IDs, which last as long as the thread, and names,
 * words and the chain setting, which go to the file. A change that alters something passes through
 * Tell, which hands the complete rules to the page, and a change to the kept part then through
 * Keep, which writes them. Calls that change nothing do neither.
 */
#include "THiding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include "HidingFile.h"
#include "ViewScripts.h"

namespace {

// Joins the thread's IDs and the kept rules into the one object the page's tools receive.
QJsonObject RulesObject(const THidingRules& kept, const QStringList& ids) {
  return QJsonObject{{"ids", QJsonArray::fromStringList(ids)},
                     {"names", QJsonArray::fromStringList(kept.Names)},
                     {"words", QJsonArray::fromStringList(kept.Words)},
                     {"chain", kept.Chain}};
}

// Adds `value` once; false when it was there already or is empty.
bool AddOnce(QStringList& list, const QString& value) {
  // Trimming serves only the test for emptiness; the value is stored as given. Names and words are
  // therefore trimmed by their callers, so that " abc " and "abc" count as one entry.
  if (value.trimmed().isEmpty() || list.contains(value)) return false;
  list.append(value);
  return true;
}

}  // namespace

// Told at once, so that a page loaded before any file or thread is set finds an empty set of
// rules.
THiding::THiding(QWebEnginePage* page) : page_(page) { Tell(); }

void THiding::UseFile(const QString& path) {
  // Read before file_ is set: if this throws on the first call, file_ stays empty and Keep never
  // overwrites the file that could not be read.
  kept_ = ReadHidingFile(path);
  file_ = path;
  Tell();
}

void THiding::ShowThread(const QString& threadAddress) {
  // Showing the same thread again, as on a reload, keeps its hidden IDs.
  if (threadAddress == threadAddress_) return;
  threadAddress_ = threadAddress;
  ids_.clear();
  Tell();
}

void THiding::HideId(const QString& id) {
  if (AddOnce(ids_, id)) Tell();
}

void THiding::HideName(const QString& name) {
  if (!AddOnce(kept_.Names, name.trimmed())) return;
  // The page is told before the file is written, so the change shows even when the write fails.
  Tell();
  Keep();
}

void THiding::HideWord(const QString& word) {
  if (!AddOnce(kept_.Words, word.trimmed())) return;
  Tell();
  Keep();
}

void THiding::SetChain(bool on) {
  if (kept_.Chain == on) return;
  kept_.Chain = on;
  Tell();
  Keep();
}

void THiding::ShowId(const QString& id) {
  // removeAll gives the number removed; zero means the ID was not hidden and the page need not be
  // told.
  if (ids_.removeAll(id)) Tell();
}

void THiding::ShowName(const QString& name) {
  if (!kept_.Names.removeAll(name)) return;
  Tell();
  Keep();
}

void THiding::ShowWord(const QString& word) {
  if (!kept_.Words.removeAll(word)) return;
  Tell();
  Keep();
}

void THiding::Tell() {
  const QJsonObject rules = RulesObject(kept_, ids_);
  // The stored state serves the next loads and the call below the page already shown; both get the
  // same object, so they cannot differ.
  SetViewState(page_->scripts(), QJsonObject{{"hiding", rules}});
  // A page without the tools has nothing to hide.
  page_->runJavaScript(QStringLiteral("window.hidePosts && window.hidePosts(%1)")
                           .arg(ScriptData(QJsonDocument(rules))),
                       QWebEngineScript::ApplicationWorld);
}

void THiding::Keep() {
  if (file_.isEmpty()) return;
  try {
    WriteHidingFile(file_, kept_);
  } catch (...) {
    // The failure is passed on as a pointer and not thrown to the caller; the changed rules stay
    // in force in memory.
    if (OnKeepFailure) OnKeepFailure(std::current_exception());
  }
}
