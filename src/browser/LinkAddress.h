#pragma once

#include <QUrl>

// The address a link of the page stands for: one that the engine resolved against the
// document's address is taken against the thread's instead. Empty for what the desktop should
// not be asked to open (scripts, local files, the engine's own pages) and for a relative link
// when the thread's address is not known.
QUrl LinkAddress(const QUrl& link, const QUrl& documentAddress, const QUrl& threadAddress);
