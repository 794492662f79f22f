#pragma once

#include <chrono>

#include "ByteStream.h"
#include "ResponseReader.h"
#include "TransferRateFloor.h"

// A response's bytes as they arrive on a connection, each wait bounded: a read that waits
// `timeout` (zero or less: without limit) with nothing, or a response below the transfer-rate
// floor, fails with EIdReadTimeout.
class TConnectionSource : public TByteSource {
 public:
  TConnectionSource(TByteStream& connection, std::chrono::milliseconds timeout,
                    TTransferRateFloor& floor);

  std::string& Input() override { return connection_.InputBuffer(); }
  bool ReadMore() override;
  bool ReadMoreInto(std::string& target, std::size_t most) override;

 private:
  bool Receive(std::string& target, std::size_t most);

  TByteStream& connection_;
  std::chrono::milliseconds timeout_;
  TTransferRateFloor& floor_;
  TTransferRateFloor::TClock::time_point lastArrival_;
};
