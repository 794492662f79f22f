/*
 * Looks for a Basic challenge in a response's headers and builds the matching request value,
 * joining name and password with a colon before encoding them.
 */
#include "BasicCredentials.h"

#include "AuthChallenges.h"

namespace {

std::string Base64(std::string_view bytes) {
  static constexpr char Alphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    unsigned group = 0;
    // Missing bytes count as zero, so a group is always 24 bits wide.
    for (std::size_t k = 0; k < 3; ++k)
      group = group << 8 | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    // A group of n bytes gives n + 1 digits, then padding: "a" makes the group 0x610000, whose
    // digits 24 and 16 give "YQ==".
    for (std::size_t k = 0; k < 4; ++k)
      encoded += k <= count ? Alphabet[(group >> (18 - 6 * k)) & 0x3F] : '=';
  }
  return encoded;
}

}  // namespace

bool OffersBasicScheme(const THeaderList& headers) {
  for (const std::string& value : headers.Values("WWW-Authenticate"))
    for (const std::string_view scheme : ChallengeSchemes(value))
      if (SameText(scheme, "Basic")) return true;
  return false;
}

std::string BasicAuthorization(std::string_view userName, std::string_view password) {
  std::string credentials(userName);
  credentials += ':';
  credentials += password;
  return "Basic " + Base64(credentials);
}
