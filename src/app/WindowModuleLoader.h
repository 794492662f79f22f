#pragma once

#include <optional>
#include <string>

// Loads the window module (beside the executable, or in its installed folder, found from the
// executable's folder so an unpacked copy works too) and runs the program with its window;
// returns the exit code. A module that cannot be loaded is a
// start-up failure, reported on standard error, with exit code 1.
int RunWindowModule(int argc, char* argv[], const std::optional<std::string>& boardHost);
