#pragma once

#include <QByteArray>
#include <functional>

#include "CodePageDocument.h"
#include "ComObject.h"

// The HTML document of the view: its input is everything written into it, in order, as UTF-8;
// it is never closed. Offers the one method the program calls, "write", and the same write
// straight from the code page.
class THtmlDocument : public TComObject<ICodePageDocument> {
 public:
  static constexpr DISPID WriteId = 1;

  // `changed` runs after every write; Detach() stops that.
  explicit THtmlDocument(std::function<void()> changed);
  void Detach() { changed_ = nullptr; }
  const QByteArray& Input() const { return input_; }

  HRESULT GetIDsOfNames(const IID& iid, const char16_t* const* names, unsigned count, LCID locale,
                        DISPID* ids) override;
  HRESULT Invoke(DISPID member, const IID& iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                 VARIANT* result, EXCEPINFO* exception, unsigned* argumentError) override;
  HRESULT WriteCodePage(std::string_view piece, std::string_view* written) override;

 private:
  std::function<void()> changed_;
  QByteArray input_;
};
