#include "WindowModuleLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

using RunWindow = int (*)(int, char**, const char*);

void* OpenModule() {
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  const char* const name = "yomikaze-window.so";
  for (const std::filesystem::path& path : {folder / name, folder / INSTALLED_MODULE_FOLDER / name})
    if (void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
  return nullptr;
}

// The web engine keeps web pages in a sandbox, which it refuses to set up for root: it would end
// the process with a line of its own. The sandbox stays on; only a user who switched it off
// for the engine gets past.
bool SandboxRefusesThisUser() {
  if (geteuid() != 0) return false;
  const char* disabled = std::getenv("QTWEBENGINE_DISABLE_SANDBOX");
  const char* flags = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
  return !(disabled != nullptr && std::string_view(disabled) == "1") &&
         !(flags != nullptr &&
           std::string_view(flags).find("--no-sandbox") != std::string_view::npos);
}

}  // namespace

int RunWindowModule(int argc, char* argv[], const std::optional<std::string>& boardHost) {
  if (SandboxRefusesThisUser()) {
    std::fputs(
        "yomikaze: the window cannot start as root: its web engine keeps pages in a sandbox, "
        "which does not run for the root user.\nyomikaze: run yomikaze as a normal user (--print "
        "needs no window).\n",
        stderr);
    return 1;
  }
  void* module = OpenModule();
  auto run = module ? reinterpret_cast<RunWindow>(dlsym(module, "YomikazeRunWindow")) : nullptr;
  if (run == nullptr) {
    const char* reason = dlerror();
    std::fprintf(stderr, "yomikaze: the window cannot be loaded: %s\n", reason ? reason : "");
    return 1;
  }
  // The module stays loaded until the process ends: the toolkit keeps state past the return.
  return run(argc, argv, boardHost ? boardHost->c_str() : nullptr);
}
