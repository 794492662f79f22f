/*
 * Turns the argument list into one TCommandLine: a single pass gathers flags, host and remaining
 * words, and the checks after the loop decide which mode that combination means. Since print and
 * save modes are settled only after the pass, options and thread numbers may come in any order.
 * Help and version end the pass at once, so arguments behind them are not looked at. Bad input
 * comes back as a result with a message, not as an exception.
 */
#include "CommandLine.h"

#include <string_view>

#include "BoardHost.h"
#include "CodePage.h"
#include "ControlEscapes.h"
#include "ThreadCore.h"
#include "Utf8Text.h"

namespace {
// Starts from a fresh TCommandLine, so a host gathered before the error does not reach the caller.
TCommandLine UsageError(std::string error) {
  TCommandLine commandLine;
  commandLine.Mode = TRunMode::UsageError;
  commandLine.Error = std::move(error);
  return commandLine;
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
  bool saveHost = false;
  bool optionsEnded = false;
  std::vector<std::string_view> numbers;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // A lone "-" and, after "--", words with a leading dash count as thread numbers: "--print --
    // -5" asks for "-5". Whether the text is numeric is not checked here.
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
    } else if (argument == "--save-host") {
      saveHost = true;
    } else if (argument == "--host" || argument.starts_with("--host=")) {
      std::string_view host;
      if (argument != "--host") {
        host = argument.substr(std::string_view("--host=").size());
      } else if (i + 1 < arguments.size()) {
        // Stepping i consumes the value, so the loop does not take it for a thread number as well.
        host = arguments[++i];
      } else {
        return UsageError("--host needs a value, HOST or HOST:PORT");
      }
      if (!IsValidBoardHost(host)) return UsageError("--host " + InvalidBoardHostReason(host));
      // With several --host options each must be valid and the last is kept, scheme and port
      // included.
      commandLine.Host = std::string(host);
    } else {
      return UsageError("unknown option '" + EscapeControls(argument) + "'");
    }
  }
  // Tested before the window case, since "--host a --save-host" has neither --print nor numbers
  // and would otherwise open the window.
  if (saveHost) {
    if (print || !numbers.empty()) return UsageError("--save-host takes only --host");
    if (!commandLine.Host) return UsageError("--save-host needs --host HOST[:PORT]");
    commandLine.Mode = TRunMode::SaveHost;
    return commandLine;
  }
  if (!print) {
    if (!numbers.empty())
      return UsageError("thread number '" + EscapeControls(numbers.front()) + "' without --print");
    return commandLine;
  }
  if (numbers.empty()) return UsageError("--print needs at least one thread number");
  // One number that cannot be converted refuses the whole command, so Print is set only with a
  // complete list.
  for (std::string_view number : numbers) {
    std::optional<std::string> bytes = ThreadNumberBytes(number);
    if (!bytes) return UsageError("a thread number is not valid UTF-8");
    commandLine.ThreadNumbers.push_back(std::move(*bytes));
  }
  commandLine.Mode = TRunMode::Print;
  return commandLine;
}

std::string UsageText() {
  // The default host comes from its constant, but the settings path is plain text and must follow
  // any change in HostSettingPath.
  return "Usage: yomikaze [--host HOST[:PORT]] [--print NUMBER...]\n"
         "  or:  yomikaze --host HOST[:PORT] --save-host\n"
         "Shows threads of a board server; without --print, opens the window.\n"
         "\n"
         "Options:\n"
         "  --print NUMBER...   write the page of each thread to standard output as UTF-8,\n"
         "                      one line per thread; failures go to standard error\n"
         "  --host HOST[:PORT]  the board server (default: the saved host, else\n"
         "                      " +
         std::string(DefaultThreadBoardHost) +
         ", port 80); an IPv6 address goes in brackets,\n"
         "                      [::1]:8080; https://HOST[:PORT] reads it over TLS\n"
         "                      with a verified certificate (port 443 by default)\n"
         "  --save-host         save the --host value for later runs (the window opened\n"
         "                      from the menu too) and exit\n"
         "  --help              show this help and exit\n"
         "  --version           show the version and exit\n"
         "\n"
         "The saved host is kept in $XDG_CONFIG_HOME/yomikaze/yomikaze.conf\n"
         "(~/.config/yomikaze/yomikaze.conf when XDG_CONFIG_HOME is not set).\n"
         "\n"
         "Exit status: 0 when every thread was shown (or the host saved), 1 when one\n"
         "failed (or the host could not be saved), 2 for a usage error or a settings file\n"
         "that cannot be used.\n";
}
