#pragma once

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

#include "HidingRules.h"

class QWebEnginePage;

// What the reader hides: posters' IDs of the thread shown (in memory), and the kept rules. Each
// change is told to the reading tools of the page shown and of the next loads, and kept in the
// file, unless the file could not be read: it is then never written.
class THiding {
 public:
  explicit THiding(QWebEnginePage* page);

  // Reads the kept rules from `path`, which later changes replace. Throws Exception when it
  // cannot be read; the rules are then kept in memory only.
  void UseFile(const QString& path);
  // The IDs hidden belong to one thread: another thread starts with none.
  void ShowThread(const QString& threadAddress);

  void HideId(const QString& id);
  void HideName(const QString& name);
  void HideWord(const QString& word);
  void SetChain(bool on);
  void ShowId(const QString& id);
  void ShowName(const QString& name);
  void ShowWord(const QString& word);

  const THidingRules& Kept() const { return kept_; }
  const QStringList& Ids() const { return ids_; }

  // Told, from the event loop, when a change could not be kept in the file.
  std::function<void(std::exception_ptr)> OnKeepFailure;

 private:
  void Tell();
  void Keep();

  QWebEnginePage* page_;
  THidingRules kept_;
  QStringList ids_;
  QString threadAddress_;
  QString file_;  // empty while the rules are kept in memory only
};
