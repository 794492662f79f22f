#pragma once

#include <string_view>
#include <variant>

#include "Exception.h"

// A form description: the stored settings a form and its components are built from, one row
// per property, every component's rows together, components in creation order.

// A symbolic value: a colour, an alignment, a character set, an event handler's name...
struct TIdent {
  std::string_view Name;
};

// A component's own stored state, handed to it when it is created.
struct TBinary {
  std::string_view Bytes;
};

using TPropertyValue = std::variant<int, bool, std::u16string_view, TIdent, TBinary>;

struct TFormRow {
  std::string_view Component;
  std::string_view ClassName;  // on the component's first row only
  std::string_view Parent;     // on the component's first row only; "" for the form itself
  std::string_view Property;
  TPropertyValue Value;
};

// A form description that cannot be read.
class EReadError : public Exception {
 public:
  using Exception::Exception;
};
