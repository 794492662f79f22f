#include "WindowModuleLoader.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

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

}  // namespace

int RunWindowModule(int argc, char* argv[], const std::optional<std::string>& boardHost) {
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
