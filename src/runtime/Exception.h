#pragma once

#include <exception>
#include <string>

// Root of every failure that reaches the user. The message is a code page 932 byte string,
// shown as it stands by the application's exception display.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}

  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A silent abort: the exception display shows nothing for it.
class EAbort : public Exception {
 public:
  using Exception::Exception;
};
