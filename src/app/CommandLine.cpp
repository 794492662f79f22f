#include "CommandLine.h"

#include <charconv>
#include <string_view>

#include "CodePage.h"
#include "ThreadView.h"
#include "Utf8Text.h"

namespace {
TCommandLine UsageError(std::string error) {
  TCommandLine commandLine;
  commandLine.Mode = TRunMode::UsageError;
  commandLine.Error = std::move(error);
  return commandLine;
}

bool IsHostNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

// The host becomes part of every thread address, so anything that would change the address's
// shape (a "/", a blank, a second ":") is refused here rather than sent.
bool IsValidHost(std::string_view host) {
  const std::size_t colon = host.find(':');
  const std::string_view name = host.substr(0, colon);
  if (name.empty()) return false;
  for (char c : name)
    if (!IsHostNameCharacter(c)) return false;
  if (colon == std::string_view::npos) return true;
  const std::string_view port = host.substr(colon + 1);
  unsigned value = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
  return !port.empty() && port.size() <= 5 && error == std::errc() &&
         end == port.data() + port.size() && value >= 1 && value <= 65535;
}

// The terminal gives UTF-8; the view command takes the ANSI code page's bytes, as the
// thread-number box gives them.
std::optional<std::string> ThreadNumberBytes(std::string_view argument) {
  const std::optional<std::u16string> text = Utf8ToUtf16(argument);
  if (!text) return std::nullopt;
  return WideCharToMultiByte(CP_ACP, *text);
}
}  // namespace

TCommandLine ParseCommandLine(std::span<const char* const> arguments) {
  TCommandLine commandLine;
  bool print = false;
  bool optionsEnded = false;
  std::vector<std::string_view> numbers;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (optionsEnded || !argument.starts_with("-") || argument == "-") {
      numbers.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      commandLine.Mode = TRunMode::Help;
      return commandLine;
    } else if (argument == "--version") {
      commandLine.Mode = TRunMode::Version;
      return commandLine;
    } else if (argument == "--print") {
      print = true;
    } else if (argument == "--host" || argument.starts_with("--host=")) {
      std::string_view host;
      if (argument != "--host") {
        host = argument.substr(std::string_view("--host=").size());
      } else if (i + 1 < arguments.size()) {
        host = arguments[++i];
      } else {
        return UsageError("--host needs a value, HOST or HOST:PORT");
      }
      if (!IsValidHost(host))
        return UsageError("--host '" + std::string(host) +
                          "' is not a host name or address with an optional port (1-65535)");
      commandLine.Host = std::string(host);
    } else {
      return UsageError("unknown option '" + std::string(argument) + "'");
    }
  }
  if (!print) {
    if (!numbers.empty())
      return UsageError("thread number '" + std::string(numbers.front()) + "' without --print");
    return commandLine;
  }
  if (numbers.empty()) return UsageError("--print needs at least one thread number");
  for (std::string_view number : numbers) {
    std::optional<std::string> bytes = ThreadNumberBytes(number);
    if (!bytes) return UsageError("a thread number is not valid UTF-8");
    commandLine.ThreadNumbers.push_back(std::move(*bytes));
  }
  commandLine.Mode = TRunMode::Print;
  return commandLine;
}

std::string UsageText() {
  return "Usage: yomikaze [--host HOST[:PORT]] [--print NUMBER...]\n"
         "Shows threads of a board server; without --print, opens the window.\n"
         "\n"
         "  --print NUMBER...   write the page of each thread to standard output as UTF-8,\n"
         "                      one line per thread; failures go to standard error\n"
         "  --host HOST[:PORT]  the board server (default: " +
         std::string(DefaultThreadBoardHost) +
         ", port 80)\n"
         "  --help              show this help and exit\n"
         "  --version           show the version and exit\n"
         "\n"
         "Exit status: 0 when every thread was shown, 1 when one failed, 2 for a usage error.\n";
}
