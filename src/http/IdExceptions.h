#pragma once

// The HTTP client's failures. Each message is the text the user sees in the error box.

#include <string>

#include "Exception.h"

class EIdException : public Exception {
 public:
  using Exception::Exception;
};

// A reply that carries a protocol status code.
class EIdProtocolReplyError : public EIdException {
 public:
  EIdProtocolReplyError(int replyErrorCode, std::string message)
      : EIdException(std::move(message)), replyErrorCode_(replyErrorCode) {}
  int ReplyErrorCode() const noexcept { return replyErrorCode_; }

 private:
  int replyErrorCode_;
};

// An HTTP status that is not success: the message is the status line as received.
class EIdHTTPProtocolException : public EIdProtocolReplyError {
 public:
  EIdHTTPProtocolException(int errorCode, std::string statusLine, std::string errorBody)
      : EIdProtocolReplyError(errorCode, std::move(statusLine)), errorBody_(std::move(errorBody)) {}
  int ErrorCode() const noexcept { return ReplyErrorCode(); }
  // The body of the failing response, bytes as received.
  const std::string& ErrorMessage() const noexcept { return errorBody_; }

 private:
  std::string errorBody_;
};

class EIdSilentException : public EIdException {
 public:
  using EIdException::EIdException;
};

class EIdConnClosedGracefully : public EIdSilentException {
 public:
  EIdConnClosedGracefully() : EIdSilentException("Connection Closed Gracefully.") {}
};

class EIdTCPConnectionError : public EIdException {
 public:
  using EIdException::EIdException;
};

class EIdNotConnected : public EIdTCPConnectionError {
 public:
  EIdNotConnected() : EIdTCPConnectionError("Not Connected") {}
};

// A failure of the socket layer, numbered as Winsock numbers it (see SocketErrors.h).
class EIdSocketError : public EIdException {
 public:
  EIdSocketError(int lastError, std::string message)
      : EIdException(std::move(message)), lastError_(lastError) {}
  int LastError() const noexcept { return lastError_; }

 private:
  int lastError_;
};

class EIdReadTimeout : public EIdException {
 public:
  EIdReadTimeout() : EIdException("Read Timeout") {}
};

class EIdReadLnMaxLineLengthExceeded : public EIdException {
 public:
  EIdReadLnMaxLineLengthExceeded() : EIdException("Max line length exceeded.") {}
};

// A TLS connection that could not be made safely (a certificate that fails a check, no common
// TLS version, a server that does not speak TLS), or that ended in a way that may have cut its
// data short. The message names the cause in the user's words.
class EIdTLSError : public EIdException {
 public:
  using EIdException::EIdException;
};

// The server's end of a TLS connection without the TLS close alert: an attacker on the way can
// cut the data short by ending the TCP connection, so a body ended this way is not shown.
class EIdTLSTruncated : public EIdTLSError {
 public:
  EIdTLSTruncated()
      : EIdTLSError(
            "The server ended the connection without closing TLS: what arrived may be cut "
            "short.") {}
};
