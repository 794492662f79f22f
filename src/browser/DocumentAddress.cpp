/*
 * Writes a load's number into the host and parses it back from there, so both directions must
 * share one prefix and one scheme.
 */
#include "DocumentAddress.h"

#include <QString>

#include "DocumentScheme.h"

namespace {
const QString LoadHostPrefix = QStringLiteral("page-");
}

QUrl DocumentAddress(unsigned load, const QUrl& threadAddress) {
  QUrl address;
  address.setScheme(QLatin1String(DocumentScheme));
  address.setHost(LoadHostPrefix + QString::number(load));
  address.setPath(threadAddress.path().isEmpty() ? QStringLiteral("/") : threadAddress.path());
  address.setQuery(threadAddress.query());
  return address;
}

std::optional<unsigned> LoadOfAddress(const QUrl& address) {
  const QString host = address.host();
  if (address.scheme() != QLatin1String(DocumentScheme) || !host.startsWith(LoadHostPrefix))
    return std::nullopt;
  bool number = false;
  // "page-12" gives 12; "page-" and "page-x" fail the conversion and give no load.
  const unsigned load = host.sliced(LoadHostPrefix.size()).toUInt(&number);
  if (!number) return std::nullopt;
  return load;
}
