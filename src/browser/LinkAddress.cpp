/*
 * Moves a link from the document's scheme to the thread's address, then lets it through only under
 * one of four schemes.
 */
#include "LinkAddress.h"

#include <QString>

#include "DocumentScheme.h"

QUrl LinkAddress(const QUrl& link, const QUrl& documentAddress, const QUrl& threadAddress) {
  QUrl address = link;
  if (link.scheme() == QLatin1String(DocumentScheme)) {
    if (!threadAddress.isValid() || threadAddress.isRelative()) return {};
    // Path, query and fragment stay the link's own; just the scheme and, for the document's own
    // host, the user info, host and port are replaced.
    address.setScheme(threadAddress.scheme());
    // A link to another host ("//host/path") keeps its host.
    if (link.host() == documentAddress.host()) {
      address.setUserInfo(threadAddress.userInfo());
      address.setHost(threadAddress.host());
      address.setPort(threadAddress.port());
    }
  }
  const QString scheme = address.scheme();
  const bool openable = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                        scheme == QLatin1String("ftp") || scheme == QLatin1String("mailto");
  return openable && address.isValid() ? address : QUrl();
}
