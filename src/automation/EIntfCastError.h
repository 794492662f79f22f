#pragma once

#include "Exception.h"

// An object lacks the interface asked of it.
class EIntfCastError : public Exception {
 public:
  EIntfCastError() : Exception("Interface not supported") {}
};
