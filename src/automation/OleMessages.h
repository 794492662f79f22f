#pragma once

#include <string>
#include <string_view>

#include "HResult.h"

// The messages of the view's failures, as code page 932 byte strings.

// `message` without its trailing control characters, blanks and full stops; a double-byte
// character is never cut.
std::string TrimMessageTail(std::string message);

// The system's text for `code`, trimmed; "OLE エラー XXXXXXXX" when the system has none.
std::string SystemErrorMessage(HRESULT code);

// The message for a method that an automation object does not know.
std::string UnknownMethodMessage(std::string_view methodName);
