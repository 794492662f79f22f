#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

#include "Unknown.h"

// Holds one reference to an automation object and releases it when it goes.
template <class T>
class TComPtr {
 public:
  TComPtr() = default;
  TComPtr(std::nullptr_t) {}
  // Takes a reference of its own.
  explicit TComPtr(T* object) : object_(object) {
    if (object_) object_->AddRef();
  }
  TComPtr(const TComPtr& other) : TComPtr(other.object_) {}
  // From a pointer to a derived interface or object.
  template <class U>
  requires std::convertible_to<U*, T*> TComPtr(const TComPtr<U>& other) : TComPtr(other.Get()) {}
  TComPtr(TComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  TComPtr& operator=(TComPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~TComPtr() { Reset(); }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  void Reset() {
    if (auto* object = std::exchange(object_, nullptr)) object->Release();
  }

  // For an out-argument that hands over a reference: releases what is held first.
  T** Receive() {
    Reset();
    return &object_;
  }

  // The interface `I` of the object, or null when it has none.
  template <class I>
  TComPtr<I> Query() const {
    TComPtr<I> result;
    void* raw = nullptr;
    if (object_ && Succeeded(object_->QueryInterface(I::Iid, &raw)))
      *result.Receive() = static_cast<I*>(raw);
    return result;
  }

 private:
  T* object_ = nullptr;
};
