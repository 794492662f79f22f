/*
 * Decides for each request whether it may leave the page.
 */
#include "TRemoteContentBlocker.h"

void TRemoteContentBlocker::interceptRequest(QWebEngineUrlRequestInfo& info) {
  // Until Allow gives an address, everything is blocked.
  const bool document = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame &&
                        !allowed_.isEmpty() &&
                        info.requestUrl().adjusted(QUrl::RemoveFragment) == allowed_;
  info.block(!document);
}
