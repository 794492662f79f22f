#include "AddressScheme.h"
#include "ThreadCore.h"

namespace {
std::string& BoardHost() {
  static std::string host(DefaultThreadBoardHost);
  return host;
}
}  // namespace

// A host written with its scheme ("https://HOST") keeps it; any other is reached over http.
std::string ThreadBaseAddress() {
  const std::string& host = BoardHost();
  const std::string_view scheme = SchemeOf(host) ? "" : "http://";
  return std::string(scheme) + host + "/news4vip/dat/";
}

void SetThreadBoardHost(std::string host) { BoardHost() = std::move(host); }

std::string ThreadAddress(std::string_view threadNumber) {
  std::string address = ThreadBaseAddress();
  address += threadNumber;
  address += ".dat";
  return address;
}
