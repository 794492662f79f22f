// The program entry: the headless mode prints threads; otherwise the window opens.

#include <cstdio>
#include <span>

#include "CommandLine.h"
#include "PrintThreads.h"
#include "ThreadView.h"
#include "Version.h"
#ifdef YOMIKAZE_WITH_GUI
#include "WindowModule.h"
#endif

int main(int argc, char** argv) {
  const TCommandLine commandLine =
      ParseCommandLine(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
  if (commandLine.Host) SetThreadBoardHost(*commandLine.Host);
  switch (commandLine.Mode) {
    case TRunMode::Help:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case TRunMode::Version:
      std::printf("yomikaze %.*s\n", static_cast<int>(ProgramVersion.size()),
                  ProgramVersion.data());
      return 0;
    case TRunMode::UsageError:
      std::fprintf(stderr, "yomikaze: %s\n%s", commandLine.Error.c_str(), UsageText().c_str());
      return 2;
    case TRunMode::Print:
      return PrintThreads(commandLine.ThreadNumbers, stdout, stderr);
    case TRunMode::Window:
      break;
  }
#ifdef YOMIKAZE_WITH_GUI
  return RunWindowModule(argc, argv, commandLine.Host);
#else
  std::fputs("yomikaze: the window is not built in this configuration; use --print\n", stderr);
  return 2;
#endif
}
