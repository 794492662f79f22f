#pragma once

#include <stdexcept>

// A settings file that cannot be read or used, or a host that cannot be saved. The message is
// UTF-8 and names the file.
class EHostSetting : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
