#pragma once

#include <QUrl>

// Where the links of the page lead: a link the reader follows opens on the desktop, taken
// against the thread's address rather than the document's (the page's own script takes reply
// references before they get here).
class TLinkPolicy {
 public:
  // The address of the thread that the next page shows; the address its document loads from.
  void SetThreadAddress(const QUrl& address) { threadAddress_ = address; }
  const QUrl& ThreadAddress() const { return threadAddress_; }
  void SetDocumentAddress(const QUrl& address) { documentAddress_ = address; }

  // The address a link of the page stands for; empty when there is none to open.
  QUrl AddressOf(const QUrl& link) const;
  void Follow(const QUrl& link) const;

 private:
  QUrl threadAddress_;
  QUrl documentAddress_;
};
