/*
 * Resolves a page's link against the document and thread addresses, and opens whatever non-empty
 * address results.
 */
#include "TLinkPolicy.h"

#include <QDesktopServices>

#include "LinkAddress.h"

QUrl TLinkPolicy::AddressOf(const QUrl& link) const {
  return LinkAddress(link, documentAddress_, threadAddress_);
}

void TLinkPolicy::Follow(const QUrl& link) const {
  const QUrl address = AddressOf(link);
  if (!address.isEmpty()) QDesktopServices::openUrl(address);
}
