// Arbitrary addresses through the request-target rules: the target stays a path, and a plain
// target read back as an address is the same target.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "IdExceptions.h"
#include "RequestAddress.h"

namespace {

bool IsPlainAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view address(reinterpret_cast<const char*>(data), size);
  TRequestAddress parsed;
  try {
    parsed = ParseRequestAddress(address, 80);
  } catch (const EIdException&) {
    return 0;  // a port that is no port
  }
  FUZZ_CHECK(parsed.Target.starts_with('/'));
  FUZZ_CHECK(parsed.Directory.ends_with('/'));
  FUZZ_CHECK(parsed.Target.starts_with(parsed.Directory));
  FUZZ_CHECK(parsed.Target.size() <= address.size() + 1);
  // A host holds no "/", and a ":" only inside the brackets of an IPv6 address.
  FUZZ_CHECK(parsed.Host.find('/') == std::string::npos);
  const bool bracketed = parsed.Host.starts_with('[') && parsed.Host.ends_with(']');
  FUZZ_CHECK(bracketed || parsed.Host.find(':') == std::string::npos);
  FUZZ_CHECK(parsed.Port != 0);

  if (!IsPlainAscii(address)) return 0;
  // Without double-byte characters every backslash is a slash, and a target without "#" has
  // nothing left to drop.
  FUZZ_CHECK(parsed.Target.find('\\') == std::string::npos);
  if (parsed.Target.find('#') != std::string::npos) return 0;
  const TRequestAddress again = ParseRequestAddress(
      "http://" + parsed.Host + ":" + std::to_string(parsed.Port) + parsed.Target, 80);
  FUZZ_CHECK(again.Target == parsed.Target);
  FUZZ_CHECK(again.Directory == parsed.Directory);
  FUZZ_CHECK(again.Host == parsed.Host && again.Port == parsed.Port);
  return 0;
}
