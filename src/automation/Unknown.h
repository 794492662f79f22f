#pragma once

#include <cstdint>

#include "Guid.h"
#include "HResult.h"

using ULONG = std::uint32_t;

// The root of every automation interface: reference counting and a query by interface id.
// An interface names its id as `Iid` and its parent interface as `Base`.
class IUnknown {
 public:
  static constexpr IID Iid{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

  // On success `*object` holds the interface, with a reference for the caller; null otherwise.
  virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};
