#pragma once

#include <string>

#include "EOleSysError.h"

// An exception that an automation object reported, with its description as the message
// (trimmed of trailing control characters, blanks and full stops), its source and help file.
class EOleException : public EOleSysError {
 public:
  EOleException(std::string description, HRESULT errorCode, std::string source,
                std::string helpFile);

  const std::string& Source() const noexcept { return source_; }
  const std::string& HelpFile() const noexcept { return helpFile_; }

 private:
  std::string source_;
  std::string helpFile_;
};
