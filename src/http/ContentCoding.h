#pragma once

// The content codings a server may put on the thread although the request asked for none (a
// server that serves a stored ".gz" file as it is): undone before the body is shown, so that
// compressed bytes never pass for the thread's text.

#include <cstdint>
#include <string>

#include "HeaderList.h"

// `body` with the codings of the "Content-Encoding" lines undone, the last applied first:
// "gzip" (also "x-gzip") and "deflate" (zlib's wrapping, or bare deflate data as some servers
// send it); "identity" changes nothing. Every decoded size counts against `maxSize`: a body that
// would grow past it fails with EIdException `tooLargeMessage` before more is made, so a small
// compressed body cannot take the memory. Data that is damaged or cut short, another coding,
// or more than MaxContentCodings of them fail with EIdException saying which.
std::string DecodeContent(const THeaderList& headers, std::string body, std::uint64_t maxSize,
                          const std::string& tooLargeMessage);

inline constexpr int MaxContentCodings = 4;
