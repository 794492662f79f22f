#pragma once

#include <string>

#include "EOleError.h"
#include "HResult.h"

// A failed automation call with its failure code; without a message of its own it takes the
// system's text for the code.
class EOleSysError : public EOleError {
 public:
  EOleSysError(std::string message, HRESULT errorCode);

  HRESULT ErrorCode() const noexcept { return errorCode_; }

 private:
  HRESULT errorCode_;
};
