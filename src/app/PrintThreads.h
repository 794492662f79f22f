#pragma once

// The headless mode: runs the view command for each thread number in turn and writes the pages
// to `out`, one line each, and the failures to `err`.

#include <cstdio>
#include <string>
#include <vector>

// 0 when every thread was shown, 1 otherwise.
int PrintThreads(const std::vector<std::string>& threadNumbers, std::FILE* out, std::FILE* err);
