#pragma once

#include <QUrl>
#include <optional>

// Where the document of a load is served: a host of its own for every load ("page-N" for the
// view's Nth load), and the thread's own path, so that the engine resolves a post's relative
// link as it would against the thread's address.
QUrl DocumentAddress(unsigned load, const QUrl& threadAddress);

// The load whose document `address` (or a link into it) belongs to; none for any other address.
std::optional<unsigned> LoadOfAddress(const QUrl& address);
