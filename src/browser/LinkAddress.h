#pragma once

#include <QUrl>

// Where the document of a load is served: a host of its own for every load, and the thread's
// own path, so that the engine resolves a post's relative link as it would against the
// thread's address.
QUrl DocumentAddress(unsigned load, const QUrl& threadAddress);

// The address a link of the page stands for: one that the engine resolved against the
// document's address is taken against the thread's instead. Empty for what the desktop should
// not be asked to open (scripts, local files, the engine's own pages) and for a relative link
// when the thread's address is not known.
QUrl LinkAddress(const QUrl& link, const QUrl& documentAddress, const QUrl& threadAddress);
