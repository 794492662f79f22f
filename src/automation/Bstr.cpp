/*
 * Allocates, measures and frees counted UTF-16 strings, each one block: two units of byte count,
 * the text, then a zero. Callers hold a pointer to the text, so measuring and freeing step back
 * over the prefix and accept only null or a pointer that came from the allocator here. A shared
 * atomic count follows each allocation and free.
 */
#include "Bstr.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

namespace {

std::atomic<std::ptrdiff_t> liveStrings{0};

// The length prefix sits right before the text, as the byte count of the text.
using TLengthPrefix = std::uint32_t;
constexpr std::size_t kPrefixUnits = sizeof(TLengthPrefix) / sizeof(char16_t);

}  // namespace

BSTR SysAllocStringLen(const char16_t* text, std::size_t length) {
  // Keeps the byte count within 32 bits, so the cast below loses nothing.
  if (length > std::numeric_limits<TLengthPrefix>::max() / sizeof(char16_t) - kPrefixUnits)
    return nullptr;
  auto* block = new (std::nothrow) char16_t[kPrefixUnits + length + 1];
  if (!block) return nullptr;
  const auto byteCount = static_cast<TLengthPrefix>(length * sizeof(char16_t));
  std::memcpy(block, &byteCount, sizeof byteCount);
  BSTR result = block + kPrefixUnits;
  if (text)
    std::memcpy(result, text, length * sizeof(char16_t));
  else
    std::memset(result, 0, length * sizeof(char16_t));
  result[length] = u'\0';
  ++liveStrings;
  return result;
}

void SysFreeString(BSTR text) {
  if (!text) return;
  --liveStrings;
  // The array begins at the prefix, not at the text.
  delete[](text - kPrefixUnits);
}

std::size_t SysStringLen(BSTR text) {
  if (!text) return 0;
  TLengthPrefix byteCount;
  std::memcpy(&byteCount, text - kPrefixUnits, sizeof byteCount);
  return byteCount / sizeof(char16_t);
}

std::u16string_view BstrText(BSTR text) {
  return text ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view();
}

std::ptrdiff_t LiveBstrCount() { return liveStrings.load(); }
