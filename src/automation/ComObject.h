#pragma once

#include <concepts>
#include <utility>

#include "ComPtr.h"

// The reference counting and interface query of an object that implements the interface
// `Interface` (and through it every `Base` up to IUnknown). Make one with MakeComObject.
template <class Interface>
class TComObject : public Interface {
 public:
  HRESULT QueryInterface(const IID& iid, void** object) override {
    if (!object) return E_POINTER;
    if (!Implements<Interface>(iid)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<Interface*>(this);
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~TComObject() = default;

 private:
  template <class I>
  static bool Implements(const IID& iid) {
    if (iid == I::Iid) return true;
    if constexpr (requires { typename I::Base; })
      return Implements<typename I::Base>(iid);
    else
      return false;
  }

  ULONG references_ = 0;
};

template <class T, class... Args>
TComPtr<T> MakeComObject(Args&&... args) {
  return TComPtr<T>(new T(std::forward<Args>(args)...));
}
