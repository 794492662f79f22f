// The program entry: the headless mode prints threads; otherwise the window opens.

#include <cstdio>
#include <span>

#include "CommandLine.h"
#include "EHostSetting.h"
#include "HostSettingFile.h"
#include "PrintThreads.h"
#include "ThreadCore.h"
#include "Version.h"
#ifdef YOMIKAZE_WITH_GUI
#include "WindowModuleLoader.h"
#endif

namespace {
int SaveHost(const std::string& host) {
  const std::filesystem::path file = HostSettingPath();
  try {
    SaveHostSetting(file, host);
  } catch (const EHostSetting& error) {
    std::fprintf(stderr, "yomikaze: %s\n", error.what());
    return 1;
  }
  std::printf("Host %s saved in %s\n", host.c_str(), file.c_str());
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  const TCommandLine commandLine =
      ParseCommandLine(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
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
    case TRunMode::SaveHost:
      return SaveHost(*commandLine.Host);
    case TRunMode::Print:
    case TRunMode::Window:
      break;
  }
  // --host wins over the saved host, which wins over the built-in one.
  std::optional<std::string> host = commandLine.Host;
  try {
    if (!host) host = ReadHostSetting(HostSettingPath());
  } catch (const EHostSetting& error) {
    std::fprintf(stderr,
                 "yomikaze: %s\nyomikaze: correct or remove it, or save a host with --host "
                 "HOST[:PORT] --save-host\n",
                 error.what());
    return 2;
  }
  if (host) SetThreadBoardHost(*host);
  if (commandLine.Mode == TRunMode::Print) {
    // Pages run to megabytes: fewer, larger writes; each command's end flushes anyway. (The C
    // library takes the size only with a buffer given, which must live as long as the stream.)
    static char outputBuffer[std::size_t{1} << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    return PrintThreads(commandLine.ThreadNumbers, stdout, stderr);
  }
#ifdef YOMIKAZE_WITH_GUI
  return RunWindowModule(argc, argv, host);
#else
  std::fputs("yomikaze: the window is not built in this configuration; use --print\n", stderr);
  return 2;
#endif
}
