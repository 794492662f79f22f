// The window as a module of its own: the program loads it only when the window opens, so the
// headless mode starts without the toolkit and its web engine.

#include "ThreadCore.h"
#include "WindowApplication.h"

// The module keeps its own copy of the thread address, so the program hands its host over.
extern "C" __attribute__((visibility("default"))) int YomikazeRunWindow(int argc, char* argv[],
                                                                        const char* boardHost) {
  if (boardHost != nullptr) SetThreadBoardHost(boardHost);
  return RunWindowApplication(argc, argv);
}
