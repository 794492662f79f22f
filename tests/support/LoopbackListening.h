#pragma once

// Whether a server a test started listens on a loopback port yet: a connection of its own (so a
// client under test starts with none), tried again every 10 ms, `attempts` times at most.

#include <chrono>
#include <cstdint>
#include <thread>

#include "IdExceptions.h"
#include "TcpConnection.h"

inline bool LoopbackListening(std::uint16_t port, int attempts) {
  using namespace std::chrono_literals;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    TTcpConnection probe;
    try {
      probe.Connect("127.0.0.1", port, 1s);
      return true;
    } catch (const EIdSocketError&) {
      std::this_thread::sleep_for(10ms);
    }
  }
  return false;
}
