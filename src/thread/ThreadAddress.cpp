#include "ThreadCore.h"

namespace {
std::string& BoardHost() {
  static std::string host(DefaultThreadBoardHost);
  return host;
}
}  // namespace

std::string ThreadBaseAddress() { return "http://" + BoardHost() + "/news4vip/dat/"; }

void SetThreadBoardHost(std::string host) { BoardHost() = std::move(host); }

std::string ThreadAddress(std::string_view threadNumber) {
  std::string address = ThreadBaseAddress();
  address += threadNumber;
  address += ".dat";
  return address;
}
