#pragma once

#include <string>

#include "Exception.h"

// A failure of the HTML view's automation calls.
class EOleError : public Exception {
 public:
  using Exception::Exception;
};
