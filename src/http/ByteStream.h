#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The most a connection receives in one read into its input buffer.
inline constexpr std::size_t ReceiveBlock = 64 * 1024;

// A connection's bytes as the HTTP client sees them, whether they travel bare over TCP or inside
// TLS: the client sends and reads through this and never asks which.
class TByteStream {
 public:
  virtual ~TByteStream() = default;

  virtual bool Connected() const = 0;
  virtual void Disconnect() = 0;
  // The server has been found to close its side (end of data seen).
  virtual bool ClosedByServer() const = 0;

  // Sends all of `bytes`; when that has not been done within `timeout` (zero or less: without
  // limit), as to a server that reads nothing, fails with error 10060 as a send time-out does on
  // Windows.
  virtual void Send(std::string_view bytes, std::chrono::milliseconds timeout) = 0;
  // Waits at most `timeout` (zero or less: without limit) for data, and receives what arrives,
  // at most `most` bytes, straight onto the end of `target`; marks ClosedByServer() instead
  // when the server has closed. False when the time passed with nothing.
  virtual bool ReadInto(std::string& target, std::size_t most,
                        std::chrono::milliseconds timeout) = 0;
  // The same onto InputBuffer(), a block at a time.
  bool ReadMore(std::chrono::milliseconds timeout) {
    return ReadInto(InputBuffer(), ReceiveBlock, timeout);
  }
  // True when nothing is waiting to be read and for `wait` neither a byte nor a close arrives.
  virtual bool QuietFor(std::chrono::milliseconds wait) = 0;

  virtual std::string& InputBuffer() = 0;
};
