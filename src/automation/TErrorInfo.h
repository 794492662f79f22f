#pragma once

#include <string>

#include "ComObject.h"
#include "ErrorInfo.h"

// An error object that a failing call leaves for its caller with SetErrorInfo.
class TErrorInfo : public TComObject<IErrorInfo> {
 public:
  TErrorInfo(std::u16string description, std::u16string source, std::u16string helpFile);

  HRESULT GetDescription(BSTR* description) override;
  HRESULT GetSource(BSTR* source) override;
  HRESULT GetHelpFile(BSTR* helpFile) override;

 private:
  std::u16string description_;
  std::u16string source_;
  std::u16string helpFile_;
};
