#pragma once

// The program's command line: yomikaze [--host HOST[:PORT]] [--print NUMBER...], or
// yomikaze --host HOST[:PORT] --save-host

#include <optional>
#include <span>
#include <string>
#include <vector>

enum class TRunMode { Window, Print, SaveHost, Help, Version, UsageError };

struct TCommandLine {
  TRunMode Mode = TRunMode::Window;
  // The board server as given ("name" or "name:port"); nothing means the saved or built-in one.
  std::optional<std::string> Host;
  // Print mode: the thread numbers as code page 932 bytes, in the order given.
  std::vector<std::string> ThreadNumbers;
  // Usage error: what was wrong, in UTF-8.
  std::string Error;
};

// Reads the arguments after the program name (UTF-8, as the terminal gives them).
TCommandLine ParseCommandLine(std::span<const char* const> arguments);

// The usage text, in UTF-8, ending in a line break.
std::string UsageText();
