#pragma once

#include "Dispatch.h"

// The web browser control's interface for navigation.
class IWebBrowser2 : public IDispatch {
 public:
  using Base = IDispatch;
  static constexpr IID Iid{
      0xD30C1661, 0xCDAF, 0x11D0, {0x8A, 0x3E, 0x00, 0xC0, 0x4F, 0xC9, 0xE2, 0x6E}};

  // The four optional arguments each point to a value; OmittedArgument() when not given.
  virtual HRESULT Navigate(BSTR address, VARIANT* flags, VARIANT* targetFrameName,
                           VARIANT* postData, VARIANT* headers) = 0;

 protected:
  ~IWebBrowser2() = default;
};

// The control's `Document` property: the current document as an IDispatch.
inline constexpr DISPID DISPID_DOCUMENT = 203;
